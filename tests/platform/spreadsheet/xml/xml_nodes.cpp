// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/platform/spreadsheet/xml/xml_nodes.h"

#include <algorithm>

#include "platform/spreadsheet/workbook/workbook.h"
#include "platform/spreadsheet/xml/xml_reader.h"

namespace phonecheck::spreadsheet::xml::testing {

// Feeds the reader from memory in pieces of a chosen size and writes the nodes it gives as
// strings. Nodes drives one XmlReader over a PieceSource until Next returns false; Failure runs
// the same loop just for the error it ends in. Read moves m_at on by what it copied and returns 0
// once the bytes are used up, so a source serves one pass.
std::size_t PieceSource::Read(char* buffer, std::size_t size) {
    const std::size_t count = std::min({size, m_pieceSize, m_bytes.size() - m_at});
    m_bytes.copy(buffer, count, m_at);
    m_at += count;
    return count;
}

std::vector<std::string> Nodes(const std::string& xml, std::size_t pieceSize) {
    PieceSource source(xml, pieceSize);
    XmlReader reader(source);
    std::vector<std::string> nodes;
    bool lastWasText = false;
    while (reader.Next()) {
        const std::string depth = std::to_string(reader.Depth());
        switch (reader.Node()) {
            case XmlNode::StartElement: {
                std::string node = "<{" + std::string(reader.NamespaceUri()) + "}" +
                                   std::string(reader.LocalName()) + " " + depth;
                reader.ForEachAttribute(
                    [&](std::string_view local, std::string_view uri, std::string_view value) {
                        node += " {" + std::string(uri) + "}" + std::string(local) + "=" + std::string(value);
                    });
                nodes.push_back(node + ">");
                break;
            }
            case XmlNode::EndElement:
                nodes.push_back("</" + std::string(reader.LocalName()) + " " + depth + ">");
                break;
            case XmlNode::Text:
                // The entry before already ends in its closing quote, so the new text goes in
                // ahead of it: 'ab' followed by cd becomes 'abcd'.
                if (lastWasText) {
                    nodes.back().insert(nodes.back().size() - 1, reader.Text());
                } else {
                    nodes.push_back("'" + std::string(reader.Text()) + "'");
                }
                break;
        }
        // Set after the switch, so that the Text case sees the kind of the previous node.
        lastWasText = reader.Node() == XmlNode::Text;
    }
    return nodes;
}

std::string Failure(const std::string& xml, std::size_t pieceSize) {
    try {
        // The nodes are dropped; an exception of another type passes through to the test.
        Nodes(xml, pieceSize);
    } catch (const WorkbookLoadError& e) {
        return e.what();
    }
    return "";
}

}  // namespace phonecheck::spreadsheet::xml::testing
