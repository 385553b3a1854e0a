// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli --exchange NAME: the inputs and the source come from the exchange's section of the
// exchanges file ($XDG_CONFIG_HOME/phonecheck/exchanges.conf, a scratch folder here), what the command line
// gives wins, and every fault is a usage error that names the file, the line and the key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"

namespace phonecheck {
namespace {

class ExchangeCliTest : public CliTest {
  protected:
    void SetUp() override {
        const std::string folder = ScratchConfigHome() + "/phonecheck";
        ::mkdir(folder.c_str(), 0700);
        exchanges = folder + "/exchanges.conf";
        dir.Write("Directory.csv", "Name,Phone\nA,1234\nB,0042\n");
        // Fields 1-2 "80": skipped under t5401 (bit 7), tested under state.
        dir.Write("Tab80.txt", "TAB DUMP\r\n" + DataLine("8080" + std::string(28, '0')) + "\r\n");
    }
    void WriteExchanges(const std::string& text) { std::ofstream(exchanges, std::ios::binary) << text; }

    std::string exchanges;
};

// The exchange's files, relative to the exchanges file's folder or absolute, and its source; each option
// given on the command line wins over its key.
TEST_F(ExchangeCliTest, TakesTheFilesAndSourceOfItsSection) {
    WriteExchanges("[North]\ncos = " + cos + "\ndirectory = " + dir.PathOf("Directory.csv") +
                   "\ntab = " + dir.PathOf("Tab80.txt") + "\nsource = t5401\n\n[South]\ncos = " + cos +
                   "\ndirectory = " + dir.PathOf("Directory.csv") + "\n");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string list;
    } cases[] = {
        // 815 and 1234 are skipped under t5401, 1234 and 42 are in the directory.
        {"FromTheFile", {"--exchange", "North"}, "9012\n1111\n2222\n"},
        {"SourceGivenWins", {"--exchange", "North", "--source", "state"}, "815\n9012\n1111\n2222\n"},
        {"TabGivenWins", {"--exchange", "North", "--tab", tab}, "815\n9012\n1111\n2222\n"},
        {"TheOtherGivesItsTab", {"--exchange", "South", "--tab", tab}, "815\n9012\n1111\n2222\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.list);
    }
}

// Every fault ends the command line as wrong usage (exit 2), before any input is read, naming the file,
// the line and the key.
TEST_F(ExchangeCliTest, FaultsAreUsageErrors) {
    const std::string south = "[South]\ncos = " + cos + "\ndirectory = " + dir.PathOf("Directory.csv") + "\n";
    const struct {
        const char* name;
        std::string file;  // none: no exchanges file
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {"NoFile", "", {"--exchange", "South"}, "Cannot read the exchanges file "},
        {"UnknownName", south, {"--exchange", "Nort"}, ": no exchange 'Nort' (South)"},
        {"KeyMissing", south, {"--exchange", "South"}, " line 1: [South] gives no tab (tab = FILE)"},
        {"BadValue", "[South]\nsource = t54\n", {"--exchange", "South"}, " line 2: source 't54' in [South]"},
        {"EmptyName", south, {"--exchange="}, "--exchange needs a name, not an empty text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(exchanges.c_str());
        if (!c.file.empty()) {
            WriteExchanges(c.file);
        }
        const Outcome outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.ErrorLineFromEnd(1).find(c.error), std::string::npos) << outcome.err;
        if (c.file.empty() || c.arguments[0] == "--exchange=") {
            continue;
        }
        EXPECT_EQ(outcome.ErrorLineFromEnd(1).rfind("phonecheck-cli: " + exchanges, 0), 0u) << outcome.err;
    }
    // With --stale no Tab file is needed, from the file or the command line.
    WriteExchanges(south);
    EXPECT_EQ(RunCli({"--exchange", "South", "--stale"}).exitCode, 0);
}

}  // namespace
}  // namespace phonecheck
