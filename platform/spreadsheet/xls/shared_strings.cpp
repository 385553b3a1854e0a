// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/shared_strings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/spreadsheet/xls/continued_reader.h"

namespace phonecheck::spreadsheet::xls {

std::uint32_t ReadSharedStrings(std::vector<std::string_view> segments, TextStore& texts) {
    std::size_t bytes = 0;
    for (const std::string_view segment : segments) {
        bytes += segment.size();
    }
    ContinuedReader reader(std::move(segments), "the shared string table");
    reader.U32();  // how many LABELSST cells there are; nothing depends on it
    const std::uint32_t declared = reader.U32();

    // Every string takes at least three bytes, so a false count cannot make this reserve much; the text
    // of most strings takes as many bytes in UTF-8 as in the table.
    texts.Reserve(std::min<std::size_t>(declared, bytes / 3), bytes);
    std::uint32_t count = 0;
    while (count < declared && !reader.AtEnd()) {
        reader.AppendUnicodeString(2, texts.Building());
        texts.Finish();
        ++count;
    }
    return count;
}

}  // namespace phonecheck::spreadsheet::xls
