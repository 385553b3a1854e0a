// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading the numbers and truth values that XML workbook parts write as text (the XML Schema forms
// xs:double, xs:boolean and xs:unsignedInt), the same way whatever the user's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace phonecheck::spreadsheet::xml {

// A decimal or scientific number ("1234", "-12.5", "1.5E+3", ".5"), optionally with a leading "+" and
// surrounding XML white space. Nothing for any other text, and for numbers that are not finite (INF, NaN,
// or too large for a double): no cell of the in-memory workbook holds one.
std::optional<double> ParseXmlNumber(std::string_view text);

// "true" or "1", "false" or "0", with surrounding XML white space; nothing for any other text.
std::optional<bool> ParseXmlBoolean(std::string_view text);

// Decimal digits only (with surrounding XML white space): their value, or UINT64_MAX when it would not
// fit. Nothing for any other text, also for an empty one.
std::optional<std::uint64_t> ParseXmlUnsigned(std::string_view text);

// text without the XML white space (space, tab, CR, LF) around it.
std::string_view TrimXmlSpace(std::string_view text);

}  // namespace phonecheck::spreadsheet::xml
