// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Numbers, truth values and counts written as XML text.
#include "platform/spreadsheet/xml/xml_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace phonecheck::spreadsheet::xml {
namespace {

// Checks which texts the three parsers take as a value and which give nullopt. White space around
// a value is allowed, but not inside it, and empty text is no value.
TEST(XmlValuesTest, Numbers) {
    // An empty {} stands for nullopt. 1e999 is past the range of a double and gives nothing, not
    // infinity; INF, NaN and hexadecimal are refused too. -0 and 0 compare equal, so the sign of
    // zero is not checked.
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"1234", 1234}, {" 12.5\n", 12.5}, {"+3", 3},       {"-1.5E+3", -1500},
        {".5", 0.5},    {"-0", 0},         {"1e-3", 0.001}, {"45366.5208333333", 45366.5208333333},
        {"1e999", {}},  {"INF", {}},       {"-inf", {}},    {"NaN", {}},
        {"0x10", {}},   {"", {}},          {"  ", {}},      {"1,5", {}},
        {"12abc", {}},  {"++1", {}},       {"+-1", {}},     {"1 2", {}},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(ParseXmlNumber(text), number) << "'" << text << "'";
    }
}

TEST(XmlValuesTest, BooleansAndCounts) {
    EXPECT_EQ(ParseXmlBoolean("true"), true);
    EXPECT_EQ(ParseXmlBoolean(" 1 "), true);
    EXPECT_EQ(ParseXmlBoolean("false"), false);
    EXPECT_EQ(ParseXmlBoolean("0"), false);
    // The words are matched by case.
    EXPECT_EQ(ParseXmlBoolean("TRUE"), std::nullopt);
    EXPECT_EQ(ParseXmlBoolean("yes"), std::nullopt);
    EXPECT_EQ(ParseXmlBoolean(""), std::nullopt);

    // Unlike numbers, counts that are too large are capped: 18446744073709551615 is the maximum
    // itself, and one more still gives it. A plus sign, allowed in "+3" as a number, is refused in
    // a count.
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const std::pair<std::string, std::optional<std::uint64_t>> counts[] = {
        {"0", 0},
        {"42", 42},
        {" 007\t", 7},
        {"18446744073709551615", kMax},
        {"18446744073709551616", kMax},
        {"99999999999999999999999999", kMax},
        {"-1", {}},
        {"+1", {}},
        {"1.0", {}},
        {"", {}},
        {"1e3", {}},
    };
    for (const auto& [text, count] : counts) {
        EXPECT_EQ(ParseXmlUnsigned(text), count) << "'" << text << "'";
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet::xml
