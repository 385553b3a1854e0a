// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The saved result file: its bytes, and its refusal to overwrite one of the check's own inputs.
#include "run/result_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/errors.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using testsupport::ReadFileBytes;

class ResultListTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    const std::string cos = dir.Write("Cos.dat", "cos\r\n");
    const std::string directory = dir.Write("Directory.csv", "Name;Tel\r\n");
    const std::string tab = dir.Write("T.txt", "tab\r\n");
    const CheckInputs inputs{cos, directory, tab, StreamInputs::Refused};
};

TEST_F(ResultListTest, EveryLineEndsWithCrLf) {
    const std::string target = dir.PathOf("illegal.txt");
    WriteResultFile(target, {"815", "42", "", "9012"}, inputs);
    EXPECT_EQ(ReadFileBytes(target), std::string("815\r\n42\r\n\r\n9012\r\n"));
    WriteResultFile(target, {}, inputs);
    EXPECT_EQ(ReadFileBytes(target), "");
}

// Saving onto an input, by any name that leads to it, is refused with nothing written; the detail names
// the input when the name given is another one.
TEST_F(ResultListTest, RefusesToOverwriteAnInput) {
    ASSERT_EQ(::symlink(directory.c_str(), dir.PathOf("link.csv").c_str()), 0);
    const struct {
        const char* name;
        std::string target;
        std::string kind;
        std::string detail;
    } cases[] = {
        {"CosFile", cos, "Cos.dat file", ""},
        {"DirectoryFile", directory, "Directory file", ""},
        {"TabFile", tab, "Tab file", ""},
        {"LinkToTheDirectory", dir.PathOf("link.csv"), "Directory file",
         dir.PathOf("link.csv") + " and " + directory + " are the same file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool report : {false, true}) {
            try {
                if (report) {
                    WriteOutputFile(c.target, "{}\n", inputs);
                } else {
                    WriteResultFile(c.target, {"815"}, inputs);
                }
                ADD_FAILURE() << "saved";
            } catch (const Error& error) {
                EXPECT_EQ(std::string(error.what()), "Not saved: " + c.target + " is the " + c.kind +
                                                         " of this check, which saving would overwrite");
                EXPECT_EQ(error.Detail(), c.detail);
            }
        }
    }
    EXPECT_EQ(ReadFileBytes(cos), "cos\r\n");
    EXPECT_EQ(ReadFileBytes(directory), "Name;Tel\r\n");
    EXPECT_EQ(ReadFileBytes(tab), "tab\r\n");

    // A copy of an input is another file, and is replaced.
    const std::string copy = dir.Write("copy.csv", "Name;Tel\r\n");
    WriteResultFile(copy, {"815"}, inputs);
    EXPECT_EQ(ReadFileBytes(copy), "815\r\n");
}

}  // namespace
}  // namespace phonecheck
