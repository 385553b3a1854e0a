// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Characters written as UTF-8 at the edges of each length, and UTF-16 surrogate pairs read as one
// character.
#include "platform/spreadsheet/bytes/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace phonecheck::spreadsheet {
namespace {

// Checks the UTF-8 writers against literal bytes and the surrogate functions at the borders of
// their ranges. The three ways to one encoding, appending, measuring and writing to a buffer, run
// on the same table, so they cannot drift apart unnoticed.
TEST(UnicodeTest, WritesEachLengthOfUtf8) {
    const struct {
        char32_t code;
        std::string utf8;
    } cases[] = {
        {0x00, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F4DE, "\xF0\x9F\x93\x9E"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        // The leading "x" shows that the bytes are added to the text and do not replace it.
        std::string out = "x";
        AppendUtf8(out, c.code);
        EXPECT_EQ(out, "x" + c.utf8) << std::hex << static_cast<unsigned>(c.code);
        EXPECT_EQ(Utf8Length(c.code), c.utf8.size()) << std::hex << static_cast<unsigned>(c.code);
        // Four bytes is the longest encoding. No terminator is expected, so the length is given
        // when the bytes are compared, which also keeps the NUL character.
        char buffer[4] = {};
        EXPECT_EQ(PutUtf8(buffer, c.code) - buffer, static_cast<std::ptrdiff_t>(c.utf8.size()));
        EXPECT_EQ(std::string(buffer, c.utf8.size()), c.utf8);
    }
}

TEST(UnicodeTest, SurrogatePairs) {
    EXPECT_FALSE(IsHighSurrogate(0xD7FF));
    EXPECT_TRUE(IsHighSurrogate(0xD800));
    EXPECT_TRUE(IsHighSurrogate(0xDBFF));
    EXPECT_FALSE(IsHighSurrogate(0xDC00));
    EXPECT_TRUE(IsLowSurrogate(0xDC00));
    EXPECT_TRUE(IsLowSurrogate(0xDFFF));
    EXPECT_FALSE(IsLowSurrogate(0xE000));
    EXPECT_EQ(FromSurrogates(0xD800, 0xDC00), char32_t{0x10000});
    // 0x10000 + (0x3D << 10) + 0xDE = 0x1F4DE: each half carries ten bits.
    EXPECT_EQ(FromSurrogates(0xD83D, 0xDCDE), char32_t{0x1F4DE});
    EXPECT_EQ(FromSurrogates(0xDBFF, 0xDFFF), char32_t{0x10FFFF});
}

}  // namespace
}  // namespace phonecheck::spreadsheet
