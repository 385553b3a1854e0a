// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Cos.dat reader and the state it leaves a CodeTable in.
#include "readers/cos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <optional>

#include "common/errors.h"
#include "readers/code_table.h"
#include "readers/cos_line_shape.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {

// What a failed expectation shows of the reported lines.
void PrintTo(const CosMisplacedLine& l, std::ostream* os) {
    *os << "{line " << l.line << " '" << l.text << "' " << l.number << " " << l.code
        << (l.read ? " read}" : "}");
}
// GoogleTest finds this through argument-dependent lookup, which would not search the unnamed
// namespace below. The hexadecimal base stays set on the stream, so std::dec has to bring back
// decimal for the lines and numbers.
void PrintTo(const CosCodeGivenAgain& a, std::ostream* os) {
    *os << "{code " << std::hex << a.code << std::dec << ", line " << a.firstLine << " " << a.firstNumber
        << " .. line " << a.lastLine << " " << a.lastNumber << ", " << a.lines << " lines}";
}

namespace {

using namespace std::string_literals;

// code (hexadecimal 2200..31A0) -> number; every other entry is expected to be 0.
using Entries = std::map<std::int32_t, std::uint16_t>;

// No case stores this number, so an entry that still holds it is one the reader failed to clear.
constexpr std::uint16_t kLeftOver = 7777;  // what an earlier run left in the table

// Starts from all zeros, so comparing with the result also checks that the entries not listed were
// cleared.
CodeTableEntries TableOf(const Entries& entries) {
    CodeTableEntries table{};
    for (const auto& [code, number] : entries) {
        // The index is the distance from the first code: 31A0 less 2200 is hexadecimal FA0, entry
        // 4000. A code outside the table throws here instead of writing past its end.
        table.at(static_cast<std::size_t>(code - kFirstCode)) = number;
    }
    return table;
}

// The cases fill these fields by position, so a new field has to go at the end or every case must
// change. Fields left out at the end expect an empty detail and nothing passed over.
struct CosCase {
    const char* name;
    // The bytes of the whole file, with line breaks and any byte order mark. Text with NUL bytes
    // needs the s suffix, or it would end at the first of them.
    std::string file;
    Entries entries;
    std::optional<std::string> error;  // the message when the reading fails
    std::string detail = {};           // and where it failed
    CosTableReading passedOver = {};   // what a reading that did not fail passed over
    // Shows a case by its name alone, in place of a dump of its bytes.
    friend void PrintTo(const CosCase& c, std::ostream* os) { *os << c.name; }
};

class FillCodeTableTest : public ::testing::TestWithParam<CosCase> {};

// Runs one file through splitting and filling and compares everything that comes back: the error,
// its detail, what was passed over and the whole table. The table is checked after a failure too,
// because lines before the bad one stay stored.
TEST_P(FillCodeTableTest, LeavesTheTableAsExpected) {
    const CosCase& c = GetParam();
    CodeTableEntries codeTable;
    // Filled with a number that is not zero, since a table of zeros could not show whether the
    // reader clears it.
    codeTable.fill(kLeftOver);
    std::optional<std::string> error;
    std::string detail;
    CosTableReading passedOver;
    try {
        // Assigned only when nothing is thrown. After a failure passedOver keeps its defaults,
        // which is what the failing cases expect by leaving that field out.
        passedOver = FillCodeTable(SplitTextFile(c.file).lines, codeTable);
    } catch (const ConvertError& e) {
        error = e.what();
        detail = e.Detail();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(detail, c.detail);
    EXPECT_EQ(passedOver.stoppedEarly, c.passedOver.stoppedEarly);
    EXPECT_EQ(passedOver.codesBelowTable, c.passedOver.codesBelowTable);
    EXPECT_EQ(passedOver.misplacedLines, c.passedOver.misplacedLines);
    EXPECT_EQ(passedOver.misplacedLineCount, c.passedOver.misplacedLineCount);
    EXPECT_EQ(passedOver.codesGivenAgain, c.passedOver.codesGivenAgain);
    // Compared as one value, so a failure gives a short message instead of printing 4001 entries.
    EXPECT_TRUE(codeTable == TableOf(c.entries)) << "CodeTable differs";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FillCodeTableTest,
    ::testing::Values(
        CosCase{"EmptyFileClearsTheTable", "", {}, {}},
        CosCase{"NoQualifyingLine", "Cos table\r\n\r\n  comment\r\n", {}, {}},
        CosCase{"OneLine", "0042 2200\r\n", {{0x2200, 42}}, {}},
        CosCase{"ZeroNumberClearsAnEarlierOne",
                "0042 2200\r\n0000 2200\r\n",
                {},
                {},
                {},
                {{}, {}, {}, 0, {{0x2200, 1, 42, 2, 0, 2}}}},
        CosCase{"LaterLineWins",
                "0042 2200\r\n0043 2200\r\n",
                {{0x2200, 43}},
                {},
                {},
                {{}, {}, {}, 0, {{0x2200, 1, 42, 2, 43, 2}}}},
        CosCase{"AnyOrderAndFirstCodeAboveTheTableStops",
                "0001 2210\r\n0002 2200\r\n0003 31A1\r\n; comment\r\n0004 2201\r\n0005 3300\r\n",
                {{0x2210, 1}, {0x2200, 2}},
                {},
                {},
                {CosReadingStop{3, 0x31A1, 2}, {}}},
        CosCase{"LastCodeIsEntry4000",
                "0005 31A0\r\n0006 31a1\r\n0007 2200\r\n",
                {{0x31A0, 5}},
                {},
                {},
                {CosReadingStop{2, 0x31A1, 1}, {}}},
        CosCase{"StopWithNothingAfterItPassesNothingOver",
                "0005 2200\r\n0006 31A1\r\n; end\r\n\r\n",
                {{0x2200, 5}},
                {}},
        CosCase{"LowerCaseCode", "9999 22ff\r\n", {{0x22FF, 9999}}, {}},
        CosCase{"SeparatorAndTailNeverRead",
                "0042\t2200xyz\r\n0043,2201 ; comment\r\n0044+2202",
                {{0x2200, 42}, {0x2201, 43}, {0x2202, 44}},
                {}},
        CosCase{"LineBreaksOfEveryKind",
                "0001 2200\n0002 2201\r0003 2202\r\n0004 2203",
                {{0x2200, 1}, {0x2201, 2}, {0x2202, 3}, {0x2203, 4}},
                {}},
        CosCase{"TitleLinesSkipped", "COS DATA\r\nNr   Code\r\n0042 2200\r\n", {{0x2200, 42}}, {}},
        CosCase{"LeadingBlankOrThreeDigitsSkipped",
                " 042 2200\r\n042 2201\r\n004 2202\r\n",
                {},
                {},
                {},
                {{},
                 {},
                 {{1, " 042 2200", "042", "2200"},
                  {2, "042 2201", "042", "2201"},
                  {3, "004 2202", "004", "2202"}},
                 3}},
        CosCase{"Utf8ByteOrderMarkIsNoPartOfTheFirstLine",
                "\xEF\xBB\xBF"
                "0042 2200\r\n0043 2201\r\n",
                {{0x2200, 42}, {0x2201, 43}},
                {}},
        CosCase{"Utf16LittleEndianWithItsMark",
                "\xFF\xFE"
                "0\0"
                "0\0"
                "4\0"
                "2\0 \0"
                "2\0"
                "2\0"
                "0\0"
                "0\0\r\0\n\0"s,
                {{0x2200, 42}},
                {}},
        CosCase{"Utf16BigEndianWithItsMark",
                "\xFE\xFF\0"
                "0\0"
                "0\0"
                "4\0"
                "2\0 \0"
                "2\0"
                "2\0"
                "0\0"
                "1"s,
                {{0x2201, 42}},
                {}},
        CosCase{"Utf16EndsAtTheFirstZeroByte",
                "0\0"
                "0\0"
                "4\0"
                "2\0"s,
                {},
                {}},
        CosCase{"CodeBelowTheTableIsPassedOver",
                "0041 1000\r\n0042 0000\r\n0043 22\r\n0044 2200\r\n",
                {{0x2200, 44}},
                {},
                {},
                {{}, CosCodesBelowTable{1, 0x1000, 3}}},
        // Lines that hold a number and a code in other columns are reported; titles and comments are not.
        CosCase{
            "NumberAndCodeInOtherColumns",
            "; Cos.dat\r\n# 2024 edition 1\r\nExchange 2 codes 2200-31A0\r\n  2024 FEB\r\n"
            "\t42,2200\r\n 0042 2201 desk\r\n  10042 ;\t2202\r\n0043 22030\r\n0044 2204 1\r\n 12 34;5\r\n",
            {{0x2203, 43}, {0x2204, 44}},
            {},
            {},
            {{},
             {},
             {{5, "\t42,2200", "42", "2200"},
              {7, "  10042 ;\t2202", "10042", "2202"},
              {8, "0043 22030", "0043", "22030", true}},
             3}},
        CosCase{"LongMisplacedLineIsCut",
                " 0042" + std::string(55, ' ') + "2200\r\n 0042" + std::string(56, ' ') + "2201\r\n",
                {},
                {},
                {},
                {{},
                 {},
                 {{1, " 0042" + std::string(55, ' ') + "2200", "0042", "2200"},
                  {2, " 0042" + std::string(56, ' ') + "220...", "0042", "2201"}},
                 2}},
        CosCase{"LongReadLineIsCutBeforeACharacter",
                "0042 22000 " + std::string(52, 'x') + "\xC3\xA4yy\r\n",
                {{0x2200, 42}},
                {},
                {},
                {{}, {}, {{1, "0042 22000 " + std::string(52, 'x') + "...", "0042", "22000", true}}, 1}},
        CosCase{"FiveCharacterCodeOutsideTheTableIsToldAsSuch",
                "0042 10000\r\n0043 31A10\r\n",
                {},
                {},
                {},
                {{}, CosCodesBelowTable{1, 0x1000, 1}}},
        CosCase{"MisplacedLineAfterAStopCountsAsNotRead",
                "0042 2200\r\n0001 31A1\r\n 0043 2201\r\n",
                {{0x2200, 42}},
                {},
                {},
                {CosReadingStop{2, 0x31A1, 1}, {}}},
        // A code given different numbers is reported with its first line and the line that stands, codes in
        // the order of their first lines; one number repeated is not.
        CosCase{"CodesGivenAgain",
                "0001 2205\r\n0001 2200\r\n0002 2200\r\n0007 2201\r\n0007 2201\r\n0003 2205\r\n0000 2205\r\n"
                "0009 2205\r\n0000 2202\r\n0000 2202\r\n",
                {{0x2200, 2}, {0x2201, 7}, {0x2205, 9}},
                {},
                {},
                {{}, {}, {}, 0, {{0x2205, 1, 1, 8, 9, 4}, {0x2200, 2, 1, 3, 2, 2}}}},
        CosCase{"HexWordAsTitleIsTakenAsData",
                "Face 2200\r\n",
                {},
                "'Face' is not a valid integer value",
                "line 1: the number 'Face' (columns 1-4) is not a decimal number"},
        CosCase{"HexLetterInNumberFailsAfterEarlierLinesStored",
                "0001 2200\r\n12AB 2201\r\n0003 2202\r\n",
                {{0x2200, 1}},
                "'12AB' is not a valid integer value",
                "line 2: the number '12AB' (columns 1-4) is not a decimal number"},
        CosCase{"HexLetterInNumberAboveTheTableEndsQuietly", "0001 2200\r\n12AB 31A1\r\n", {{0x2200, 1}}, {}},
        CosCase{"FourCharacterLineHasAnEmptyCode",
                "0001 2200\r\n0042\r\n",
                {{0x2200, 1}},
                "'$' is not a valid integer value",
                "line 2: the code '' (columns 6-9) is not a hexadecimal number"},
        CosCase{"FiveCharacterLineHasAnEmptyCode",
                "0042 \r\n",
                {},
                "'$' is not a valid integer value",
                "line 1: the code '' (columns 6-9) is not a hexadecimal number"},
        CosCase{"BlankInCodeFails",
                "0001 2200\r\n0002 22 1\r\n0003 2202\r\n",
                {{0x2200, 1}},
                "'$22 1' is not a valid integer value",
                "line 2: the code '22 1' (columns 6-9) is not a hexadecimal number"},
        CosCase{"NonHexInCodeFails",
                "Cos table\n\n0002 22G1\r\n",
                {},
                "'$22G1' is not a valid integer value",
                "line 3: the code '22G1' (columns 6-9) is not a hexadecimal number"},
        CosCase{"CodeIsConvertedBeforeTheNumber",
                "12AB 22G1\r\n",
                {},
                "'$22G1' is not a valid integer value",
                "line 1: the code '22G1' (columns 6-9) is not a hexadecimal number"}),
    testsupport::CaseName());

// The shape of a line that holds a number and a code in other columns: its edges, and the titles and
// comments it must never take for data.
TEST(NumberAndCodeOfTest, TakesOnlyANumberAndACode) {
    // Blanks around the pair are allowed, and between its halves blanks, tabs and at most one
    // mark. The accepted lines touch the limits, numbers of one and five digits and codes of three
    // and five characters, and the refused ones go just past them. FEB is refused although all
    // three letters are hexadecimal digits, so a date such as "2024 FEB" is not taken for data.
    const struct {
        std::string line;
        // A nullptr here marks a line that must be refused. The code is then not looked at.
        const char* number;  // nullptr: not shaped so
        const char* code;
    } cases[] = {
        {" 1024 2206", "1024", "2206"},
        {"1 220", "1", "220"},
        {"\t12345\t\t22060 \t", "12345", "22060"},
        {"124,2206", "124", "2206"},
        {"124 ; 2206", "124", "2206"},
        {"124 2abcD", "124", "2abcD"},
        {"124 ,; 2206", nullptr, nullptr},  // two marks
        {"123456 2206", nullptr, nullptr},  // a number of six digits
        {"124 220601", nullptr, nullptr},   // a code of six characters
        {"124 22", nullptr, nullptr},       // a code of two
        {"1242206", nullptr, nullptr},      // no separator
        {"124 FEB", nullptr, nullptr},      // a word, not a code
        {"124 22G6", nullptr, nullptr},
        {"124 2206 desk", nullptr, nullptr},  // something after the code
        {"# 2024 edition 1", nullptr, nullptr},
        {"Exchange 2 codes 2200-31A0", nullptr, nullptr},
        {"-124 2206", nullptr, nullptr},
        {"", nullptr, nullptr},
        {" \t ", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<NumberAndCode> shaped = NumberAndCodeOf(c.line);
        if (c.number == nullptr) {
            EXPECT_FALSE(shaped) << "'" << c.line << "'";
            // Skips the checks below, which would build a comparison on a null pointer and an
            // empty result.
            continue;
        }
        // Has to be an assertion that ends the test, because the next lines read through the
        // optional.
        ASSERT_TRUE(shaped) << "'" << c.line << "'";
        EXPECT_EQ(shaped->number, c.number);
        EXPECT_EQ(shaped->code, c.code);
    }
    // True when columns 6-9 are a full code and column 10 is one more hexadecimal digit: in "1024
    // 22060" that digit is the last 0. Text further on does not matter, as the second line shows.
    EXPECT_TRUE(CodeRunsPastColumn9("1024 22060"));
    EXPECT_TRUE(CodeRunsPastColumn9("1024 2206a desk"));
    // A code that ends at column 9 passes, and so does one followed by a blank or by a letter that
    // is no hexadecimal digit.
    EXPECT_FALSE(CodeRunsPastColumn9("1024 2206"));
    EXPECT_FALSE(CodeRunsPastColumn9("1024 2206 0"));
    EXPECT_FALSE(CodeRunsPastColumn9("1024 2206x"));
    // Column 10 holds a digit here too, but the blank in column 8 means that columns 6-9 are no
    // code to begin with.
    EXPECT_FALSE(CodeRunsPastColumn9("1024 22 60"));
}

// Goes through a real file, with a title line to skip and the first and last codes of the table,
// so both ends of the index range are written.
TEST(LoadCosFileTest, ReadsTheFile) {
    testsupport::TempDir dir;
    CodeTableEntries codeTable;
    // The leftovers must be gone afterwards, as the expected table is 0 everywhere but in the two
    // entries.
    codeTable.fill(kLeftOver);
    LoadCosFile(dir.Write("Cos.dat", "COS\r\n0815 2200\r\n4711 31A0\r\n"), StreamInputs::Refused, codeTable);
    // Leading zeros do not make a number octal: 0815 is read as 815.
    EXPECT_TRUE(codeTable == TableOf({{0x2200, 815}, {0x31A0, 4711}}));
}

// What the file's first NUL leaves unread comes back beside what the table passed over.
TEST(LoadCosFileTest, ReportsTheTextANulLeavesUnread) {
    testsupport::TempDir dir;
    CodeTableEntries codeTable{};
    // The s suffix keeps the NUL inside the string, so that it reaches the file. It stands in the
    // middle of a comment line, and the lines behind it would otherwise be valid data.
    const CosFileReading reading =
        LoadCosFile(dir.Write("Cos.dat", "0815 2200\r\n; no\0te\r\n0816 2201\r\n0817 31A1\r\n0818 2202\r\n"s),
                    StreamInputs::Refused, codeTable);
    // Only the line before the NUL is stored. 2201 stays 0 although its line is well formed.
    EXPECT_TRUE(codeTable == TableOf({{0x2200, 815}}));
    EXPECT_EQ(reading.nulStop, (NulByteStop{2, 37}));
    EXPECT_FALSE(reading.stoppedEarly);
}

// The file has to be opened before the table is cleared. A failure to open then costs the caller
// nothing, unlike a bad line, which leaves the table cleared and partly filled.
TEST(LoadCosFileTest, FileThatCannotBeOpenedLeavesTheTableAsItWas) {
    testsupport::TempDir dir;
    CodeTableEntries codeTable;
    codeTable.fill(kLeftOver);
    // Only the path is made here. Nothing is written to it, so opening it must fail.
    const std::string missing = dir.PathOf("Cos.dat");
    try {
        LoadCosFile(missing, StreamInputs::Refused, codeTable);
        // Reached only when nothing was thrown. Without it a load that wrongly succeeds would pass
        // the catch block by unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
        EXPECT_EQ(e.Detail(), missing + ": No such file or directory");
    }
    // Every entry must still hold the leftover number, which neither a cleared nor a filled table
    // would.
    CodeTableEntries unchanged;
    unchanged.fill(kLeftOver);
    EXPECT_TRUE(codeTable == unchanged);
}

TEST(LoadCosFileTest, ConversionFailureNamesTheFileAndLine) {
    testsupport::TempDir dir;
    CodeTableEntries codeTable{};
    const std::string cos = dir.Write("Cos.dat", "COS\r\n0815 2200\r\n0816 22X1\r\n");
    try {
        LoadCosFile(cos, StreamInputs::Refused, codeTable);
        ADD_FAILURE() << "no failure";
    } catch (const ConvertError& e) {
        // The message names only the value that failed, with the $ that marks it as hexadecimal.
        // The place is found in the detail alone.
        EXPECT_STREQ(e.what(), "'$22X1' is not a valid integer value");
        EXPECT_EQ(e.Detail(), "Cos.dat file " + cos +
                                  ", line 3: the code '22X1' (columns 6-9) is not a hexadecimal number");
    }
}

// Why a file cannot be read, as the system gives it, beside the message that names the file.
TEST(LoadCosFileTest, OpenFailureGivesTheSystemsReason) {
    testsupport::TempDir dir;
    CodeTableEntries codeTable{};
    const std::string folder = dir.PathOf("folder");
    // The folder must exist, or its case would fail for the same reason as the missing file. An
    // assertion is used because the cases below depend on it.
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // The expected reasons are the system's English texts, except the last: opening /dev/null
    // would succeed, so that refusal is the reader's own. The path through "plain" uses an
    // ordinary file as if it were a folder.
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {dir.PathOf("missing.dat"), "No such file or directory"},
        {folder, "Is a directory"},
        {dir.PathOf("missing/Cos.dat"), "No such file or directory"},
        {dir.Write("plain", "x") + "/Cos.dat", "Not a directory"},
        {"/dev/null", "Not a regular file (a device or a pipe)"},
    };
    for (const auto& c : cases) {
        try {
            // Refused is what makes the device a failure here. The table is passed only because
            // the call needs one, and its content is not checked.
            LoadCosFile(c.name, StreamInputs::Refused, codeTable);
            // Records the failure and goes on, so one wrong case does not hide the ones after it.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const FileOpenError& e) {
            // The message is the same for every cause. Only the detail tells the causes apart.
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + c.name);
            EXPECT_EQ(e.Detail(), c.name + ": " + c.reason);
        }
    }
}

}  // namespace
}  // namespace phonecheck
