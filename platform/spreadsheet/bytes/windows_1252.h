// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Windows-1252 code page, for the readers of 8-bit text: XML parts that declare it and delimited text
// that is no UTF-8. Its bytes below 80 are ASCII and from A0 on the Unicode characters of the same number;
// the table gives the characters of the bytes between. Five of those bytes the code page leaves undefined,
// and each reader keeps its own rule for them (the XML reader refuses them, the text loader reads them).
#pragma once

#include <array>
#include <optional>

namespace phonecheck::spreadsheet {

// The characters of the bytes 80 to 9F; 0 for the five the code page leaves undefined (81, 8D, 8F, 90, 9D).
inline constexpr std::array<char16_t, 32> kWindows1252From80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character of a Windows-1252 byte; nothing for the five bytes the code page leaves undefined.
constexpr std::optional<char32_t> Windows1252Character(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) {
        return byte;
    }
    const char16_t character = kWindows1252From80[byte - 0x80];
    return character == 0 ? std::nullopt : std::optional<char32_t>(character);
}

}  // namespace phonecheck::spreadsheet
