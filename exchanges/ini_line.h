// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One line of an INI file, by the rules of inih (the INI parser Debian packages), which read the exchanges
// file before it was read here, so that every file reads as it always did: a line whose first character
// that is not white space is ';' or '#' is a comment, a ';' after white space starts a comment inside a
// line, an indented line after a key continues that key's value (multiline values), '[' opens a section,
// and anything else is a key before '=' or ':'. A Linux test holds these rules against Debian's libinih.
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

// A key's line cut as inih cuts it: the name before the first '=' or ':' and the value after it, the
// value cut at an inline comment, both without the white space around them.
struct IniKeyLine {
    std::string_view name;
    std::string_view value;
};
// line must be of the kind Key.
IniKeyLine SplitKeyLine(std::string_view line);

// text without the white space at either end (space, tab, CR, LF, vertical tab, form feed), as inih
// trims names and values.
std::string_view TrimIniSpace(std::string_view text);

}  // namespace phonecheck
