// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Delimited text as a workbook: separators, quoting, line ends, text kept exactly, the encodings, pieces
// joined wherever they end, and the refusals.
#include "platform/spreadsheet/csv/csv_loader.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "common/file_descriptor.h"
#include "platform/spreadsheet/csv/text_decoding.h"
#include "platform/spreadsheet/workbook/cell_reference.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace phonecheck::spreadsheet {
namespace {

using Grid = std::map<std::pair<std::uint32_t, std::uint32_t>, std::string>;

// The cells of the one worksheet as (row, column) -> text; every cell must be text.
Grid Cells(const Workbook& workbook) {
    EXPECT_EQ(workbook.worksheets.size(), 1u);
    Grid grid;
    for (const Cell& cell : workbook.worksheets.at(0).cells) {
        EXPECT_EQ(cell.value.kind, CellKind::Text);
        EXPECT_TRUE(
            grid.emplace(std::make_pair(cell.row, cell.column), std::string(workbook.TextOf(cell.value)))
                .second);
    }
    return grid;
}

struct CsvCase {
    const char* name;
    std::string text;
    Grid cells;
    std::uint32_t lastRow;
    std::uint32_t lastColumn;
};

class CsvCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvCases, FieldsBecomeTextCells) {
    const CsvCase& c = GetParam();
    const Workbook workbook = LoadCsvBytes(c.text);
    EXPECT_EQ(Cells(workbook), c.cells);
    EXPECT_EQ(workbook.worksheets.at(0).name, "Sheet1");
    EXPECT_EQ(workbook.worksheets.at(0).lastRow, c.lastRow);
    EXPECT_EQ(workbook.worksheets.at(0).lastColumn, c.lastColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvCases,
    ::testing::Values(
        CsvCase{"Comma",
                "Name,Phone\r\nAnna,0815\r\nBen,1234\r\n",
                {{{1, 1}, "Name"},
                 {{1, 2}, "Phone"},
                 {{2, 1}, "Anna"},
                 {{2, 2}, "0815"},
                 {{3, 1}, "Ben"},
                 {{3, 2}, "1234"}},
                3,
                2},
        CsvCase{"SemicolonWinsOverCommaInTheFirstLine",
                "Name;Phone\nM\xC3\xBCller, A.;1234\n",
                {{{1, 1}, "Name"}, {{1, 2}, "Phone"}, {{2, 1}, "M\xC3\xBCller, A."}, {{2, 2}, "1234"}},
                2,
                2},
        CsvCase{"TabAndBareCr",
                "Name\tPhone\rAnna\t0815",
                {{{1, 1}, "Name"}, {{1, 2}, "Phone"}, {{2, 1}, "Anna"}, {{2, 2}, "0815"}},
                2,
                2},
        CsvCase{"SeparatorsInsideQuotesDoNotCount",
                "\"a;b;c\",x\n1,2\n",
                {{{1, 1}, "a;b;c"}, {{1, 2}, "x"}, {{2, 1}, "1"}, {{2, 2}, "2"}},
                2,
                2},
        // A quote inside a field opens nothing, in the first line too: the separator is still found.
        CsvCase{"QuoteInsideANameOfTheFirstLine",
                "O\"Brien;0815\r\nAnna;1234\r\n",
                {{{1, 1}, "O\"Brien"}, {{1, 2}, "0815"}, {{2, 1}, "Anna"}, {{2, 2}, "1234"}},
                2,
                2},
        CsvCase{"DoubledQuotesInAQuotedFieldOfTheFirstLine",
                "\"say \"\"a;b\"\"\",x,y\n",
                {{{1, 1}, "say \"a;b\""}, {{1, 2}, "x"}, {{1, 3}, "y"}},
                1,
                3},
        CsvCase{"QuotedFieldsKeepLineEndsAndDoubledQuotes",
                "\"line\r\nbreak\",\"say \"\"hi\"\"\",\"\"\r\nz,\"a,b\"\r\n",
                {{{1, 1}, "line\r\nbreak"}, {{1, 2}, "say \"hi\""}, {{2, 1}, "z"}, {{2, 2}, "a,b"}},
                2,
                2},
        CsvCase{"QuoteInsideAFieldIsAnOrdinaryCharacter",
                "12\"34,5\"6\" \n",
                {{{1, 1}, "12\"34"}, {{1, 2}, "5\"6\" "}},
                1,
                2},
        CsvCase{"TextAfterAClosingQuoteIsKept", "\"08\"15,x\n", {{{1, 1}, "0815"}, {{1, 2}, "x"}}, 1, 2},
        CsvCase{"ByteOrderMarkDroppedBlanksKept",
                "\xEF\xBB\xBF Name , 1234 \n",
                {{{1, 1}, " Name "}, {{1, 2}, " 1234 "}},
                1,
                2},
        CsvCase{"EmptyFieldsAndBlankLinesHoldNoCell", ",,\n\n,0815,\n\n\n", {{{3, 2}, "0815"}}, 3, 2},
        CsvCase{"NoSeparatorOneColumn", "0815\n1234\n", {{{1, 1}, "0815"}, {{2, 1}, "1234"}}, 2, 1},
        CsvCase{"EmptyFile", "", {}, 0, 0}),
    testsupport::CaseName());

// The UTF-16 bytes of text, after its byte-order mark.
std::string Utf16(std::u16string_view text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    Grid cells;
};

class EncodingCases : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingCases, TextBecomesUtf8) {
    EXPECT_EQ(Cells(LoadCsvBytes(GetParam().bytes)), GetParam().cells);
}

