// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML reader's own state and scanner, shared by the files that implement XmlReader. Each group of
// State's members below lives in one file:
//   xml_reader.cpp   the nodes the reader gives (no member of State);
//   xml_scanner.cpp  the start, the buffer and its refills, lines, failures, the characters markup holds;
//   xml_text.cpp     character data and references;
//   xml_markup.cpp   which markup stands at the scanner's place, the XML declaration, comments,
//                    processing instructions, CDATA sections, the refusal of a document type;
//   xml_tags.cpp     start tags with their attributes, end tags, the open elements and namespaces.
// Nothing outside the reader includes it.
//
// The part's UTF-8 (XmlInput) is read into one buffer, refilled in pieces: whatever the scanner has not
// finished with moves to the front, and more is read behind it. Character data is given as it comes, in
// pieces if it is long, so it never needs more than the buffer; a tag, comment, processing instruction or
// CDATA section is scanned whole, and the buffer grows for one up to kMaxMarkupBytes. Everything is
// iterative: a document nested however deep costs no stack, only the list of open elements, which is
// bounded (kMaxDepth).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/xml/xml_input.h"
#include "platform/spreadsheet/xml/xml_reader.h"

namespace phonecheck::spreadsheet::xml {

#ifdef PHONECHECK_XML_BUFFER_BYTES
// Fuzz builds read with a tiny buffer, so that refills fall inside every kind of token.
inline constexpr std::size_t kXmlBufferBytes = PHONECHECK_XML_BUFFER_BYTES;
#else
inline constexpr std::size_t kXmlBufferBytes = 256 * 1024;
#endif
// The largest tag (with its attributes), comment, processing instruction or CDATA section.
inline constexpr std::size_t kMaxMarkupBytes = 16 * 1024 * 1024;
// The deepest an element may lie (Depth()): the root element is at depth 0, so 257 elements may be open.
inline constexpr std::size_t kMaxDepth = 256;
// Character data longer than this comes as several Text nodes.
inline constexpr std::size_t kTextPieceBytes = 1024 * 1024;

// A namespace URI as the reader keeps it: an index into the bindings in scope, or one of these.
inline constexpr std::int32_t kNoNamespace = -1;
inline constexpr std::int32_t kXmlNamespace = -2;
inline constexpr std::string_view kXmlNamespaceUri = "http://www.w3.org/XML/1998/namespace";

struct XmlReader::State {
    enum class Phase : std::uint8_t { Start, Prolog, Content, Epilog, Done };
    // How scanning a piece of markup ended: done, or the buffer ended before the markup did.
    enum class Scan : std::uint8_t { Done, NeedMore };

    struct OpenElement {
        std::size_t nameAt;  // in names
        std::uint32_t nameLength;
        std::uint32_t localAt;  // where the local name starts in the qualified one
        std::size_t bindingsBefore;
        std::int32_t uri;
        std::int32_t defaultUri;  // the default namespace in scope inside the element
        std::uint64_t line;       // of the start tag; 0 while it is still to be counted up to startTag
        const char* startTag;
    };
    struct Binding {
        std::string prefix;  // empty: the default namespace
        std::string uri;     // empty: none (xmlns="")
    };
    struct Attr {
        std::string_view name;  // qualified
        std::string_view local;
        std::string_view value;   // in the buffer; when decoded, set once the whole tag is scanned
        std::size_t valueAt = 0;  // when decoded: in attrText
        std::size_t valueLength = 0;
        bool decoded = false;
        bool namespaceDeclaration = false;
        std::int32_t uri = kNoNamespace;
    };

    explicit State(ByteSource& s) : source(s), input(s) {}

    // The scanner: xml_scanner.cpp.
    void Begin();
    bool Refill(const char* keep);
    std::uint64_t LineAt(const char* at);
    // Counts the lines of the open elements from pendingLines on, before their tags leave the buffer: a
    // line is counted only for an element still open at a refill, or whose end tag does not match.
    void CountOpenLines();
    [[noreturn]] void Fail(const char* at, const std::string& why);
    [[noreturn]] void FailUtf8(const char* at);
    [[noreturn]] void FailChar(const char* at, char32_t code);
    void CheckChars(const char* from, const char* to);
    void SkipSpace();

