// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli --all: every exchange of the exchanges file checked in turn, each recorded and compared
// with its last check, one summary line per exchange; one exchange's failure does not stop the others,
// and the exit status is the worst of them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/history_queries.h"
#include "tests/cli/cli_fixture.h"

namespace phonecheck {
namespace {

class AllExchangesCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Cos.dat", "Directory.xls", "Tab.txt"}) {
            std::filesystem::copy_file(std::string(PHONECHECK_EXAMPLES_DIR "/") + name, dir.PathOf(name));
        }
        const std::string folder = ScratchConfigHome() + "/phonecheck";
        ::mkdir(folder.c_str(), 0700);
        // North and South share the files under both sources; East's Tab file is missing.
        std::ofstream(folder + "/exchanges.conf")
            << "[North]\ncos = " << dir.PathOf("Cos.dat") << "\ndirectory = " << dir.PathOf("Directory.xls")
            << "\ntab = " << dir.PathOf("Tab.txt") << "\n\n[South]\ncos = " << dir.PathOf("Cos.dat")
            << "\ndirectory = " << dir.PathOf("Directory.xls") << "\ntab = " << dir.PathOf("Tab.txt")
            << "\nsource = t5401\n\n[East]\ncos = " << dir.PathOf("Cos.dat")
            << "\ndirectory = " << dir.PathOf("Directory.xls") << "\ntab = " << dir.PathOf("missing.txt")
            << "\n";
        history = dir.PathOf("history.sqlite3");
    }

    Outcome All(const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments = {"--all", "--history-file", history};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunCli(arguments, dir.Path());
    }

    testsupport::TempDir dir;
    std::string history;
};

TEST_F(AllExchangesCliTest, ChecksEachExchangeAndSumsThemUp) {
    const Outcome first = All();
    EXPECT_EQ(first.exitCode, 1) << "East failed";
    const std::string missing = dir.PathOf("missing.txt");
    EXPECT_EQ(first.out,
              "exchange  illegal phones  new  gone  warnings  result\n"
              "North                  5    0     0         0  ok\n"
              "South                  5    0     0         0  ok\n"
              "East                   -    -     -         0  failed  Cannot open file " +
                  missing + ".\n");
    EXPECT_EQ(first.LastErrorLine(), "phonecheck-cli: 3 exchanges checked, 1 failed");
    EXPECT_NE(first.err.find("phonecheck-cli: East: Cannot open file " + missing + ".\n"), std::string::npos);

    // Another directory: North and South each compared with its own last check, and East, its Tab file
    // there now, with nothing.
    std::ofstream(missing) << testsupport::ReadFileBytes(dir.PathOf("Tab.txt"));
    dir.Write("Directory.xls", testsupport::ReadFileBytes(kWorkbooks + "dir_basic.xls"));
    const Outcome second = All({"--format", "json"});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    const nlohmann::json summary = nlohmann::json::parse(second.out);
    EXPECT_EQ(summary["report"], "all exchanges");
    ASSERT_EQ(summary["exchanges"].size(), 3u);
    for (const auto& exchange : summary["exchanges"]) {
        EXPECT_EQ(exchange["result"], "ok") << exchange;
    }
    const std::vector<CheckSummary> checks = ListChecks(HistoryFile::Open(history), std::nullopt);
    ASSERT_EQ(checks.size(), 5u);
    // Newest first: East, South and North of the second run, then South and North of the first.
    EXPECT_EQ(summary["exchanges"][0]["new"], checks[2].newEntries);
    EXPECT_EQ(summary["exchanges"][1]["gone"], checks[1].goneEntries);
    EXPECT_EQ(checks[2].exchange, "North");
    EXPECT_GT(checks[2].newEntries, 0u);
    EXPECT_EQ(summary["exchanges"][2]["new"], 0);
    EXPECT_EQ(checks[0].exchange, "East");

    const Outcome csv = All({"--format", "csv"});
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
              "exchange,illegal_phones,new,gone,warnings,result,failure");
}

// A warning fails its exchange under --strict, and that check is not recorded; the others go on.
TEST_F(AllExchangesCliTest, StrictFailsAnExchangeWithWarnings) {
    // East's "Tab file" is a text with no Tab line: a warning, and nothing listed.
    std::ofstream(dir.PathOf("missing.txt")) << "no Tab file at all\r\n";
    const Outcome outcome = All({"--strict", "--format", "csv"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.out.find("\r\nEast,0,0,0,1,failed,warnings under --strict\r\n"), std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.err.find("phonecheck-cli: East: warning: "), std::string::npos) << outcome.err;
    EXPECT_EQ(ListChecks(HistoryFile::Open(history), std::string("East")).size(), 0u);
    EXPECT_EQ(ListChecks(HistoryFile::Open(history), std::string("North")).size(), 1u);
}

TEST_F(AllExchangesCliTest, WrongUsage) {
    EXPECT_EQ(All({"--cos", "Cos.dat"}).exitCode, 2);
    EXPECT_EQ(All({"--exchange", "North"}).exitCode, 2);
    std::ofstream(ScratchConfigHome() + "/phonecheck/exchanges.conf") << "[North]\nsource = t54\n";
    const Outcome badFile = All();
    EXPECT_EQ(badFile.exitCode, 2);
    EXPECT_NE(badFile.ErrorLineFromEnd(1).find("line 2: source 't54' in [North]"), std::string::npos)
        << badFile.err;
}

}  // namespace
}  // namespace phonecheck
