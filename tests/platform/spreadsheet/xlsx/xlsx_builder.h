// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Test helper: .xlsx packages put together from the XML of their parts, with the relationships and
// content types that tie the parts together written for them.
#pragma once

#include <string>
#include <vector>

namespace phonecheck::testsupport::xlsx {

inline constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

struct SheetPart {
    std::string name;                // the sheet's name in the workbook part
    std::string xml;                 // the whole worksheet part
    std::string kind = "worksheet";  // the relationship kind: "worksheet", "chartsheet", ...
};

struct Package {
    std::vector<SheetPart> sheets;
    std::string sharedStrings;  // the part's XML; no part when empty
    std::string styles;         // the part's XML; no part when empty
    std::string workbookPr;     // attributes of <workbookPr>, for example date1904="1"
    std::string bookViews;      // the XML of <bookViews>, if any
};

// A worksheet part whose <sheetData> holds rows (the XML of the <row> elements).
std::string Worksheet(const std::string& rows);

// A shared string table of the given <si> items (their XML).
std::string SharedStrings(const std::vector<std::string>& items);

// The bytes of the package: xl/workbook.xml lists the sheets in order, sheet i lies in
// xl/worksheets/sheet<i+1>.xml, the shared strings in xl/sharedStrings.xml, the styles in xl/styles.xml.
std::string MakeXlsx(const Package& package);

// The same, as members (name, XML) of a zip archive, for tests that change or leave out a part.
std::vector<std::pair<std::string, std::string>> XlsxParts(const Package& package);

}  // namespace phonecheck::testsupport::xlsx
