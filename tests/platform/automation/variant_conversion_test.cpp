// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Turning variants into text and integers, in the C locale and in a locale with a decimal comma.
#include "platform/automation/variant_conversion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/automation/automation_errors.h"
#include "tests/support/temp_dir.h"

namespace phonecheck::automation {
namespace {

// Converts variants of many types to text and to 32-bit integers and compares the results with
// tables, with printf and with literal messages. TextOrFailure turns a VariantError into a text
// with a prefix, so that values that convert and values that fail share one table; an exception of
// another type still ends the test. The expected texts hold for the C locale, except in the one
// test that switches the locale of the whole process and sets it back at its end.
std::string TextOrFailure(const Variant& value) {
    try {
        return VariantToText(value);
    } catch (const VariantError& e) {
        return std::string("failure: ") + e.what();
    }
}

TEST(VariantToTextTest, CLocale) {
    Variant referenced = Variant::FromDouble(4711);
    // A date is a count of days from 1899-12-30 with the time as its fraction. The fraction's size
    // is the time even below zero: -1.25 is day -1, 12/29, at 0.25 of a day, 06:00, and not 18:00
    // on the day before.
    const std::pair<Variant, std::string> cases[] = {
        {Variant(), ""},
        {Variant::FromInt32(-1234), "-1234"},
        {Variant::FromDouble(1234), "1234"},
        {Variant::FromDouble(-1234), "-1234"},
        {Variant::FromDouble(12.34), "12.34"},
        {Variant::FromDouble(1234.5), "1234.5"},
        {Variant::FromDouble(0.1 + 0.2), "0.3"},  // 15 significant digits
        {Variant::FromDouble(123456789012345), "123456789012345"},
        {Variant::FromDouble(1e20), "1E+20"},
        {Variant::FromDouble(1.5e-7), "1.5E-07"},
        {Variant::FromBool(true), "True"},
        {Variant::FromBool(false), "False"},
        {Variant::FromText("0815"), "0815"},
        {Variant::FromDate(45366), "03/15/24"},                     // a date alone
        {Variant::FromDate(45366.520833333), "03/15/24 12:30:00"},  // date and time
        {Variant::FromDate(0.75), "18:00:00"},                      // a time alone
        {Variant::FromDate(-1.25), "12/29/99 06:00:00"},            // before 1899-12-30
        {Variant::ReferenceTo(referenced), "4711"},
        {Variant::FromError(MakeHResult(0x800A07D7)), "failure: Invalid variant type conversion"},
        {Variant::Null(), "failure: Invalid variant type conversion"},         // a value not known
        {Variant::FromDate(3e6), "failure: Invalid variant type conversion"},  // after the year 9999
        {Variant::FromArray(std::make_shared<SafeArray>(1, 1)), "failure: Invalid variant type conversion"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TextOrFailure(value), text);
    }
}

// Numbers are written as printf's "%.15G" writes them: every kind of double, digit for digit.
TEST(VariantToTextTest, NumbersAsPrintfWritesThem) {
    // The fixed seed repeats the same numbers on each run of a build, so a failing value can be
    // found again.
    std::mt19937_64 random(15);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.1,
                                  1e15,
                                  1e16,
                                  999999999999999.0,
                                  9999999999999995.0,
                                  1e-5,
                                  1e-4,
                                  123456.7890123456,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  0.5,
                                  2.5e-7};
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach every exponent and both signs, which random decimal numbers would
        // hardly do. Patterns that are an infinity or a NaN are left out by the isfinite test.
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
        // Whole numbers of up to eight digits, scaled by a power of two from -40 to 39: many have
        // a long fraction that must be rounded to 15 digits.
        values.push_back(
            std::ldexp(static_cast<double>(random() % 100000000), static_cast<int>(random() % 80) - 40));
        // Amounts with two decimals, 0.00 to 999.99, whose nearest double is seldom exact but must
        // still be written short.
        values.push_back(static_cast<double>(random() % 100000) / 100.0);
    }
    for (const double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15G", value);
        // ASSERT stops at the first difference instead of reporting thousands; hexfloat prints the
        // exact double, which its decimal text may hide.
        ASSERT_EQ(VariantToText(Variant::FromDouble(value)), expected) << std::hexfloat << value;
        // A reader that takes the digits of the integer instead of the text finds the same digits.
        if (const std::optional<std::int64_t> whole = WholeNumberOfText(value)) {
            ASSERT_EQ(std::to_string(*whole), expected) << std::hexfloat << value;
        }
    }
}

