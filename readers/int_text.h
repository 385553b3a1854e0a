// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Conversions between integers and their text: the one integer syntax every reader shares, and the plain
// decimal form in which the tool writes numbers.
#pragma once

#include <cstdint>
#include <string>

namespace phonecheck {

// Converts text to a signed 32-bit integer. Leading blanks (the space character only) are stepped over;
// then exactly one of these forms must follow, with nothing after its last digit:
//   decimal      one or more digits 0-9, at most 2147483647 (leading zeros allowed: 0042 is 42);
//   signed       "-" or "+" directly followed by decimal digits; "-" reaches -2147483648;
//   hexadecimal  "$", "x", "X", "0x" or "0X" directly followed by hex digits (either case), at most
//                FFFFFFFF; the 32 bits are read as signed, so "$FFFFFFFF" is -1. No sign.
// Anything else (empty, blanks alone, a sign or prefix without digits, a stray or trailing character, a
// value out of range) throws ConvertError, whose message names the whole text as passed:
// "'<text>' is not a valid integer value".
std::int32_t TextToInt(const std::string& text);

// The decimal digits of value without leading zeros, after "-" when negative; 0 gives "0".
std::string IntToText(std::int32_t value);

}  // namespace phonecheck
