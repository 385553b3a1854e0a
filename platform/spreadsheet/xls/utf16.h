// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Turning the text of a BIFF8 workbook into UTF-8: UTF-16, or its compressed form, which stores
// characters up to U+00FF in one byte each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/spreadsheet/workbook/text_store.h"

namespace phonecheck::spreadsheet::xls {

// Encodes UTF-16 code units as UTF-8. Surrogate pairs become one character; a lone surrogate becomes
// U+FFFD. Never throws for any input.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units);
// The same, appended to out.
void AppendUtf16AsUtf8(const std::uint16_t* units, std::size_t count, TextBytes& out);

// Appends count compressed characters (U+0000 to U+00FF, one byte each) to out as UTF-8.
void AppendWideCompressedAsUtf8(const char* bytes, std::size_t count, std::size_t ascii, TextBytes& out);
inline void AppendCompressedAsUtf8(const char* bytes, std::size_t count, TextBytes& out) {
    // Plain ASCII, the text of most cells, is copied as it is; it is found eight bytes at a time.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t ascii = 0;
    for (; ascii + 8 <= count; ascii += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + ascii, 8);
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    if (ascii < count && count >= 8) {
        // The last eight bytes, overlapping those already seen.
        std::uint64_t word;
        std::memcpy(&word, bytes + count - 8, 8);
        if ((word & kHighBits) == 0) {
            ascii = count;
        }
    }
    while (ascii < count && static_cast<unsigned char>(bytes[ascii]) < 0x80) {
        ++ascii;
    }
    if (ascii == count) {
        out.append(bytes, count);
    } else {
        AppendWideCompressedAsUtf8(bytes, count, ascii, out);
    }
}

}  // namespace phonecheck::spreadsheet::xls