TEST(WholeNumberOfTextTest, WholeNumbersBelow1E15Only) {
    // A number is given only if its digits are the very text of the double. 999999999999999 has 15
    // digits and fits the precision; 1e15 needs 16 and turns to the exponent form. -0.0 compares
    // equal to 0, so a comparison of values alone would not tell it apart.
    const std::pair<double, std::optional<std::int64_t>> cases[] = {
        {1234.0, 1234},
        {-9999.0, -9999},
        {0.0, 0},
        {-0.0, std::nullopt},  // written "-0"
        {999999999999999.0, 999999999999999},
        {1e15, std::nullopt},  // written "1E+15"
        {1234.5, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& [value, whole] : cases) {
        EXPECT_EQ(WholeNumberOfText(value), whole) << value;
    }
}

TEST(VariantToTextTest, FollowsTheLocalesDecimalSeparatorAndDateFormat) {
    testsupport::TempDir dir;
    // The locale is built into the temporary directory, so the test does not depend on de_DE being
    // installed.
    const std::string command = "localedef -i de_DE -f UTF-8 " + dir.PathOf("de_DE.UTF-8") + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "localedef cannot build de_DE here";
    }
    ::setenv("LOCPATH", dir.Path().c_str(), 1);
    // LOCPATH has to be set before this call, since it is where the C library looks for the locale
    // just built. LC_ALL covers both the decimal separator and the date format.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    EXPECT_EQ(VariantToText(Variant::FromDouble(12.34)), "12,34");
    EXPECT_EQ(VariantToText(Variant::FromDouble(1234567.5)), "1234567,5");  // no grouping
    EXPECT_EQ(VariantToText(Variant::FromDate(45366)), "15.03.2024");
    // The locale belongs to the process: left as it is, tests run later would get "12,34" where
    // they expect "12.34".
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
}

TEST(VariantToInt32Test, ConvertsOrFails) {
    EXPECT_EQ(VariantToInt32(Variant::FromInt32(65536)), 65536);
    EXPECT_EQ(VariantToInt32(Variant::FromDouble(2.5)), 2);  // half to even
    EXPECT_EQ(VariantToInt32(Variant::FromDouble(3.5)), 4);
    // Automation stores True as -1, all bits set, not as 1.
    EXPECT_EQ(VariantToInt32(Variant::FromBool(true)), -1);
    EXPECT_EQ(VariantToInt32(Variant::FromText("-17")), -17);
    // An empty variant counts as 0, while Null below, a value not known, has no number and fails.
    EXPECT_EQ(VariantToInt32(Variant()), 0);
    // The whole text must be a number; one trailing blank is enough to refuse it.
    EXPECT_THROW(VariantToInt32(Variant::FromText("12 ")), VariantError);
    EXPECT_THROW(VariantToInt32(Variant::FromError(DISP_E_PARAMNOTFOUND)), VariantError);
    EXPECT_THROW(VariantToInt32(Variant::Null()), VariantError);
    try {
        // 3e9 is past the largest 32-bit integer, 2147483647. The message is compared because
        // EXPECT_THROW would not tell an overflow from a failed conversion.
        VariantToInt32(Variant::FromDouble(3e9));
        ADD_FAILURE() << "no failure";
    } catch (const VariantError& e) {
        EXPECT_STREQ(e.what(), "Variant overflow");
    }
}

TEST(AutomationMessagesTest, TailTrimmingAndCodeTexts) {
    // Blanks, line ends and periods are taken off the end in any mixture, up to the first other
    // character; the period inside "v1.2" stays.
    EXPECT_EQ(TrimMessageTail("Cannot open.  \r\n.."), "Cannot open");
    EXPECT_EQ(TrimMessageTail("v1.2 \t"), "v1.2");
    EXPECT_EQ(TrimMessageTail("Grüße."), "Grüße");  // bytes above 127 are no control characters
    EXPECT_EQ(TrimMessageTail(" . "), "");
    EXPECT_STREQ(OleSysError(MakeHResult(0x800A03EC)).what(), "OLE error 800A03EC");
    EXPECT_STREQ(OleSysError(REGDB_E_CLASSNOTREG).what(), "Class not registered");
    // A message of blanks alone counts as none, so the text made from the code takes its place.
    EXPECT_STREQ(OleException("  ", MakeHResult(0x80001234), "", "", 0).what(), "OLE error 80001234");
}

}  // namespace
}  // namespace phonecheck::automation
