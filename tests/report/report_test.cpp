// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The reports for scripts: CSV quoting and JSON text from awkward inputs, the order of --sort, and what a
// comparison with an earlier report adds. The reports of the examples, field by field, are compared with
// the kept files in tests/cli_test.cpp.
#include "report/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <iterator>
#include <nlohmann/json.hpp>

namespace phonecheck {
namespace {

// strftime's text of a time, in UTC or local time, for the times written by hand to agree with.
std::string Strftime(std::int64_t seconds, bool local, const char* format) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm broken{};
    if ((local ? ::localtime_r(&time, &broken) : ::gmtime_r(&time, &broken)) == nullptr) {
        return {};
    }
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &broken));
}

// The times of the reports and the listings are strftime's, from the first year to the last of four
// digits and past it, before 1970 too.
TEST(TimeTextTest, AgreesWithStrftime) {
    const std::int64_t times[] = {0,           -1,           59,           1796904000,   1798761599,
                                  951782400,   -62135596800, 253402300799, 253402300800, 32503680000,
                                  -2208988800, 4102444799};
    for (const std::int64_t time : times) {
        SCOPED_TRACE(time);
        EXPECT_EQ(UtcTimeText(time), Strftime(time, false, "%Y-%m-%dT%H:%M:%SZ"));
        EXPECT_EQ(LocalTimeText(time), Strftime(time, true, "%Y-%m-%d %H:%M"));
    }
    EXPECT_EQ(UtcTimeText(1796904000), "2026-12-10T12:00:00Z");
}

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
              "number,code,tab_line,tab_field,status,first_seen\r\n"
              "815,2200,3,1,\"0,\",\r\n"
              "42,31A0,252,16,\"\"\"\",\r\n"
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

// Compared with an earlier report, the entries are marked after --sort has put them in order, and the
// gone ones follow in the earlier report's order: in CSV as the last column and rows after the summary,
// in JSON as each entry's last field and the fields after "warnings". Without an earlier report neither
// appears (the kept reports of tests/cli_test.cpp show that byte for byte).
TEST(SinceReportTest, MarksTheSortedEntriesAndListsTheGoneOnesLast) {
    RunReport report;
    report.cosFile = "Cos.dat";
    report.directoryFile = "D.xls";
    report.tabFile = "T.txt";
    report.phones = {IllegalPhone{99, 0x2200, 1, 1, "a"}, IllegalPhone{1000, 0x2201, 1, 2, "b"},
                     IllegalPhone{5, 0x2202, 1, 3, "c"}};
    report.warnings = {"careful"};
    report.since = EarlierReport{
        "last, night.json", false, {{5, 0x2202}, {42, 0x2210}, {99, 0x2200}, {7, 0x2203}}, {}, std::nullopt};
    // Only 99 under 2200 has been seen before, by the history: since 2026-12-10 06:00 UTC.
    report.firstSeen = {{ReportEntryKey{99, 0x2200}, 1796882400}, {ReportEntryKey{99, 0x2201}, 1}};
    SortReport(report);
    EXPECT_EQ(CsvReport(report),
              "number,code,tab_line,tab_field,status,first_seen,since\r\n"
              "1000,2201,1,2,b,,new\r\n"
              "5,2202,1,3,c,,listed\r\n"
              "99,2200,1,1,a,2026-12-10T06:00:00Z,listed\r\n"
              "#version,1\r\n#count,3\r\n#source,state\r\n#cos,Cos.dat\r\n#directory,D.xls\r\n#tab,T.txt\r\n"
              "#warning,careful\r\n"
              "#since_report,\"last, night.json\"\r\n"
              "#gone,42,2210\r\n"
              "#gone,7,2203\r\n");

    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(JsonReport(report));
    std::string keys;
    for (const auto& [key, value] : json.items()) {
        keys += key + " ";
    }
    EXPECT_EQ(keys, "version report illegal_phones count inputs source warnings since_report gone ");
    std::string entries;
    for (const auto& entry : json["illegal_phones"]) {
        entries += std::to_string(entry["number"].get<int>()) + ":" + std::prev(entry.end()).key() + "=" +
                   entry["since"].get<std::string>() + " ";
    }
    EXPECT_EQ(entries, "1000:since=new 5:since=listed 99:since=listed ");
    EXPECT_EQ(json["illegal_phones"][0]["first_seen"], nullptr);
    EXPECT_EQ(json["illegal_phones"][2]["first_seen"], "2026-12-10T06:00:00Z");

    // Compared with the last recorded check instead of a report, its time stands for the report's name.
    report.since->checkedAt = 1796882400;
    EXPECT_NE(CsvReport(report).find("\r\n#since_check,2026-12-10T06:00:00Z\r\n#gone,42,2210\r\n"),
              std::string::npos);
    const nlohmann::ordered_json checked = nlohmann::ordered_json::parse(JsonReport(report));
    EXPECT_EQ(checked["since_check"], "2026-12-10T06:00:00Z");
    EXPECT_FALSE(checked.contains("since_report"));
    report.since->checkedAt.reset();
    EXPECT_EQ(json["since_report"], "last, night.json");
    EXPECT_EQ(json["gone"].dump(), R"([{"number":42,"code":"2210"},{"number":7,"code":"2203"}])");

    report.stale = true;
    report.phones.clear();
    report.staleEntries = {StaleEntry{5555, 2}};
    report.since = EarlierReport{"last.json", true, {{7777, 0}, {5555, 0}}, {}, std::nullopt};
    EXPECT_EQ(CsvReport(report),
              "number,entries,since\r\n5555,2,listed\r\n#version,1\r\n#count,1\r\n#cos,Cos.dat\r\n"
              "#directory,D.xls\r\n#warning,careful\r\n#since_report,last.json\r\n#gone,7777\r\n");
    EXPECT_EQ(nlohmann::ordered_json::parse(JsonReport(report))["gone"].dump(), R"([{"number":7777}])");
}

}  // namespace
}  // namespace phonecheck
