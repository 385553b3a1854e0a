// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Cutting fields by column and keeping hexadecimal digits.
#include "readers/text_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>

namespace phonecheck {
namespace {

struct CutCase {
    std::string text;
    std::int32_t start;
    std::int32_t count;
    std::string field;
};

TEST(CutFieldTest, CutsByOneBasedColumn) {
    const CutCase cases[] = {
        {"0042 2200", 1, 4, "0042"},       {"0042 2200", 6, 4, "2200"},         {"0042 2200", 9, 1, "0"},
        {"0042 2200", 6, 10, "2200"},  // reaches past the end: the rest
        {"0042 2200", 10, 1, ""},      // starts past the end
        {"0042 2200", 0, 2, "00"},     // a start below 1 counts as 1
        {"0042 2200", -5, 2, "00"},        {"0042 2200", INT_MIN, 3, "004"},    {"0042 2200", 1, 0, ""},
        {"0042 2200", 1, -1, ""},  // a negative count
        {"0042 2200", 6, INT_MAX, "2200"}, {"0042 2200", INT_MAX, INT_MAX, ""}, {"", 1, 4, ""},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(CutField(c.text, c.start, c.count), c.field)
            << "CutField(\"" << c.text << "\", " << c.start << ", " << c.count << ")";
    }
}

TEST(HexDigitsOnlyTest, KeepsHexDigitsInOrder) {
    const std::pair<std::string, std::string> cases[] = {
        {"12-3A", "123A"},
        {"", ""},
        {"Phone", "e"},
        {"Face", "Face"},
        {"12.34", "1234"},
        {"-1234", "1234"},
        {" 0x1g G z", "01"},  // x, g, G and blanks are no hex digits
        {"\xC3\xA4 af AF 09", "afAF09"},
        {"TRUE", "E"},
    };
    for (const auto& [text, digits] : cases) {
        EXPECT_EQ(HexDigitsOnly(text), digits) << "HexDigitsOnly(\"" << text << "\")";
    }
}

// The four digits of a number field or cell: exactly what HexDigitsOnly keeps, when it keeps four.
TEST(FourHexDigitsTest, FourDigitsOrNothing) {
    for (const std::string text : {"1234", "12-3A", "-1234", " 9 9 9 9 ", "\xC3\xA4 afAF", "0x12", "123",
                                   "12345", "", "Phone", "Face", "1E+15", "12.34", "TRUE"}) {
        const std::string digits = HexDigitsOnly(text);
        const std::optional<std::array<char, 4>> four = FourHexDigits(text);
        if (digits.size() == 4) {
            ASSERT_TRUE(four.has_value()) << text;
            EXPECT_EQ(std::string(four->data(), four->size()), digits) << text;
        } else {
            EXPECT_FALSE(four.has_value()) << text;
        }
    }
    EXPECT_EQ(HexDigitsOnly(std::string("0\0 12", 5)), "012");  // a NUL is no digit, and ends nothing
    EXPECT_TRUE(FourHexDigits(std::string("0\0 123", 6)).has_value());
}

TEST(HexDigitsOnlyTest, WorksOnTextsBeyond65535Characters) {
    std::string text(70000, '-');
    text[0] = 'a';
    text[65535] = 'B';
    text[69999] = '7';
    EXPECT_EQ(HexDigitsOnly(text), "aB7");
    EXPECT_EQ(HexDigitsOnly(std::string(100000, 'f')).size(), 100000u);
}

}  // namespace
}  // namespace phonecheck