const Grid kUtf16Cells = {
    {{1, 1}, "Name"}, {{1, 2}, "Tel"}, {{2, 1}, "\xF0\x9F\x93\x9E M\xC3\xBCller"}, {{2, 2}, "0815"}};

INSTANTIATE_TEST_SUITE_P(
    Csv, EncodingCases,
    ::testing::Values(
        EncodingCase{"Utf8",
                     "Stra\xC3\x9F"
                     "e,\xE2\x82\xAC 5\n",
                     {{{1, 1},
                       "Stra\xC3\x9F"
                       "e"},
                      {{1, 2}, "\xE2\x82\xAC 5"}}},
        EncodingCase{"Utf8WithByteOrderMark",
                     "\xEF\xBB\xBF\xF0\x9F\x93\x9E,x\n",
                     {{{1, 1}, "\xF0\x9F\x93\x9E"}, {{1, 2}, "x"}}},
        // A character outside the BMP is a surrogate pair; CR LF ends lines as in 8-bit text.
        EncodingCase{"Utf16LittleEndian", Utf16(u"Name;Tel\r\n\U0001F4DE M\u00FCller;0815\r\n", true),
                     kUtf16Cells},
        EncodingCase{"Utf16BigEndian", Utf16(u"Name;Tel\r\n\U0001F4DE M\u00FCller;0815\r\n", false),
                     kUtf16Cells},
        EncodingCase{"Utf16ByteOrderMarkAlone", "\xFF\xFE", {}},
        EncodingCase{"Windows1252",
                     "Caf\xE9;\x80 5;Stra\xDF"
                     "e\r\n",
                     {{{1, 1}, "Caf\xC3\xA9"},
                      {{1, 2}, "\xE2\x82\xAC 5"},
                      {{1, 3},
                       "Stra\xC3\x9F"
                       "e"}}},
        // Bytes the code page leaves undefined are the C1 controls of the same number.
        EncodingCase{"Windows1252UndefinedBytes",
                     "\x81\x8D\x8F\x90\x9D,\x9F",
                     {{{1, 1}, "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, {{1, 2}, "\xC5\xB8"}}},
        // Each of these is no UTF-8 on its own, so the text is Windows-1252: overlong forms of two, three
        // and four bytes, a surrogate written as UTF-8, a character past U+10FFFF, a sequence cut by the end.
        EncodingCase{"OverlongTwoBytesIsWindows1252", "\xC0\xAF", {{{1, 1}, "\xC3\x80\xC2\xAF"}}},
        EncodingCase{
            "OverlongThreeBytesIsWindows1252", "\xE0\x9F\xBF", {{{1, 1}, "\xC3\xA0\xC5\xB8\xC2\xBF"}}},
        EncodingCase{"OverlongFourBytesIsWindows1252",
                     "\xF0\x8F\xBF\xBF",
                     {{{1, 1}, "\xC3\xB0\xC2\x8F\xC2\xBF\xC2\xBF"}}},
        EncodingCase{"SurrogateIsWindows1252", "\xED\xA0\x80", {{{1, 1}, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}}},
        EncodingCase{"PastU10FFFFIsWindows1252",
                     "\xF4\x90\x80\x80",
                     {{{1, 1}, "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"}}},
        EncodingCase{
            "CutByTheEndIsWindows1252", "a,\xE2\x82", {{{1, 1}, "a"}, {{1, 2}, "\xC3\xA2\xE2\x80\x9A"}}},
        // The first and last characters of each range of lead bytes are UTF-8: U+0800, U+D7FF, U+E000,
        // U+10000, U+10FFFF.
        EncodingCase{"Utf8AtTheEdgesOfItsRanges",
                     "\xE0\xA0\x80,\xED\x9F\xBF,\xEE\x80\x80,\xF0\x90\x80\x80,\xF4\x8F\xBF\xBF",
                     {{{1, 1}, "\xE0\xA0\x80"},
                      {{1, 2}, "\xED\x9F\xBF"},
                      {{1, 3}, "\xEE\x80\x80"},
                      {{1, 4}, "\xF0\x90\x80\x80"},
                      {{1, 5}, "\xF4\x8F\xBF\xBF"}}},
        // One byte that is no UTF-8 makes the whole text Windows-1252, its valid UTF-8 start included.
        EncodingCase{"Windows1252ThroughoutOnceOneByteIsNoUtf8",
                     "M\xC3\xBCller\nM\xFCller\n",
                     {{{1, 1}, "M\xC3\x83\xC2\xBCller"}, {{2, 1}, "M\xC3\xBCller"}}},
        EncodingCase{"Utf8ByteOrderMarkThenWindows1252",
                     "\xEF\xBB\xBF"
                     "Caf\xE9\n",
                     {{{1, 1}, "Caf\xC3\xA9"}}}),
    testsupport::CaseName());

// The text loads alike wherever the pieces it is read in end: each sample is moved across the end of the
// first piece one byte at a time, behind a first line of padding (one field and a comma).
TEST(CsvLoaderTest, PiecesJoinWhereverTheyEnd) {
    struct Sample {
        const char* name;
        std::string mark;     // the byte-order mark
        std::string padding;  // the padding's character, encoded
        std::string lineEnd;  // ",\n", encoded
        std::string body;     // the sample, encoded, without a mark
    };
    const std::u16string_view text = u"\"a\"\"b\r\nc\",\u20AC\U0001F4DE\r\nx\"y,\"\"\r\n\"q\"r\rlast";
    const std::vector<Sample> samples = {
        {"UTF-8", "", "p", ",\n",
         "\"a\"\"b\r\nc\",\xE2\x82\xAC\xF0\x9F\x93\x9E\r\nx\"y,\"\"\r\n\"q\"r\rlast"},
        {"Windows-1252", "", "p", ",\n", "Caf\xE9,\x80\r\n\"\xDF\"\"x\"\r\n\"a\rb\"\r"},
        {"UTF-16 LE", "\xFF\xFE", std::string("p\0", 2), std::string(",\0\n\0", 4),
         Utf16(text, true).substr(2)},
        {"UTF-16 BE", "\xFE\xFF", std::string("\0p", 2), std::string("\0,\0\n", 4),
         Utf16(text, false).substr(2)},
    };
    const std::size_t piece = csv::TextDecoder::kChunkBytes;
    for (const Sample& sample : samples) {
        const Workbook alone = LoadCsvBytes(sample.mark + sample.body);
        for (std::size_t shift = 0; shift <= sample.body.size(); shift += sample.padding.size()) {
            const std::size_t count = (piece - sample.lineEnd.size() - shift) / sample.padding.size();
            std::string padding;
            for (std::size_t i = 0; i < count; ++i) {
                padding += sample.padding;
            }
            Grid expected = {{{1, 1}, std::string(count, 'p')}};
            for (const auto& [position, value] : Cells(alone)) {
                expected[{position.first + 1, position.second}] = value;
            }
            const Workbook workbook = LoadCsvBytes(sample.mark + padding + sample.lineEnd + sample.body);
            EXPECT_EQ(Cells(workbook), expected) << sample.name << ", shift " << shift;
            EXPECT_EQ(workbook.worksheets.at(0).lastRow, alone.worksheets.at(0).lastRow + 1);
        }
    }
}

TEST(CsvLoaderTest, RefusesWhatIsNoTextOrTooLarge) {
    const std::string notText = "The file is not a workbook and not text: it holds a NUL character";
    const std::string unpaired = "The text file is not valid UTF-16: it holds an unpaired surrogate";
    const std::string unmarked =
        "The file looks like UTF-16 text without a byte-order mark; to read it, "
        "save it as UTF-8 or as UTF-16 with a byte-order mark";
    const std::string nul(1, '\0');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("a,b\0c\n", 6), notText},
        {std::string("Caf\xE9\0", 5), notText},        // Windows-1252
        {"M\xC3\xBCller,08" + nul + "15\n", notText},  // UTF-8
        // UTF-16 without its mark: a NUL beside most ASCII characters, beside two at least in the first line.
        {Utf16(u"Name;Tel\r\nM\u00FCller;0815\r\n", true).substr(2), unmarked},
        {Utf16(u"Name;Tel\r\nM\u00FCller;0815\r\n", false).substr(2), unmarked},
        {Utf16(u"Na", true).substr(2) + nul, unmarked},             // a last odd byte left out
        {"1" + nul + "\n" + nul + "2" + nul + "3" + nul, notText},  // one character in the first line
        {"a" + nul + "b" + nul + "\ncde", notText},                 // half the pairs
        {Utf16(u"a,b", true) + std::string("\0\0", 2), notText},
        {Utf16(u"a,", true) + std::string("\0\xD8", 2), unpaired},  // a high surrogate at the end
        {Utf16(u"a", true) + std::string("\0\xD8"
                                         "b\0",
                                         4),
         unpaired},                                                 // not followed by a low one
        {Utf16(u"a", false) + std::string("\xDC\0", 2), unpaired},  // a low surrogate alone
        {Utf16(u"ab", true) + "c", "The text file is not valid UTF-16: it ends in the middle of a character"},
        {"a,\"open\nb,c\n", "The text file has a quoted field that never ends"},
        {std::string(kMaxColumns, ',') + "x\n", "The text file has more than 16384 fields in a line"},
        {std::string(kMaxRows, '\n') + "x\n", "The text file has more than 1048576 lines"},
    };
    for (const auto& [text, description] : cases) {
        try {
            LoadCsvBytes(text);
            ADD_FAILURE() << "loaded: " << description;
        } catch (const WorkbookLoadError& error) {
            EXPECT_EQ(std::string(error.what()), description);
        }
    }
    // The largest sheet still loads: the last column and the last row.
    EXPECT_EQ(LoadCsvBytes(std::string(kMaxColumns - 1, ',') + "x\n").worksheets[0].lastColumn, kMaxColumns);
    EXPECT_EQ(LoadCsvBytes(std::string(kMaxRows - 1, '\n') + "x").worksheets[0].lastRow, kMaxRows);
}

// The text of the fields is bounded like any workbook's, a single field (quoted or not) included; here
// with a limit of 1 MiB instead of 256 MiB.
TEST(CsvLoaderTest, TextIsBounded) {
    constexpr std::size_t kLimit = 1024 * 1024;
    const std::string tooLarge = "The workbook is too large to load: it holds more than 1 MiB of text";
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"a," + std::string(kLimit - 1, 'x') + "\n", nullptr},
        {"a," + std::string(kLimit, 'x') + "\n", "one field past the limit"},
        {"\"" + std::string(kLimit + 1, 'x') + "\"", "a quoted field past the limit"},
        {std::string(kLimit / 2, 'x') + "\n" + std::string(kLimit / 2 + 1, 'y'), "two fields past the limit"},
    };
    for (const auto& [text, what] : cases) {
        try {
            const Workbook workbook = LoadCsvBytes(text, kLimit);
            EXPECT_EQ(what, nullptr) << "loaded: " << what;
            EXPECT_EQ(workbook.worksheets.at(0).cells.size(), 2u);
        } catch (const WorkbookLoadError& error) {
            EXPECT_NE(what, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()), tooLarge) << what;
        }
    }
}

