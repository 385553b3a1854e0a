// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The characters of XML as the reader scans them: which bytes end a run of plain text or of an attribute
// value, which make up names, which are white space, and the reading of one UTF-8 character with the
// checks XML asks of it (well-formed UTF-8, and a character XML allows). Inline: it runs for every byte
// of every part.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/utf8_char.h"

namespace phonecheck::spreadsheet::xml {

// What a byte is to the scanner, as bits.
inline constexpr std::uint8_t kEndsText = 1;  // '<', '&', '\r', ']', control bytes, bytes past 7F
inline constexpr std::uint8_t kEndsValue =
    2;  // '<', '&', '"', '\'', '\t', '\n', '\r', control bytes, bytes past 7F
inline constexpr std::uint8_t kNameStart = 4;  // letters, '_', ':', bytes past 7F
inline constexpr std::uint8_t kName = 8;       // those, digits, '-', '.'
inline constexpr std::uint8_t kSpace = 16;     // ' ', '\t', '\r', '\n'
inline constexpr std::uint8_t kColon = 32;     // ':'
inline constexpr std::uint8_t kHigh = 64;      // bytes past 7F

inline constexpr std::array<std::uint8_t, 256> kByteClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t c = 0;
        const bool control = b < 0x20 && b != '\t' && b != '\n' && b != '\r';
        if (control || b >= 0x80 || b == '<' || b == '&' || b == '\r' || b == ']') {
            c |= kEndsText;
        }
        if (b < 0x20 || b >= 0x80 || b == '<' || b == '&' || b == '"' || b == '\'') {
            c |= kEndsValue;
        }
        const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        if (letter || b == '_' || b == ':' || b >= 0x80) {
            c |= kNameStart | kName;
        }
        if ((b >= '0' && b <= '9') || b == '-' || b == '.') {
            c |= kName;
        }
        if (b == ' ' || b == '\t' || b == '\r' || b == '\n') {
            c |= kSpace;
        }
        if (b == ':') {
            c |= kColon;
        }
        if (b >= 0x80) {
            c |= kHigh;
        }
        classes[static_cast<std::size_t>(b)] = c;
    }
    return classes;
}();

// True when the bytes from at to end begin with prefix.
inline bool StartsWith(const char* at, const char* end, std::string_view prefix) {
    return static_cast<std::size_t>(end - at) >= prefix.size() &&
           std::memcmp(at, prefix.data(), prefix.size()) == 0;
}

inline bool Is(char c, std::uint8_t what) {
    return (kByteClass[static_cast<unsigned char>(c)] & what) != 0;
}

inline std::uint8_t ClassOf(char c) {
    return kByteClass[static_cast<unsigned char>(c)];
}

// A character XML allows: tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD, U+10000 to
// U+10FFFF.
inline bool IsXmlChar(char32_t code) {
    return code >= 0x20 ? (code <= 0xD7FF || (code >= 0xE000 && code <= 0xFFFD) ||
                           (code >= 0x10000 && code <= 0x10FFFF))
                        : (code == '\t' || code == '\n' || code == '\r');
}

// How the bytes at a lead byte past 7F read as UTF-8.
enum class Utf8Result : std::uint8_t {
    Valid,      // a character XML allows: length gives its bytes
    Short,      // the bytes end before the character does
    Malformed,  // no UTF-8: a stray continuation byte, a missing one, an overlong form, past U+10FFFF
    NotXml,     // well-formed UTF-8 of a character XML does not allow (a surrogate, U+FFFE, U+FFFF): code
};

struct Utf8Char {
    Utf8Result result;
    std::size_t length = 0;
    char32_t code = 0;
};

// Reads the character at p (a byte past 7F), with end the end of the bytes at hand.
inline Utf8Char ReadUtf8(const char* p, const char* end) {
    const phonecheck::Utf8Char read = ReadUtf8Char(p, end);
    switch (read.result) {
        case Utf8Read::Short:
            return {Utf8Result::Short};
        case Utf8Read::Malformed:
            return {Utf8Result::Malformed};
        case Utf8Read::Valid:
            break;
    }
    return {IsXmlChar(read.code) ? Utf8Result::Valid : Utf8Result::NotXml, read.length, read.code};
}

}  // namespace phonecheck::spreadsheet::xml
