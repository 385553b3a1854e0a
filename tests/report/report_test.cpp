// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The reports for scripts: CSV quoting and JSON text from awkward inputs, and the order of --sort. The
// reports of the examples, field by field, are compared with the kept files in tests/cli_test.cpp.
#include "report/report.h"

#include <gtest/gtest.h>

namespace phonecheck {
namespace {

RunReport AwkwardReport() {
    RunReport report;
    report.source = Source::T5401;
    report.cosFile = "dir, with comma/Cos.dat";
    report.directoryFile = "say \"hi\".xls";
    report.tabFile = "two\nlines.txt";
    report.phones = {IllegalPhone{815, 0x2200, 3, 1, "0,"}, IllegalPhone{42, 0x31A0, 252, 16, "\""}};
    report.warnings = {"one, two"};
    return report;
}

TEST(CsvReportTest, QuotesWhatNeedsQuotingAndEndsRowsWithCrLf) {
    EXPECT_EQ(CsvReport(AwkwardReport()),
              "number,code,tab_line,tab_field,status\r\n"
              "815,2200,3,1,\"0,\"\r\n"
              "42,31A0,252,16,\"\"\"\"\r\n"
              "#version,1\r\n"
              "#count,2\r\n"
              "#source,t5401\r\n"
              "#cos,\"dir, with comma/Cos.dat\"\r\n"
              "#directory,\"say \"\"hi\"\".xls\"\r\n"
              "#tab,\"two\nlines.txt\"\r\n"
              "#warning,\"one, two\"\r\n");
}

TEST(CsvReportTest, StaleListingHasItsOwnColumnsAndNoTabOrSource) {
    RunReport report;
    report.stale = true;
    report.cosFile = "Cos.dat";
    report.directoryFile = "D.xls";
    report.tabFile = "ignored.txt";
    report.staleEntries = {StaleEntry{5555, 2}};
    EXPECT_EQ(CsvReport(report),
              "number,entries\r\n5555,2\r\n#version,1\r\n#count,1\r\n#cos,Cos.dat\r\n#directory,D.xls\r\n");
}

TEST(JsonReportTest, EscapesAndReplacesBytesThatAreNotUtf8) {
    RunReport report = AwkwardReport();
    report.phones[1].status = "\xB7";  // an 8-bit status byte
    const std::string json = JsonReport(report);
    EXPECT_NE(json.find("\"directory\": \"say \\\"hi\\\".xls\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"status\": \"\xEF\xBF\xBD\""), std::string::npos) << json;  // U+FFFD
    EXPECT_NE(json.find("\"tab\": \"two\\nlines.txt\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"warnings\": [\n    \"one, two\"\n  ]"), std::string::npos) << json;
    EXPECT_EQ(json.back(), '\n');
}

TEST(SortReportTest, TextOrderOfTheNumbersKeepingEqualOnesInTheirOrder) {
    RunReport report;
    report.phones = {IllegalPhone{99, 0x2200, 1, 1, "a"}, IllegalPhone{1000, 0x2201, 1, 2, "b"},
                     IllegalPhone{5, 0x2202, 1, 3, "c"}, IllegalPhone{1000, 0x2203, 1, 4, "d"},
                     IllegalPhone{123, 0x2204, 1, 5, "e"}};
    SortReport(report);
    std::string order;
    for (const IllegalPhone& phone : report.phones) {
        order += phone.status;
    }
    EXPECT_EQ(order, "bdeca");  // 1000, 1000, 123, 5, 99
    EXPECT_EQ(TextReport(report, "\r\n"), "1000\r\n1000\r\n123\r\n5\r\n99\r\n");
}

}  // namespace
}  // namespace phonecheck
