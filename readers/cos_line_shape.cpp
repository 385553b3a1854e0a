// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/cos_line_shape.h"

namespace phonecheck {
namespace {

// Plain comparisons do not depend on the locale and are defined for negative char values, which
// std::isdigit is not.
bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The run of characters at the start of text that keep holds.
template <typename Keep>
std::string_view RunOf(std::string_view text, Keep keep) {
    std::size_t end = 0;
    while (end < text.size() && keep(text[end])) {
        ++end;
    }
    return text.substr(0, end);
}

}  // namespace

// Eats the line from the left, one run at a time. The views returned point into the caller's text,
// which must outlive them.
std::optional<NumberAndCode> NumberAndCodeOf(std::string_view line) {
    line.remove_prefix(RunOf(line, IsBlank).size());
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    const std::string_view number = RunOf(line, IsDecimalDigit);
    if (number.empty() || number.size() > 5) {
        return std::nullopt;
    }
    line.remove_prefix(number.size());
    const std::string_view separator = RunOf(line, [](char c) { return IsBlank(c) || c == ',' || c == ';'; });
    const auto marks = separator.find_first_of(",;");
    // The second search starts just past the first mark, so "124 , 2206" passes and "124,;2206" is
    // refused.
    if (separator.empty() || (marks != std::string_view::npos &&
                              separator.find_first_of(",;", marks + 1) != std::string_view::npos)) {
        return std::nullopt;
    }
    const std::string_view code = line.substr(separator.size());
    // The length test comes first because front() needs a non-empty view. The run must cover the
    // whole rest: "22G1" gives 2 of 4 and is refused.
    if (code.size() < 3 || code.size() > 5 || !IsDecimalDigit(code.front()) ||
        RunOf(code, IsHexDigit).size() != code.size()) {
        return std::nullopt;
    }
    return NumberAndCode{number, code};
}

bool CodeRunsPastColumn9(std::string_view line) {
    // Offset 5 is column 6. The length test keeps substr from throwing on a line shorter than
    // that.
    return line.size() >= 10 && RunOf(line.substr(5, 5), IsHexDigit).size() == 5;
}

}  // namespace phonecheck
