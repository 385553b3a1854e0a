// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Near misses of the Directory: which cells of column B that do not count are kept as possibly meaning a
// number in another form, and which of them a check names for the numbers it lists.
#include "readers/directory_near_misses.h"

#include <gtest/gtest.h>

#include "platform/automation/class_registry.h"
#include "readers/directory.h"
#include "readers/directory_file.h"
#include "tests/support/case_name.h"
#include "tests/support/scripted_application.h"

namespace phonecheck {
namespace {

using automation::Variant;

// One cell of column B, read as the Directory reader reads it, with the numbers 815 and 4711 listed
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
    ReadDirectoryFile("dir.xls");
    EXPECT_EQ(DirectoryCount, 0) << "a near miss never counts";
    std::vector<bool> listed(std::size_t{1} << 16, false);
    if (c.listed) {
        listed[815] = listed[4711] = true;
    }
    const NearMissCells::Listed found = DirectoryNearMisses.Of(listed, 10);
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
        NearMissCase{"HexLettersBeforeTheDigits", Variant::FromText("Fax 4711"), true,
                     Named(kLonger, 4711, 6, false, "Fax 4711")},
        // Not a number in another form: letters among the last four, letters in a short text, a date.
        NearMissCase{"LettersAmongTheLastFour", Variant::FromText("12-47a1"), true, {}},
        NearMissCase{"ShortTextWithALetter", Variant::FromText("B15"), true, {}},
        NearMissCase{"Date", Variant::FromDate(815), true, {}}, NearMissCase{"Empty", Variant(), true, {}}),
    testsupport::CaseName());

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
