// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One UTF-8 character read from bytes, by the rules every reader of UTF-8 in the tool shares (the XML of
// workbooks, names turned into UTF-16, BIFF5 text marked as UTF-8): no stray or missing continuation
// byte, no overlong form, nothing past U+10FFFF. Whether a surrogate or another code is allowed is the
// caller's to judge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace phonecheck {

enum class Utf8Read : std::uint8_t {
    Valid,      // code is the character, length its bytes
    Short,      // the bytes end before the character does
    Malformed,  // no UTF-8 at p
};

struct Utf8Char {
    Utf8Read result;
    std::size_t length = 0;
    char32_t code = 0;
};

// The character at p, with end the end of the bytes at hand (p before end).
inline Utf8Char ReadUtf8Char(const char* p, const char* end) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const std::size_t left = static_cast<std::size_t>(end - p);
    const unsigned char lead = u[0];
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return {Utf8Read::Valid, 1, lead};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return {Utf8Read::Malformed};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= left) {
            return {Utf8Read::Short};
        }
        if ((u[i] & 0xC0) != 0x80) {
            return {Utf8Read::Malformed};
        }
        code = (code << 6) | (u[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF) {
        return {Utf8Read::Malformed};
    }
    return {Utf8Read::Valid, length, code};
}

// code (at most U+10FFFF) written as UTF-8 at the end of out.
inline void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

inline bool IsSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

}  // namespace phonecheck
