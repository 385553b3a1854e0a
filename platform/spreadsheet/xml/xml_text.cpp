// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML reader's character data and references: the text between tags, its line ends and characters
// checked, and the character and entity references that text and attribute values hold (see
// xml_reader_state.h).
#include <algorithm>
#include <string>

#include "platform/spreadsheet/bytes/unicode.h"
#include "platform/spreadsheet/xml/xml_chars.h"
#include "platform/spreadsheet/xml/xml_reader_state.h"

namespace phonecheck::spreadsheet::xml {
namespace {

using xml::Is;

// The value of c as a digit of a character reference, decimal or hexadecimal; -1 for none.
int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (hex && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (hex && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The character that a predefined entity (lt, gt, amp, quot, apos) stands for; NUL for any other name.
char PredefinedEntity(std::string_view name) {
    if (name == "lt") {
        return '<';
    }
    if (name == "gt") {
        return '>';
    }
    if (name == "amp") {
        return '&';
    }
    if (name == "quot") {
        return '"';
    }
    if (name == "apos") {
        return '\'';
    }
    return '\0';
}

// An entity's name as a failure shows it: its first 64 bytes, when they are ASCII.
std::string EntityNameShown(std::string_view name) {
    std::string shown(name.substr(0, 64));
    if (!std::all_of(shown.begin(), shown.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        shown = "(a name not in ASCII)";
    }
    return shown;
}

}  // namespace

// Character data from pos up to the next '<' (or a piece of it): the current node's text. The text is
// textBuffer followed by the bytes from run to p: it is given where it lies in the buffer unless it has
// to be copied (a line end or reference decoded, the buffer refilled inside it). A character, reference
// or line end is read whole: should the buffer end inside one, it is refilled, the text so far copied.
void XmlReader::State::ScanText() {
    const char* p = pos;
    const char* run = p;
    textBuffer.clear();
    for (;;) {
        while (!Is(*p, xml::kEndsText)) {  // the NUL at end ends the run
            ++p;
        }
        const char* next = nullptr;  // where the scan goes on; nullptr when it needs more bytes
        if (p == end) {
            if (inputEnded) {
                break;
            }
        } else if (*p == '<') {
            break;
        } else if (*p == '&' || *p == '\r') {
            if (end - p >= 2 || inputEnded) {
                textBuffer.append(run, p);
                next = *p == '&' ? ReferenceInText(p) : LineEndInText(p);
                run = next != nullptr ? next : p;
            }
        } else {
            next = *p == ']' ? BracketInText(p) : CharInText(p);
        }
        if (next != nullptr) {
            p = next;
            continue;
        }
        // The bytes at hand end too soon: the text so far copied, the buffer refilled behind it.
        textBuffer.append(run, p);
        run = p;
        if (textBuffer.size() >= kTextPieceBytes) {
            break;  // the piece is given now, the rest of the text in the next one
        }
        pos = p;
        Refill(p);
        p = run = pos;
    }
    if (textBuffer.empty()) {
        text = std::string_view(run, static_cast<std::size_t>(p - run));
    } else {
        textBuffer.append(run, p);
        text = textBuffer;
    }
    pos = p;
}

// The reference at p in character data, its character added to textBuffer: the place after it.
const char* XmlReader::State::ReferenceInText(const char* p) {
    const char* const after = ReadReference(p, textBuffer);
    if (after == nullptr && inputEnded) {
        Fail(p, "EntityRef: expecting ';'");
    }
    return after;
}

// The carriage return at p in character data, alone or before a line feed: a line feed added to
// textBuffer.
const char* XmlReader::State::LineEndInText(const char* p) {
    textBuffer += '\n';
    return p + (p + 1 < end && p[1] == '\n' ? 2 : 1);
}

// The ']' at p in character data, which must not begin "]]>".
const char* XmlReader::State::BracketInText(const char* p) {
    if (end - p < 3 && !inputEnded) {
        return nullptr;
    }
    if (end - p >= 3 && p[1] == ']' && p[2] == '>') {
        Fail(p, "Sequence ']]>' not allowed in content");
    }
    return p + 1;
}

// A control character or a byte past 7F at p in character data: the place after its character, which
// must be one XML allows, in well-formed UTF-8.
const char* XmlReader::State::CharInText(const char* p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20) {
        Fail(p, "PCDATA invalid Char value " + std::to_string(c));
    }
    const xml::Utf8Char ch = xml::ReadUtf8(p, end);
    if (ch.result == xml::Utf8Result::Valid) {
        return p + ch.length;
    }
    if (ch.result == xml::Utf8Result::Short && !inputEnded) {
        return nullptr;
    }
    if (ch.result == xml::Utf8Result::NotXml) {
        FailChar(p, ch.code);
    }
    FailUtf8(p);
}

// The reference at at ('&'): its character appended to out; the place after it, or nullptr when the
// buffer ends inside it.
const char* XmlReader::State::ReadReference(const char* at, std::string& out) {
    if (at + 1 == end) {
        return nullptr;
    }
    return at[1] == '#' ? ReadCharReference(at, out) : ReadEntityReference(at, out);
}

// The character reference at at ("&#" and decimal digits, or "&#x" and hexadecimal ones, then ';').
const char* XmlReader::State::ReadCharReference(const char* at, std::string& out) {
    const char* p = at + 2;
    const bool hex = p < end && *p == 'x';
    p += hex ? 1 : 0;
    const char* const digits = p;
    std::uint32_t code = 0;  // held at 0x110000 once past Unicode, however many digits follow
    for (; p < end; ++p) {
        const int digit = DigitValue(*p, hex);
        if (digit < 0) {
            break;
        }
        code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), 0x110000);
    }
    if (p == end) {
        return nullptr;
    }
    if (*p != ';' || p == digits) {
        Fail(at, hex ? "CharRef: invalid hexadecimal value" : "CharRef: invalid decimal value");
    }
    if (code >= 0x110000) {
        Fail(at, "xmlParseCharRef: character reference out of bounds");
    }
    if (!xml::IsXmlChar(code)) {
        Fail(at, "xmlParseCharRef: invalid xmlChar value " + std::to_string(code));
    }
    AppendUtf8(out, code);
    return p + 1;
}

// The entity reference at at ('&', a name, ';'): one of the five that XML predefines.
const char* XmlReader::State::ReadEntityReference(const char* at, std::string& out) {
    const char* p = at + 1;
    if (!Is(*p, xml::kNameStart)) {
        Fail(at, "xmlParseEntityRef: no name");
    }
    while (p < end && Is(*p, xml::kName)) {
        ++p;
    }
    if (p == end) {
        return nullptr;
    }
    const std::string_view name(at + 1, static_cast<std::size_t>(p - at - 1));
    if (*p != ';') {
        Fail(p, "EntityRef: expecting ';'");
    }
    const char character = PredefinedEntity(name);
    if (character == '\0') {
        Fail(at, "Entity '" + EntityNameShown(name) + "' not defined");
    }
    out += character;
    return p + 1;
}

}  // namespace phonecheck::spreadsheet::xml
