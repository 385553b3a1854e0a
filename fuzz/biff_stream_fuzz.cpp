// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to the BIFF record decoder as a workbook stream, past the container, so the
// fuzzer spends its time on the records: any input must give a Workbook or a WorkbookLoadError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/spreadsheet/xls/biff_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        phonecheck::spreadsheet::xls::DecodeBiffStream(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const phonecheck::spreadsheet::WorkbookLoadError&) {
    }
    return 0;
}
