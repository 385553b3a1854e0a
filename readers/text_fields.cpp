// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/text_fields.h"

#include <algorithm>

namespace phonecheck {

// Cuts columns out of text and picks out its hexadecimal digits. A negative count is refused
// before it is cast to an unsigned size, where it would turn into a huge length and return the
// rest of the text.
std::string CutField(std::string_view text, std::int32_t start, std::int32_t count) {
    const std::int64_t first = std::max<std::int64_t>(start, 1);
    if (text.empty() || count < 0 || first > static_cast<std::int64_t>(text.size())) {
        return {};
    }
    return std::string(text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count)));
}

std::string HexDigitsOnly(std::string_view text) {
    // Room for every character first, then cut to the digits kept: no growing character by character.
    std::string digits(text.size(), '\0');
    std::size_t kept = 0;
    for (const char c : text) {
        // Written before it is judged: kept moves on only for a digit, so the next character
        // overwrites a dropped one.
        digits[kept] = c;
        kept += IsHexDigit(c) ? 1 : 0;
    }
    digits.resize(kept);
    return digits;
}

std::optional<std::array<char, 4>> FourHexDigits(std::string_view text) {
    std::array<char, 4> digits{};
    std::size_t count = 0;
    for (const char c : text) {
        if (IsHexDigit(c)) {
            // A fifth digit settles the answer and keeps the write below inside the array.
            if (count == digits.size()) {
                return std::nullopt;
            }
            digits[count++] = c;
        }
    }
    if (count != digits.size()) {
        return std::nullopt;
    }
    return digits;
}

}  // namespace phonecheck
