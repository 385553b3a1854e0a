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
    if (globals.sheets.empty()) {
        // Every spreadsheet program saves at least one sheet; a sheet list lost to a record read astray
        // would otherwise give a workbook without any.
        ThrowDamaged("the workbook globals list no sheet");
    }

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
    // The first substream starts where the globals end (zero bytes may come between): otherwise the
    // globals were read astray, and sheets may be missing from the list.
    const std::size_t first = starts.empty() ? stream.size() : starts.front();
    if (stream.substr(globals.end, first - globals.end).find_first_not_of('\0') != std::string_view::npos) {
        ThrowDamaged("the workbook globals end at offset " + std::to_string(globals.end) +
                     " of the workbook stream, but the first sheet starts at offset " +
                     std::to_string(first));
    }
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
