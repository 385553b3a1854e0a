// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Names between UTF-8 and UTF-16: every character both ways, and what is not well-formed.
#include "common/utf16_text.h"

#include <gtest/gtest.h>

namespace phonecheck {
namespace {

TEST(Utf16TextTest, NamesGoBothWays) {
    // Literals are split where a hex escape meets a letter such as b, itself a hex digit: unsplit,
    // \xA5b would be read as one escape.
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Tab.txt", u"Tab.txt"},
        {"T\xC3\xA5"
         "b.txt",
         u"T\u00E5b.txt"},
        {"\xD0\xA2\xD0\xB0\xD0\xB1.txt", u"\u0422\u0430\u0431.txt"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x93\x9E", u"\U0001F4DE"},  // outside the BMP: a surrogate pair
        {"\xEF\xBF\xBF", u"\uFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16OfUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf8OfUtf16(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16TextTest, Utf8ThatIsNotWellFormedGivesNothing) {
    // Stray or missing continuation bytes, overlong forms (C0 AF for a slash), and values UTF-8
    // may not carry: ED A0 80 works out to the surrogate D800, F4 90 80 80 to 110000, one past the
    // last code point.
    for (const std::string bad : {"\x80", "a\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xC3(", "\xFF"}) {
        // The empty optional keeps a refusal apart from the empty name, which converts to an empty
        // string.
        EXPECT_EQ(Utf16OfUtf8(bad), std::nullopt) << testing::PrintToString(bad);
    }
}

TEST(Utf16TextTest, SurrogateWithoutItsPartnerBecomesReplacement) {
    // Only the lone high surrogate turns into U+FFFD (EF BF BD); the b after it is kept, not
    // swallowed as its partner.
    EXPECT_EQ(Utf8OfUtf16(std::u16string{u'a', char16_t{0xD800}, u'b'}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf8OfUtf16(std::u16string{char16_t{0xDC00}}), "\xEF\xBF\xBD");
    // A high surrogate as the last unit, with nothing after it to pair with.
    EXPECT_EQ(Utf8OfUtf16(std::u16string{char16_t{0xD83D}}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace phonecheck
