// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Unicode characters for the loaders that turn text of other forms into UTF-8, the form every text of the
// in-memory workbook takes: UTF-16 in .xls records and .csv files, Windows-1252 .csv files, the _xHHHH_
// escapes of .xlsx text. One UTF-8 encoder and one reading of UTF-16 surrogate pairs for all of them,
// defined here, as they run once for every character of such text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace phonecheck::spreadsheet {

// U+FFFD, the character that stands for one that cannot be read (where a reader does not refuse it).
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The UTF-16 code units D800 to DBFF that start a surrogate pair, and DC00 to DFFF that end one.
inline bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character (U+10000 to U+10FFFF) of the surrogate pair high, low.
inline char32_t FromSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The number of bytes code (a Unicode scalar value, at most U+10FFFF) takes in UTF-8: 1 to 4.
inline std::size_t Utf8Length(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Writes code (at most U+10FFFF) as UTF-8 at out, which has room for Utf8Length(code) bytes; gives the
// place after it.
inline char* PutUtf8(char* out, char32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Appends code (at most U+10FFFF) to out (a std::string or a TextStore's TextBytes) as UTF-8.
template <typename Text>
void AppendUtf8(Text& out, char32_t code) {
    char bytes[4];
    out.append(bytes, PutUtf8(bytes, code));
}

}  // namespace phonecheck::spreadsheet
