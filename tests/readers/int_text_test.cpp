// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The integer syntax shared by every reader, and decimal output.
#include "readers/int_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/errors.h"

namespace phonecheck {
namespace {

TEST(TextToIntTest, AcceptsEveryForm) {
    const std::pair<std::string, std::int32_t> cases[] = {
        {"0", 0},
        {"42", 42},
        {"0042", 42},  // a 0 followed by digits is decimal
        {" 42", 42},
        {"   7", 7},
        {"+42", 42},
        {"-42", -42},
        {"-0", 0},
        {"+0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"00000000002147483647", INT_MAX},
        {"$1A", 26},
        {"x1A", 26},
        {"X1a", 26},
        {"0x1A", 26},
        {"0X1a", 26},
        {"$2200", 0x2200},
        {"$31a0", 0x31A0},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"$FFFFFFFF", -1},
        {"$ffffffff", -1},
        {"$000000000001", 1},  // leading zeros beyond eight digits
        {" $80", 128},
        {"0x0", 0},
    };
    for (const auto& [text, value] : cases) {
        try {
            EXPECT_EQ(TextToInt(text), value) << "TextToInt(\"" << text << "\")";
        } catch (const ConvertError& e) {
            ADD_FAILURE() << "TextToInt(\"" << text << "\") failed: " << e.what();
        }
    }
}

TEST(TextToIntTest, RejectsEverythingElseNamingTheWholeText) {
    // clang-format off
    const std::string cases[] = {
        "", " ", "   ",
        "42 ", "4 2",          // a blank after the start
        "\t42", "42\t",        // only the space character is a leading blank
        "-", "+", "$", "x", "0x", "0X",  // a sign or prefix without digits
        "- 1", "+-1", "--1", "-$1", "+0x1",  // a sign takes no prefix
        "$-1", "$ 1", "$1 ", "$  ",  // a hexadecimal number takes no sign or blank
        "$G", "$1g", "12AB", "1e3", "12.34", "Face", "00x1", "0$1", "1x1",
        "2147483648", "-2147483649", "+2147483648", "99999999999999999999",  // out of range
        "$100000000", "$FFFFFFFFF", "0x100000000",
    };
    // clang-format on
    for (const std::string& text : cases) {
        try {
            const std::int32_t value = TextToInt(text);
            ADD_FAILURE() << "TextToInt(\"" << text << "\") gave " << value;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
        }
    }
}

TEST(IntToTextTest, PlainDecimal) {
    const std::pair<std::int32_t, std::string> cases[] = {
        {0, "0"},
        {42, "42"},
        {9999, "9999"},
        {1000, "1000"},
        {-5, "-5"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(IntToText(value), text);
    }
}

}  // namespace
}  // namespace phonecheck
