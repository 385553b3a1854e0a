// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to the delimited-text loader: any input must give a Workbook that keeps the rules
// of workbook_rules.h, or a WorkbookLoadError. A workbook that loads must also come from text
// (LooksLikeText) and be one worksheet of text cells only, each holding well-formed UTF-8 without a NUL
// character whatever the encoding it was read from (UTF-16, UTF-8 or Windows-1252): the loader never
// guesses a number and always decodes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/workbook_rules.h"
#include "platform/spreadsheet/csv/csv_loader.h"
#include "platform/spreadsheet/csv/text_decoding.h"

namespace {

bool IsUtf8WithoutNul(std::string_view text) {
    while (!text.empty()) {
        const int length = phonecheck::spreadsheet::csv::Utf8SequenceLength(text);
        if (length <= 0 || text.front() == '\0') {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(length));
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace spreadsheet = phonecheck::spreadsheet;
    using phonecheck::fuzz::Check;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const spreadsheet::Workbook workbook = spreadsheet::LoadCsvBytes(bytes);
        phonecheck::fuzz::CheckWorkbookRules(workbook);
        Check(spreadsheet::LooksLikeText(bytes), "only text loads");
        Check(workbook.worksheets.size() == 1, "one worksheet");
        for (const spreadsheet::Cell& cell : workbook.worksheets.front().cells) {
            Check(cell.value.kind == spreadsheet::CellKind::Text, "every field is a text cell");
            Check(!workbook.TextOf(cell.value).empty(), "an empty field holds no cell");
            Check(IsUtf8WithoutNul(workbook.TextOf(cell.value)), "every text is UTF-8 without NUL");
        }
    } catch (const spreadsheet::WorkbookLoadError&) {
    }
    return 0;
}
