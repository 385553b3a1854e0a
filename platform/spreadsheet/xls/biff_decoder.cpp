// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/biff_decoder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/spreadsheet/xls/code_page.h"
#include "platform/spreadsheet/xls/record_strings.h"
#include "platform/spreadsheet/xls/workbook_globals.h"
#include "platform/spreadsheet/xls/worksheet_records.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {

Workbook DecodeBiffStream(std::string_view stream) {
    Workbook workbook;
    const WorkbookGlobals globals = ReadWorkbookGlobals(stream, workbook.texts);

    // Where each sheet's substream starts; a worksheet's substream ends before the next start.
    std::vector<std::size_t> starts;
    std::vector<std::size_t> worksheetStarts;
    for (const SheetEntry& sheet : globals.sheets) {
        const bool inside = sheet.offset >= globals.end && sheet.offset < stream.size();
        if (sheet.isWorksheet && !inside) {
            ThrowDamaged("a worksheet lies outside the workbook");
        }
        if (inside) {
            starts.push_back(sheet.offset);
        }
        if (sheet.isWorksheet) {
            worksheetStarts.push_back(sheet.offset);
        }
    }
    std::sort(starts.begin(), starts.end());
    std::sort(worksheetStarts.begin(), worksheetStarts.end());
    if (std::adjacent_find(worksheetStarts.begin(), worksheetStarts.end()) != worksheetStarts.end()) {
        ThrowDamaged("two worksheets share one place");
    }

    const CodePageConverter codePage(globals.codePage);
    const RecordStrings strings(globals.version, codePage);
    WorkbookBudget budget;
    for (const SheetEntry& sheet : globals.sheets) {
        if (!sheet.isWorksheet) {
            continue;
        }
        const auto next = std::upper_bound(starts.begin(), starts.end(), std::size_t{sheet.offset});
        const std::size_t end = next != starts.end() ? *next : stream.size();
        std::optional<Worksheet> worksheet =
            ReadWorksheet(stream, sheet.offset, end, sheet, globals, strings, workbook.texts, budget);
        if (worksheet) {
            workbook.worksheets.push_back(std::move(*worksheet));
        }
    }
    return workbook;
}

}  // namespace phonecheck::spreadsheet::xls
