// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML reader's tags: start tags with their attributes (values decoded and normalised as XML asks),
// end tags matched against the open elements, and the namespaces in scope (see xml_reader_state.h).
#include <algorithm>
#include <numeric>

#include "platform/spreadsheet/package/xml_chars.h"
#include "platform/spreadsheet/package/xml_reader_state.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::package {
namespace {

using xml::Is;

// The end of the name at p (a name start character), or end when the buffer ends inside it, with the
// classes of the name's bytes gathered in seen: a name without xml::kHigh is ASCII only and needs no check
// of its characters, one without xml::kColon has no prefix.
// The NUL at the buffer's end ends the name as any byte that is no name character does (see
// xml_reader_state.h).
const char* NameEnd(const char* p, std::uint8_t& seen) {
    std::uint8_t gathered = 0;
    for (std::uint8_t c = xml::ClassOf(*p); (c & xml::kName) != 0; c = xml::ClassOf(*++p)) {
        gathered |= c;
    }
    seen = gathered;
    return p;
}

// Spaces from p on: where they end, at the latest at the NUL at the buffer's end.
const char* SpaceEnd(const char* p) {
    while (Is(*p, xml::kSpace)) {
        ++p;
    }
    return p;
}

// Where the local part of a qualified name starts: after its first colon, when one stands between two
// characters; else 0.
std::size_t LocalAt(std::string_view name) {
    // Names are a few characters long: a plain loop, not a call of memchr for each.
    std::size_t colon = 0;
    while (colon < name.size() && name[colon] != ':') {
        ++colon;
    }
    return colon == name.size() || colon == 0 || colon + 1 == name.size() ? 0 : colon + 1;
}

}  // namespace

std::string_view XmlReader::State::Uri(std::int32_t uri) const {
    if (uri == kXmlNamespace) {
        return kXmlNamespaceUri;
    }
    return uri < 0 ? std::string_view() : std::string_view(bindings[static_cast<std::size_t>(uri)].uri);
}

std::int32_t XmlReader::State::ResolvePrefix(std::string_view prefix, const char* at, std::string_view name) {
    if (prefix == "xml") {
        return kXmlNamespace;
    }
    for (std::size_t i = bindings.size(); i-- > 0;) {
        if (bindings[i].prefix == prefix) {
            if (bindings[i].uri.empty()) {
                break;  // undeclared again (xmlns:p="")
            }
            return static_cast<std::int32_t>(i);
        }
    }
    Fail(at, "Namespace prefix " + std::string(prefix.substr(0, 64)) + " on " +
                 std::string(name.substr(0, 64)) + " is not defined");
}

