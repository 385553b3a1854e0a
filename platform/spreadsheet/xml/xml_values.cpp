// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xml/xml_values.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace phonecheck::spreadsheet::xml {

std::string_view TrimXmlSpace(std::string_view text) {
    // A plain loop: most texts have no space at either end, and a search for any of four characters
    // would cost a pass over them for each.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && space(text[first])) {
        ++first;
    }
    while (last > first && space(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

std::optional<double> ParseXmlNumber(std::string_view text) {
    text = TrimXmlSpace(text);
    const bool plus = text.starts_with('+');
    if (plus) {
        text.remove_prefix(1);
    }
    // std::from_chars reads "inf" and "nan" too: only a digit, a dot or a minus (not after a plus) may
    // start the number.
    const bool minus = text.starts_with('-') && !plus;
    const std::string_view digits = minus ? text.substr(1) : text;
    if (digits.empty() || !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseXmlBoolean(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ParseXmlUnsigned(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    // Nineteen digits or fewer never pass the largest value: read without a check of each step.
    constexpr std::size_t kSafeDigits = std::numeric_limits<std::uint64_t>::digits10;
    if (text.size() <= kSafeDigits) {
        for (const char c : text) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return value;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            value = std::numeric_limits<std::uint64_t>::max();
        } else {
            value = value * 10 + digit;
        }
    }
    return value;
}

}  // namespace phonecheck::spreadsheet::xml
