// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML reader's tags: start tags with their attributes (values decoded and normalised as XML asks),
// end tags matched against the open elements, and the namespaces in scope (see xml_reader_state.h).
#include <algorithm>
#include <numeric>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_chars.h"
#include "platform/spreadsheet/xml/xml_reader_state.h"

namespace phonecheck::spreadsheet::xml {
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
// of names and values into the buffer taken on the way hold once the scan is done. Each step of the scan
// takes the place where it starts and gives the place after what it read, or nullptr when the buffer
// ends first.
auto XmlReader::State::ScanStartTag() -> Scan {
    cutWhy = "Couldn't find end of Start Tag";
    const char* const tag = pos;
    std::uint8_t nameSeen = 0;
    const char* const nameEnd = ScanElementName(tag, nameSeen);
    if (nameEnd == nullptr) {
        return Scan::NeedMore;
    }
    const std::string_view name(tag + 1, static_cast<std::size_t>(nameEnd - tag - 1));
    attrs.clear();
    attrText.clear();
    AttributeNames attributeNames;
    const char* const close = ScanAttributes(nameEnd, attributeNames);
    if (close == nullptr) {
        return Scan::NeedMore;
    }
    const bool empty = *close == '/';
    const char* const after = empty ? EmptyTagEnd(close) : close + 1;
    if (after == nullptr) {
        return Scan::NeedMore;
    }
    // The whole tag is at hand: decoded values fixed (attrText no longer grows), the element opened with
    // the namespaces it declares, names resolved.
    if (!attrText.empty()) {
        FixDecodedValues();
    }
    OpenElement& element = PushElement(tag, name);
    if (attributeNames.declarations) {
        DeclareNamespaces(tag, element);
    }
    ResolveElementName(element, tag, name, nameSeen);
    if (attributeNames.prefixed) {
        ResolveAttributePrefixes(tag);
    }
    if (attrs.size() > 1) {
        CheckUniqueAttributes(tag);
    }
    node = XmlNode::StartElement;
    pendingEnd = empty;
    pos = after;
    return Scan::Done;
}

// The element's name after the '<' at tag: where it ends, with the classes of its bytes in seen.
const char* XmlReader::State::ScanElementName(const char* tag, std::uint8_t& seen) {
    const char* const first = tag + 1;
    if (!Is(*first, xml::kNameStart)) {
        Fail(first, "StartTag: invalid element name");
    }
    const char* const nameEnd = NameEnd(first, seen);
    if (nameEnd == end) {
        return nullptr;
    }
    if ((seen & xml::kHigh) != 0) {
        CheckChars(first, nameEnd);
    }
    return nameEnd;
}

// The attributes from p, after the element's name, up to the end of the tag: the place of its '>' or
// "/>". What their names are is gathered in named.
const char* XmlReader::State::ScanAttributes(const char* p, AttributeNames& named) {
    for (;;) {
        const char* const space = p;
        p = SpaceEnd(p);
        if (p == end) {
            return nullptr;
        }
        if (*p == '>' || *p == '/') {
            return p;
        }
        if (p == space || !Is(*p, xml::kNameStart)) {
            Fail(p, "attributes construct error");
        }
        p = ScanAttribute(p);
        if (p == nullptr) {
            return nullptr;
        }
        const Attr& attr = attrs.back();
        named.declarations |= attr.namespaceDeclaration;
        named.prefixed |= !attr.namespaceDeclaration && attr.local.size() != attr.name.size();
    }
}

// The attribute at p (a name start character), name="value" or name='value', added to attrs.
const char* XmlReader::State::ScanAttribute(const char* p) {
    const char* const nameStart = p;
    std::uint8_t nameSeen = 0;
    const char* const nameEnd = NameEnd(nameStart, nameSeen);
    const std::string_view name(nameStart, static_cast<std::size_t>(nameEnd - nameStart));
    const char* const quote = ValueQuote(nameEnd, name);
    if (quote == nullptr) {
        return nullptr;
    }
    if ((nameSeen & xml::kHigh) != 0) {
        CheckChars(name.data(), name.data() + name.size());
    }
    Attr& attr = AddAttribute(name, nameSeen);
    const char* const close = ScanAttributeValue(quote + 1, *quote, attr);
    return close == nullptr ? nullptr : close + 1;
}

// The '=' after the attribute's name, between spaces: the place of the quote that opens the value.
const char* XmlReader::State::ValueQuote(const char* p, std::string_view name) {
    p = SpaceEnd(p);
    if (p == end) {
        return nullptr;
    }
    if (*p != '=') {
        Fail(p, "the attribute " + std::string(name.substr(0, 64)) + " has no value");
    }
    p = SpaceEnd(p + 1);
    if (p == end) {
        return nullptr;
    }
    if (*p != '"' && *p != '\'') {
        Fail(p, "AttValue: \" or ' expected");
    }
    return p;
}

// A new attribute of that qualified name (the classes of its bytes in seen), its value still to come.
auto XmlReader::State::AddAttribute(std::string_view name, std::uint8_t seen) -> Attr& {
    Attr& attr = attrs.emplace_back();
    attr.name = name;
    attr.local = (seen & xml::kColon) != 0 ? name.substr(LocalAt(name)) : name;
    attr.namespaceDeclaration = name.starts_with("xmlns") && (name.size() == 5 || name[5] == ':');
    return attr;
}

// The attribute's value from p, after its opening quote: the place of the closing quote. The value is
// attr's, a view into the buffer, unless something in it is decoded (a reference, white space made a
// space): then it is built in attrText from there on.
const char* XmlReader::State::ScanAttributeValue(const char* p, char quote, Attr& attr) {
    const char* const valueStart = p;
    const char* run = p;  // once the value is decoded: the bytes from here to p are still to be copied
    for (;;) {
        while (!Is(*p, xml::kEndsValue)) {  // the NUL at end ends the run
            ++p;
        }
        if (p == end) {
            return nullptr;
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
        if (c == '&' || c == '\t' || c == '\n' || c == '\r') {
            p = DecodeInValue(p, run, attr);
            if (p == nullptr) {
                return nullptr;
            }
            run = p;
        } else {
            p = CharInValue(p);
            if (p == nullptr) {
                return nullptr;
            }
        }
    }
    if (attr.decoded) {
        attrText.append(run, p);
        attr.valueLength = attrText.size() - attr.valueAt;
    } else {
        attr.value = std::string_view(valueStart, static_cast<std::size_t>(p - valueStart));
    }
    return p;
}

// The reference or white space character at p in attr's value: the value up to it (from run on) copied
// to attrText, where the reference's character is added, or a space for the white space (CR LF one).
const char* XmlReader::State::DecodeInValue(const char* p, const char* run, Attr& attr) {
    const char c = *p;
    if (c == '\r' && p + 1 == end) {
        return nullptr;  // the CR of a CR LF, maybe
    }
    if (!attr.decoded) {
        attr.decoded = true;
        attr.valueAt = attrText.size();
    }
    attrText.append(run, p);
    if (c == '&') {
        return ReadReference(p, attrText);
    }
    attrText += ' ';
    return p + (c == '\r' && p[1] == '\n' ? 2 : 1);
}

// A control character or a byte past 7F at p in an attribute value: the place after its character,
// which must be one XML allows, in well-formed UTF-8.
const char* XmlReader::State::CharInValue(const char* p) {
    if (static_cast<unsigned char>(*p) < 0x20) {
        Fail(p, "invalid character in attribute value");
    }
    const xml::Utf8Char ch = xml::ReadUtf8(p, end);
    if (ch.result == xml::Utf8Result::Valid) {
        return p + ch.length;
    }
    if (ch.result == xml::Utf8Result::Short) {
        return nullptr;
    }
    if (ch.result == xml::Utf8Result::NotXml) {
        FailChar(p, ch.code);
    }
    FailUtf8(p);
}

// The "/>" at p that ends the tag of an empty element: the place after it.
const char* XmlReader::State::EmptyTagEnd(const char* p) {
    if (p + 1 == end) {
        return nullptr;
    }
    if (p[1] != '>') {
        Fail(p, "expected '>'");
    }
    return p + 2;
}

// The values built in attrText made views into it, once it grows no more.
void XmlReader::State::FixDecodedValues() {
    for (Attr& attr : attrs) {
        if (attr.decoded) {
            attr.value = std::string_view(attrText).substr(attr.valueAt, attr.valueLength);
        }
    }
}

// The namespaces that the attributes of the start tag at tag declare, bound for element.
void XmlReader::State::DeclareNamespaces(const char* tag, OpenElement& element) {
    for (const Attr& attr : attrs) {
        if (!attr.namespaceDeclaration) {
            continue;
        }
        const std::string_view prefix = attr.name == "xmlns" ? std::string_view() : attr.name.substr(6);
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

// The element's local name and namespace, by its qualified name (the classes of its bytes in seen).
void XmlReader::State::ResolveElementName(OpenElement& element, const char* tag, std::string_view name,
                                          std::uint8_t seen) {
    const std::size_t localAt = (seen & xml::kColon) != 0 ? LocalAt(name) : 0;
    element.localAt = static_cast<std::uint32_t>(localAt);
    if (localAt != 0) {
        element.uri = ResolvePrefix(name.substr(0, localAt - 1), tag, name);
    } else {
        element.uri = element.defaultUri;
    }
}

// The namespace of each attribute with a prefix (an attribute without one is in none).
void XmlReader::State::ResolveAttributePrefixes(const char* tag) {
    for (Attr& attr : attrs) {
        if (!attr.namespaceDeclaration && attr.local.size() != attr.name.size()) {
            attr.uri =
                ResolvePrefix(attr.name.substr(0, attr.name.size() - attr.local.size() - 1), tag, attr.name);
        }
    }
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

auto XmlReader::State::PushElement(const char* tagStart, std::string_view name) -> OpenElement& {
    if (open.size() > kMaxDepth) {  // the new element would lie deeper
        Fail(tagStart, "Excessive depth in document: " + std::to_string(kMaxDepth));
    }
    if (names.size() + name.size() > kMaxMarkupBytes) {
        ThrowTooLarge(source.Name() + " holds open elements with names of more than " +
                      MebibyteText(kMaxMarkupBytes));
    }
    // The default namespace is the one in scope around the element until it declares one of its own.
    const std::int32_t defaultUri = open.empty() ? kNoNamespace : open.back().defaultUri;
    open.push_back({names.size(), static_cast<std::uint32_t>(name.size()), 0, bindings.size(), kNoNamespace,
                    defaultUri, 0, tagStart});
    names += name;
    return open.back();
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

}  // namespace phonecheck::spreadsheet::xml
