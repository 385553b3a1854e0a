// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The escapes of text in .xlsx parts: a character that XML cannot carry (a control character) is written
// as _xHHHH_, its UTF-16 code unit in hexadecimal, and an underscore that would otherwise start such an
// escape as _x005F_.
#pragma once

#include <string>
#include <string_view>

namespace phonecheck::spreadsheet::xlsx {

// text with every _xHHHH_ (four hexadecimal digits of either case) replaced by its character in UTF-8.
// Two escapes in a row that form a UTF-16 surrogate pair give one character; a lone surrogate and
// _x0000_ give U+FFFD. Anything else, also an underscore not followed by a complete escape, stays as it
// is. Never throws.
std::string DecodeEscapes(std::string_view text);

}  // namespace phonecheck::spreadsheet::xlsx