// The start tag at pos: its element opened, its attributes those of the current node. Should the buffer
// end inside the tag, the scan starts again from the tag's start once it is refilled, so that the views
// of names and values into the buffer taken on the way hold once the scan is done.
auto XmlReader::State::ScanStartTag() -> Scan {
    cutWhy = "Couldn't find end of Start Tag";
    const char* const tag = pos;
    const char* p = tag + 1;
    if (!Is(*p, xml::kNameStart)) {
        Fail(p, "StartTag: invalid element name");
    }
    std::uint8_t nameSeen = 0;
    p = NameEnd(p, nameSeen);
    if (p == end) {
        return Scan::NeedMore;
    }
    const std::string_view name(tag + 1, static_cast<std::size_t>(p - tag - 1));
    if ((nameSeen & xml::kHigh) != 0) {
        CheckChars(name.data(), name.data() + name.size());
    }
    attrs.clear();
    attrText.clear();
    bool empty = false;
    bool anyDecoded = false;
    bool anyDeclaration = false;
    bool anyPrefixed = false;
    for (;;) {
        const char* space = p;
        p = SpaceEnd(p);
        if (p == end) {
            return Scan::NeedMore;
        }
        if (*p == '>') {
            ++p;
            break;
        }
        if (*p == '/') {
            if (p + 1 == end) {
                return Scan::NeedMore;
            }
            if (p[1] != '>') {
                Fail(p, "expected '>'");
            }
            p += 2;
            empty = true;
            break;
        }
        if (p == space || !Is(*p, xml::kNameStart)) {
            Fail(p, "attributes construct error");
        }
        const char* const attrName = p;
        std::uint8_t attrNameSeen = 0;
        p = NameEnd(p, attrNameSeen);
        const std::string_view qname(attrName, static_cast<std::size_t>(p - attrName));
        p = SpaceEnd(p);
        if (p == end) {
            return Scan::NeedMore;
        }
        if (*p != '=') {
            Fail(p, "the attribute " + std::string(qname.substr(0, 64)) + " has no value");
        }
        p = SpaceEnd(p + 1);
        if (p == end) {
            return Scan::NeedMore;
        }
        const char quote = *p;
        if (quote != '"' && quote != '\'') {
            Fail(p, "AttValue: \" or ' expected");
        }
        if ((attrNameSeen & xml::kHigh) != 0) {
            CheckChars(qname.data(), qname.data() + qname.size());
        }
        const char* const valueStart = ++p;
        const char* run = p;
        bool decoded = false;
        std::size_t decodedAt = 0;
        // Copies the value so far to attrText, where it is decoded from here on.
        const auto decode = [&]() {
            if (!decoded) {
                decoded = true;
                decodedAt = attrText.size();
            }
            attrText.append(run, p);
        };
        for (;;) {
            while (!Is(*p, xml::kEndsValue)) {  // the NUL at end ends the run
                ++p;
            }
            if (p == end) {
                return Scan::NeedMore;
            }
            const char c = *p;
            if (c == quote) {
                break;
            }
            if (c == '"' || c == '\'') {
                ++p;
                continue;
            }
            if (c == '<') {
                Fail(p, "Unescaped '<' not allowed in attributes values");
            }
            if (c == '&') {
                decode();
                const char* after = ReadReference(p, attrText);
                if (after == nullptr) {
                    return Scan::NeedMore;
                }
                p = after;
            } else if (c == '\t' || c == '\n' || c == '\r') {
                if (c == '\r' && p + 1 == end) {
                    return Scan::NeedMore;
                }
                decode();
                attrText += ' ';
                p += c == '\r' && p[1] == '\n' ? 2 : 1;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                Fail(p, "invalid character in attribute value");
            } else {
                const xml::Utf8Char ch = xml::ReadUtf8(p, end);
                if (ch.result == xml::Utf8Result::Valid) {
                    p += ch.length;
                    continue;
                }
                if (ch.result == xml::Utf8Result::Short) {
                    return Scan::NeedMore;
                }
                if (ch.result == xml::Utf8Result::NotXml) {
                    FailChar(p, ch.code);
                }
                FailUtf8(p);
            }
            run = p;
        }
        Attr& attr = attrs.emplace_back();
        attr.name = qname;
        attr.local = (attrNameSeen & xml::kColon) != 0 ? qname.substr(LocalAt(qname)) : qname;
        attr.decoded = decoded;
        attr.namespaceDeclaration = qname.starts_with("xmlns") && (qname.size() == 5 || qname[5] == ':');
        attr.uri = kNoNamespace;
        if (decoded) {
            attrText.append(run, p);
            attr.valueAt = decodedAt;
            attr.valueLength = attrText.size() - decodedAt;
            anyDecoded = true;
        } else {
            attr.value = std::string_view(valueStart, static_cast<std::size_t>(p - valueStart));
        }
        anyDeclaration |= attr.namespaceDeclaration;
        anyPrefixed |= !attr.namespaceDeclaration && attr.local.size() != qname.size();
        ++p;  // the closing quote
    }
    // The whole tag is at hand: decoded values fixed (attrText no longer grows), namespaces declared,
    // names resolved.
    if (anyDecoded) {
        for (Attr& attr : attrs) {
            if (attr.decoded) {
                attr.value = std::string_view(attrText).substr(attr.valueAt, attr.valueLength);
            }
        }
    }
    if (open.size() > kMaxDepth) {  // the new element would lie deeper
        Fail(tag, "Excessive depth in document: " + std::to_string(kMaxDepth));
    }
    PushElement(tag, name);
    OpenElement& element = open.back();
    if (anyDeclaration) {
        for (const Attr& attr : attrs) {
            if (attr.namespaceDeclaration) {
                const std::string_view prefix =
                    attr.name == "xmlns" ? std::string_view() : attr.name.substr(6);
                if (prefix == "xmlns" || (prefix == "xml" && attr.value != kXmlNamespaceUri)) {
                    Fail(tag, "reserved prefix " + std::string(prefix) + " redefined");
                }
                bindingBytes += prefix.size() + attr.value.size();
                if (bindingBytes > kMaxMarkupBytes) {
                    ThrowTooLarge(source.Name() + " declares more than " + MebibyteText(kMaxMarkupBytes) +
                                  " of namespaces");
                }
                bindings.push_back({std::string(prefix), std::string(attr.value)});
                if (prefix.empty()) {
                    element.defaultUri =
                        attr.value.empty() ? kNoNamespace : static_cast<std::int32_t>(bindings.size() - 1);
                }
            }
        }
    }
    const std::size_t localAt = (nameSeen & xml::kColon) != 0 ? LocalAt(name) : 0;
    element.localAt = static_cast<std::uint32_t>(localAt);
    if (localAt != 0) {
        element.uri = ResolvePrefix(name.substr(0, localAt - 1), tag, name);
    } else {
        element.uri = element.defaultUri;
    }
    if (anyPrefixed) {
        for (Attr& attr : attrs) {
            if (!attr.namespaceDeclaration && attr.local.size() != attr.name.size()) {
                attr.uri = ResolvePrefix(attr.name.substr(0, attr.name.size() - attr.local.size() - 1), tag,
                                         attr.name);
            }
        }
    }
    if (attrs.size() > 1) {
        CheckUniqueAttributes(tag);
    }
    node = XmlNode::StartElement;
    pendingEnd = empty;
    pos = p;
    return Scan::Done;
}

