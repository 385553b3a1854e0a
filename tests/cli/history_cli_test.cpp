// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli's history of checks, as a nightly job meets it: each finished check recorded under its
// exchange, --since last compared with the exchange's last check, each entry's first_seen, and a history
// that cannot be kept, which changes nothing of the check but one warning. Earlier checks are put into
// the history through its own interface, with the times a test needs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_fingerprint.h"
#include "history/history_file.h"
#include "history/history_queries.h"
#include "history/record_check.h"
#include "tests/cli/cli_fixture.h"

namespace phonecheck {
namespace {

constexpr std::int64_t kTenthOfDecember = 1796882400;  // 2026-12-10 06:00 UTC

class HistoryCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);  // "the check of 2026-12-10 06:00" in local time
        for (const char* name : {"Cos.dat", "Directory.xls", "Tab.txt"}) {
            std::filesystem::copy_file(std::string(PHONECHECK_EXAMPLES_DIR "/") + name, dir.PathOf(name));
        }
        exchange = std::filesystem::absolute(dir.PathOf("Cos.dat")).lexically_normal().string();
        history = dir.PathOf("history.sqlite3");
    }

    // The examples' check, with options, recording into the test's history.
    Outcome Check(const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments = {"--cos", "Cos.dat", "--directory",    "Directory.xls",
                                              "--tab", "Tab.txt", "--history-file", history};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunCli(arguments, dir.Path());
    }

    // Records an earlier check of exchange at checkedAt that listed entries.
    void RecordEarlier(const std::string& of, std::int64_t checkedAt, const std::vector<EntryKey>& entries) {
        CheckToRecord check;
        check.checkedAt = checkedAt;
        check.exchange = of;
        check.source = "state";
        check.programVersion = "phonecheck-cli earlier";
        for (const EntryKey& key : entries) {
            check.entries.push_back(RecordedEntry{key.number, key.code, 1, 1, "00"});
        }
        RecordCheck(HistoryFile::Open(history), check);
    }

    std::vector<CheckSummary> Checks(const std::optional<std::string>& of = std::nullopt) {
        return ListChecks(HistoryFile::Open(history), of);
    }

    testsupport::TempDir dir;
    std::string exchange;
    std::string history;
};

