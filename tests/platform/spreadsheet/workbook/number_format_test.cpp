// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Which number formats make a number cell a date.
#include "platform/spreadsheet/workbook/number_format.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace phonecheck::spreadsheet {
namespace {

// A format code and whether a number shown with it counts as a date. PrintTo makes GoogleTest show
// the case by its name.
struct FormatCase {
    std::string name;
    std::string code;
    bool isDate;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class DateFormatCodeTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatCodeTest, TellsDatesFromNumbers) {
    EXPECT_EQ(IsDateFormatCode(GetParam().code), GetParam().isDate) << GetParam().code;
}

// Date and time letters count only where they would be shown as such. Quoted text, letters after a
// backslash, padding after "_" and brackets holding a colour, a currency or a condition do not
// count, so the "d" in [Red] makes no date, while elapsed time such as [h] or [ss] does. A quote
// or bracket left open hides what follows it. "General" is no date by itself but does not settle
// the rest of the code: "General dd" is one.
const FormatCase kFormats[] = {
    FormatCase{"UpperCaseDate", "DD.MM.YYYY", true},
    FormatCase{"IsoDateTime", "YYYY-MM-DD HH:MM", true},
    FormatCase{"TimeOnly", "hh:mm:ss", true},
    FormatCase{"SecondsOnly", "ss", true},
    FormatCase{"ElapsedHours", "[h]:mm", true},
    FormatCase{"ElapsedSecondsOnly", "[ss]", true},
    FormatCase{"LocaleTagThenDate", "[$-409]mmmm d, yyyy", true},
    FormatCase{"ColourThenTime", "[Red]h:mm AM/PM", true},
    FormatCase{"DateAfterQuotedText", "\"Date: \"d/m/y", true},
    FormatCase{"General", "General", false},
    FormatCase{"GeneralInSections", "GENERAL;-general;\"zero\"", false},
    FormatCase{"DateAfterGeneral", "General dd", true},
    FormatCase{"Decimals", "0.00", false},
    FormatCase{"Thousands", "#,##0", false},
    FormatCase{"CurrencyInBrackets", "#,##0 [$EUR]", false},
    FormatCase{"CurrencySymbolInBrackets", "#,##0.00 [$\xE2\x82\xAC-407];[Red]-#,##0.00 [$\xE2\x82\xAC-407]",
               false},
    FormatCase{"ColourOnly", "[Red]0", false},
    FormatCase{"Condition", "[>=100]0;0.0", false},
    FormatCase{"QuotedLetters", "0 \"days hours\"", false},
    FormatCase{"EscapedLetters", "0\\d\\m", false},
    FormatCase{"PaddingAndFill", "_-* #,##0_s;_(* 0_h", false},
    FormatCase{"Scientific", "0.00E+00", false},
    FormatCase{"Text", "@", false},
    FormatCase{"Percent", "0%", false},
    FormatCase{"UnclosedQuote", "0 \"d", false},
    FormatCase{"UnclosedBracket", "0 [h", false},
    FormatCase{"Empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(Codes, DateFormatCodeTest, ::testing::ValuesIn(kFormats), testsupport::CaseName());

// Goes through each index from 0 to 199, so the gaps are checked as strictly as the ranges: 22 is
// a date and 23 is not, 47 is and 48 and 49 are not, and nothing after 58 is.
TEST(BuiltInDateFormatTest, KnowsTheDateAndTimeIndexes) {
    for (std::uint16_t index = 0; index < 200; ++index) {
        const bool expected = (index >= 14 && index <= 22) || (index >= 27 && index <= 36) ||
                              (index >= 45 && index <= 47) || (index >= 50 && index <= 58);
        EXPECT_EQ(IsBuiltInDateFormat(index), expected) << index;
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
