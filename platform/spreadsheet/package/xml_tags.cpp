// The XML reader's tags: start tags with their attributes (values decoded and normalised as XML asks),
// end tags matched against the open elements, and the namespaces in scope (see xml_reader_state.h).
#include <algorithm>
#include <numeric>

#include "platform/spreadsheet/load_errors.h"
#include "platform/spreadsheet/package/xml_chars.h"
#include "platform/spreadsheet/package/xml_reader_state.h"

namespace phonecheck::spreadsheet::package {
namespace {

using xml::Is;

// The end of the name at p (a name start character), or end when the buffer ends inside it.
const char* NameEnd(const char* p, const char* end) {
    while (p < end && Is(*p, xml::kName)) {
        ++p;
    }
    return p;
}

// The same, with the bits of the name's bytes gathered in bits: a name whose bits stay below 0x80 is
// ASCII only and needs no check of its characters.
const char* NameEnd(const char* p, const char* end, unsigned char& bits) {
    while (p < end && Is(*p, xml::kName)) {
        bits |= static_cast<unsigned char>(*p);
        ++p;
    }
    return p;
}

constexpr unsigned char kNotAscii = 0x80;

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

// The start tag at pos: its element opened, its attributes those of the current node.
auto XmlReader::State::ScanStartTag() -> Scan {
    cutWhy = "Couldn't find end of Start Tag";
    const char* const tag = pos;
    const char* p = tag + 1;
    if (!Is(*p, xml::kNameStart)) {
        Fail(p, "StartTag: invalid element name");
    }
    unsigned char nameBits = 0;
    p = NameEnd(p, end, nameBits);
    if (p == end) {
        return Scan::NeedMore;
    }
    const std::string_view name(tag + 1, static_cast<std::size_t>(p - tag - 1));
    if ((nameBits & kNotAscii) != 0) {
        CheckChars(name.data(), name.data() + name.size());
    }
    attrs.clear();
    attrText.clear();
    bool empty = false;
    for (;;) {
        const char* space = p;
        while (p < end && Is(*p, xml::kSpace)) {
            ++p;
        }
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
        unsigned char attrNameBits = 0;
        p = NameEnd(p, end, attrNameBits);
        const std::string_view qname(attrName, static_cast<std::size_t>(p - attrName));
        while (p < end && Is(*p, xml::kSpace)) {
            ++p;
        }
        if (p == end) {
            return Scan::NeedMore;
        }
        if (*p != '=') {
            Fail(p, "the attribute " + std::string(qname.substr(0, 64)) + " has no value");
        }
        ++p;
        while (p < end && Is(*p, xml::kSpace)) {
            ++p;
        }
        if (p == end) {
            return Scan::NeedMore;
        }
        const char quote = *p;
        if (quote != '"' && quote != '\'') {
            Fail(p, "AttValue: \" or ' expected");
        }
        if ((attrNameBits & kNotAscii) != 0) {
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
            while (p < end && !Is(*p, xml::kEndsValue)) {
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
        if (decoded) {
            attrText.append(run, p);
        }
        const bool isDeclaration = qname == "xmlns" || qname.starts_with("xmlns:");
        attrs.push_back({qname,
                         qname.substr(LocalAt(qname)),
                         {},
                         decoded ? decodedAt : static_cast<std::size_t>(valueStart - tag),
                         decoded ? attrText.size() - decodedAt : static_cast<std::size_t>(p - valueStart),
                         decoded,
                         isDeclaration,
                         kNoNamespace});
        ++p;  // the closing quote
    }
    // The whole tag is at hand: values fixed, namespaces declared, names resolved.
    for (Attr& attr : attrs) {
        attr.value = attr.decoded ? std::string_view(attrText).substr(attr.valueAt, attr.valueLength)
                                  : std::string_view(tag + attr.valueAt, attr.valueLength);
    }
    if (open.size() > kMaxDepth) {  // the new element would lie deeper
        Fail(tag, "Excessive depth in document: " + std::to_string(kMaxDepth));
    }
    PushElement(tag, name);
    for (const Attr& attr : attrs) {
        if (attr.namespaceDeclaration) {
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
        }
    }
    OpenElement& element = open.back();
    const std::size_t localAt = LocalAt(name);
    element.localAt = static_cast<std::uint32_t>(localAt);
    if (localAt != 0) {
        element.uri = ResolvePrefix(name.substr(0, localAt - 1), tag, name);
    } else {
        for (std::size_t i = bindings.size(); i-- > 0;) {
            if (bindings[i].prefix.empty()) {
                element.uri = bindings[i].uri.empty() ? kNoNamespace : static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    for (Attr& attr : attrs) {
        if (!attr.namespaceDeclaration && attr.local.size() != attr.name.size()) {
            attr.uri =
                ResolvePrefix(attr.name.substr(0, attr.name.size() - attr.local.size() - 1), tag, attr.name);
        }
    }
    CheckUniqueAttributes(tag);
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
        for (std::size_t i = 1; i < attrs.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (same(attrs[j], attrs[i])) {
                    fail(attrs[i]);
                }
            }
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
    open.push_back({names.size(), static_cast<std::uint32_t>(name.size()), 0, bindings.size(), kNoNamespace,
                    0, tagStart});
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
    p = NameEnd(p, end);
    const std::string_view name(tag + 2, static_cast<std::size_t>(p - tag - 2));
    while (p < end && Is(*p, xml::kSpace)) {
        ++p;
    }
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
