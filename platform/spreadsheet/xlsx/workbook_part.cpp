// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xlsx/workbook_part.h"

#include <optional>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_reader.h"
#include "platform/spreadsheet/xml/xml_values.h"

namespace phonecheck::spreadsheet::xlsx {
namespace {

// The relationship id attribute, in the transitional and in the strict namespace.
constexpr const char* kRelationshipNamespaces[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships",
};

}  // namespace

// Makes one forward pass, matching elements by local name and depth (the root is 0), so a
// like-named element at another depth is passed over. A part without workbookPr or sheets yields
// the defaults: the 1900 date system and an empty list.
WorkbookPart ReadWorkbookPart(ByteSource& part) {
    WorkbookPart workbook;
    xml::XmlReader xml(part);
    bool inSheets = false;
    while (xml.Next()) {
        const bool start = xml.Node() == xml::XmlNode::StartElement;
        // The start and the end of <sheets> both come here, the end clearing the flag, so that a
        // <sheet> under a different parent is not listed.
        if (xml.Depth() == 1 && xml.LocalName() == "sheets") {
            inSheets = start;
        } else if (start && xml.Depth() == 1 && xml.LocalName() == "workbookPr") {
            const std::optional<std::string> dates1904 = xml.Attribute("date1904");
            // A missing attribute gives a held false, not an empty optional; value is empty only
            // when the attribute is there but does not parse.
            const std::optional<bool> value = dates1904 ? xml::ParseXmlBoolean(*dates1904) : false;
            if (!value) {
                ThrowDamaged(part.Name() + " names an unknown date system");
            }
            workbook.dates1904 = *value;
        } else if (start && inSheets && xml.Depth() == 2 && xml.LocalName() == "sheet") {
            std::optional<std::string> name = xml.Attribute("name");
            std::optional<std::string> id;
            // The transitional id wins; the strict namespace is asked only when that gave none.
            for (const char* ns : kRelationshipNamespaces) {
                if (!id) {
                    id = xml.Attribute("id", ns);
                }
            }
            if (!name || !id) {
                ThrowDamaged(part.Name() + " lists a sheet without name or part");
            }
            // Tested before the append: the 65536th sheet is still taken, the 65537th throws.
            if (workbook.sheets.size() >= kMaxSheets) {
                ThrowTooLarge("it has more than " + std::to_string(kMaxSheets) + " sheets");
            }
            workbook.sheets.push_back(SheetEntry{std::move(*name), std::move(*id)});
        }
    }
    return workbook;
}

}  // namespace phonecheck::spreadsheet::xlsx
