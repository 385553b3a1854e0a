// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/code_table.h"

#include <algorithm>
#include <cstdio>

namespace phonecheck {

// Tells whether a code table holds any number, and writes codes as text.
bool CodeTableHasNumbers(const CodeTableEntries& codeTable) {
    return std::ranges::any_of(codeTable, [](std::uint16_t number) { return number != 0; });
}

std::string CodeText(std::uint32_t code) {
    // 32 bits need at most eight digits and the NUL, so nothing is cut.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(code));
    return digits;
}

}  // namespace phonecheck
