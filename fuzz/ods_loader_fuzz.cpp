// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to the .ods loader: any input must give a Workbook that keeps the rules of
// workbook_rules.h, or a WorkbookLoadError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/workbook_rules.h"
#include "platform/spreadsheet/ods/ods_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        phonecheck::fuzz::CheckWorkbookRules(phonecheck::spreadsheet::LoadOdsBytes(
            std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const phonecheck::spreadsheet::WorkbookLoadError&) {
    }
    return 0;
}
