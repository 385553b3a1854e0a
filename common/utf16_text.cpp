// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/utf16_text.h"

#include <cstdint>

#include "common/utf8_char.h"

namespace phonecheck {

// Converts text between UTF-8 and UTF-16 one character at a time, using surrogate pairs above
// U+FFFF. Malformed UTF-8 gives no result at all, while a lone surrogate in UTF-16 is replaced and
// the rest kept.
std::optional<std::u16string> Utf16OfUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const char* end = utf8.data() + utf8.size();
    for (const char* p = utf8.data(); p != end;) {
        const Utf8Char read = ReadUtf8Char(p, end);
        // ReadUtf8Char lets an encoded surrogate through as valid, so it is refused here.
        if (read.result != Utf8Read::Valid || IsSurrogate(read.code)) {
            return std::nullopt;
        }
        if (read.code >= 0x10000) {
            // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give 0xD83D, and its low ten, 0x200,
            // give 0xDE00.
            const char32_t above = read.code - 0x10000;
            out += static_cast<char16_t>(0xD800 + (above >> 10));
            out += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
        } else {
            out += static_cast<char16_t>(read.code);
        }
        p += read.length;
    }
    return out;
}

std::string Utf8OfUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // counts as lone.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace phonecheck
