// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The inputs a check read, and which of them a file name stands for: by the file itself, whatever name
// leads to it, and never by a name that leads nowhere.
#include "run/check_inputs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

class CheckInputsTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    const std::string cos = dir.Write("Cos.dat", "cos\r\n");
    const std::string directory = dir.Write("Directory.csv", "directory\r\n");
    const std::string tab = dir.Write("T.txt", "tab\r\n");
    const CheckInputs inputs{cos, directory, tab, StreamInputs::Refused};

    // The role of the input target stands for, or "none".
    std::string SameFileKind(const std::string& target) const {
        const InputFile* input = inputs.SameFileAs(target);
        return input == nullptr ? "none" : input->role;
    }
};

TEST_F(CheckInputsTest, NamesTheInputATargetStandsFor) {
    ASSERT_EQ(::symlink(tab.c_str(), dir.PathOf("link.txt").c_str()), 0);
    ASSERT_EQ(::link(directory.c_str(), dir.PathOf("hard.csv").c_str()), 0);
    const struct {
        const char* name;
        std::string target;
        std::string kind;
    } cases[] = {
        {"CosFile", cos, "the Cos.dat file of this check"},
        {"DirectoryFile", directory, "the Directory file of this check"},
        {"TabFile", tab, "the Tab file of this check"},
        {"SymbolicLinkToTheTabFile", dir.PathOf("link.txt"), "the Tab file of this check"},
        {"HardLinkOfTheDirectory", dir.PathOf("hard.csv"), "the Directory file of this check"},
        {"DottedName", dir.Path() + "/./T.txt", "the Tab file of this check"},
        {"UnrelatedFile", dir.Write("other.txt", "tab\r\n"), "none"},
        {"TheFolder", dir.Path(), "none"},
        {"NewName", dir.PathOf("new.txt"), "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameFileKind(c.target), c.kind) << c.name;
    }
}

// An input deleted after the check leads nowhere, and neither does a new name: they are not the same file.
TEST_F(CheckInputsTest, AVanishedInputIsNoNewName) {
    ASSERT_EQ(::unlink(cos.c_str()), 0);
    EXPECT_EQ(SameFileKind(dir.PathOf("new.txt")), "none");
    EXPECT_EQ(SameFileKind(cos), "none");
    EXPECT_EQ(SameFileKind(tab), "the Tab file of this check");
}

// An input the check did not read (an empty name) is left out, and the others keep their order.
TEST_F(CheckInputsTest, LeavesOutInputsNotRead) {
    const CheckInputs stale(cos, directory, "", StreamInputs::Refused);
    ASSERT_EQ(stale.Files().size(), 2u);
    EXPECT_EQ(stale.Files()[0].role, "the Cos.dat file of this check");
    EXPECT_EQ(stale.Files()[1].role, "the Directory file of this check");
    EXPECT_EQ(stale.SameFileAs(dir.PathOf("new.txt")), nullptr);
    EXPECT_EQ(CheckInputs().SameFileAs(tab), nullptr);
}

// Another file the run read (phonecheck-cli's earlier report) is kept after the inputs by its role; an
// empty name is left out.
TEST_F(CheckInputsTest, AnotherFileIsKeptByItsRole) {
    CheckInputs withReport = inputs;
    const std::string report = dir.Write("last.json", "{}\n");
    withReport.Add(report, "the report given to --since");
    withReport.Add("", "nothing");
    ASSERT_EQ(withReport.Files().size(), 4u);
    ASSERT_NE(withReport.SameFileAs(report), nullptr);
    EXPECT_EQ(withReport.SameFileAs(report)->role, "the report given to --since");
    EXPECT_EQ(withReport.SameFileAs(tab)->role, "the Tab file of this check");
    EXPECT_EQ(inputs.SameFileAs(report), nullptr);
}

}  // namespace
}  // namespace phonecheck
