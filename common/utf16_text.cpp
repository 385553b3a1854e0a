// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/utf16_text.h"

#include <cstdint>

namespace phonecheck {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void AppendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::optional<std::u16string> Utf16OfUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto first = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        char32_t character = 0;
        char32_t least = 0;
        if (first < 0x80) {
            length = 1;
            character = first;
        } else if (first >= 0xC2 && first <= 0xDF) {
            length = 2;
            character = first & 0x1F;
            least = 0x80;
        } else if (first >= 0xE0 && first <= 0xEF) {
            length = 3;
            character = first & 0x0F;
            least = 0x800;
        } else if (first >= 0xF0 && first <= 0xF4) {
            length = 4;
            character = first & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (utf8.size() - i < length) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if (!IsContinuation(next)) {
                return std::nullopt;
            }
            character = (character << 6) | (next & 0x3F);
        }
        if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
            return std::nullopt;
        }
        if (character >= 0x10000) {
            character -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (character >> 10));
            out += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        } else {
            out += static_cast<char16_t>(character);
        }
        i += length;
    }
    return out;
}

std::string Utf8OfUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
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
