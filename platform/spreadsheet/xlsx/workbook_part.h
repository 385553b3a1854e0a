// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The workbook part of an .xlsx package (xl/workbook.xml): the sheets in workbook order, each named and
// tied to its part by a relationship id, and the date system.
#pragma once

#include <string>
#include <vector>

#include "platform/spreadsheet/bytes/byte_source.h"

namespace phonecheck::spreadsheet::xlsx {

struct SheetEntry {
    std::string name;            // UTF-8
    std::string relationshipId;  // of the workbook part's relationship to the sheet's part
};

struct WorkbookPart {
    bool dates1904 = false;          // serials count days from 1904-01-01
    std::vector<SheetEntry> sheets;  // sheets of every kind, in workbook order (not the order of the tabs
                                     // the user last looked at)
};

// The most sheets a workbook may list.
inline constexpr std::size_t kMaxSheets = 65536;

// Reads the workbook part. Throws WorkbookLoadError "The workbook is damaged: ..." for malformed XML, a
// sheet without name or relationship id, or a date system setting that is no truth value; "The workbook
// is too large to load: ..." past kMaxSheets sheets; and the failures of reading the part.
WorkbookPart ReadWorkbookPart(ByteSource& part);

}  // namespace phonecheck::spreadsheet::xlsx
