// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Recognising a workbook file: binary workbooks by content whatever their name, text only under a text
// file's name, the descriptions of what is refused, and how little of a file that is no workbook is read.
#include "platform/spreadsheet/workbook_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "common/input_options.h"
#include "common/whole_file.h"
#include "tests/platform/spreadsheet/xls/biff_builder.h"
#include "tests/support/bytes_read.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "tests/support/workbook_compare.h"

namespace phonecheck::spreadsheet {
namespace {

using testsupport::TempDir;
namespace biff = testsupport::biff;

const std::string kWorkbooks = PHONECHECK_FIXTURES_DIR "/workbooks/";
const std::string kNoWorkbookRead =
    "The file is not a workbook this program can read; it reads .xlsx, .ods, binary .xls and .csv files";
const std::string kRenameHint =
    "The file is text, not a workbook; to read it as delimited text, give it a name ending in .csv";
const std::string kDirectoryText = "Name,Phone\r\nAnna,0815\r\n";
const std::string kUnmarkedUtf16 =
    "The file looks like UTF-16 text without a byte-order mark; to read it, save it as UTF-8 or as UTF-16 "
    "with a byte-order mark";

// ASCII text as UTF-16 without a byte-order mark.
std::string Utf16WithoutMark(std::string_view ascii, bool littleEndian) {
    std::string bytes;
    for (const char c : ascii) {
        bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return bytes;
}

struct RecognitionCase {
    std::string name;
    std::string fileName;
    std::string bytes;
    std::string description;               // "" when the file loads ...
    std::optional<testsupport::Value> b2;  // ... with this in B2
    friend void PrintTo(const RecognitionCase& c, std::ostream* os) { *os << c.name; }
};

std::string Fixture(const std::string& name) {
    return ReadWholeFile(kWorkbooks + name, StreamInputs::Refused);
}

// "Loads, B2 Text '0815'" or "Refused: <description>".
template <class Load>
std::string Outcome(Load load) {
    try {
        const Workbook workbook = load();
        const auto cells = testsupport::CellsByReference(workbook);
        const auto b2 = cells.find("B2");
        return "Loads, B2 " + (b2 == cells.end() ? std::string("none") : testsupport::Describe(b2->second));
    } catch (const WorkbookLoadError& error) {
        return std::string("Refused: ") + error.what();
    }
}

class RecognitionCases : public ::testing::TestWithParam<RecognitionCase> {};

TEST_P(RecognitionCases, FileAndBytesAlike) {
    const RecognitionCase& c = GetParam();
    const std::string expected =
        c.b2 ? "Loads, B2 " + testsupport::Describe(*c.b2) : "Refused: " + c.description;
    const TempDir dir;
    const std::string path = dir.Write(c.fileName, c.bytes);
    EXPECT_EQ(Outcome([&] { return LoadWorkbookFile(path); }), expected);
    EXPECT_EQ(Outcome([&] { return LoadWorkbookBytes(c.bytes, c.fileName); }), expected);
}

const testsupport::Value kText0815 = testsupport::TextCell("0815");
const testsupport::Value kNumber1234 = testsupport::NumberCell(1234);

INSTANTIATE_TEST_SUITE_P(
    WorkbookFile, RecognitionCases,
    ::testing::Values(
        RecognitionCase{"CsvText", "Directory.csv", kDirectoryText, "", kText0815},
        RecognitionCase{"TsvNameInCapitals", "Directory.TSV", kDirectoryText, "", kText0815},
        RecognitionCase{"TxtNameMixedCase", "Directory.Txt", kDirectoryText, "", kText0815},
        RecognitionCase{"Utf16Text", "Directory.txt",
                        std::string("\xFF\xFE"
                                    "a\0,\0b\0\n\0c\0,\0"
                                    "0\0"
                                    "8\0"
                                    "1\0"
                                    "5\0",
                                    22),
                        "", kText0815},
        RecognitionCase{"Windows1252Text", "Directory.csv", "Name;M\xFCller\r\nAnna;0815\r\n", "", kText0815},
        RecognitionCase{"TextNamedDat", "Directory.dat", kDirectoryText, kRenameHint, std::nullopt},
        RecognitionCase{"TextNamedXls", "Directory.xls", kDirectoryText, kRenameHint, std::nullopt},
        RecognitionCase{"CosFileNamedXls", "Directory.xls", "0815 2200\r\n1234 2201\r\n", kRenameHint,
                        std::nullopt},
        RecognitionCase{"TextExtensionNotLast", "Directory.csv.bak", kDirectoryText, kRenameHint,
                        std::nullopt},
        RecognitionCase{"TextWithoutExtension", "csv", kDirectoryText, kRenameHint, std::nullopt},
        RecognitionCase{"EmptyCsv", "Directory.csv", "", "The file is empty", std::nullopt},
        RecognitionCase{"EmptyXls", "Directory.xls", "", "The file is empty", std::nullopt},
        RecognitionCase{"NulBytesNamedCsv", "Directory.csv", std::string(100'000, '\0'), kNoWorkbookRead,
                        std::nullopt},
        RecognitionCase{"ImageNamedCsv", "Directory.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                        kNoWorkbookRead, std::nullopt},
        // The start looks like text; the loader finds the NUL further on.
        RecognitionCase{"NulPastTheRecognisedStart", "Directory.csv",
                        std::string(kRecognisedStartBytes, 'x') + std::string(1, '\0'),
                        "The file is not a workbook and not text: it holds a NUL character", std::nullopt},
        // UTF-16 that lost its mark is named as such under a text name only; what is looked at is the first
        // 4 KiB, here UTF-16 before plain text.
        RecognitionCase{"Utf16WithoutMarkNamedCsv", "Directory.csv", Utf16WithoutMark(kDirectoryText, true),
                        kUnmarkedUtf16, std::nullopt},
        RecognitionCase{"Utf16BigEndianWithoutMarkNamedTxt", "Directory.txt",
                        Utf16WithoutMark(kDirectoryText, false), kUnmarkedUtf16, std::nullopt},
        RecognitionCase{"Utf16WithoutMarkNamedDat", "Directory.dat", Utf16WithoutMark(kDirectoryText, true),
                        kNoWorkbookRead, std::nullopt},
        RecognitionCase{"Utf16WithoutMarkInTheFirst4KiB", "Directory.csv",
                        Utf16WithoutMark(std::string(1536, 'x'), true) + std::string(61 * 1024, 'x'),
                        kUnmarkedUtf16, std::nullopt},
        RecognitionCase{"XlsNamedCsv", "Directory.csv", Fixture("dir_basic.xls"), "", kNumber1234},
        RecognitionCase{"XlsxNamedDat", "Directory.dat", Fixture("dir_basic.xlsx"), "", kNumber1234},
        RecognitionCase{"OdsNamedTxt", "Directory.txt", Fixture("dir_basic.ods"), "", kNumber1234},
        RecognitionCase{"Biff4NamedCsv", "Directory.csv",
                        biff::Record(0x0409, biff::U16(0) + biff::U16(0x0010) + biff::U16(0)) +
                            biff::Number(0, 1, 1234) + biff::Record(0x000A, ""),
                        "The workbook format is not supported (BIFF2-4)", std::nullopt}),
    testsupport::CaseName());

// A file of 1 GiB of NUL bytes named .csv (sparse, cheap to make) is refused from its start alone.
TEST(WorkbookFileTest, NoWorkbookIsRefusedFromItsStart) {
    const TempDir dir;
    const std::string path = dir.Write("Directory.csv", "");
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 30), 0);
    const std::optional<std::uint64_t> before = testsupport::BytesReadSoFar();
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(Outcome([&] { return LoadWorkbookFile(path); }), "Refused: " + kNoWorkbookRead);
    const std::uint64_t read = *testsupport::BytesReadSoFar() - *before;
    // Reading /proc/self/io itself counts too: a few hundred bytes.
    EXPECT_LE(read, kRecognisedStartBytes + 4096);
}

// The rows a workbook's loading notes go to the progress its options name, whatever the format, and to
// none other: two loads side by side (the threads of two checks) each fill their own, and a load that
// nobody watches leaves a progress watched before as it was.
TEST(WorkbookFileTest, RowsLoadedGoToTheProgressOfTheirOptions) {
    for (const char* name : {"dir_basic.xls", "dir_basic.xlsx", "dir_basic.ods", "dir_rich_long.xlsx"}) {
        SCOPED_TRACE(name);
        LoadProgress progress;
        const Workbook workbook =
            LoadWorkbookFile(kWorkbooks + name, InputOptions{StreamInputs::Refused, &progress});
        ASSERT_FALSE(workbook.worksheets.empty());
        EXPECT_GT(progress.LastRow(), 0u);
        EXPECT_EQ(progress.LastRow(), workbook.worksheets.back().lastRow);
    }

    LoadProgress basic;
    LoadProgress longer;
    std::uint32_t basicRows = 0;
    std::uint32_t longerRows = 0;
    std::thread first([&] {
        basicRows = LoadWorkbookFile(kWorkbooks + "dir_basic.xlsx", {StreamInputs::Refused, &basic})
                        .worksheets.back()
                        .lastRow;
    });
    std::thread second([&] {
        longerRows = LoadWorkbookFile(kWorkbooks + "dir_rich_long.xlsx", {StreamInputs::Refused, &longer})
                         .worksheets.back()
                         .lastRow;
    });
    first.join();
    second.join();
    ASSERT_NE(basicRows, longerRows);
    EXPECT_EQ(basic.LastRow(), basicRows);
    EXPECT_EQ(longer.LastRow(), longerRows);

    LoadWorkbookFile(kWorkbooks + "dir_basic.xls");
    EXPECT_EQ(basic.LastRow(), basicRows);
}

}  // namespace
}  // namespace phonecheck::spreadsheet
