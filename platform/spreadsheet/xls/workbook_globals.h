// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The workbook globals: the substream at the start of a BIFF stream that lists the sheets and holds
// what all sheets share (code page, date system, number formats and cell formats, shared strings).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/workbook/text_store.h"
#include "platform/spreadsheet/xls/biff_version.h"

namespace phonecheck::spreadsheet::xls {

// One BOUNDSHEET entry: a sheet of any type, and where its substream starts in the stream.
struct SheetEntry {
    std::string name;  // UTF-8
    std::uint32_t offset = 0;
    bool isWorksheet = false;  // false for chart, macro and VB module sheets
};

struct WorkbookGlobals {
    BiffVersion version = BiffVersion::Biff8;
    std::uint16_t codePage = 1252;   // BIFF5 text; BIFF8 text is UTF-16 whatever this says
    bool dates1904 = false;          // serials count days from 1904-01-01
    std::vector<SheetEntry> sheets;  // in workbook order
    std::vector<bool> xfIsDate;      // by XF index: the cell format shows a date or time
    // The shared string table: its strings are the texts firstSharedString to firstSharedString +
    // sharedStringCount - 1 of the workbook's TextStore.
    std::uint32_t firstSharedString = 0;
    std::uint32_t sharedStringCount = 0;
    std::size_t end = 0;  // the stream offset just past the globals' EOF record
};

// Reads the globals substream at the start of stream, adding the shared strings to texts. Throws
// WorkbookLoadError: "The workbook is encrypted with a password" for a FILEPASS record, the BIFF version
// failures of ReadBof, "The workbook is damaged: ..." for a stream that is cut off or holds a malformed
// record (an EOF, CODEPAGE, DATEMODE or XF record of another length than its kind has, a BOUNDSHEET with
// bytes after the sheet's name), and the failures of TextStore.
WorkbookGlobals ReadWorkbookGlobals(std::string_view stream, TextStore& texts);

}  // namespace phonecheck::spreadsheet::xls
