// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Recording checks and reading them back: the series each entry continues, check after check and exchange
// by exchange; the list of checks with its counts; everything a check brings kept as it was given; and
// every query finding its rows through an index.
#include "history/record_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/history_queries.h"
#include "history/history_sql.h"
#include "tests/history/history_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::CheckOf;

// Records checks with fixed times into a new file in a temporary folder, then reads them back and
// compares. The table of RecordCase values drives one parameterised test, which records a sequence
// of checks and looks at the last one through SeriesOf, LastCheckOf and ListChecks, three views
// that must agree. The remaining tests cover lists, exchange names, stored columns, a missing
// check and query plans; where the query functions do not show a value, RawDatabase reads it from
// the tables.
constexpr std::int64_t kWeek = 7 * 86400;
// Midnight UTC, as the value is a whole multiple of 86400; kT1 and kT2 fall on 19 and 26 May.
constexpr std::int64_t kT0 = 1'778'544'000;  // 12 May 2026
constexpr std::int64_t kT1 = kT0 + kWeek;
constexpr std::int64_t kT2 = kT0 + 2 * kWeek;

struct PlannedCheck {
    std::string exchange;
    std::int64_t checkedAt;
    std::vector<EntryKey> listed;
};

// The expected values concern the last of checks, so checks must not be empty and series needs one
// element for each entry that check lists, in the same order.
struct RecordCase {
    std::string name;
    std::vector<PlannedCheck> checks;
    // Of the last check recorded: its entries' series, and its counts of new and gone entries.
    std::vector<EntrySeries> series;
    std::size_t newEntries;
    std::size_t goneEntries;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordCheckSeriesTest : public ::testing::TestWithParam<RecordCase> {
  protected:
    testsupport::TempDir dir;
};

TEST_P(RecordCheckSeriesTest, TheLastCheckContinuesItsExchangesSeries) {
    const RecordCase& c = GetParam();
    const HistoryFile file = HistoryFile::Open(dir.PathOf("history.sqlite3"));
    std::int64_t id = 0;
    for (const PlannedCheck& planned : c.checks) {
        id = RecordCheck(file, CheckOf(planned.exchange, planned.checkedAt, planned.listed));
    }
    const PlannedCheck& latest = c.checks.back();
    const EntriesWithSeries recorded = SeriesOf(file, id);
    // The loop below indexes both lists, so a difference in length has to end the test here.
    ASSERT_EQ(recorded.size(), latest.listed.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(recorded[i].first, latest.listed[i]) << "entry " << i;
        EXPECT_EQ(recorded[i].second, c.series[i]) << "entry " << i;
    }
    // The next check of the exchange starts from exactly this.
    const std::optional<LastCheck> last = LastCheckOf(file, latest.exchange);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id, id);
    EXPECT_EQ(last->checkedAt, latest.checkedAt);
    EXPECT_EQ(last->entries, recorded);
    const CheckSummary summary = ListChecks(file, std::nullopt).front();
    EXPECT_EQ(summary.id, id);
    EXPECT_EQ(summary.illegalPhones, latest.listed.size());
    EXPECT_EQ(summary.newEntries, c.newEntries);
    EXPECT_EQ(summary.goneEntries, c.goneEntries);
    // The steps above look at the last check; this replays the earlier ones as well.
    EXPECT_EQ(testsupport::SeriesDifference(file), "");
}