// A file is read from its open descriptor, at most as many bytes as its reader allows.
TEST(CsvLoaderTest, FileIsReadUpToItsLimit) {
    const testsupport::TempDir dir;
    const std::string line = "Anna,0815\n";
    std::string text;
    while (text.size() < 1024) {
        text += line;
    }
    text.resize(1024);
    for (const std::size_t size : {std::size_t{1024}, std::size_t{1025}}) {
        const std::string path = dir.Write("d.csv", text + std::string(size - text.size(), 'x'));
        const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_GE(file.get(), 0);
        if (size == 1024) {
            const Workbook workbook = LoadCsvOfFile(file.get(), 1024);
            EXPECT_EQ(Cells(workbook), Cells(LoadCsvBytes(text)));
            continue;
        }
        try {
            LoadCsvOfFile(file.get(), 1024);
            ADD_FAILURE() << "a file past the limit loads";
        } catch (const WorkbookLoadError& error) {
            EXPECT_STREQ(error.what(), "The file is larger than 1 KB");
        }
    }
}

TEST(CsvLoaderTest, FieldCountIsBounded) {
    std::string text;
    text.reserve(2 * (kMaxWorkbookCells + 1));
    for (std::size_t i = 0; i <= kMaxWorkbookCells; ++i) {
        text += (i % 16 == 15) ? "x\n" : "x,";
    }
    try {
        LoadCsvBytes(text);
        ADD_FAILURE() << "loaded more fields than allowed";
    } catch (const WorkbookLoadError& error) {
        EXPECT_EQ(std::string(error.what()), "The text file has more than 8388608 fields");
    }
}

TEST(CsvLoaderTest, LooksLikeTextRefusesNulOutsideUtf16) {
    EXPECT_TRUE(LooksLikeText(""));
    EXPECT_TRUE(LooksLikeText("Name;M\xFCller\r\n\x81"));  // Windows-1252
    EXPECT_TRUE(LooksLikeText(Utf16(u"Name,Tel", true)));
    EXPECT_TRUE(LooksLikeText(Utf16(u"Name,Tel", false)));
    EXPECT_TRUE(
        LooksLikeText(Utf16(u"Na", true) + std::string(1, '\0')));  // half a unit: cut by the start's end
    EXPECT_FALSE(LooksLikeText(std::string_view("a\0", 2)));
    EXPECT_FALSE(LooksLikeText(std::string("\xEF\xBB\xBF\0", 4)));
    EXPECT_FALSE(LooksLikeText(Utf16(u"a", true) + std::string(2, '\0')));
    EXPECT_FALSE(LooksLikeText(Utf16(u"a", false) + std::string(2, '\0')));
}

}  // namespace
}  // namespace phonecheck::spreadsheet
