// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/ods/cell_text.h"

#include <cstdint>
#include <optional>

#include "platform/spreadsheet/ods/namespaces.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/xml/xml_values.h"

namespace phonecheck::spreadsheet::ods {
namespace {

using xml::XmlNode;
using xml::XmlReader;

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One cell's text while its paragraphs are read.
class TextCollector {
  public:
    void StartParagraph(bool first) {
        if (!first) {
            Add('\n');
        }
        m_paragraphHasText = false;
        m_pendingSpace = false;
    }

    // Text from the XML: white space collapsed.
    void AddXmlText(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            if (IsXmlSpace(text[at])) {
                m_pendingSpace = m_paragraphHasText;
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && !IsXmlSpace(text[end])) {
                ++end;
            }
            AddRun(text.substr(at, end - at));
            at = end;
        }
    }

    // A character shown, times over; those an element stands for are kept as they are.
    void AddShown(char c, std::uint64_t times = 1) {
        if (m_pendingSpace) {
            Add(' ');
            m_pendingSpace = false;
        }
        if (times > kMaxCellTextBytes - m_text.size()) {
            ThrowCellTextTooLarge(kMaxCellTextBytes);
        }
        m_text.append(static_cast<std::size_t>(times), c);
        m_paragraphHasText = true;
    }

    std::string Take() { return std::move(m_text); }

  private:
    // Characters shown as they are, after the space white space before them stands for.
    void AddRun(std::string_view run) {
        if (m_pendingSpace) {
            Add(' ');
            m_pendingSpace = false;
        }
        if (run.size() > kMaxCellTextBytes - m_text.size()) {
            ThrowCellTextTooLarge(kMaxCellTextBytes);
        }
        m_text += run;
        m_paragraphHasText = true;
    }

    void Add(char c) {
        if (m_text.size() >= kMaxCellTextBytes) {
            ThrowCellTextTooLarge(kMaxCellTextBytes);
        }
        m_text += c;
    }

    std::string m_text;
    bool m_paragraphHasText = false;
    bool m_pendingSpace = false;  // white space seen after text, not yet added
};

bool Is(const XmlReader& xml, const char* ns, std::string_view localName) {
    return xml.LocalName() == localName && xml.NamespaceUri() == ns;
}

// From the start of a paragraph to its end.
void ReadParagraph(XmlReader& xml, TextCollector& text) {
    const int depth = xml.Depth();
    while (xml.Next()) {
        if (xml.Node() == XmlNode::EndElement && xml.Depth() == depth) {
            return;
        }
        if (xml.Node() == XmlNode::Text) {
            text.AddXmlText(xml.Text());
            continue;
        }
        if (xml.Node() != XmlNode::StartElement) {
            continue;
        }
        if (Is(xml, kText, "s")) {
            const std::optional<std::string> count = xml.Attribute("c", kText);
            text.AddShown(' ', count ? xml::ParseXmlUnsigned(*count).value_or(1) : 1);
        } else if (Is(xml, kText, "tab")) {
            text.AddShown('\t');
        } else if (Is(xml, kText, "line-break")) {
            text.AddShown('\n');
        } else if (Is(xml, kOffice, "annotation") || Is(xml, kOffice, "annotation-end") ||
                   Is(xml, kText, "note") || Is(xml, kText, "ruby-text") || xml.NamespaceUri() != kText) {
            xml.SkipElement();  // comments, notes, reading aids, drawings and frames
        }
        // Spans, links, fields and the like: their text is read as it comes.
    }
}

}  // namespace

std::string ReadCellText(XmlReader& xml, bool* paragraphs) {
    TextCollector text;
    if (paragraphs != nullptr) {
        *paragraphs = false;
    }
    if (xml.Node() != XmlNode::StartElement) {
        return text.Take();
    }
    const int cellDepth = xml.Depth();
    bool first = true;
    while (xml.Next()) {
        if (xml.Node() == XmlNode::EndElement && xml.Depth() == cellDepth) {
            break;
        }
        if (xml.Node() != XmlNode::StartElement) {
            continue;
        }
        if (xml.Depth() == cellDepth + 1 && (Is(xml, kText, "p") || Is(xml, kText, "h"))) {
            text.StartParagraph(first);
            first = false;
            if (paragraphs != nullptr) {
                *paragraphs = true;
            }
            ReadParagraph(xml, text);
        } else {
            xml.SkipElement();
        }
    }
    return text.Take();
}

}  // namespace phonecheck::spreadsheet::ods
