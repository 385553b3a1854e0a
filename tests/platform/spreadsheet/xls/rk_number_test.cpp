// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The RK number form, in each of its four shapes and with negative values.
#include "platform/spreadsheet/xls/rk_number.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace phonecheck::spreadsheet::xls {
namespace {

// Checks DecodeRk against a table: each entry pairs a 32-bit encoded value with the double it must
// give, and the parameterised test decodes the one and compares it with the other. PrintTo makes a
// failure show the entry's name instead of its raw bytes.
struct RkCase {
    std::string name;
    std::uint32_t rk;
    double value;
    friend void PrintTo(const RkCase& c, std::ostream* os) { *os << c.name; }
};

class DecodeRkTest : public ::testing::TestWithParam<RkCase> {};

TEST_P(DecodeRkTest, GivesTheNumber) {
    EXPECT_DOUBLE_EQ(DecodeRk(GetParam().rk), GetParam().value);
}

// Bit 1 marks a signed integer in the upper 30 bits, bit 0 a division by 100. 12345 with both set
// is stored as 49383; shifted right by two it is 12345 again, then 123.45. Without bit 1, the
// value with its two low bits cleared is the upper half of a double.
INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeRkTest,
    ::testing::Values(RkCase{"Integer", (1234u << 2) | 0x2, 1234}, RkCase{"IntegerZero", 0x2, 0},
                      RkCase{"NegativeInteger", (static_cast<std::uint32_t>(-1234) << 2) | 0x2, -1234},
                      RkCase{"LargestInteger", (0x1FFFFFFFu << 2) | 0x2, 536870911},
                      RkCase{"SmallestInteger", 0x80000002u, -536870912},
                      RkCase{"IntegerDividedBy100", (12345u << 2) | 0x3, 123.45},
                      RkCase{"NegativeIntegerDividedBy100", (static_cast<std::uint32_t>(-12345) << 2) | 0x3,
                             -123.45},
                      RkCase{"Float", 0x3FF80000u, 1.5},  // the upper bits of 1.5
                      RkCase{"NegativeFloat", 0xC0590000u, -100.0},
                      RkCase{"FloatDividedBy100", 0x40934801u, 12.34},  // 1234 as a double, then / 100
                      RkCase{"NegativeFloatDividedBy100", 0xC0934801u, -12.34}),
    testsupport::CaseName());

}  // namespace
}  // namespace phonecheck::spreadsheet::xls