// Two attributes of one element with the same name, or with the same local name in the same namespace,
// are not well-formed.
void XmlReader::State::CheckUniqueAttributes(const char* at) {
    // The same name means the same local name: most pairs differ there.
    const auto same = [this](const Attr& a, const Attr& b) {
        // Local names are never empty; their first characters tell most pairs apart without a compare.
        return a.local.size() == b.local.size() && a.local.front() == b.local.front() && a.local == b.local &&
               (a.name == b.name ||
                (!a.namespaceDeclaration && !b.namespaceDeclaration && Uri(a.uri) == Uri(b.uri)));
    };
    const auto fail = [&](const Attr& attr) {
        Fail(at, "Attribute " + std::string(attr.name.substr(0, 64)) + " redefined");
    };
    if (attrs.size() <= 16) {
        // A bit for each attribute, picked by its local name's length and ends: only an attribute whose bit
        // is taken already is compared with those before it, so that most elements compare none.
        std::uint64_t taken = 0;
        for (std::size_t i = 0; i < attrs.size(); ++i) {
            const std::string_view local = attrs[i].local;
            const std::uint64_t bit = std::uint64_t{1}
                                      << ((local.size() * 7 + static_cast<unsigned char>(local.front()) * 3 +
                                           static_cast<unsigned char>(local.back())) &
                                          63);
            if ((taken & bit) != 0) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (same(attrs[j], attrs[i])) {
                        fail(attrs[i]);
                    }
                }
            }
            taken |= bit;
        }
        return;
    }
    // Many attributes: sorted twice, by name and by namespace and local name, so that no element costs
    // time that grows with the square of its attributes.
    std::vector<std::size_t> order(attrs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return attrs[a].name < attrs[b].name; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (attrs[order[i - 1]].name == attrs[order[i]].name) {
            fail(attrs[std::max(order[i - 1], order[i])]);
        }
    }
    std::erase_if(order, [&](std::size_t a) { return attrs[a].namespaceDeclaration; });
    const auto key = [&](std::size_t a) { return std::pair(Uri(attrs[a].uri), attrs[a].local); };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (key(order[i - 1]) == key(order[i])) {
            fail(attrs[std::max(order[i - 1], order[i])]);
        }
    }
}

void XmlReader::State::PushElement(const char* tagStart, std::string_view name) {
    if (names.size() + name.size() > kMaxMarkupBytes) {
        ThrowTooLarge(source.Name() + " holds open elements with names of more than " +
                      MebibyteText(kMaxMarkupBytes));
    }
    // The default namespace is the one in scope around the element until it declares one of its own.
    const std::int32_t defaultUri = open.empty() ? kNoNamespace : open.back().defaultUri;
    open.push_back({names.size(), static_cast<std::uint32_t>(name.size()), 0, bindings.size(), kNoNamespace,
                    defaultUri, 0, tagStart});
    names += name;
}

void XmlReader::State::PopElement() {
    const OpenElement& element = open.back();
    names.resize(element.nameAt);
    for (std::size_t i = element.bindingsBefore; i < bindings.size(); ++i) {
        bindingBytes -= bindings[i].prefix.size() + bindings[i].uri.size();
    }
    bindings.resize(element.bindingsBefore);
    open.pop_back();
    pendingLines = std::min(pendingLines, open.size());
    if (open.empty()) {
        phase = Phase::Epilog;
    }
}

// The end tag at pos, of the innermost open element.
auto XmlReader::State::ScanEndTag() -> Scan {
    cutWhy = "Couldn't find end of End Tag";
    const char* const tag = pos;
    const char* p = tag + 2;
    if (p == end) {
        return Scan::NeedMore;
    }
    if (!Is(*p, xml::kNameStart)) {
        Fail(p, "StartTag: invalid element name");
    }
    std::uint8_t nameSeen = 0;
    p = NameEnd(p, nameSeen);
    const std::string_view name(tag + 2, static_cast<std::size_t>(p - tag - 2));
    p = SpaceEnd(p);
    if (p == end) {
        return Scan::NeedMore;
    }
    const OpenElement& element = open.back();
    const std::string_view openName(names.data() + element.nameAt, element.nameLength);
    if (name != openName) {
        CountOpenLines();
        // Named by their local names, as the message always did.
        Fail(tag, "Opening and ending tag mismatch: " + std::string(openName.substr(LocalAt(openName), 64)) +
                      " line " + std::to_string(element.line) + " and " +
                      std::string(name.substr(LocalAt(name), 64)));
    }
    if (*p != '>') {
        Fail(p, "expected '>'");
    }
    node = XmlNode::EndElement;
    pendingPop = true;
    pos = p + 1;
    return Scan::Done;
}

}  // namespace phonecheck::spreadsheet::package
