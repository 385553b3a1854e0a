// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The nodes the XML reader gives, over its scanner (xml_reader_state.h), and the readings built on them.
#include "platform/spreadsheet/xml/xml_reader.h"

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_chars.h"
#include "platform/spreadsheet/xml/xml_reader_state.h"

namespace phonecheck::spreadsheet::xml {

// Gives the XML as a row of nodes, one for each call of Next. Next drives the scanner in State,
// which holds the buffer, the phase of the document and the stack of open elements; the accessors
// read the current node out of that same state, so their views last only until the following call.
// SkipElement and ReadElementText are loops over Next that find the matching end by its depth.
XmlReader::XmlReader(ByteSource& source) : m_state(std::make_unique<State>(source)) {}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
XmlReader::~XmlReader() = default;

bool XmlReader::Next() {
    State& s = *m_state;
    // The end of an empty element is given without reading further input. Its pop is left to the
    // next call, so that LocalName, NamespaceUri and SetDepth still find the element on the stack.
    if (s.pendingEnd) {
        s.pendingEnd = false;
        s.pendingPop = true;
        m_node = s.node = XmlNode::EndElement;
        SetDepth();
        return true;
    }
    if (s.pendingPop) {
        s.pendingPop = false;
        s.PopElement();
    }
    if (s.phase == State::Phase::Start) {
        s.Begin();
    }
    for (;;) {
        if (s.phase == State::Phase::Done) {
            return false;
        }
        // Running out of input is the proper end only in the epilog, after the root element; in
        // any other phase the document is cut off.
        if (s.pos == s.end && !s.Refill(s.pos)) {
            if (s.phase == State::Phase::Epilog) {
                s.phase = State::Phase::Done;
                return false;
            }
            s.Fail(s.end, "Extra content at the end of the document");
        }
        if (*s.pos == '<') {
            // ScanMarkup gives false for comments and processing instructions. An empty CDATA
            // section gives true but has no text, and is passed over too.
            if (s.ScanMarkup() && (s.node != XmlNode::Text || !s.text.empty())) {
                m_node = s.node;
                // The first node can only be the root's start tag, as ScanMarkup refuses end tags
                // and CDATA sections in the prolog.
                if (s.phase == State::Phase::Prolog) {
                    s.phase = State::Phase::Content;
                }
                SetDepth();
                return true;
            }
        } else if (s.phase == State::Phase::Content) {
            s.ScanText();
            if (!s.text.empty()) {
                m_node = s.node = XmlNode::Text;
                SetDepth();
                return true;
            }
        } else if (xml::Is(*s.pos, xml::kSpace)) {
            s.SkipSpace();
        } else {
            s.Fail(s.pos, s.phase == State::Phase::Prolog ? "Start tag expected, '<' not found"
                                                          : "Extra content at the end of the document");
        }
    }
}

std::string_view XmlReader::LocalName() const {
    const State& s = *m_state;
    // m_node is Text before the first Next, and it keeps its last value after the end; the test of
    // the stack keeps back() from being called on an empty one.
    if (m_node == XmlNode::Text || s.open.empty()) {
        return {};
    }
    const State::OpenElement& element = s.open.back();
    // localAt skips the prefix: for "x:row" it is 2, and 5 - 2 leaves the three characters of
    // "row".
    return std::string_view(s.names.data() + element.nameAt + element.localAt,
                            element.nameLength - element.localAt);
}

std::string_view XmlReader::NamespaceUri() const {
    const State& s = *m_state;
    if (m_node == XmlNode::Text || s.open.empty()) {
        return {};
    }
    return s.Uri(s.open.back().uri);
}

void XmlReader::SetDepth() {
    const auto open = static_cast<int>(m_state->open.size());
    // An element counts itself among the open ones, so the root has 1 - 1 = 0, while text directly
    // inside it has 1.
    m_depth = m_node == XmlNode::Text ? open : (open > 0 ? open - 1 : 0);
}

std::string_view XmlReader::Text() const {
    return m_node == XmlNode::Text ? m_state->text : std::string_view();
}

std::optional<std::string> XmlReader::Attribute(std::string_view localName, std::string_view nsUri) const {
    const std::optional<std::string_view> text = AttributeText(localName, nsUri);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::string_view> XmlReader::AttributeText(std::string_view localName,
                                                         std::string_view nsUri) const {
    if (m_node != XmlNode::StartElement) {
        return std::nullopt;
    }
    for (const State::Attr& attr : m_state->attrs) {
        // Names are matched by namespace URI, so the prefix a part happens to choose makes no
        // difference.
        if (!attr.namespaceDeclaration && attr.local == localName && m_state->Uri(attr.uri) == nsUri) {
            return attr.value;
        }
    }
    return std::nullopt;
}

std::size_t XmlReader::AttributeCount() const {
    return m_state->attrs.size();
}

XmlReader::AttributeView XmlReader::AttributeAt(std::size_t index) const {
    // The index is not checked: it must be below AttributeCount().
    const State::Attr& attr = m_state->attrs[index];
    return {attr.local, m_state->Uri(attr.uri), attr.value, attr.namespaceDeclaration};
}

void XmlReader::SkipElement() {
    if (m_node != XmlNode::StartElement) {
        return;
    }
    const int startDepth = Depth();
    while (Next()) {
        // Elements nested inside end at a greater depth, so the depth alone tells the matching
        // end, even when names repeat.
        if (m_node == XmlNode::EndElement && Depth() == startDepth) {
            return;
        }
    }
}

std::string ReadElementText(XmlReader& reader, std::size_t maxBytes) {
    std::string text;
    ReadElementText(reader, maxBytes, text);
    return text;
}

void ReadElementText(XmlReader& reader, std::size_t maxBytes, std::string& text) {
    text.clear();
    // Anywhere but at a start element the text is left empty and the reader does not move.
    if (reader.Node() != XmlNode::StartElement) {
        return;
    }
    const int startDepth = reader.Depth();
    while (reader.Next()) {
        if (reader.Node() == XmlNode::Text) {
            // Subtracting cannot wrap, because text never grows past maxBytes. With a limit of 10
            // and 8 bytes held, a piece of 2 still fits and one of 3 throws before it is added.
            if (reader.Text().size() > maxBytes - text.size()) {
                ThrowCellTextTooLarge(maxBytes);
            }
            text += reader.Text();
        } else if (reader.Node() == XmlNode::EndElement && reader.Depth() == startDepth) {
            break;
        }
    }
}

}  // namespace phonecheck::spreadsheet::xml
