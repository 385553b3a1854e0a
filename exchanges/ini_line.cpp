// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchanges/ini_line.h"

namespace phonecheck {
namespace {

// isspace in the C locale, which inih trims with.
bool IsIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Where inih's search for one of chars stops in text: at the first of them, or at a ';' right after white
// space (an inline comment), or at the end.
std::size_t FindCharsOrComment(std::string_view text, std::string_view chars) {
    // Starts false, so a ';' at the very start of text is no comment: "tab =;x" has the value
    // ";x", while "tab = ;x" has an empty one.
    bool afterSpace = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (chars.find(text[i]) != std::string_view::npos || (afterSpace && text[i] == ';')) {
            return i;
        }
        afterSpace = IsIniSpace(text[i]);
    }
    return text.size();
}

}  // namespace

std::string_view TrimIniSpace(std::string_view text) {
    while (!text.empty() && IsIniSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsIniSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

IniLineKind KindOfIniLine(std::string_view line, bool afterKey) {
    const std::string_view start = TrimIniSpace(line);
    if (start.empty()) {
        return IniLineKind::Blank;
    }
    if (start.front() == ';' || start.front() == '#') {
        return IniLineKind::Comment;
    }
    // Tested after comments, so an indented comment stays one, and before '[', so an indented
    // "[South]" after a key is a continuation. line.front() exists because start is not empty.
    if (afterKey && IsIniSpace(line.front())) {
        return IniLineKind::Continuation;
    }
    if (start.front() == '[') {
        // end counts from after the '[', hence the 1 in the next line: "[North]" gives end 5, and
        // start[6] is the ']'.
        const std::size_t end = FindCharsOrComment(start.substr(1), "]");
        return end < start.size() - 1 && start[1 + end] == ']' ? IniLineKind::Section
                                                               : IniLineKind::UnclosedSection;
    }
    const std::size_t end = FindCharsOrComment(start, "=:");
    // The search may also stop at a comment's ';', so "tab ;x = y" has no separator.
    return end < start.size() && start[end] != ';' ? IniLineKind::Key : IniLineKind::NoSeparator;
}

IniKeyLine SplitKeyLine(std::string_view line) {
    const std::string_view start = TrimIniSpace(line);
    const std::size_t separator = FindCharsOrComment(start, "=:");
    // The kind Key guarantees a separator; without one, separator + 1 would pass the end and
    // substr would throw.
    const std::string_view afterSeparator = start.substr(separator + 1);
    // With no characters to find, only an inline comment ends the value: "a;b ;c" gives "a;b".
    const std::string_view value = afterSeparator.substr(0, FindCharsOrComment(afterSeparator, ""));
    return IniKeyLine{TrimIniSpace(start.substr(0, separator)), TrimIniSpace(value)};
}

IniSectionLine SplitSectionLine(std::string_view line) {
    const std::string_view start = TrimIniSpace(line).substr(1);
    const std::size_t end = FindCharsOrComment(start, "]");
    // "[North] ; old" gives "North" and " ; old"; the caller trims and judges both.
    return IniSectionLine{start.substr(0, end), start.substr(end + 1)};
}

}  // namespace phonecheck
