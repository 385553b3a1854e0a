// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/int_text.h"

#include <optional>
#include <string_view>

#include "common/errors.h"

namespace phonecheck {
namespace {

// The value of c as a digit of base 10 or 16; base or more when it is none.
unsigned DigitValue(char c, unsigned base) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    // base itself is never a valid digit, so the caller detects a stray character with one
    // comparison.
    return base;
}

// The value of one or more digits in base, or nothing when a character is not a digit or the value
// exceeds limit.
std::optional<std::uint64_t> Digits(std::string_view digits, unsigned base, std::uint64_t limit) {
    // Rejects a sign or prefix that stands alone, such as "-" or "$", which would otherwise read
    // as 0.
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const unsigned digit = DigitValue(c, base);
        if (digit >= base) {
            return std::nullopt;
        }
        // value is at most limit before this step, and the limits passed here fit in 32 bits, so
        // the product cannot overflow 64 bits.
        value = value * base + digit;
        // Tested after each digit, so a long text stops early: under the limit 2147483647,
        // "2147483648" passes with 214748364 and fails at its last digit.
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::size_t firstNonBlank = 0;
    while (firstNonBlank < text.size() && text[firstNonBlank] == ' ') {
        ++firstNonBlank;
    }
    // From here on text has at least one character, which the text[0] tests below need.
    if (firstNonBlank == text.size()) {
        return std::nullopt;
    }
    text.remove_prefix(firstNonBlank);

    constexpr std::uint64_t kMaxPositive = 2147483647u;
    constexpr std::uint64_t kMaxMagnitudeNegative = 2147483648u;
    constexpr std::uint64_t kMaxHex = 0xFFFFFFFFu;

    std::string_view hexDigits;
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
        hexDigits = text.substr(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hexDigits = text.substr(2);
    } else if (text[0] == '-') {
        const auto magnitude = Digits(text.substr(1), 10, kMaxMagnitudeNegative);
        if (!magnitude) {
            return std::nullopt;
        }
        // Negated in 64 bits because the magnitude 2147483648 has no positive 32-bit form; its
        // negative, -2147483648, fits.
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(*magnitude));
    } else {
        // Only one sign is removed, so in "+-5" the "-" reaches Digits and is refused.
        const auto value = Digits(text[0] == '+' ? text.substr(1) : text, 10, kMaxPositive);
        if (!value) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*value);
    }
    const auto bits = Digits(hexDigits, 16, kMaxHex);
    if (!bits) {
        return std::nullopt;
    }
    // Keeps the bit pattern rather than the value: "$80000000" becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
}

}  // namespace

std::int32_t TextToInt(const std::string& text) {
    const auto value = ParseInt(text);
    if (!value) {
        throw ConvertError(text);
    }
    return *value;
}

std::string IntToText(std::int32_t value) {
    return std::to_string(value);
}

}  // namespace phonecheck
