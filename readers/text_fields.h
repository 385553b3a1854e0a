// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Cutting fields out of text lines by column, and keeping only the hexadecimal digits of a text.
// Texts are 8-bit strings with columns counted from 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace phonecheck {

// The characters of text from the 1-based column start onward, at most count of them. A start below 1
// counts as 1; an empty text, a start past the last character or a negative count give the empty text; a
// count that reaches past the end gives the rest of the text.
std::string CutField(std::string_view text, std::int32_t start, std::int32_t count);

// Whether c is one of the characters 0-9, A-F and a-f.
constexpr bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The characters 0-9, A-F and a-f of text, unchanged and in order; every other character is dropped.
// Works on texts of any length.
std::string HexDigitsOnly(std::string_view text);

// The hexadecimal digits of text when there are exactly four of them (HexDigitsOnly(text) when its
// size is 4), gathered in place; nothing when there are fewer or more. Telephone numbers are four digits
// in every input, so this is the test each reader applies to a number field or cell.
std::optional<std::array<char, 4>> FourHexDigits(std::string_view text);

}  // namespace phonecheck
