// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The fixture of the command line's checks: a scratch folder with a Cos.dat file that gives six codes
// their numbers and a Tab file that tests them, and the expectation of a check's list and warnings, with
// and without --strict.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {

using testsupport::ReadFileBytes;

// A check of three files: the list it gives and its warnings, as standard error shows them.
struct WarnedCase {
    const char* name;
    std::string cosFile;
    std::string directory;
    std::string tabFile;
    std::string list;
    std::vector<std::string> warnings;
};

// Codes 2200-2205 have the numbers 815, 1234, 42, 9012, 1111, 2222; a Tab line tests all sixteen fields.
class CliTest : public ::testing::Test {
  protected:
    std::string DataLine(const std::string& fields) {
        std::string line(7, ' ');
        for (std::size_t i = 0; i < 16; ++i) {
            line += fields.substr(2 * i, 2) + (i < 15 ? "  " : "");
        }
        return line;
    }
    // Runs a check that lists list and warns warnings (none: no warning): exit 0 with the list, each
    // warning on standard error before the count; with --strict, exit 1 with no list and no file written,
    // the last warning the last line (or, without a warning, the same list).
    void ExpectListAndWarnings(const std::vector<std::string>& arguments, const std::string& list,
                               const std::vector<std::string>& warnings) {
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.out, list);
        std::string expectedErr;
        for (const std::string& warning : warnings) {
            expectedErr += warning + "\n";
        }
        const auto count = static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n'));
        EXPECT_EQ(outcome.err, expectedErr + "phonecheck-cli: " + std::to_string(count) +
                                   (count == 1 ? " illegal phone\n" : " illegal phones\n"));

        std::vector<std::string> strict = arguments;
        strict.insert(strict.end(), {"--strict", "--output", dir.PathOf("strict.txt")});
        const Outcome failed = RunCli(strict);
        if (warnings.empty()) {
            EXPECT_EQ(failed.exitCode, 0);
            EXPECT_EQ(ReadFileBytes(dir.PathOf("strict.txt")).size(), list.size() + count) << "CR LF lines";
            ::unlink(dir.PathOf("strict.txt").c_str());
            return;
        }
        EXPECT_EQ(failed.exitCode, 1);
        EXPECT_EQ(failed.out, "");
        EXPECT_EQ(failed.err, expectedErr);
        EXPECT_EQ(failed.LastErrorLine(), warnings.back());
        EXPECT_NE(::access(dir.PathOf("strict.txt").c_str(), F_OK), 0) << "a strict failure wrote the list";
    }

    // ExpectListAndWarnings for the check of each case, the case named by its name.
    void ExpectEachCase(std::span<const WarnedCase> cases) {
        for (const WarnedCase& c : cases) {
            SCOPED_TRACE(c.name);
            ExpectListAndWarnings({"--cos", c.cosFile, "--directory", c.directory, "--tab", c.tabFile},
                                  c.list, c.warnings);
        }
    }

    testsupport::TempDir dir;
    const std::string cos = dir.Write(
        "Cos.dat", "0815 2200\r\n1234 2201\r\n0042 2202\r\n9012 2203\r\n1111 2204\r\n2222 2205\r\n");
    const std::string tab = dir.Write("Tab.txt", "TAB DUMP\r\n" + DataLine(std::string(32, '0')) + "\r\n");
};

}  // namespace phonecheck
