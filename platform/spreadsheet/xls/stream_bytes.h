// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The bytes of a stream taken out of a compound file. A workbook stream takes megabytes, so it lies in a
// large block of its own (common/large_block.h), which the reader fills run by run without clearing it
// first: each page is touched once, by the bytes read into it.
#pragma once

#include <string_view>
#include <vector>

#include "common/large_block.h"

namespace phonecheck::spreadsheet::xls {

using StreamBytes = std::vector<char, UnclearedLargeBlockAllocator<char>>;

inline std::string_view ViewOf(const StreamBytes& bytes) {
    return std::string_view(bytes.data(), bytes.size());
}

}  // namespace phonecheck::spreadsheet::xls