// Each expected series is firstSeen, checks, isNew. In LeavesAndComesBackStartingAgain, number 5
// is in all three checks and reaches {kT0, 3, false}, while 9 misses the second and starts over at
// {kT2, 1, true}. An exchange's first check has nothing before it, so its entries are not new. In
// ANumberListedTwiceIsOneEntry, 5 listed twice in one check still counts that check once, giving 2
// and not 3, and both rows of 9 are marked new though newEntries is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCheckSeriesTest,
    ::testing::Values(
        RecordCase{
            "FirstCheck", {{"North", kT0, {{5, 7}, {9, 7}}}}, {{kT0, 1, false}, {kT0, 1, false}}, 0, 0},
        RecordCase{"UnchangedSecondCheck",
                   {{"North", kT0, {{5, 7}, {9, 7}}}, {"North", kT1, {{5, 7}, {9, 7}}}},
                   {{kT0, 2, false}, {kT0, 2, false}},
                   0,
                   0},
        RecordCase{"OneNewOneGone",
                   {{"North", kT0, {{5, 7}, {9, 7}}}, {"North", kT1, {{5, 7}, {12, 7}}}},
                   {{kT0, 2, false}, {kT1, 1, true}},
                   1,
                   1},
        RecordCase{
            "LeavesAndComesBackStartingAgain",
            {{"North", kT0, {{5, 7}, {9, 7}}}, {"North", kT1, {{5, 7}}}, {"North", kT2, {{5, 7}, {9, 7}}}},
            {{kT0, 3, false}, {kT2, 1, true}},
            1,
            0},
        RecordCase{
            "TwoExchangesKeptApart",
            {{"North", kT0, {{5, 7}}}, {"South", kT1, {{5, 7}, {9, 7}}}, {"North", kT2, {{5, 7}, {9, 7}}}},
            {{kT0, 2, false}, {kT2, 1, true}},
            1,
            0},
        RecordCase{"AnExchangesFirstCheckAmongOthers",
                   {{"North", kT0, {{5, 7}}}, {"South", kT1, {{5, 7}}}},
                   {{kT1, 1, false}},
                   0,
                   0},
        RecordCase{"TheSameNumberUnderTwoCodes",
                   {{"North", kT0, {{5, 7}}}, {"North", kT1, {{5, 7}, {5, 8}}}},
                   {{kT0, 2, false}, {kT1, 1, true}},
                   1,
                   0},
        RecordCase{"ANumberListedTwiceIsOneEntry",
                   {{"North", kT0, {{5, 7}, {5, 7}}}, {"North", kT1, {{5, 7}, {9, 7}, {9, 7}}}},
                   {{kT0, 2, false}, {kT1, 1, true}, {kT1, 1, true}},
                   1,
                   0},
        RecordCase{
            "AnEmptyCheckLosesEverything", {{"North", kT0, {{5, 7}, {9, 7}}}, {"North", kT1, {}}}, {}, 0, 2}),
    testsupport::CaseName());

class RecordCheckTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    // Must stay below dir: members are initialised in the order they are declared, and this one
    // uses dir.
    std::string path = dir.PathOf("history.sqlite3");
};

TEST_F(RecordCheckTest, ListsChecksNewestFirstWithTheirCounts) {
    const HistoryFile file = HistoryFile::Open(path);
    EXPECT_TRUE(ListChecks(file, std::nullopt).empty());
    CheckToRecord first = CheckOf("North", kT0, {{5, 7}, {9, 7}});
    first.warnings = {"Tab file T.txt, line 3: an odd status"};
    const std::int64_t a = RecordCheck(file, first);
    CheckToRecord second = CheckOf("South", kT0 + 60, {{1, 2}});
    second.source = "phonecheck";
    const std::int64_t b = RecordCheck(file, second);
    const std::int64_t c = RecordCheck(file, CheckOf("North", kT1, {{9, 7}, {12, 7}, {13, 7}}));
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);

    const std::vector<CheckSummary> all = ListChecks(file, std::nullopt);
    // The last four numbers of a row are listed, new and gone entries and warnings. Check c lists
    // 9, 12 and 13 after a check with 5 and 9: three listed, 12 and 13 new, 5 gone. Check b is
    // South's first, so the North check before it has no effect on its counts.
    const std::vector<CheckSummary> expected = {
        {c, kT1, "North", "phonecheck-cli", 3, 2, 1, 0},
        {b, kT0 + 60, "South", "phonecheck", 1, 0, 0, 0},
        {a, kT0, "North", "phonecheck-cli", 2, 0, 0, 1},
    };
    EXPECT_EQ(all, expected);
    EXPECT_EQ(ListChecks(file, "North"), (std::vector<CheckSummary>{expected[0], expected[2]}));
    EXPECT_EQ(ListChecks(file, "South"), (std::vector<CheckSummary>{expected[1]}));
    EXPECT_TRUE(ListChecks(file, "north").empty());
    EXPECT_FALSE(LastCheckOf(file, "West"));
}

// An exchange is named by its bytes: case, a byte that is no UTF-8 and a NUL inside make other exchanges.
TEST_F(RecordCheckTest, ExchangesAreToldApartByteForByte) {
    const HistoryFile file = HistoryFile::Open(path);
    // The length 8 is given because a plain literal would end at the NUL. The space after \0 keeps
    // the 2 from being read as part of the octal escape. The empty name is an exchange like the
    // others.
    const std::vector<std::string> names = {"North", "north", "N\xf6rth", std::string("North\0 2", 8), ""};
    for (const std::string& name : names) {
        RecordCheck(file, CheckOf(name, kT0, {{5, 7}}));
    }
    for (const std::string& name : names) {
        const std::optional<LastCheck> last = LastCheckOf(file, name);
        ASSERT_TRUE(last);
        // Had two names been taken for one exchange, the later check would have continued the
        // earlier and its count would be 2.
        EXPECT_EQ(last->entries.front().second, (EntrySeries{kT0, 1, false})) << name;
        ASSERT_EQ(ListChecks(file, name).size(), 1u);
        EXPECT_EQ(ListChecks(file, name).front().exchange, name);
    }
}

