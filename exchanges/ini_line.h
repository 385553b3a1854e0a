// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What inih makes of one line of an INI file, as Debian's libinih is built: a line whose first character
// that is not white space is ';' or '#' is a comment, a ';' after white space starts a comment inside a
// line, an indented line after a key continues that key's value (multiline values), '[' opens a section,
// and anything else is a key before '=' or ':'. inih says none of this to its caller: the exchanges file's
// reader classes each line as inih will before handing it over, so that it knows the line of each
// section, finds sections that hold no key, and refuses what inih would take in silence.
#pragma once

#include <cstddef>
#include <string_view>

namespace phonecheck {

enum class IniLineKind {
    Blank,            // nothing but white space
    Comment,          // ';' or '#' first
    Continuation,     // indented, after a key of the same section: inih adds it to that key's value
    Section,          // "[name]", maybe followed by more text, which inih passes over
    UnclosedSection,  // '[' with no ']' before the end or a comment
    Key,              // "name = value" or "name: value"
    NoSeparator,      // none of the above: no '=' or ':' before the end or a comment
};

// The kind of line (without its line end). afterKey: a key line came since the last section line, as
// inih remembers it for multiline values.
IniLineKind KindOfIniLine(std::string_view line, bool afterKey);

// A section line cut as inih cuts it: the text between '[' and the first ']' (inih's name, untrimmed),
// and what follows that ']'.
struct IniSectionLine {
    std::string_view name;
    std::string_view rest;
};
// line must be of the kind Section.
IniSectionLine SplitSectionLine(std::string_view line);

// text without the white space at either end (space, tab, CR, LF, vertical tab, form feed), as inih
// trims names and values.
std::string_view TrimIniSpace(std::string_view text);

}  // namespace phonecheck
