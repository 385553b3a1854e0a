// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xlsx/escaped_text.h"

#include <cstdint>
#include <optional>

#include "platform/spreadsheet/bytes/unicode.h"

namespace phonecheck::spreadsheet::xlsx {
namespace {

// Turns escaped cell text into UTF-8 in one left-to-right pass. DecodeEscapes asks EscapeAt at
// each position whether a whole escape stands there, copies one byte if not, and otherwise steps
// over the escape and appends its character, first joining surrogate pairs.
constexpr std::size_t kEscapeLength = 7;  // _xHHHH_

// The code unit of the escape at the start of text, if one stands there.
std::optional<std::uint16_t> EscapeAt(std::string_view text) {
    if (text.size() < kEscapeLength || text[0] != '_' || text[1] != 'x' || text[6] != '_') {
        return std::nullopt;
    }
    std::uint16_t unit = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        // Four hexadecimal digits reach at most 0xFFFF, so the value fits in 16 bits: "000A" gives
        // 10.
        unit = static_cast<std::uint16_t>(unit * 16 + digit);
    }
    return unit;
}

}  // namespace

std::string DecodeEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::optional<std::uint16_t> unit = EscapeAt(text.substr(i));
        if (!unit) {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        // Decoded output is not scanned again: "_x005F_x0041_" gives an underscore, then the plain
        // text "x0041_".
        i += kEscapeLength;
        char32_t c = *unit;
        if (IsHighSurrogate(c)) {
            const std::optional<std::uint16_t> low = EscapeAt(text.substr(i));
            if (low && IsLowSurrogate(*low)) {
                // "_xD83D__xDE00_" joins to U+1F600 and takes 14 bytes of input.
                c = FromSurrogates(c, *low);
                i += kEscapeLength;
            } else {
                // Just the high half is consumed here; an escape following it is decoded by the
                // next round.
                c = kReplacementCharacter;
            }
        } else if (IsLowSurrogate(c) || c == 0) {
            c = kReplacementCharacter;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace phonecheck::spreadsheet::xlsx