// What a check brings is kept as given: its inputs (a fingerprint's missing parts as NULL), the Tab file
// place and status of each entry, its warnings, the program that made it.
TEST_F(RecordCheckTest, KeepsWhatTheCheckBrings) {
    const std::string cos = dir.Write("Cos.dat", "abc");
    // The smallest and largest key: 65535 fills 16 bits, and 4294967295 would not fit a signed
    // 32-bit integer.
    CheckToRecord check = CheckOf("North", kT0, {{0, 0}, {0xffff, 0xffffffff}});
    check.entries[1].tabLine = 70'000;
    check.entries[1].tabField = 3;
    // Quotes and SQL in the text come back unchanged only if the status is stored as a value and
    // not pasted into a statement.
    check.entries[1].status = "it's \"quoted\"; DROP TABLE checks; --";
    check.programVersion = "0.2.0";
    check.inputs = {RecordedInputOf("cos", FingerprintOf(cos)),
                    RecordedInputOf("tab", FingerprintOf(dir.PathOf("missing.txt")))};
    check.warnings = {"first", "second"};
    // The temporary HistoryFile lasts until the end of this statement, so it is gone before raw
    // opens the same path.
    const std::int64_t id = RecordCheck(HistoryFile::Open(path), check);

    testsupport::RawDatabase raw(path);
    const std::string of = " WHERE check_id = " + std::to_string(id) + " ORDER BY position";
    // In SQL, joining text with NULL gives NULL, so without ifnull the whole row of the missing
    // file would be lost.
    EXPECT_EQ(raw.Column("SELECT kind || '|' || given_path || '|' || ifnull(size, 'null') || '|' ||"
                         " ifnull(sha256, 'null') FROM inputs" +
                         of),
              (std::vector<std::string>{
                  "cos|" + cos + "|3|ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
                  "tab|" + dir.PathOf("missing.txt") + "|null|null"}));
    EXPECT_EQ(
        raw.Column("SELECT number || ' ' || code || ' ' || tab_line || ' ' || tab_field || ' ' || status"
                   " FROM entries" +
                   of),
        (std::vector<std::string>{"0 0 1 2 U", "65535 4294967295 70000 3 " + check.entries[1].status}));
    EXPECT_EQ(raw.Column("SELECT text FROM warnings" + of), check.warnings);
    EXPECT_EQ(raw.Column("SELECT program_version FROM checks WHERE id = " + std::to_string(id)),
              std::vector<std::string>{"0.2.0"});
}

TEST_F(RecordCheckTest, AskingForACheckThatIsNotThereFails) {
    const HistoryFile file = HistoryFile::Open(path);
    EXPECT_EQ(testsupport::FailureOf([&] { SeriesOf(file, 99); }), path + ": it holds no check number 99");
}

// How SQLite runs each query: never through a whole table of entries, never sorting, and the checks of
// one exchange found through their index. Only the list of all checks reads every check.
TEST_F(RecordCheckTest, EveryQueryFindsItsRowsThroughAnIndex) {
    // Creates the schema; SQLite cannot plan a query on tables that do not exist.
    HistoryFile::Open(path);
    testsupport::RawDatabase raw(path);
    // Column 3 of EXPLAIN QUERY PLAN is the description of a step. Steps are joined into one text,
    // so an added one, such as a temporary B-tree for sorting, breaks the exact comparisons below.
    // Nothing is executed, so the parameters can stay unbound.
    const auto plan = [&](const char* sql) {
        std::string text;
        for (const std::string& line : raw.Column(std::string("EXPLAIN QUERY PLAN ") + sql, 3)) {
            text += line + "; ";
        }
        return text;
    };
    EXPECT_EQ(plan(history_sql::kLastCheck), "SEARCH checks USING INDEX checks_by_exchange (exchange=?); ");
    EXPECT_EQ(plan(history_sql::kChecksOfExchange),
              "SEARCH checks USING INDEX checks_by_exchange (exchange=?); ");
    EXPECT_EQ(plan(history_sql::kPreviousCheck), "SEARCH checks USING INTEGER PRIMARY KEY (rowid=?); ");
    EXPECT_EQ(plan(history_sql::kEntriesOfCheck), "SEARCH entries USING PRIMARY KEY (check_id=?); ");
    EXPECT_EQ(plan(history_sql::kAllChecks), "SCAN checks; ");
    EXPECT_EQ(plan(history_sql::kCountChecksOfExchange),
              "SEARCH checks USING COVERING INDEX checks_by_exchange (exchange=?); ");
    // Compares the beginning only, which leaves open whether SQLite counts through the table or
    // through an index.
    EXPECT_EQ(plan(history_sql::kCountAllChecks).rfind("SCAN checks", 0), 0U);
}

}  // namespace
}  // namespace phonecheck
