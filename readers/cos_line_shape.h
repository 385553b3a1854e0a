// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The shapes of Cos.dat lines that hold a number and a code, though not where the reader takes them from
// (a number in columns 1-4, its code in columns 6-9): an indented line, a number of three digits, a code
// of five. The Cos.dat reader reads by columns alone; these rules only let it tell the user which lines
// it did not read as they were probably meant. The rules are narrow on purpose, so that titles, comments
// and blank lines are never taken for data.
#pragma once

#include <optional>
#include <string_view>

namespace phonecheck {

// The number and the code a line holds, as written.
struct NumberAndCode {
    std::string_view number;
    std::string_view code;
};

// The number and code of a line shaped like a data line, wherever its columns stand: with blanks and tabs
// at both ends trimmed, the line is exactly
//  - a decimal number of 1 to 5 digits,
//  - a separator: blanks and tabs, with at most one comma or semicolon among them, at least one character,
//  - a code of 3 to 5 hexadecimal digits (either letter case) whose first is a decimal digit,
// and nothing else. So " 1024 2206", "124 2206", "124,2206", "1024 22060" and "10240\t2206" have this
// shape; "# 2024 edition 1", "Exchange 2 codes 2200-31A0", "2024 FEB", "1024 2206 desk" and "" do not.
// The rule does not ask whether columns 1-9 would be read: callers judge only lines the reader passed over.
std::optional<NumberAndCode> NumberAndCodeOf(std::string_view line);

// Whether a line's code runs on past column 9: columns 6-10 are five hexadecimal digits ("1024 22060"), so
// that reading columns 6-9 takes only the first four of them.
bool CodeRunsPastColumn9(std::string_view line);

}  // namespace phonecheck
