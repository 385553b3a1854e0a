// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Cell addresses as the spreadsheet application reads them: single cells with or without "$", rectangles
// with their corners in any order, letters of either case, and everything that is no address within the
// sheet's limits. Also in 8-bit locales, whose letter tables must not leak into the column letters.
#include "platform/spreadsheet/workbook/cell_reference.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace phonecheck::spreadsheet {
namespace {

struct AreaCase {
    std::string name;
    std::string text;
    std::optional<CellArea> area;  // nothing: not an address
    friend void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }
};

std::string Describe(const std::optional<CellArea>& area) {
    if (!area) {
        return "no address";
    }
    return "R" + std::to_string(area->topLeft.row) + "C" + std::to_string(area->topLeft.column) + ":R" +
           std::to_string(area->bottomRight.row) + "C" + std::to_string(area->bottomRight.column);
}

CellArea Cell(std::uint32_t row, std::uint32_t column) {
    return CellArea{{row, column}, {row, column}};
}
CellArea Area(std::uint32_t top, std::uint32_t left, std::uint32_t bottom, std::uint32_t right) {
    return CellArea{{top, left}, {bottom, right}};
}

class ParseCellAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ParseCellAreaTest, GivesTheCellsOrNothing) {
    const AreaCase& c = GetParam();
    EXPECT_EQ(Describe(ParseCellArea(c.text)), Describe(c.area)) << c.text;
    // A text without a colon is a single cell, and ParseCellAddress agrees with ParseCellArea on it.
    if (c.text.find(':') == std::string::npos) {
        const auto cell = ParseCellAddress(c.text);
        EXPECT_EQ(Describe(cell ? std::optional(CellArea{*cell, *cell}) : std::nullopt), Describe(c.area));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ParseCellAreaTest,
    ::testing::Values(
        AreaCase{"A1", "A1", Cell(1, 1)}, AreaCase{"B65536", "B65536", Cell(65536, 2)},
        AreaCase{"LowerCase", "b7", Cell(7, 2)}, AreaCase{"MixedCase", "aB3", Cell(3, 28)},
        AreaCase{"Absolute", "$A$1", Cell(1, 1)}, AreaCase{"AbsoluteColumnOnly", "$C5", Cell(5, 3)},
        AreaCase{"AbsoluteRowOnly", "C$5", Cell(5, 3)}, AreaCase{"ColumnZ", "Z1", Cell(1, 26)},
        AreaCase{"ColumnAA", "AA1", Cell(1, 27)}, AreaCase{"ColumnAZ", "AZ1", Cell(1, 52)},
        AreaCase{"ColumnZZ", "ZZ1", Cell(1, 702)},
        AreaCase{"LastCellOfTheSheet", "XFD1048576", Cell(1048576, 16384)},
        AreaCase{"LeadingZeroInTheRow", "A007", Cell(7, 1)},
        AreaCase{"Rectangle", "A1:B10", Area(1, 1, 10, 2)},
        AreaCase{"RectangleAbsolute", "$A$1:$B$10", Area(1, 1, 10, 2)},
        AreaCase{"RectangleCornersSwapped", "B10:A1", Area(1, 1, 10, 2)},
        AreaCase{"RectangleOtherDiagonal", "A10:B1", Area(1, 1, 10, 2)},
        AreaCase{"RectangleOfOneCell", "C3:C3", Cell(3, 3)},
        AreaCase{"RectangleLowerCase", "a1:b10", Area(1, 1, 10, 2)},
        // Not addresses.
        AreaCase{"Empty", "", std::nullopt}, AreaCase{"LettersOnly", "AB", std::nullopt},
        AreaCase{"DigitsOnly", "12", std::nullopt}, AreaCase{"RowZero", "A0", std::nullopt},
        AreaCase{"RowBeyondTheSheet", "A1048577", std::nullopt},
        AreaCase{"ColumnBeyondTheSheet", "XFE1", std::nullopt},
        AreaCase{"FourLetterColumn", "AAAA1", std::nullopt},
        AreaCase{"FiveLetterColumn", "AAAAA1", std::nullopt},
        AreaCase{"NineDigitRow", "A000000001", std::nullopt},
        AreaCase{"DigitsBeforeLetters", "1A", std::nullopt}, AreaCase{"LeadingBlank", " A1", std::nullopt},
        AreaCase{"TrailingBlank", "A1 ", std::nullopt}, AreaCase{"TwoDollars", "$$A1", std::nullopt},
        AreaCase{"DollarAtTheEnd", "A1$", std::nullopt}, AreaCase{"DollarAlone", "$", std::nullopt},
        AreaCase{"SignedRow", "A-1", std::nullopt}, AreaCase{"R1C1Notation", "R1C1", std::nullopt},
        AreaCase{"SheetQualified", "Sheet1!A1", std::nullopt}, AreaCase{"ColonAlone", ":", std::nullopt},
        AreaCase{"MissingSecondCorner", "A1:", std::nullopt},
        AreaCase{"MissingFirstCorner", ":B2", std::nullopt},
        AreaCase{"ThreeCorners", "A1:B2:C3", std::nullopt}, AreaCase{"WholeColumns", "A:B", std::nullopt},
        AreaCase{"WholeRows", "1:2", std::nullopt},
        AreaCase{"NonAsciiLetter",
                 "\xC3\xA4"
                 "1",
                 std::nullopt},
        AreaCase{"Latin1Letter",
                 "\xE4"
                 "1",
                 std::nullopt},
        AreaCase{"EmbeddedNul", std::string("A1\0", 3), std::nullopt}),
    testsupport::CaseName());

// In an 8-bit locale the C library counts bytes such as 0xE4 (a-umlaut in Latin-1) as letters, and in
// the Turkish one the upper case of "i" is not "I". Column letters are plain ASCII whatever the locale.
TEST(ParseCellAddressLocaleTest, ColumnLettersAreAsciiInEveryLocale) {
    const testsupport::TempDir dir;
    const std::string command = "localedef -i tr_TR -f ISO-8859-9 " + dir.PathOf("tr_TR.ISO-8859-9") +
                                " 2>/dev/null && localedef -i de_DE -f ISO-8859-1 " +
                                dir.PathOf("de_DE.ISO-8859-1") + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "localedef cannot build the 8-bit locales here";
    }
    ::setenv("LOCPATH", dir.Path().c_str(), 1);
    for (const char* locale : {"tr_TR.ISO-8859-9", "de_DE.ISO-8859-1"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        EXPECT_EQ(Describe(ParseCellArea("i1")), Describe(Cell(1, 9))) << locale;
        EXPECT_EQ(Describe(ParseCellArea("a1:i10")), Describe(Area(1, 1, 10, 9))) << locale;
        EXPECT_EQ(Describe(ParseCellArea("\xE4"
                                         "1")),
                  "no address")
            << locale;
        EXPECT_EQ(Describe(ParseCellArea("A\xDD"
                                         "1")),
                  "no address")
            << locale;
    }
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
}

}  // namespace
}  // namespace phonecheck::spreadsheet