// The examples list 1024, 2111, 3302, 4403 and 5501. Against a check that listed 1024 and 2103: 1024
// keeps its first_seen, the four others are new since now, 2103 is gone; the next check finds nothing
// new, and each check is recorded with its counts.
TEST_F(HistoryCliTest, SinceLastComparesWithTheExchangesLastCheck) {
    RecordEarlier(exchange, kTenthOfDecember, {{1024, 0x2206}, {2103, 0x220F}});
    const Outcome first = Check({"--since", "last", "--format", "json"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err,
              "phonecheck-cli: since the check of 2026-12-10 06:00: 4 new, 1 gone\n"
              "phonecheck-cli: 5 illegal phones\n");
    const nlohmann::json report = nlohmann::json::parse(first.out);
    EXPECT_EQ(report["since_check"], "2026-12-10T06:00:00Z");
    EXPECT_EQ(report["gone"].dump(), R"([{"code":"220F","number":2103}])");
    const nlohmann::json& phones = report["illegal_phones"];
    ASSERT_EQ(phones.size(), 5u);
    EXPECT_EQ(phones[0]["number"], 1024);
    EXPECT_EQ(phones[0]["first_seen"], "2026-12-10T06:00:00Z");
    EXPECT_EQ(phones[0]["since"], "listed");
    for (std::size_t i = 1; i < phones.size(); ++i) {
        EXPECT_NE(phones[i]["first_seen"], "2026-12-10T06:00:00Z") << phones[i];
        EXPECT_EQ(phones[i]["first_seen"], phones[1]["first_seen"]) << "new in one check: one time";
        EXPECT_EQ(phones[i]["since"], "new");
    }

    const Outcome second = Check({"--since", "last"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "1024\n2111\n3302\n4403\n5501\n");
    EXPECT_EQ(second.ErrorLineFromEnd(1).rfind("phonecheck-cli: since the check of 20", 0), 0u) << second.err;
    EXPECT_NE(second.ErrorLineFromEnd(1).find(": 0 new, 0 gone"), std::string::npos) << second.err;

    const std::vector<CheckSummary> checks = Checks(exchange);
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[1].illegalPhones, 5u);
    EXPECT_EQ(checks[1].newEntries, 4u);
    EXPECT_EQ(checks[1].goneEntries, 1u);
    EXPECT_EQ(checks[1].source, "state");
    EXPECT_EQ(checks[0].newEntries + checks[0].goneEntries, 0u);
}

// The last check made under the other source draws the warning a report of the other source draws.
TEST_F(HistoryCliTest, SinceLastWarnsOfAnotherSource) {
    RecordEarlier(exchange, kTenthOfDecember, {{1024, 0x2206}});
    const Outcome outcome = Check({"--since", "last", "--source", "t5401"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(
        outcome.err.substr(0, outcome.err.find('\n')),
        "phonecheck-cli: warning: The check of 2026-12-10 06:00 that --since last compares with was made "
        "with the source state, this check with t5401: an entry may be new or gone only because the "
        "source changed");
}

// A number that left the list and came back starts again; an exchange named with --exchange has its own
// series, and its first check has nothing new, which it says.
TEST_F(HistoryCliTest, SeriesRestartAndExchangesAreKeptApart) {
    RecordEarlier(exchange, kTenthOfDecember, {{1024, 0x2206}});
    RecordEarlier(exchange, kTenthOfDecember + 7 * 86400, {});
    const nlohmann::json back = nlohmann::json::parse(Check({"--since", "last", "--format", "json"}).out);
    EXPECT_NE(back["illegal_phones"][0]["first_seen"], "2026-12-10T06:00:00Z");
    EXPECT_EQ(back["illegal_phones"][0]["since"], "new");

    const std::string folder = ScratchConfigHome() + "/phonecheck";
    ::mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/exchanges.conf")
        << "[South]\ncos = " << dir.PathOf("Cos.dat") << "\ndirectory = " << dir.PathOf("Directory.xls")
        << "\ntab = " << dir.PathOf("Tab.txt") << "\n";
    const Outcome south = RunCli({"--exchange", "South", "--history-file", history, "--since", "last"});
    EXPECT_EQ(south.exitCode, 0) << south.err;
    EXPECT_EQ(south.ErrorLineFromEnd(1),
              "phonecheck-cli: no earlier check of South in the history: nothing is new");
    EXPECT_EQ(Checks("South").size(), 1u);
    EXPECT_EQ(Checks(exchange).size(), 3u);
}

// Whatever keeps the history from being read or written, the check lists and exits as with --no-history,
// --strict included, and one warning says that it was not recorded and why.
TEST_F(HistoryCliTest, AHistoryThatCannotBeKeptChangesNothingButAWarning) {
    const Outcome without = RunCli(
        {"--cos", "Cos.dat", "--directory", "Directory.xls", "--tab", "Tab.txt", "--no-history"}, dir.Path());
    ASSERT_EQ(without.exitCode, 0);
    {
        // A history of a newer phonecheck.
        sqlite3* newer = nullptr;
        ASSERT_EQ(sqlite3_open(dir.PathOf("newer.sqlite3").c_str(), &newer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(newer, "PRAGMA application_id = 1349010283; PRAGMA user_version = 99;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(newer);
    }
    dir.Write("corrupt.sqlite3", std::string(4096, 'x'));
    dir.Write("file", "not a folder");
    const struct {
        const char* name;
        std::string commandLine;  // in bash; $cli is phonecheck-cli, $check the check's options
        std::string why;
    } cases[] = {
        {"Corrupt", "$cli $check --history-file corrupt.sqlite3", "corrupt.sqlite3: "},
        {"Newer", "$cli $check --history-file newer.sqlite3", "newer phonecheck"},
        {"NoFolder", "$cli $check --history-file file/history.sqlite3", "file"},
        {"DiskFull", "trap '' XFSZ; ulimit -f 2; $cli $check --history-file full.sqlite3", "full.sqlite3: "},
    };
    for (const auto& c : cases) {
        for (const bool strict : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (strict ? " --strict" : ""));
            const std::string check = "--cos Cos.dat --directory Directory.xls --tab Tab.txt" +
                                      std::string(strict ? " --strict" : "");
            const Outcome outcome = RunInBash("check='" + check + "'; " + c.commandLine, dir.Path());
            EXPECT_EQ(outcome.exitCode, 0);
            EXPECT_EQ(outcome.out, without.out);
            EXPECT_EQ(outcome.LastErrorLine(), "phonecheck-cli: 5 illegal phones");
            const std::string warning = outcome.ErrorLineFromEnd(1);
            EXPECT_EQ(
                warning.rfind("phonecheck-cli: warning: the check was not recorded in the history: ", 0), 0u)
                << outcome.err;
            EXPECT_NE(warning.find(c.why), std::string::npos) << warning;
            EXPECT_EQ(outcome.ErrorLineFromEnd(2), "") << "one warning only";
        }
    }
    EXPECT_EQ(testsupport::ReadFileBytes(dir.PathOf("corrupt.sqlite3")), std::string(4096, 'x'));
}

// Two checks recording at the same moment are both kept.
TEST_F(HistoryCliTest, TwoProcessesRecordAtOnce) {
    const Outcome both = RunInBash(
        "check() { $cli --cos Cos.dat --directory Directory.xls --tab Tab.txt --history-file h.sqlite3 "
        ">out$1 2>&1; }; check 1 & first=$!; check 2 & second=$!; wait $first && wait $second",
        dir.Path());
    EXPECT_EQ(both.exitCode, 0) << testsupport::ReadFileBytes(dir.PathOf("out1"));
    history = dir.PathOf("h.sqlite3");
    EXPECT_EQ(Checks(exchange).size(), 2u);
}

// Each input is kept with its fingerprint, taken while the check runs: a plain file with its size and
// SHA-256; a pipe and standard input by their names alone, never opened for it (the check still reads
// every line of them).
TEST_F(HistoryCliTest, EachInputIsKeptWithItsFingerprint) {
    const Outcome streams = RunInBash(
        "$cli --cos Cos.dat --directory Directory.xls --tab <(cat Tab.txt) --history-file h.sqlite3 && "
        "$cli --cos Cos.dat --directory Directory.xls --tab - --history-file h.sqlite3 <Tab.txt && "
        "$cli --cos Cos.dat --directory Directory.xls --tab Tab.txt --history-file h.sqlite3",
        dir.Path());
    ASSERT_EQ(streams.exitCode, 0) << streams.err;
    EXPECT_EQ(streams.out,
              "1024\n2111\n3302\n4403\n5501\n1024\n2111\n3302\n4403\n5501\n1024\n2111\n3302\n4403\n5501\n");

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.PathOf("h.sqlite3").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(raw,
                           "SELECT check_id, kind, given_path, ifnull(size, 'none'), ifnull(sha256, 'none') "
                           "FROM inputs ORDER BY check_id, position",
                           -1, &read, nullptr),
        SQLITE_OK);
    while (sqlite3_step(read) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 5; ++column) {
            row += (column > 0 ? " " : "") +
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(read, column)));
        }
        rows.push_back(row);
    }
    sqlite3_finalize(read);
    sqlite3_close(raw);

    const auto file = [&](const char* name) {
        const std::string bytes = testsupport::ReadFileBytes(dir.PathOf(name));
        return std::string(name) + " " + std::to_string(bytes.size()) + " " + Sha256Hex(bytes);
    };
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "1 cos " + file("Cos.dat"));
    EXPECT_EQ(rows[1], "1 directory " + file("Directory.xls"));
    EXPECT_EQ(rows[2].rfind("1 tab /dev/fd/", 0), 0u) << rows[2];
    EXPECT_EQ(rows[2].substr(rows[2].size() - 10), " none none") << rows[2];
    EXPECT_EQ(rows[5], "2 tab - none none");
    EXPECT_EQ(rows[8], "3 tab " + file("Tab.txt"));
}

