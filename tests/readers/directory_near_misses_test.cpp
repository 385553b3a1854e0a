// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Near misses of the Directory: which cells of column B that do not count are kept as possibly meaning a
// number in another form, and which of them a check names for the numbers it lists.
#include "readers/directory_near_misses.h"

#include <gtest/gtest.h>

#include "platform/automation/class_registry.h"
#include "readers/check_state.h"
#include "readers/directory_file.h"
#include "tests/support/case_name.h"
#include "tests/support/scripted_application.h"

namespace phonecheck {
namespace {

using automation::Variant;

// One cell of column B, read as the Directory reader reads it, with the numbers 815, 999 and 4711 listed
// (or nothing listed): which near miss it is named as.
struct NearMissCase {
    const char* name;
    Variant cell;
    bool listed;                        // whether the number the cell may mean is on the list
    std::optional<NearMissCell> named;  // the cell as named for the list; row 2 (B1 is a heading)
    friend void PrintTo(const NearMissCase& c, std::ostream* os) { *os << c.name; }
};

class NearMissRuleTest : public ::testing::TestWithParam<NearMissCase> {
  protected:
    void SetUp() override { automation::CoInitialize(); }
    void TearDown() override { automation::CoUninitialize(); }
};

TEST_P(NearMissRuleTest, NamesTheCellOnlyForAListedNumber) {
    const NearMissCase& c = GetParam();
    const testsupport::ScriptedApplication application({Variant::FromText("Phone"), c.cell});
    CheckState state;
    ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
    EXPECT_EQ(state.DirectoryCount, 0) << "a near miss never counts";
    std::vector<bool> listed(std::size_t{1} << 16, false);
    if (c.listed) {
        listed[815] = listed[999] = listed[4711] = true;
    }
    const NearMissCells::Listed found = state.DirectoryNearMisses.Of(listed, 10);
    ASSERT_EQ(found.cells.size(), c.named ? 1u : 0u);
    EXPECT_EQ(found.total, found.cells.size());
    if (c.named) {
        const NearMissCell& cell = found.cells[0];
        EXPECT_EQ(cell.row, c.named->row);
        EXPECT_EQ(cell.nearMiss, c.named->nearMiss);
        EXPECT_EQ(cell.numberCell, c.named->numberCell);
        EXPECT_EQ(cell.held, c.named->held);
    }
}

NearMissCell Named(NearMissForm form, std::uint16_t number, std::size_t digits, bool numberCell,
                   std::string held) {
    return NearMissCell{2, NearMiss{number, form, digits}, numberCell, std::move(held)};
}

constexpr auto kShort = NearMissForm::LeadingZerosDropped;
constexpr auto kLonger = NearMissForm::LongerRun;

INSTANTIATE_TEST_SUITE_P(
    Forms, NearMissRuleTest,
    ::testing::Values(
        NearMissCase{"NumberWithoutItsLeadingZero", Variant::FromDouble(815), true,
                     Named(kShort, 815, 3, true, "815")},
        NearMissCase{"NumberWithoutItsLeadingZeroNotListed", Variant::FromDouble(815), false, {}},
        NearMissCase{"LargestNumberWithoutItsLeadingZero", Variant::FromDouble(999), true,
                     Named(kShort, 999, 3, true, "999")},
        NearMissCase{"NegativeNumberWithoutItsLeadingZero", Variant::FromDouble(-815), true,
                     Named(kShort, 815, 3, true, "-815")},
        NearMissCase{"TextWithoutItsLeadingZero", Variant::FromText("815"), true,
                     Named(kShort, 815, 3, false, "815")},
        NearMissCase{"TextWithoutItsLeadingZeroNotListed", Variant::FromText("815"), false, {}},
        NearMissCase{"FullNumberAsText", Variant::FromText("+49 30 1234-0815"), true,
                     Named(kLonger, 815, 12, false, "+49 30 1234-0815")},
        NearMissCase{"FullNumberAsTextNotListed", Variant::FromText("+49 30 1234-0815"), false, {}},
        NearMissCase{"LongerNumber", Variant::FromDouble(34711), true,
                     Named(kLonger, 4711, 5, true, "34711")},
        NearMissCase{"LongerNumberNotListed", Variant::FromDouble(34711), false, {}},
        NearMissCase{"FractionEndingInTheDigits", Variant::FromDouble(3.4711), true,
                     Named(kLonger, 4711, 5, true, "3.4711")},
        // A huge cell is kept cut, so that it never fills a warning.
        NearMissCase{"LongTextKeptCut", Variant::FromText(std::string(80, '1') + "-4711"), true,
                     Named(kLonger, 4711, 84, false, std::string(61, '1') + "...")},
        // Kept whole up to the limit; cut at the start of a character that the limit splits.
        NearMissCase{"TextOfTheLimitKeptWhole", Variant::FromText(std::string(59, '1') + "-4711"), true,
                     Named(kLonger, 4711, 63, false, std::string(59, '1') + "-4711")},
        NearMissCase{"TextCutBeforeACharacterTheLimitSplits",
                     Variant::FromText(std::string(60, '1') + "\xC3\xA9t\xC3\xA9 4711"), true,
                     Named(kLonger, 4711, 64, false, std::string(60, '1') + "...")},
        NearMissCase{"HexLettersBeforeTheDigits", Variant::FromText("Fax 4711"), true,
                     Named(kLonger, 4711, 6, false, "Fax 4711")},
        // Four digits with words or signs after them: the letters a to f among them make more digits.
        NearMissCase{"WordAfterTheDigits", Variant::FromText("4711 ext"), true,
                     Named(kLonger, 4711, 5, false, "4711 ext")},
        NearMissCase{"WordInBracketsAfterTheDigits", Variant::FromText("4711 (fax)"), true,
                     Named(kLonger, 4711, 6, false, "4711 (fax)")},
        NearMissCase{"WordAfterTheDigitsNotListed", Variant::FromText("4711 ext"), false, {}},
        // A number too large for its digits: the text in E notation holds the four.
        NearMissCase{"NumberInENotation", Variant::FromDouble(1.4711e20), true,
                     Named(kLonger, 4711, 8, true, "1.4711E+20")},
        // Not a number in another form: letters among the last four, letters in a short text, a date.
        NearMissCase{"LettersAmongTheLastFour", Variant::FromText("12-47a1"), true, {}},
        NearMissCase{"ShortTextWithALetter", Variant::FromText("B15"), true, {}},
        NearMissCase{"RunOfFiveAmongWords", Variant::FromText("34711 ext"), true, {}},
        NearMissCase{"Date", Variant::FromDate(815), true, {}}, NearMissCase{"Empty", Variant(), true, {}}),
    testsupport::CaseName());

// A text's near misses, each number once in ascending order, all with the count of the text's digits.
TEST(NearMissesOfTextTest, EveryRunOfFourAndTheLastFour) {
    struct Case {
        const char* text;
        std::vector<NearMiss> found;
    };
    const auto longer = [](std::uint16_t number, std::size_t digits) {
        return NearMiss{number, NearMissForm::LongerRun, digits};
    };
    const Case cases[] = {
        {"1040 ext", {longer(1040, 5)}},
        {"Ext 1040", {longer(1040, 5)}},
        {"1041 / 1040", {longer(1040, 8), longer(1041, 8)}},
        {"1040 or 1040", {longer(1040, 8)}},
        {"+49 30 1234-0815", {longer(815, 12), longer(1234, 12)}},
        {"+49 30 12340815", {longer(815, 12)}},
        {"0000 ext", {}},
        {"104 ext", {}},
        {"815", {NearMiss{815, NearMissForm::LeadingZerosDropped, 3}}},
        {"1040", {}},
        {"Phone", {}},
    };
    std::vector<NearMiss> found{longer(1, 1)};  // emptied first
    for (const Case& c : cases) {
        NearMissesOfText(c.text, found);
        EXPECT_EQ(found, c.found) << c.text;
    }
}

// A cell that may mean two listed numbers is named for each of them.
TEST(NearMissCellsTest, ACellWithTwoNumbersIsNamedForEach) {
    automation::CoInitialize();
    CheckState state;
    {
        const testsupport::ScriptedApplication application(
            {Variant::FromText("Phone"), Variant::FromText("1040 / 1041"), Variant::FromText("1041 ext")});
        ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
    }
    automation::CoUninitialize();
    std::vector<bool> listed(std::size_t{1} << 16, false);
    listed[1040] = listed[1041] = true;
    const NearMissCells::Listed found = state.DirectoryNearMisses.Of(listed, 10);
    ASSERT_EQ(found.cells.size(), 3u);
    EXPECT_EQ(found.total, 3u);
    EXPECT_EQ(found.cells[0].row, 2);
    EXPECT_EQ(found.cells[0].nearMiss.number, 1040);
    EXPECT_EQ(found.cells[1].row, 2);
    EXPECT_EQ(found.cells[1].nearMiss.number, 1041);
    EXPECT_EQ(found.cells[2].row, 3);
    EXPECT_EQ(found.cells[2].held, "1041 ext");
}

// The first ten cells in row order are named, of all listed numbers together, and the rest counted; a
// number with more than ten cells keeps its first ten.
TEST(NearMissCellsTest, NamesTheFirstCellsInRowOrderAndCountsTheRest) {
    NearMissCells cells;
    for (std::int32_t row = 1; row <= 30; ++row) {
        const std::uint16_t number = row <= 15 ? 815 : (row % 2 == 0 ? 42 : 7);
        cells.Note(row, NearMiss{number, NearMissForm::LeadingZerosDropped, 3}, true,
                   [&] { return std::to_string(number); });
    }
    std::vector<bool> listed(std::size_t{1} << 16, false);
    listed[42] = true;
    NearMissCells::Listed found = cells.Of(listed, 10);
    ASSERT_EQ(found.cells.size(), 8u);  // rows 16, 18, ..., 30
    EXPECT_EQ(found.cells.front().row, 16);
    EXPECT_EQ(found.total, 8u);

    listed[815] = true;
    found = cells.Of(listed, 10);
    ASSERT_EQ(found.cells.size(), 10u);
    EXPECT_EQ(found.cells.back().row, 10);
    EXPECT_EQ(found.total, 23u);  // 15 of 815, 8 of 42

    cells.Clear();
    EXPECT_EQ(cells.Of(listed, 10).total, 0u);
}

}  // namespace
}  // namespace phonecheck
