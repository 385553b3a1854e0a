// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML reader's markup other than tags: which markup stands at the scanner's place, the XML
// declaration (and the encoding it names), comments, processing instructions, CDATA sections and the
// refusal of document type declarations (see xml_reader_state.h).
#include <algorithm>
#include <cstring>

#include "common/ascii.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_chars.h"
#include "platform/spreadsheet/xml/xml_reader_state.h"

namespace phonecheck::spreadsheet::xml {
namespace {

using xml::Is;

using xml::StartsWith;

// The 8-bit encoding an XML declaration names, by its name in capitals; Utf8 also for UTF-8 itself,
// Unreadable for one the reader does not read.
XmlEncoding DeclaredEncoding(const std::string& name) {
    if (name == "UTF-8" || name == "UTF8") {
        return XmlEncoding::Utf8;
    }
    if (name == "ISO-8859-1" || name == "ISO_8859-1" || name == "ISO8859-1" || name == "LATIN1" ||
        name == "ISO-LATIN-1") {
        return XmlEncoding::Latin1;
    }
    if (name == "US-ASCII" || name == "ASCII") {
        return XmlEncoding::Ascii;
    }
    if (name == "WINDOWS-1252" || name == "CP1252") {
        return XmlEncoding::Windows1252;
    }
    return XmlEncoding::Unreadable;
}

// The white space from p on in the XML declaration: where it ends, at the latest at end.
const char* DeclarationSpaceEnd(const char* p, const char* end) {
    while (p < end && Is(*p, xml::kSpace)) {
        ++p;
    }
    return p;
}

}  // namespace

// <?xml version="1.x" encoding="..." standalone="yes|no"?> at pos, the very start of the part.
auto XmlReader::State::ScanDeclaration() -> Scan {
    cutWhy = "XML declaration not finished";
    PseudoAttribute version;
    PseudoAttribute encoding;
    PseudoAttribute standalone;
    const char* p = ScanPseudoAttribute(pos + 5, "version", version);
    if (p != nullptr) {
        p = ScanPseudoAttribute(p, "encoding", encoding);
    }
    if (p != nullptr) {
        p = ScanPseudoAttribute(p, "standalone", standalone);
    }
    if (p == nullptr) {
        return Scan::NeedMore;
    }
    p = DeclarationSpaceEnd(p, end);
    if (end - p < 2) {
        return Scan::NeedMore;
    }
    CheckDeclaration(p, version, standalone);
    char* after = end - (end - p) + 2;  // after "?>", a place the encoding's switch may write at
    if (encoding.found) {
        TakeDeclaredEncoding(p, after, encoding.value);
    }
    pos = after;
    return Scan::Done;
}

// The pseudo-attribute name="value" (or 'value') at p, after white space, when it stands there: found,
// with its value, in out. Gives the place after it; p when another name or none stands there; nullptr
// when the buffer ends first.
const char* XmlReader::State::ScanPseudoAttribute(const char* p, std::string_view name,
                                                  PseudoAttribute& out) {
    const char* q = DeclarationSpaceEnd(p, end);
    const std::size_t atHand = std::min(name.size(), static_cast<std::size_t>(end - q));
    if (std::memcmp(q, name.data(), atHand) != 0) {
        return p;  // another name, or none
    }
    if (atHand < name.size()) {
        return nullptr;  // the buffer ends inside what may be the name
    }
    if (q == p) {
        Fail(q, "Blank needed here");
    }
    q = DeclarationSpaceEnd(q + name.size(), end);
    if (q == end) {
        return nullptr;
    }
    if (*q != '=') {
        Fail(q, "'=' expected in the XML declaration");
    }
    q = DeclarationSpaceEnd(q + 1, end);
    if (q == end) {
        return nullptr;
    }
    const char quote = *q;
    if (quote != '"' && quote != '\'') {
        Fail(q, "String not started expecting ' or \"");
    }
    const char* close =
        static_cast<const char*>(std::memchr(q + 1, quote, static_cast<std::size_t>(end - q - 1)));
    if (close == nullptr) {
        return nullptr;
    }
    out.found = true;
    out.value = std::string_view(q + 1, static_cast<std::size_t>(close - q - 1));
    return close + 1;
}

// The version and standalone values of the declaration, and the "?>" at at that ends it.
void XmlReader::State::CheckDeclaration(const char* at, const PseudoAttribute& version,
                                        const PseudoAttribute& standalone) {
    if (!version.found) {
        Fail(at, "Malformed declaration expecting version");
    }
    const std::string_view v = version.value;
    if (v.size() < 3 || v.substr(0, 2) != "1." ||
        v.find_first_not_of("0123456789", 2) != std::string_view::npos) {
        Fail(at, "Unsupported version '" + std::string(v.substr(0, 16)) + "'");
    }
    if (standalone.found && standalone.value != "yes" && standalone.value != "no") {
        Fail(at, "standalone accepts only 'yes' or 'no'");
    }
    if (at[0] != '?' || at[1] != '>') {
        Fail(at, "parsing XML declaration: '?>' expected");
    }
}

// The encoding the declaration names, which must agree with the text: UTF-16 text must name UTF-16,
// UTF-8 text UTF-8 or an 8-bit encoding the input reads, to which it switches from after on (the end of
// the declaration). Failures name the place at.
void XmlReader::State::TakeDeclaredEncoding(const char* at, char* after, std::string_view value) {
    const std::string name = UpperAscii(value.substr(0, 40));
    const bool utf16 = name.starts_with("UTF-16") || name == "UTF16";
    if (input.Encoding() != XmlEncoding::Utf8) {
        if (!utf16) {
            Fail(at, "the text is UTF-16, but the declaration names the encoding " + name);
        }
        return;
    }
    if (utf16) {
        Fail(at, "Document labelled UTF-16 but has UTF-8 content");
    }
    const XmlEncoding declared = DeclaredEncoding(name);
    if (declared == XmlEncoding::Unreadable) {
        Fail(at, "Unsupported encoding " + name);
    }
    if (declared != XmlEncoding::Utf8) {
        input.SwitchTo(declared, std::string_view(after, static_cast<std::size_t>(end - after)));
        end = after;
        *end = '\0';
        inputEnded = false;
    }
}

// <!-- ... --> at pos: passed over.
auto XmlReader::State::ScanComment() -> Scan {
    cutWhy = "Comment not terminated";
    const char* p = pos + 4;
    for (;;) {
        const char* dash = static_cast<const char*>(std::memchr(p, '-', static_cast<std::size_t>(end - p)));
        if (dash == nullptr || end - dash < 3) {
            return Scan::NeedMore;
        }
        if (dash[1] == '-') {
            if (dash[2] != '>') {
                Fail(dash, "Double hyphen within comment");
            }
            CheckChars(pos + 4, dash);
            pos = dash + 3;
            return Scan::Done;
        }
        p = dash + 1;
    }
}

// <?target ...?> at pos: passed over.
auto XmlReader::State::ScanProcessingInstruction() -> Scan {
    cutWhy = "PI not terminated";
    const char* p = pos + 2;
    if (p == end) {
        return Scan::NeedMore;
    }
    if (!Is(*p, xml::kNameStart)) {
        Fail(p, "xmlParsePI : no target name");
    }
    while (p < end && Is(*p, xml::kName)) {
        ++p;
    }
    if (p == end) {
        return Scan::NeedMore;
    }
    const std::string_view target(pos + 2, static_cast<std::size_t>(p - pos - 2));
    if (target == "xml") {
        Fail(pos, "XML declaration allowed only at the start of the document");
    }
    if (EqualIgnoringAsciiCase(target, "xml")) {
        Fail(pos, "Invalid PI name");
    }
    if (!Is(*p, xml::kSpace) && *p != '?') {
        Fail(p, "ParsePI: PI " + std::string(target.substr(0, 64)) + " space expected");
    }
    for (const char* q = p;;) {
        const char* mark = static_cast<const char*>(std::memchr(q, '?', static_cast<std::size_t>(end - q)));
        if (mark == nullptr || end - mark < 2) {
            return Scan::NeedMore;
        }
        if (mark[1] == '>') {
            CheckChars(p, mark);
            pos = mark + 2;
            return Scan::Done;
        }
        q = mark + 1;
    }
}

// <![CDATA[ ... ]]> at pos: its characters are the current node's text, line ends made LF.
auto XmlReader::State::ScanCdata() -> Scan {
    cutWhy = "CData section not finished";
    const char* start = pos + 9;
    for (const char* q = start;;) {
        const char* bracket =
            static_cast<const char*>(std::memchr(q, ']', static_cast<std::size_t>(end - q)));
        if (bracket == nullptr || end - bracket < 3) {
            return Scan::NeedMore;
        }
        if (bracket[1] == ']' && bracket[2] == '>') {
            CheckChars(start, bracket);
            node = XmlNode::Text;
            if (std::memchr(start, '\r', static_cast<std::size_t>(bracket - start)) == nullptr) {
                text = std::string_view(start, static_cast<std::size_t>(bracket - start));
            } else {
                textBuffer.clear();
                for (const char* c = start; c < bracket; ++c) {
                    if (*c != '\r') {
                        textBuffer += *c;
                    } else if (c + 1 == bracket || c[1] != '\n') {
                        textBuffer += '\n';
                    }
                }
                text = textBuffer;
            }
            pos = bracket + 3;
            return Scan::Done;
        }
        q = bracket + 1;
    }
}

bool XmlReader::State::ScanMarkup() {
    for (;;) {
        Scan scan = Scan::NeedMore;
        bool gives = false;
        cutWhy = "Extra content at the end of the document";
        const char* p = pos;
        if (end - p >= 2) {
            if (p[1] == '/') {
                if (phase != Phase::Content) {
                    Fail(p, "Extra content at the end of the document");
                }
                scan = ScanEndTag();
                gives = true;
            } else if (p[1] == '?') {
                scan = ScanProcessingInstruction();
            } else if (p[1] == '!') {
                if (StartsWith(p, end, "<!--")) {
                    scan = ScanComment();
                } else if (phase == Phase::Content && StartsWith(p, end, "<![CDATA[")) {
                    scan = ScanCdata();
                    gives = true;
                } else if (phase == Phase::Prolog && StartsWith(p, end, "<!DOCTYPE")) {
                    ThrowDamaged(source.Name() + " holds a document type declaration");
                } else if (end - p >= 9) {
                    Fail(p, phase == Phase::Content ? "StartTag: invalid element name"
                                                    : "Extra content at the end of the document");
                }
            } else {
                if (phase == Phase::Epilog) {
                    Fail(p, "Extra content at the end of the document");
                }
                scan = ScanStartTag();
                gives = true;
            }
        }
        if (scan == Scan::Done) {
            return gives;
        }
        if (!Refill(pos)) {
            Fail(end, cutWhy);
        }
    }
}

}  // namespace phonecheck::spreadsheet::xml
