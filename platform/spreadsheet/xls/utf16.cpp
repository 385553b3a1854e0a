// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/utf16.h"

#include <algorithm>
#include <cstring>

#include "platform/spreadsheet/bytes/unicode.h"

namespace phonecheck::spreadsheet::xls {
namespace {

// Calls put with each character of units: a surrogate pair as one character, a lone surrogate as
// U+FFFD.
template <typename Put>
void ForEachCharacter(const std::uint16_t* units, std::size_t count, Put put) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
            put(FromSurrogates(unit, units[i + 1]));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            put(kReplacementCharacter);
        } else {
            put(unit);
        }
    }
}

}  // namespace

std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units) {
    TextBytes out;
    AppendUtf16AsUtf8(units.data(), units.size(), out);
    return std::string(out);
}

// Measured first, then written in place: a large workbook's shared string table holds tens of thousands
// of strings, and appending byte by byte would dominate reading it.
void AppendUtf16AsUtf8(const std::uint16_t* units, std::size_t count, TextBytes& out) {
    const std::size_t start = out.size();
    // Plain ASCII, the text of most cells, comes out unit for unit.
    if (std::all_of(units, units + count, [](std::uint16_t unit) { return unit < 0x80; })) {
        out.resize(start + count);
        std::transform(units, units + count, out.begin() + static_cast<std::ptrdiff_t>(start),
                       [](std::uint16_t unit) { return static_cast<char>(unit); });
        return;
    }
    std::size_t length = 0;
    ForEachCharacter(units, count, [&length](char32_t c) { length += Utf8Length(c); });
    out.resize(start + length);
    char* next = out.data() + start;
    ForEachCharacter(units, count, [&next](char32_t c) { next = PutUtf8(next, c); });
}

// The text from the first character above U+007F (at ascii) on: written in one pass into room for the
// most it can take (two bytes a character), then cut to what it took.
void AppendWideCompressedAsUtf8(const char* bytes, std::size_t count, std::size_t ascii, TextBytes& out) {
    const std::size_t start = out.size();
    out.resize(start + ascii + 2 * (count - ascii));
    char* next = out.data() + start;
    std::memcpy(next, bytes, ascii);
    next += ascii;
    const auto* end = reinterpret_cast<const unsigned char*>(bytes) + count;
    for (const auto* byte = reinterpret_cast<const unsigned char*>(bytes) + ascii; byte != end; ++byte) {
        if (*byte < 0x80) {
            *next++ = static_cast<char>(*byte);
        } else {
            *next++ = static_cast<char>(0xC0 | (*byte >> 6));
            *next++ = static_cast<char>(0x80 | (*byte & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
}

}  // namespace phonecheck::spreadsheet::xls
