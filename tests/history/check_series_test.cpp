// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The pure step of the series: how one check continues the last check of its exchange, which entries are
// new and which are gone, with an entry listed twice counted once.
#include "history/check_series.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/history/history_test_support.h"
#include "tests/support/case_name.h"

namespace phonecheck {
namespace {

// The present time is passed in as a fixed number, so the expected series do not depend on the
// clock.
constexpr std::int64_t kNow = 1'778'544'000;

// last is nullopt when the exchange has no earlier check. series runs parallel to listed, with one
// element for each row, repeated rows included.
struct SeriesCase {
    std::string name;
    std::optional<LastCheck> last;
    std::vector<EntryKey> listed;
    std::vector<EntrySeries> series;  // expected, one per listed entry
    std::vector<EntryKey> gone;
    std::size_t newEntries = 0;
};

void PrintTo(const SeriesCase& c, std::ostream* out) {
    *out << c.name;
}

// The last check lies one week back (7 * 86400 seconds). Its other fields are the same in each
// case, so only the entries decide the result.
LastCheck Last(EntriesWithSeries entries) {
    return {41, kNow - 7 * 86400, "phonecheck", std::move(entries)};
}

class ContinueSeriesTest : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(ContinueSeriesTest, ContinuesTheLastCheck) {
    const SeriesCase& c = GetParam();
    const std::vector<RecordedEntry> entries = testsupport::CheckOf("North", kNow, c.listed).entries;
    const std::vector<EntrySeries> series = ContinueSeries(c.last, entries, kNow);
    EXPECT_EQ(series, c.series);
    EXPECT_EQ(GoneSince(c.last, entries), c.gone);
    // NewEntryCount needs the entries as well as the series: {12, 7} listed twice gives two rows
    // marked new, but counts as one.
    EXPECT_EQ(NewEntryCount(entries, series), c.newEntries);
}

const EntrySeries kStarted{kNow, 1, false};  // an entry of an exchange's first check
// Differs from kStarted only in the flag: both start now with a count of 1, but this entry was
// missing from an earlier check that exists.
const EntrySeries kNew{kNow, 1, true};

// A continued entry keeps its start and adds one: {kNow - 900, 3} becomes {kNow - 900, 4}. Listed
// twice, an entry with count 2 becomes 3 on both rows, not 4. The count stops at 0xffffffff, where
// one more would wrap a 32-bit number to 0. Gone entries follow the last check's order, so 9, 5, 9
// gives 9, 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueSeriesTest,
    ::testing::Values(
        SeriesCase{"FirstCheckHasNothingNew", std::nullopt, {{5, 7}, {9, 7}}, {kStarted, kStarted}, {}, 0},
        SeriesCase{"UnchangedCheckCountsOneMore",
                   Last({{{5, 7}, {kNow - 700, 1, false}}, {{9, 7}, {kNow - 700, 1, false}}}),
                   {{5, 7}, {9, 7}},
                   {{kNow - 700, 2, false}, {kNow - 700, 2, false}},
                   {},
                   0},
        SeriesCase{"OneNewAndOneGone",
                   Last({{{5, 7}, {kNow - 900, 3, false}}, {{9, 7}, {kNow - 700, 1, true}}}),
                   {{5, 7}, {12, 7}},
                   {{kNow - 900, 4, false}, kNew},
                   {{9, 7}},
                   1},
        SeriesCase{"TheSameNumberUnderAnotherCodeIsAnotherEntry",
                   Last({{{5, 7}, {kNow - 700, 1, false}}}),
                   {{5, 8}},
                   {kNew},
                   {{5, 7}},
                   1},
        SeriesCase{"AnEntryListedTwiceCountsOnce",
                   Last({{{5, 7}, {kNow - 700, 2, false}}}),
                   {{5, 7}, {12, 7}, {5, 7}, {12, 7}},
                   {{kNow - 700, 3, false}, kNew, {kNow - 700, 3, false}, kNew},
                   {},
                   1},
        SeriesCase{"EachGoneEntryOnceInTheLastChecksOrder",
                   Last({{{9, 7}, {kNow - 700, 1, false}},
                         {{5, 7}, {kNow - 700, 1, false}},
                         {{9, 7}, {kNow - 700, 1, false}}}),
                   {},
                   {},
                   {{9, 7}, {5, 7}},
                   0},
        SeriesCase{"AFullSeriesCountsNoFurther",
                   Last({{{5, 7}, {kNow - 700, 0xffffffff, false}}}),
                   {{5, 7}},
                   {{kNow - 700, 0xffffffff, false}},
                   {},
                   0}),
    testsupport::CaseName());

}  // namespace
}  // namespace phonecheck