// --history lists the recorded checks, newest first, of every exchange or of one, as an aligned table or
// as data; a history that does not exist yet holds no check and is not made.
TEST_F(HistoryCliTest, TheHistoryListsTheRecordedChecks) {
    const Outcome none = RunCli({"--history", "--history-file", history});
    EXPECT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out, "when  exchange  source  illegal phones  new  gone  warnings\n");
    EXPECT_EQ(none.err, "phonecheck-cli: 0 recorded checks\n");
    EXPECT_FALSE(std::filesystem::exists(history));

    RecordEarlier(exchange, kTenthOfDecember, {{1024, 0x2206}, {2103, 0x220F}});
    RecordEarlier("North", kTenthOfDecember + 60, {{42, 0x2200}});
    ASSERT_EQ(Check({"--source", "t5401"}).exitCode, 0);
    const Outcome text = RunCli({"--history", "--history-file", history});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> split;
        std::istringstream in(text.out);
        for (std::string line; std::getline(in, line);) {
            split.push_back(line);
        }
        return split;
    }();
    ASSERT_EQ(lines.size(), 4u) << text.out;
    const std::string pad(exchange.size() - 8, ' ');
    EXPECT_EQ(lines[0], "when              exchange" + pad + "  source  illegal phones  new  gone  warnings");
    EXPECT_EQ(lines[2], "2026-12-10 06:01  North   " + pad + "  state                1    0     0         0");
    EXPECT_EQ(lines[3], "2026-12-10 06:00  " + exchange + "  state                2    0     0         0");
    // The examples under t5401 list 1024, 2103, 3302, 4411, 6602: three new, none gone.
    EXPECT_NE(lines[1].find("  " + exchange + "  t5401                5    3     0         0"),
              std::string::npos)
        << lines[1];
    EXPECT_EQ(text.err, "phonecheck-cli: 3 recorded checks\n");

    const Outcome csv =
        RunCli({"--history", "--history-file", history, "--exchange", "North", "--format", "csv"});
    EXPECT_EQ(csv.out,
              "checked_at,exchange,source,illegal_phones,new,gone,warnings\r\n"
              "2026-12-10T06:01:00Z,North,state,1,0,0,0\r\n");
    const nlohmann::json json = nlohmann::json::parse(
        RunCli({"--history", "--history-file", history, "--exchange", exchange, "--format", "json"}).out);
    EXPECT_EQ(json["report"], "recorded checks");
    ASSERT_EQ(json["checks"].size(), 2u);
    EXPECT_EQ(json["checks"][1]["checked_at"], "2026-12-10T06:00:00Z");
    EXPECT_EQ(json["checks"][0]["new"], 3);

    EXPECT_EQ(RunCli({"--history", "--cos", "Cos.dat"}).exitCode, 2);
}

// The options of the history that cannot go together are wrong usage; the report is never written onto
// the history.
TEST_F(HistoryCliTest, OptionsThatClashAndTheHistoryAsOutput) {
    const struct {
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        {{"--since", "last", "--no-history"},
         "--since last compares with the history, which --no-history leaves out"},
        {{"--since", "last", "--stale"}, "--since last compares checks; the --stale listing is not recorded"},
        {{"--no-history"}, "--history-file and --no-history cannot go together"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Check(c.options);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.ErrorLineFromEnd(1), "phonecheck-cli: " + c.error);
    }
    ASSERT_EQ(Check().exitCode, 0);
    const std::string before = testsupport::ReadFileBytes(history);
    const Outcome onto = Check({"--output", history});
    EXPECT_EQ(onto.exitCode, 1);
    EXPECT_NE(onto.LastErrorLine().find("is the history of checks"), std::string::npos) << onto.err;
    EXPECT_EQ(Checks(exchange).size(), 1u);
}

}  // namespace
}  // namespace phonecheck
