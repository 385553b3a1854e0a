// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// CodeTable: the telephone number of every exchange code from 2200 to 31A0 (hexadecimal), rebuilt from
// the Cos.dat file at each check run and read by the Tab file scan. A check holds its own (check_state.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace phonecheck {

inline constexpr std::int32_t kFirstCode = 0x2200;
inline constexpr std::int32_t kLastCode = 0x31A0;
inline constexpr std::size_t kCodeTableSize = kLastCode - kFirstCode + 1;  // 4001

// Entry k holds the number of code kFirstCode + k; 0 means the code has no number.
using CodeTableEntries = std::array<std::uint16_t, kCodeTableSize>;

// True when codeTable gives at least one code a number.
bool CodeTableHasNumbers(const CodeTableEntries& codeTable);

// A code as every message and report writes it: four upper-case hexadecimal digits ("2213", "0221"),
// more when it is larger.
std::string CodeText(std::uint32_t code);

}  // namespace phonecheck
