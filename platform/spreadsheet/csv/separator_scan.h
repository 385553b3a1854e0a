// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Finding the separator of delimited text from its first line, fed piece by piece, so that a first line
// of any length is looked at without being held.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace phonecheck::spreadsheet::csv {

// Counts the comma, the semicolon and the tab in the first line, outside quoted fields. As when the fields
// are read, a quote opens a quoted field only where a field starts (a quote inside a name, O"Brien, is a
// character like any other), and a doubled quote inside one stands for a quote; a line end inside a quoted
// field does not end the line.
class SeparatorScan {
  public:
    // Takes the next piece of the text; true once the first line has ended (further pieces are not
    // needed).
    bool Feed(std::string_view text);

    // The separator the first line uses most; the comma when it uses none, or on a tie with it (and the
    // semicolon on a tie with the tab).
    char Separator() const;

  private:
    static constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};

    static bool IsSeparator(char c) { return c == ',' || c == ';' || c == '\t'; }

    std::array<std::size_t, 3> m_counts{};
    bool m_atStart = true;
    bool m_quoted = false;
    bool m_quotePending = false;  // in a quoted field, the character before was a quote
    char m_previous = '\0';
};

}  // namespace phonecheck::spreadsheet::csv
