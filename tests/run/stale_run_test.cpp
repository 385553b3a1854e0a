// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The stale listing: the Directory's numbers that no code gives, each once with how often it is listed.
#include "run/stale_run.h"

#include <gtest/gtest.h>

#include "readers/check_state.h"
#include "readers/code_table.h"
#include "tests/support/case_name.h"

namespace phonecheck {
namespace {

struct StaleCase {
    std::string name;
    std::vector<std::uint16_t> codeNumbers;  // CodeTable from its start; the rest have no number
    std::vector<std::uint16_t> directory;    // sorted, as ReadDirectoryFile leaves it
    std::int32_t count;                      // DirectoryCount
    std::vector<std::pair<std::uint16_t, std::size_t>> stale;
};

class StaleEntriesTest : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleEntriesTest, ListsEachNumberNoCodeGivesOnce) {
    const StaleCase& c = GetParam();
    CheckState state;
    std::copy(c.codeNumbers.begin(), c.codeNumbers.end(), state.CodeTable.begin());
    state.Directory = c.directory;
    state.DirectoryCount = c.count;
    std::vector<std::pair<std::uint16_t, std::size_t>> found;
    for (const StaleEntry& entry : StaleDirectoryEntries(state)) {
        found.emplace_back(entry.number, entry.entries);
    }
    EXPECT_EQ(found, c.stale);
}

INSTANTIATE_TEST_SUITE_P(
    Directories, StaleEntriesTest,
    ::testing::Values(
        StaleCase{"SomeStale", {815, 1234, 42}, {42, 815, 1234, 5555, 7777}, 5, {{5555, 1}, {7777, 1}}},
        StaleCase{"NoneStale", {815, 1234, 42}, {42, 815, 815, 1234}, 4, {}},
        StaleCase{"DuplicatesListedOnceWithTheirCount",
                  {1234},
                  {1234, 1234, 5555, 5555, 5555, 9999},
                  6,
                  {{5555, 3}, {9999, 1}}},
        StaleCase{"ZeroIsAlwaysStale", {0, 1234}, {0, 1234}, 2, {{0, 1}}},
        StaleCase{"OnlyPositionsUpToTheCountAreRead", {1234}, {1234, 5555, 6666}, 2, {{5555, 1}}},
        StaleCase{"EmptyDirectory", {1234}, {}, 0, {}},
        StaleCase{"EveryNumberOfTheTableCounts", {}, {1, 65535}, 2, {{1, 1}, {65535, 1}}}),
    testsupport::CaseName());

// A number given by the last code of the table is not stale.
TEST(StaleEntriesTest, TheLastCodeCounts) {
    CheckState state;
    state.CodeTable.back() = 4321;
    state.Directory = {4321};
    state.DirectoryCount = 1;
    EXPECT_TRUE(StaleDirectoryEntries(state).empty());
}

}  // namespace
}  // namespace phonecheck
