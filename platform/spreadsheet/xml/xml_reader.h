// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading the XML of a package part as a stream of nodes, with our own pull scanner fed piece by piece
// from a ByteSource, so that a part of any length is read in one pass without being held in memory.
// Workbook parts are data, never documents with a grammar: a document type declaration or an entity
// reference other than the five predefined ones ends the reading as damaged, nothing is ever fetched
// from outside the part, and entities are never substituted, so that no part can make the reader expand
// an entity bomb ("billion laughs") or read another file. Text that is UTF-16, or 8-bit text declared
// ISO-8859-1, US-ASCII or Windows-1252, is given as UTF-8; any other declared encoding is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/spreadsheet/bytes/byte_source.h"

namespace phonecheck::spreadsheet::xml {

enum class XmlNode : std::uint8_t {
    StartElement,
    EndElement,  // also given right after the start of an empty element (<a/>)
    Text,        // character data, CDATA sections and white space between elements; adjacent ones
                 // (text beside a CDATA section, a long text) may come as several Text nodes in a row
};

class XmlReader {
  public:
    // Reads the XML that source gives; source must outlive the reader. Reading starts with Next().
    explicit XmlReader(ByteSource& source);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Moves to the next node; comments, processing instructions and the XML declaration are passed over.
    // Gives false at the end of the document (after the end of its root element). Throws
    // WorkbookLoadError "The workbook is damaged: <part> is not well-formed XML (line <n>: <why>)" for
    // malformed or cut-off XML, "The workbook is damaged: <part> holds a document type declaration" for a
    // DTD or an entity reference, and whatever the source throws.
    bool Next();

    XmlNode Node() const { return m_node; }
    // The element's local name (without prefix) and namespace URI ("" when it has none); for elements.
    std::string_view LocalName() const;
    std::string_view NamespaceUri() const;
    // Elements nest: the root element has depth 0, its children depth 1; a text node lies one deeper
    // than its element.
    int Depth() const { return m_depth; }
    // The characters of a Text node, UTF-8; valid until the next call of Next().
    std::string_view Text() const;

    // The value of the current start element's attribute with that local name in namespace nsUri
    // (nsUri empty: an attribute without prefix), or nothing when it has none.
    std::optional<std::string> Attribute(std::string_view localName, std::string_view nsUri = {}) const;
    // The same as a view, valid until the next call of Next().
    std::optional<std::string_view> AttributeText(std::string_view localName,
                                                  std::string_view nsUri = {}) const;

    // Calls visit(localName, namespaceUri, value) for each attribute of the current start element, in
    // document order (namespace declarations are no attributes); the views are valid until the next call
    // of Next(). One pass over the attributes, for elements whose several attributes are all wanted.
    template <typename Visit>
    void ForEachAttribute(Visit&& visit) const {
        if (m_node != XmlNode::StartElement) {
            return;
        }
        const std::size_t count = AttributeCount();
        for (std::size_t i = 0; i < count; ++i) {
            const AttributeView attribute = AttributeAt(i);
            if (!attribute.namespaceDeclaration) {
                visit(attribute.localName, attribute.nsUri, attribute.value);
            }
        }
    }

    // From the start of an element: moves on to its end, passing over everything inside it.
    void SkipElement();

  private:
    struct AttributeView {
        std::string_view localName;
        std::string_view nsUri;
        std::string_view value;
        bool namespaceDeclaration;
    };
    // The attributes of the current start element, namespace declarations included.
    std::size_t AttributeCount() const;
    AttributeView AttributeAt(std::size_t index) const;
    // Sets m_depth for the node just read.
    void SetDepth();

    struct State;
    std::unique_ptr<State> m_state;
    XmlNode m_node = XmlNode::Text;
    int m_depth = 0;
};

// From the start of an element: gives the text inside it (of its text nodes and those of the elements
// within it, in order) and moves on to its end. Throws "The workbook is too large to load: ..." when the
// text grows past maxBytes, and the failures of XmlReader::Next().
std::string ReadElementText(XmlReader& reader, std::size_t maxBytes);
// The same into text (its old content dropped), so that a caller reading many elements keeps one buffer.
void ReadElementText(XmlReader& reader, std::size_t maxBytes, std::string& text);

}  // namespace phonecheck::spreadsheet::xml
