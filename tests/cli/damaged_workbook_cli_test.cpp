// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A damaged .xls Directory is refused: the check ends with exit 1 and says which record of the workbook
// is wrong, instead of listing what a reader led astray made of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_fixture.h"

namespace phonecheck {
namespace {

TEST_F(CliTest, ARecordOfWrongLengthRefusesTheWorkbook) {
    std::string xls = ReadFileBytes(kWorkbooks + "dir_basic.xls");
    // The RK record of B2 (1234): its length 10 becomes 12, which would take the next record's first
    // bytes as its own.
    const std::string b2("\x7E\x02\x0A\x00\x01\x00\x01\x00", 8);
    const std::size_t at = xls.find(b2);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(xls.find(b2, at + 1), std::string::npos);
    xls[at + 2] = '\x0C';
    const std::string damaged = dir.Write("damaged.xls", xls);

    const Outcome outcome = RunCli({"--cos", cos, "--directory", damaged, "--tab", tab});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "phonecheck-cli: '" + damaged +
                               "' cannot be opened. The workbook is damaged: the RK record at offset 1917 of "
                               "the workbook stream has 12 bytes; an RK record has 10.\n");
}

}  // namespace
}  // namespace phonecheck
