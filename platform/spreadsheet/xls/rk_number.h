// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The RK number form: a 32-bit compressed number used by the RK and MULRK cell records. Defined here, as
// a sheet of numbers holds one for each cell.
#pragma once

#include <bit>
#include <cstdint>

namespace phonecheck::spreadsheet::xls {

// Decodes an RK value. Bit 1 set: the upper 30 bits are a signed integer; clear: they are the upper 30
// bits of an IEEE double whose lower 34 bits are zero. Bit 0 set: the value is then divided by 100.
inline double DecodeRk(std::uint32_t rk) {
    constexpr std::uint32_t kDividedBy100 = 0x1;
    constexpr std::uint32_t kInteger = 0x2;
    double value = 0;
    if ((rk & kInteger) != 0) {
        // Arithmetic shift of the signed 30-bit integer (well defined since C++20).
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        value = std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
    }
    return (rk & kDividedBy100) != 0 ? value / 100 : value;
}

}  // namespace phonecheck::spreadsheet::xls