    // Character data and references: xml_text.cpp. The steps of ScanText take the place of a byte that
    // ends a run of plain text and give the place after what they read, or nullptr when they need more
    // bytes than the buffer holds.
    void ScanText();
    const char* ReferenceInText(const char* p);
    const char* LineEndInText(const char* p);
    const char* BracketInText(const char* p);
    const char* CharInText(const char* p);
    const char* ReadReference(const char* at, std::string& out);
    const char* ReadCharReference(const char* at, std::string& out);
    const char* ReadEntityReference(const char* at, std::string& out);

    // Markup other than tags: xml_markup.cpp.
    Scan ScanDeclaration();
    // A pseudo-attribute of the XML declaration: whether it is there, and its value.
    struct PseudoAttribute {
        bool found = false;
        std::string_view value;
    };
    const char* ScanPseudoAttribute(const char* p, std::string_view name, PseudoAttribute& out);
    void CheckDeclaration(const char* at, const PseudoAttribute& version, const PseudoAttribute& standalone);
    void TakeDeclaredEncoding(const char* at, char* after, std::string_view value);
    Scan ScanComment();
    Scan ScanProcessingInstruction();
    Scan ScanCdata();
    // Scans the markup at pos (which starts with '<') in the current phase; false when it is none that
    // gives a node. Refills the buffer as the markup needs.
    bool ScanMarkup();

    // Tags and namespaces: xml_tags.cpp. The steps of a start tag's scan take the place where they start and
    // give the place after what they read, or nullptr when the buffer ends first. Those on the way of every
    // tag are inline, so that they are compiled into ScanStartTag, the one place that calls them.
    Scan ScanStartTag();
    // What the attributes of a start tag are named, gathered as they are scanned, so that the steps after
    // the scan go over them only for what is there.
    struct AttributeNames {
        bool declarations = false;  // an attribute declares a namespace (xmlns, xmlns:p)
        bool prefixed = false;      // an attribute that declares none has a prefix
    };
    inline const char* ScanElementName(const char* tag, std::uint8_t& seen);
    inline const char* ScanAttributes(const char* p, AttributeNames& named);
    inline const char* ScanAttribute(const char* p);
    inline const char* ValueQuote(const char* p, std::string_view name);
    inline Attr& AddAttribute(std::string_view name, std::uint8_t seen);
    inline const char* ScanAttributeValue(const char* p, char quote, Attr& attr);
    const char* DecodeInValue(const char* p, const char* run, Attr& attr);
    const char* CharInValue(const char* p);
    inline const char* EmptyTagEnd(const char* p);
    void FixDecodedValues();
    void DeclareNamespaces(const char* tag, OpenElement& element);
    inline void ResolveElementName(OpenElement& element, const char* tag, std::string_view name,
                                   std::uint8_t seen);
    void ResolveAttributePrefixes(const char* tag);
    Scan ScanEndTag();
    // Opens the element whose start tag is at tagStart; fails when it would lie deeper than kMaxDepth.
    inline OpenElement& PushElement(const char* tagStart, std::string_view name);
    void PopElement();
    std::int32_t ResolvePrefix(std::string_view prefix, const char* at, std::string_view name);
    void CheckUniqueAttributes(const char* at);
    std::string_view Uri(std::int32_t uri) const;

    ByteSource& source;
    XmlInput input;
    Phase phase = Phase::Start;

    // One byte longer than capacity: a NUL always stands at end, where it ends every run of name, space,
    // value or text bytes, so that the scanner's byte loops need not watch for end as well; a loop that
    // stops at a NUL tells end from a NUL in the part by its place.
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    const char* pos = nullptr;  // the scanner's place
    char* end = nullptr;        // the end of the bytes at hand
    bool inputEnded = false;
    const char* cutWhy = "";  // why the markup being scanned is cut off, should the part end inside it

    const char* lineMark = nullptr;  // lines are counted up to here
    std::uint64_t lines = 1;

    // The current node.
    XmlNode node = XmlNode::Text;
    std::string_view text;
    std::string textBuffer;   // text that had to be decoded or outlived a refill
    bool pendingEnd = false;  // the end of an empty element is still to be given
    bool pendingPop = false;  // the element whose end was given is still open

    std::vector<OpenElement> open;
    std::size_t pendingLines = 0;  // the open elements from here on have their line still to count
    std::string names;             // the qualified names of the open elements, one after another
    std::vector<Binding> bindings;
    std::size_t bindingBytes = 0;

    std::vector<Attr> attrs;  // of the current start element
    std::string attrText;     // their decoded values
};

}  // namespace phonecheck::spreadsheet::xml
