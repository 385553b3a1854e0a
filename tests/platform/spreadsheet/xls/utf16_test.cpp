// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// UTF-16 to UTF-8, surrogate pairs and lone surrogates included.
#include "platform/spreadsheet/xls/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace phonecheck::spreadsheet::xls {
namespace {

// Checks Utf16ToUtf8 against a table: each entry holds UTF-16 code units and the exact UTF-8 bytes
// they must become, and the one parameterised test compares them.
struct Utf16Case {
    std::string name;
    std::vector<std::uint16_t> units;
    std::string utf8;
    friend void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }
};

class Utf16ToUtf8Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Test, Encodes) {
    EXPECT_EQ(Utf16ToUtf8(GetParam().units), GetParam().utf8);
}

// The entries sit on the edges of each encoded length: 0x07FF is the last unit of two bytes,
// 0x0800 the first of three. The pair 0xD83D, 0xDCDE gives 0x10000 + (0x3D << 10) + 0xDE =
// 0x1F4DE, four bytes. A surrogate without its partner becomes U+FFFD (EF BF BD) and the unit
// after it is kept. The text with a NUL needs its length given, or the literal would end at 'a'.
INSTANTIATE_TEST_SUITE_P(Units, Utf16ToUtf8Test,
                         ::testing::Values(Utf16Case{"Ascii", {'0', '8', '1', '5'}, "0815"},
                                           Utf16Case{"TwoBytes", {0x00FC, 0x07FF}, "\xC3\xBC\xDF\xBF"},
                                           Utf16Case{"ThreeBytes",
                                                     {0x0800, 0x20AC, 0xFFFF},
                                                     "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
                                           Utf16Case{"SurrogatePair", {0xD83D, 0xDCDE}, "\xF0\x9F\x93\x9E"},
                                           Utf16Case{"LoneHighSurrogate", {0xD83D, 'x'}, "\xEF\xBF\xBDx"},
                                           Utf16Case{"LoneLowSurrogate", {0xDCDE}, "\xEF\xBF\xBD"},
                                           Utf16Case{"HighSurrogateAtTheEnd", {'x', 0xDBFF}, "x\xEF\xBF\xBD"},
                                           Utf16Case{"NulKept", {'a', 0, 'b'}, std::string("a\0b", 3)}),
                         testsupport::CaseName());

}  // namespace
}  // namespace phonecheck::spreadsheet::xls
