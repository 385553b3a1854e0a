// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xlsx/string_item.h"

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/xlsx/escaped_text.h"

namespace phonecheck::spreadsheet::xlsx {

// Gathers the text of one string item by walking the reader from its start tag to the end tag at
// the same depth. A reader not on a start tag gives empty text and is not moved.
std::string ReadStringItem(xml::XmlReader& xml) {
    std::string text;
    if (xml.Node() != xml::XmlNode::StartElement) {
        return text;
    }
    const int itemDepth = xml.Depth();
    while (xml.Next()) {
        if (xml.Node() == xml::XmlNode::EndElement && xml.Depth() == itemDepth) {
            break;
        }
        if (xml.Node() != xml::XmlNode::StartElement) {
            continue;
        }
        // Skipping the whole element keeps a <t> inside a phonetic guide out of the text.
        if (xml.LocalName() == "rPh" || xml.LocalName() == "rPr" || xml.LocalName() == "phoneticPr") {
            xml.SkipElement();
        } else if (xml.LocalName() == "t") {
            const std::string piece = DecodeEscapes(xml::ReadElementText(xml, kMaxCellTextBytes));
            // text never exceeds the limit, so the subtraction cannot wrap; adding the sizes up
            // only afterwards would let it grow first.
            if (piece.size() > kMaxCellTextBytes - text.size()) {
                ThrowCellTextTooLarge(kMaxCellTextBytes);
            }
            text += piece;
        }
    }
    return text;
}

}  // namespace phonecheck::spreadsheet::xlsx
