// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xlsx/shared_strings_part.h"

#include "platform/spreadsheet/xlsx/string_item.h"
#include "platform/spreadsheet/xml/xml_reader.h"

namespace phonecheck::spreadsheet::xlsx {

// Streams the table into the text store, one ReadStringItem call per <si> directly under the root.
// That call leaves the reader at the item's end, so the loop continues with the next one.
std::uint32_t ReadSharedStrings(ByteSource& part, TextStore& texts) {
    const std::size_t first = texts.size();
    xml::XmlReader xml(part);
    while (xml.Next()) {
        if (xml.Node() == xml::XmlNode::StartElement && xml.Depth() == 1 && xml.LocalName() == "si") {
            texts.Add(ReadStringItem(xml));
        }
    }
    return static_cast<std::uint32_t>(texts.size() - first);
}

}  // namespace phonecheck::spreadsheet::xlsx
