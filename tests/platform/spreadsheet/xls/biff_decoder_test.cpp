// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The BIFF record decoder on hand-built streams: the record forms the fixtures do not show, how the
// sheets of a stream are found, and the malformed streams it must refuse.
#include "platform/spreadsheet/xls/biff_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/spreadsheet/xls/biff_builder.h"
#include "tests/support/case_name.h"

namespace phonecheck::spreadsheet {
namespace {

using namespace testsupport::biff;
using Version = StreamBuilder::Version;

// Feeds hand-built BIFF streams to xls::DecodeBiffStream and checks the Workbook it returns or the
// message it throws. Three parameterised groups carry most cases: cell records of one sheet,
// shared strings split over CONTINUE records, and streams to refuse. The first two pair raw record
// bytes with the cells they should give, which ExpectCells compares; the third pairs a stream with
// its full message. Single tests cover the order and kind of sheets, padding, and a text shared by
// many cells. Records count rows and columns from 0, expected cells from 1.
constexpr std::uint16_t kCodePage = 0x0042;
// Value 1 selects the 1904 date system, in which the same day has a number 1462 lower than in the
// 1900 system.
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kString = 0x0207;
// Carries on the data of the record before it. When the split falls inside a string's characters,
// the new piece opens with an options byte of its own, which may switch between 8-bit and 16-bit
// characters.
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kSst = 0x00FC;
// Stands in the globals of an encrypted workbook. The stream that has it is refused with the
// password message and gives no cells.
constexpr std::uint16_t kFilePass = 0x002F;
// Bit 0x0010 of its value marks a dialog sheet, which the sheet list enters as type 0, the same as
// a worksheet.
constexpr std::uint16_t kWsBool = 0x0081;
// A shared formula can stand between a FORMULA record and the STRING record with its text, so the
// decoder has to go on waiting for the text when it meets one. A cell record in that place is
// refused instead.
constexpr std::uint16_t kShrFmla = 0x04BC;
// A substream type, written into the data of a BOF record; the constants above are record
// identifiers.
constexpr std::uint16_t kChartBof = 0x0020;

// An RK value holding the integer value (times 100 when divided is set).
std::uint32_t RkInt(std::int32_t value, bool divided = false) {
    // Bit 1 marks an integer and bit 0 a division by 100, which leaves 30 bits for the value.
    // RkInt(12345, true) is 12345 * 4 + 3 = 49383 and reads back as 123.45. The cast before the
    // shift keeps the bits of a negative value: -1234 comes back as -1234.
    return (static_cast<std::uint32_t>(value) << 2) | 0x2u | (divided ? 0x1u : 0x0u);
}

// One cell that a test expects. The members after kind have defaults, so a helper fills in just
// what its kind needs, and ExpectCells compares the member that belongs to kind. Numbers and dates
// share the member number.
struct Expected {
    std::uint32_t row;  // 1-based
    std::uint32_t column;
    CellKind kind;
    double number = 0;
    std::string text = {};
    bool boolean = false;
    ErrorCode errorCode = ErrorCode::Null;
};

// This helper and the ones below fill Expected by position. If its members change order, these
// lists must change with them; row and column have the same type, so the compiler would not notice
// a swap.
Expected Num(std::uint32_t row, std::uint32_t column, double number) {
    return {row, column, CellKind::Number, number};
}
// serial counts in the 1900 system even when the workbook is in 1904 mode, because the decoder
// converts dates: a stored 43904 is expected as 45366.
Expected Date(std::uint32_t row, std::uint32_t column, double serial) {
    return {row, column, CellKind::Date, serial};
}
Expected Txt(std::uint32_t row, std::uint32_t column, std::string text) {
    return {row, column, CellKind::Text, 0, std::move(text)};
}
// The 0 and the {} hold the places of number and text, which a boolean does not use.
Expected Bool(std::uint32_t row, std::uint32_t column, bool value) {
    return {row, column, CellKind::Boolean, 0, {}, value};
}
// code is the decoded error, not the byte in the record: byte 0x2A is expected as
// ErrorCode::NotAvailable.
Expected Err(std::uint32_t row, std::uint32_t column, ErrorCode code) {
    return {row, column, CellKind::Error, 0, {}, false, code};
}
// Expects a cell that is there but holds nothing, as a BLANK record gives. That differs from
// having no cell at the position: ExpectCells reports an absent cell even when kind is Empty.
Expected Empty(std::uint32_t row, std::uint32_t column) {
    return {row, column, CellKind::Empty};
}

// Compares the cells of sheet with expected (in any order) and says what differs.
void ExpectCells(const Workbook& workbook, const Worksheet& sheet, const std::vector<Expected>& expected) {
    // Catches cells nobody expected. The loop below starts from the expected cells and would pass
    // over a surplus one.
    EXPECT_EQ(sheet.cells.size(), expected.size());
    for (const Expected& want : expected) {
        const Cell* found = nullptr;
        for (const Cell& cell : sheet.cells) {
            if (cell.row == want.row && cell.column == want.column) {
                // The search does not stop at the first match, so a position that the decoder
                // filled twice is reported here. The later of the two cells is then the one
                // compared.
                EXPECT_EQ(found, nullptr) << "two cells at row " << want.row << " column " << want.column;
                found = &cell;
            }
        }
        if (found == nullptr) {
            ADD_FAILURE() << "no cell at row " << want.row << " column " << want.column;
            // Goes on with the next expected cell, so one absent cell does not hide the results of
            // the others; found is null and must not be used below.
            continue;
        }
        const CellValue& value = found->value;
        SCOPED_TRACE("row " + std::to_string(want.row) + " column " + std::to_string(want.column));
        // With the wrong kind the value members say nothing useful, so the assertion leaves the
        // function and the expected cells after this one are not checked. The caller still carries
        // on with its own checks.
        ASSERT_EQ(value.kind, want.kind);
        switch (want.kind) {
            case CellKind::Number:
            // The kinds already agree at this point, so a date that was read as a plain number has
            // failed above even though its number is right.
            case CellKind::Date:
                EXPECT_DOUBLE_EQ(value.number, want.number);
                break;
            case CellKind::Text:
                // A cell does not carry its text itself; the workbook that holds the texts has to
                // look it up, which is why this function takes the workbook as well as the sheet.
                EXPECT_EQ(workbook.TextOf(value), want.text);
                break;
            case CellKind::Boolean:
                EXPECT_EQ(value.boolean, want.boolean);
                break;
            case CellKind::Error:
                EXPECT_EQ(value.errorCode, want.errorCode);
                break;
            // Neither kind has a value to compare; the check of kind above is the whole test.
            case CellKind::Empty:
            case CellKind::Uncomputed:
                break;
        }
    }
}

// One run of the decoder on a single worksheet. cells may be listed in any order, since
// ExpectCells searches by position. lastRow and lastColumn are 1-based and take in blank cells: a
// value in row 1 with a BLANK in 0-based row 7 makes lastRow 8.
struct CellCase {
    std::string name;
    Version version;
    std::string globals;  // before the sheet list
    std::string sheet;    // the records of the one worksheet
    std::vector<Expected> cells;
    std::uint32_t lastRow;
    std::uint32_t lastColumn;
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
};

class CellRecordTest : public ::testing::TestWithParam<CellCase> {};

// Wraps the case's records in a complete stream, so that the decoder finds the sheet through the
// sheet list as it would in a real workbook. The size of the sheet is checked apart from its
// cells, because ExpectCells does not look at it.
TEST_P(CellRecordTest, GivesTheCells) {
    const CellCase& c = GetParam();
    const std::string stream = StreamBuilder(c.version).Globals(c.globals).Sheet("Data", c.sheet).Build();
    const Workbook workbook = xls::DecodeBiffStream(stream);
    // Stops the test here when the count is wrong; the next line would otherwise index into an
    // empty vector.
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    const Worksheet& sheet = workbook.worksheets[0];
    EXPECT_EQ(sheet.name, "Data");
    ExpectCells(workbook, sheet, c.cells);
    EXPECT_EQ(sheet.lastRow, c.lastRow);
    EXPECT_EQ(sheet.lastColumn, c.lastColumn);
}

// XF 0 General, 1 a custom date format, 2 built-in date 14, 3 built-in #,##0.00, 4 a custom currency.
const std::string kDateFormats = Record(kFormat, U16(164) + Compressed("DD.MM.YYYY")) +
                                 Record(kFormat, U16(165) + Compressed("#,##0 [$EUR]")) +
                                 XfRecords({0, 164, 14, 4, 165});

// Writes 6 bytes for each cell, XF 0 and the RK value, and closes with the last column, worked out
// from the number of values: first 1 with four values ends at column 4. rks must not be empty, or
// the last column would come before the first. Nothing holds the columns within the grid, which
// lets a test start at 255 with two values and run past it.
std::string MulRk(std::uint16_t row, std::uint16_t first, const std::vector<std::uint32_t>& rks) {
    std::string data = U16(row) + U16(first);
    for (const std::uint32_t rk : rks) {
        data += U16(0) + U32(rk);
    }
    return Record(kMulRk, data + U16(static_cast<std::uint16_t>(first + rks.size() - 1)));
}

// Writes one XF index of 2 bytes per column, both ends included: columns 2 to 5 give 4 indexes and
// 2 + 2 + 8 + 2 = 14 bytes of data. The counter has 16 bits, so last must be below 65535 for the
// loop to end.
std::string MulBlank(std::uint16_t row, std::uint16_t first, std::uint16_t last) {
    std::string data = U16(row) + U16(first);
    for (std::uint16_t column = first; column <= last; ++column) {
        data += U16(0);
    }
    return Record(kMulBlank, data + U16(last));
}

// The two raw RK words have bit 1 clear, so their upper 30 bits are the top of a double:
// 0x3FF80000 is 1.5, and 0x3FF80001 adds the division by 100 and gives 0.015. In the 1904 case the
// dates move by 1462 days, from 43904 to 45366, while the cell in General format keeps 43904. XF
// 99 lies past the five XF records, and its cell stays a number. In the out-of-order case the
// second NUMBER for row 1 wins, so 3 is expected there, not 1.
INSTANTIATE_TEST_SUITE_P(
    Records, CellRecordTest,
    ::testing::Values(
        CellCase{"NumberAndRk",
                 Version::Biff8,
                 "",
                 Number(0, 0, 1234.5) + Rk(1, 0, RkInt(-1234)) + Rk(2, 0, RkInt(12345, true)),
                 {Num(1, 1, 1234.5), Num(2, 1, -1234), Num(3, 1, 123.45)},
                 3,
                 1},
        CellCase{"MulRkGivesOneCellPerColumn",
                 Version::Biff8,
                 "",
                 MulRk(4, 1, {RkInt(1234), RkInt(-5, true), 0x3FF80000u, 0x3FF80001u}),
                 {Num(5, 2, 1234), Num(5, 3, -0.05), Num(5, 4, 1.5), Num(5, 5, 0.015)},
                 5,
                 5},
        CellCase{"BlankCellsCountForTheCorner",
                 Version::Biff8,
                 "",
                 Number(0, 0, 1) + Blank(7, 1) + MulBlank(3, 2, 5),
                 {Num(1, 1, 1), Empty(8, 2), Empty(4, 3), Empty(4, 4), Empty(4, 5), Empty(4, 6)},
                 8,
                 6},
        CellCase{"LaterRecordReplacesEarlier",
                 Version::Biff8,
                 "",
                 Number(0, 0, 1) + Record(kLabel, CellHeader(0, 0) + Compressed("x")) + Blank(1, 1) +
                     Number(1, 1, 2),
                 {Txt(1, 1, "x"), Num(2, 2, 2)},
                 2,
                 2},
        // Records out of row order: a cell that goes back may replace an earlier one or be new, and a
        // cell put after that may still be replaced by the one that follows it.
        CellCase{"RecordsOutOfOrderReplaceTheirPosition",
                 Version::Biff8,
                 "",
                 Number(1, 0, 1) + Number(0, 0, 2) + Number(1, 0, 3) + Number(3, 0, 4) + Number(3, 0, 5) +
                     Number(2, 1, 6),
                 {Num(2, 1, 3), Num(1, 1, 2), Num(4, 1, 5), Num(3, 2, 6)},
                 4,
                 2},
        CellCase{"Biff8LabelInBothCharacterWidths",
                 Version::Biff8,
                 "",
                 Record(kLabel, CellHeader(0, 0) + Compressed("M\xFCller")) +
                     Record(kLabel, CellHeader(1, 0) + Uncompressed(u"\u03A9 \u20AC \U0001F4DE")),
                 {Txt(1, 1, "M\xC3\xBCller"), Txt(2, 1, "\xCE\xA9 \xE2\x82\xAC \xF0\x9F\x93\x9E")},
                 2,
                 1},
        CellCase{"Biff8RichStringDropsItsRuns",
                 Version::Biff8,
                 "",
                 Record(kRString,
                        CellHeader(0, 1) + Compressed("rich") + U16(2) + U32(0x00010000) + U32(0x00020002)),
                 {Txt(1, 2, "rich")},
                 1,
                 2},
        CellCase{
            "BooleansAndErrorValues",
            Version::Biff8,
            "",
            BoolErr(0, 0, 1, false) + BoolErr(1, 0, 0, false) + BoolErr(2, 0, 0x00, true) +
                BoolErr(3, 0, 0x07, true) + BoolErr(4, 0, 0x0F, true) + BoolErr(5, 0, 0x17, true) +
                BoolErr(6, 0, 0x1D, true) + BoolErr(7, 0, 0x24, true) + BoolErr(8, 0, 0x2A, true),
            {Bool(1, 1, true), Bool(2, 1, false), Err(3, 1, ErrorCode::Null),
             Err(4, 1, ErrorCode::DivisionByZero), Err(5, 1, ErrorCode::Value), Err(6, 1, ErrorCode::Ref),
             Err(7, 1, ErrorCode::Name), Err(8, 1, ErrorCode::Num), Err(9, 1, ErrorCode::NotAvailable)},
            9,
            1},
        CellCase{"FormulaResults",
                 Version::Biff8,
                 kDateFormats,
                 Formula(0, 0, NumberResult(1234)) + Formula(1, 0, NumberResult(45366), 1) +
                     Formula(2, 0, TaggedResult(1, 1)) + Formula(3, 0, TaggedResult(2, 0x2A)) +
                     Formula(4, 0, TaggedResult(3)) + Formula(5, 0, TaggedResult(0)) +
                     Record(kShrFmla, std::string(10, '\0')) + Record(kString, Compressed("0815")),
                 {Num(1, 1, 1234), Date(2, 1, 45366), Bool(3, 1, true), Err(4, 1, ErrorCode::NotAvailable),
                  Txt(5, 1, ""), Txt(6, 1, "0815")},
                 6,
                 1},
        CellCase{"FormulaTextContinuedInAnotherWidth",
                 Version::Biff8,
                 "",
                 Formula(0, 0, TaggedResult(0)) + Record(kString, U16(4) + U8(0) + "ab") +
                     Record(kContinue, U8(1) + U16(0x03A9) + U16(0x0063)),
                 {Txt(1, 1,
                      "ab\xCE\xA9"
                      "c")},
                 1,
                 1},
        CellCase{"DateFormatsMakeDates",
                 Version::Biff8,
                 kDateFormats,
                 Number(0, 0, 45366, 0) + Number(1, 0, 45366, 1) + Rk(2, 0, RkInt(45366), 2) +
                     Number(3, 0, 45366, 3) + Number(4, 0, 45366, 4) + Number(5, 0, 45366, 99),
                 {Num(1, 1, 45366), Date(2, 1, 45366), Date(3, 1, 45366), Num(4, 1, 45366), Num(5, 1, 45366),
                  Num(6, 1, 45366)},
                 6,
                 1},
        CellCase{"Dates1904MoveToThe1900System",
                 Version::Biff8,
                 Record(kDateMode, U16(1)) + kDateFormats,
                 Number(0, 0, 43904, 1) + Number(1, 0, 43904.5, 2) + Number(2, 0, 43904, 0),
                 {Date(1, 1, 45366), Date(2, 1, 45366.5), Num(3, 1, 43904)},
                 3,
                 1},
        CellCase{
            "Biff5TextInTheWorkbookCodePage",
            Version::Biff5,
            Record(kCodePage, U16(1251)),
            Record(kLabel, CellHeader(0, 0) + Bytes8("\xCC\xE8\xF0")) +
                Record(kRString, CellHeader(1, 0) + Bytes8("\xE4\xE0") + U8(1) + U16(0)) +
                Formula(2, 0, TaggedResult(0)) + Record(kString, Bytes8("\xFF")),
            {Txt(1, 1, "\xD0\x9C\xD0\xB8\xD1\x80"), Txt(2, 1, "\xD0\xB4\xD0\xB0"), Txt(3, 1, "\xD1\x8F")},
            3,
            1},
        CellCase{"Biff5WithoutCodePageReadsWindows1252",
                 Version::Biff5,
                 "",
                 Record(kLabel, CellHeader(0, 0) + Bytes8("\x80 M\xFCller \x81")) +
                     Formula(1, 0, TaggedResult(0)) + Record(kString, Bytes8("")),
                 {Txt(1, 1, "\xE2\x82\xAC M\xC3\xBCller \xEF\xBF\xBD"), Txt(2, 1, "")},
                 2,
                 1},
        CellCase{"Biff5DateFormats",
                 Version::Biff5,
                 Record(kFormat, U16(164) + Bytes8("yyyy-mm-dd hh:mm", 1)) + XfRecords({0, 164}, 16),
                 Number(0, 0, 45366.5, 1) + Number(1, 0, 45366.5, 0),
                 {Date(1, 1, 45366.5), Num(2, 1, 45366.5)},
                 2,
                 1},
        // The lengths real programs write: a BOOLERR of 9 bytes (LibreOffice), the DIMENSIONS of each
        // version, a FORMULA with data after its formula (the array constant {7}).
        CellCase{"Biff8LengthsProgramsWrite",
                 Version::Biff8,
                 "",
                 Record(0x0200, std::string(14, '\0')) + Record(0x0208, std::string(16, '\0')) +
                     Record(0x0205, CellHeader(0, 0) + U16(1) + U8(0)) +
                     Record(0x0006, CellHeader(1, 0) + F64(7) + U16(0) + U32(0) + U16(8) + U8(0x60) +
                                        std::string(7, '\0') + U8(0) + U16(0) + U8(1) + F64(7)),
                 {Bool(1, 1, true), Num(2, 1, 7)},
                 2,
                 1},
        CellCase{"Biff5LengthsProgramsWrite",
                 Version::Biff5,
                 "",
                 Record(0x0200, std::string(10, '\0')) + Record(0x0208, std::string(16, '\0')) +
                     Record(0x0205, CellHeader(0, 0) + U8(0) + U8(0)) +
                     Record(kLabel, CellHeader(1, 0) + Bytes8("")),
                 {Bool(1, 1, false), Txt(2, 1, "")},
                 2,
                 1},
        CellCase{"LastRowAndColumnOfTheGrid",
                 Version::Biff8,
                 "",
                 Number(65535, 255, 7),
                 {Num(65536, 256, 7)},
                 65536,
                 256}),
    testsupport::CaseName());

// A workbook whose shared string table is the SST record data followed by CONTINUE records, and whose
// sheet shows string i of the table in row i + 1.
Workbook SharedStringWorkbook(const std::vector<std::string>& pieces, std::uint32_t cells) {
    // The first piece is the SST data with its two counts, so pieces must have at least one
    // element; at(0) throws if it has none.
    std::string table = Record(kSst, pieces.at(0));
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        table += Record(kContinue, pieces[i]);
    }
    std::string sheet;
    for (std::uint32_t i = 0; i < cells; ++i) {
        // The row is stored in 16 bits, so cells may be at most 65536. An index past the end of
        // the table makes the decoder refuse the stream, so cells must not exceed the number of
        // strings the pieces hold.
        sheet += LabelSst(static_cast<std::uint16_t>(i), 0, i);
    }
    // The table goes behind the sheet list. Build counts it into the size of the globals, so the
    // sheet's offset still points at its BOF.
    return xls::DecodeBiffStream(StreamBuilder().GlobalsTail(table).Sheet("Data", sheet).Build());
}

// pieces are raw record data, cut wherever the case wants the split; a piece that goes on within
// characters must bring its own options byte. strings are the decoded texts in UTF-8, in table
// order.
struct SharedStringCase {
    std::string name;
    std::vector<std::string> pieces;  // SST data, then each CONTINUE's data
    std::vector<std::string> strings;
    friend void PrintTo(const SharedStringCase& c, std::ostream* os) { *os << c.name; }
};

class SharedStringTableTest : public ::testing::TestWithParam<SharedStringCase> {};

// Checks the table through the cells that show its strings, one cell per string. When one string
// is read to the wrong length, those after it start in the wrong place, so cases with a second
// string also check where the first one ends.
TEST_P(SharedStringTableTest, GivesEveryString) {
    const SharedStringCase& c = GetParam();
    const Workbook workbook = SharedStringWorkbook(c.pieces, static_cast<std::uint32_t>(c.strings.size()));
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    std::vector<Expected> expected;
    for (std::size_t i = 0; i < c.strings.size(); ++i) {
        expected.push_back(Txt(static_cast<std::uint32_t>(i + 1), 1, c.strings[i]));
    }
    ExpectCells(workbook, workbook.worksheets[0], expected);
}

// In the case with runs and extended data, options 0x0C announces both: 2 runs of 4 bytes and 6
// further bytes follow abc. The first piece ends after one run, so 4 + 6 bytes of the second must
// be skipped before the next string. That piece has no options byte, because the split lies
// outside the characters. A piece that starts with a new string begins with its count for the same
// reason. The table that declares 1000 strings and holds one is accepted.
INSTANTIATE_TEST_SUITE_P(
    Continue, SharedStringTableTest,
    ::testing::Values(
        SharedStringCase{"EightBitsThenSixteen",
                         {U32(2) + U32(2) + U16(5) + U8(0) + "ab",
                          U8(1) + U16(0x20AC) + U16('c') + U16('d') + Compressed("next")},
                         {"ab\xE2\x82\xAC"
                          "cd",
                          "next"}},
        SharedStringCase{"SixteenBitsThenEight",
                         {U32(1) + U32(1) + U16(4) + U8(1) + U16(0x03A9), U8(0) + "xyz"},
                         {"\xCE\xA9xyz"}},
        SharedStringCase{
            "ThreeContinuations",
            {U32(1) + U32(1) + U16(6) + U8(0) + "ab", U8(1) + U16('c') + U16('d'), U8(0) + "e", U8(0) + "f"},
            {"abcdef"}},
        SharedStringCase{"RunsAndExtendedDataSkippedAcrossTheBorder",
                         {U32(2) + U32(2) + U16(3) + U8(0x0C) + U16(2) + U32(6) + "abc" + U32(0x00010000),
                          U32(0x00020002) + "\x01\x02\x03\x04\x05\x06" + Compressed("next")},
                         {"abc", "next"}},
        SharedStringCase{"StringEndsWithTheRecord",
                         {U32(2) + U32(2) + Compressed("one"), Uncompressed(u"tw\u00F6")},
                         {"one", "tw\xC3\xB6"}},
        SharedStringCase{"CharactersStartInTheContinuation",
                         {U32(1) + U32(1) + U16(2) + U8(0), U8(1) + U16(0x00E9) + U16('!')},
                         {"\xC3\xA9!"}},
        SharedStringCase{
            "DeclaredCountLargerThanTheTable", {U32(1000) + U32(1000) + Compressed("only")}, {"only"}}),
    testsupport::CaseName());

// Chart is left out by its type 2 in the sheet list. Dialog is listed with type 0, so only the
// flag in its WSBOOL record tells it apart, and its cell with 9 must not appear. The names Second
// and First make sure that the list's order is kept and nothing is sorted.
TEST(WorkbookStructureTest, WorksheetsComeInSheetListOrderWithoutChartsOrDialogs) {
    const std::string stream = StreamBuilder()
                                   .Sheet("Second", Number(0, 1, 2))
                                   .Sheet("Chart", "", 2, kChartBof)
                                   .Sheet("Dialog", Record(kWsBool, U16(0x0010)) + Number(0, 0, 9))
                                   .Sheet("First", Number(0, 1, 1))
                                   .Build();
    const Workbook workbook = xls::DecodeBiffStream(stream);
    ASSERT_EQ(workbook.worksheets.size(), 2u);
    EXPECT_EQ(workbook.worksheets[0].name, "Second");
    ExpectCells(workbook, workbook.worksheets[0], {Num(1, 2, 2)});
    EXPECT_EQ(workbook.worksheets[1].name, "First");
    ExpectCells(workbook, workbook.worksheets[1], {Num(1, 2, 1)});
}

TEST(WorkbookStructureTest, SheetListOrderRulesOverStreamOrder) {
    // The sheet list names "A" first although its substream comes second in the stream.
    const StreamBuilder builder;
    const std::string eof = Record(0x000A, "");
    const std::string sheetB = builder.Bof(0x0010) + Number(0, 0, 2) + eof;
    const std::string sheetA = builder.Bof(0x0010) + Number(0, 0, 1) + eof;
    // These two entries serve to measure the globals; the ones with real offsets are built further
    // down and have the same length, because an offset takes 4 bytes whatever its value.
    const std::string boundA = Record(0x0085, U32(0) + U8(0) + U8(0) + Compressed("A", 1));
    const std::string boundB = Record(0x0085, U32(0) + U8(0) + U8(0) + Compressed("B", 1));
    const std::size_t globalsSize = builder.Bof(0x0005).size() + boundA.size() + boundB.size() + eof.size();
    // B follows the globals directly and A comes after B. The globals take 20 + 13 + 13 + 4 = 50
    // bytes and sheet B 20 + 18 + 4 = 42, so B starts at 50 and A at 92.
    const auto offsetB = static_cast<std::uint32_t>(globalsSize);
    const auto offsetA = static_cast<std::uint32_t>(globalsSize + sheetB.size());
    // The entries name A, then B, while the substreams follow as B, then A. StreamBuilder keeps
    // both in one order, so this stream has to be put together by hand.
    const std::string stream =
        builder.Bof(0x0005) + Record(0x0085, U32(offsetA) + U8(0) + U8(0) + Compressed("A", 1)) +
        Record(0x0085, U32(offsetB) + U8(0) + U8(0) + Compressed("B", 1)) + eof + sheetB + sheetA;
    const Workbook workbook = xls::DecodeBiffStream(stream);
    ASSERT_EQ(workbook.worksheets.size(), 2u);
    EXPECT_EQ(workbook.worksheets[0].name, "A");
    ExpectCells(workbook, workbook.worksheets[0], {Num(1, 1, 1)});
    EXPECT_EQ(workbook.worksheets[1].name, "B");
    ExpectCells(workbook, workbook.worksheets[1], {Num(1, 1, 2)});
}

TEST(WorkbookStructureTest, EmbeddedChartInsideAWorksheetIsSteppedOver) {
    const StreamBuilder inner;
    // The chart brings its own BOF and EOF. Its EOF must close the chart alone: if it ended the
    // worksheet, the 2 in the next row would be lost, and if the chart's records were read as
    // cells, 99 would turn up at row 10, column 10.
    const std::string chart = inner.Bof(kChartBof) + Number(9, 9, 99) + Record(0x000A, "");
    const Workbook workbook = xls::DecodeBiffStream(
        StreamBuilder().Sheet("Data", Number(0, 0, 1) + chart + Number(1, 0, 2)).Build());
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    ExpectCells(workbook, workbook.worksheets[0], {Num(1, 1, 1), Num(2, 1, 2)});
}

// A workbook with a chart and no worksheet loads and is simply empty. Globals that list no sheet
// of any kind are refused instead, as the NoSheet case below expects.
TEST(WorkbookStructureTest, WorkbookOfChartsOnlyHasNoWorksheet) {
    const Workbook workbook = xls::DecodeBiffStream(StreamBuilder().Sheet("Chart", "", 2, kChartBof).Build());
    EXPECT_TRUE(workbook.worksheets.empty());
}

TEST(WorkbookStructureTest, Biff5SheetNamesInTheCodePage) {
    // The name is split into two literals because f is a hexadecimal digit: written in one piece,
    // the escape would take it in as part of the byte. Byte E9 in code page 1252 is U+00E9, which
    // is C3 A9 in UTF-8.
    const std::string stream = StreamBuilder(Version::Biff5)
                                   .Globals(Record(kCodePage, U16(1252)))
                                   .Sheet(
                                       "Tel\xE9"
                                       "fono",
                                       "")
                                   .Build();
    const Workbook workbook = xls::DecodeBiffStream(stream);
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    EXPECT_EQ(workbook.worksheets[0].name,
              "Tel\xC3\xA9"
              "fono");
}

// Streams that must be refused, and the description the user reads.
struct BadStreamCase {
    std::string name;
    std::string stream;
    // The whole message, offsets and lengths included. Changing the bytes of a case can therefore
    // change the numbers expected here.
    std::string description;
    friend void PrintTo(const BadStreamCase& c, std::ostream* os) { *os << c.name; }
};

class BadStreamTest : public ::testing::TestWithParam<BadStreamCase> {};

// Passes when the decoder throws a WorkbookLoadError with exactly the expected message. If it
// returns a workbook, the test fails at ADD_FAILURE; an exception of another type is not caught
// here, and GoogleTest reports it as a failure.
TEST_P(BadStreamTest, IsRefused) {
    const BadStreamCase& c = GetParam();
    try {
        xls::DecodeBiffStream(c.stream);
        ADD_FAILURE() << "no WorkbookLoadError";
    } catch (const WorkbookLoadError& e) {
        EXPECT_EQ(std::string(e.what()), c.description);
    }
}

// Ends a substream and has no data, so it is 4 bytes long. The offset sums below count it as 4.
const std::string kEof = Record(0x000A, "");
// A BIFF8 BOF has 20 bytes, 4 of header and 16 of data, so the first record in the globals is
// expected at offset 20 in the messages below. In BIFF5 the BOF has 8 bytes of data, which puts
// that record at 12.
const std::string kGlobalsBof = StreamBuilder().Bof(0x0005);
const std::string kSheetBof = StreamBuilder().Bof(0x0010);

// A stream of the globals with one sheet list entry at offset and then sheetBytes.
std::string StreamWithSheetAt(std::uint32_t offset, const std::string& sheetBytes, int entries = 1) {
    // Unlike StreamBuilder, this writes the offset exactly as given, so it can point past the end,
    // into the globals or beside a BOF. With more than one entry all of them name the same offset,
    // which is how two worksheets come to share a place.
    std::string globals = kGlobalsBof;
    for (int i = 0; i < entries; ++i) {
        globals += Record(0x0085, U32(offset) + U8(0) + U8(0) + Compressed("S", 1));
    }
    return globals + kEof + sheetBytes;
}

// The offset at which the sheet follows the globals of StreamWithSheetAt.
std::uint32_t SheetOffset(int entries = 1) {
    // Builds the globals once with offset 0 and no sheet and takes their length, which does not
    // depend on the offset written. One entry gives 20 + 13 + 4 = 37, two give 50. entries must
    // match the number passed to StreamWithSheetAt, or the offset will not meet the sheet.
    return static_cast<std::uint32_t>(StreamWithSheetAt(0, "", entries).size());
}

// The sheet's offset is correct here, so what gets refused is the content of records or globals.
// The globals stand in front of the sheet list and start right after the BOF.
std::string OneSheet(const std::string& records, const std::string& globals = "") {
    return StreamBuilder().Globals(globals).Sheet("S", records).Build();
}

// Opens the messages about broken content. The messages for a password and for formats that are
// not supported stand without it.
const std::string kDamaged = "The workbook is damaged: ";

// The description of a record of wrong length at the place of the first record of OneSheet's sheet (or
// of a BIFF5 one).
std::string WrongLength(const std::string& name, std::size_t length, const std::string& rule,
                        Version version = Version::Biff8) {
    // An empty sheet's stream less its 4-byte EOF ends where the sheet's first record would start:
    // 20 + 13 + 4 + 20 = 57 in BIFF8 and 12 + 12 + 4 + 12 = 40 in BIFF5. This holds for a sheet
    // named S with nothing added to the globals, so a case with globals or with an earlier record
    // has to write out its own offset.
    const std::size_t at = StreamBuilder(version).Sheet("S", "").Build().size() - 4;  // before its EOF
    return kDamaged + "the " + name + " record at offset " + std::to_string(at) +
           " of the workbook stream has " + std::to_string(length) + " bytes; " + rule;
}

// A FORMULA record has 22 fixed bytes, so one with a formula of 5 bytes needs 27. A MULRK record
// for the six columns A to F needs 6 + 6 * 6 = 42. In the STRING case 29 is the size of the
// FORMULA record in front of it, 4 of header and 25 of data. Where records follow the worksheet's
// EOF, 4 is that EOF and 18 the NUMBER record behind it. A 16-bit character cut in half has a
// message of its own, apart from the one for a table that is too short.
INSTANTIATE_TEST_SUITE_P(
    Malformed, BadStreamTest,
    ::testing::Values(
        BadStreamCase{"EmptyStream", "", kDamaged + "the workbook stream is empty"},
        BadStreamCase{"Encrypted",
                      OneSheet(Number(0, 0, 1), Record(kFilePass, U16(1) + std::string(52, '\0'))),
                      "The workbook is encrypted with a password"},
        BadStreamCase{"Biff4", Record(0x0409, U16(0) + U16(0x0010) + U16(0)) + kEof,
                      "The workbook format is not supported (BIFF2-4)"},
        BadStreamCase{"Biff2", Record(0x0009, U16(2) + U16(0x0010)) + kEof,
                      "The workbook format is not supported (BIFF2-4)"},
        BadStreamCase{"UnknownVersion", Record(0x0809, U16(0x0700) + U16(0x0005)) + kEof,
                      "The workbook format is not supported"},
        BadStreamCase{"NoBofAtTheStart", kEof + kGlobalsBof + kEof,
                      kDamaged + "a worksheet or the workbook does not start where it should"},
        BadStreamCase{"GlobalsNotFirst", kSheetBof + kEof,
                      kDamaged + "the workbook stream does not start with the workbook globals"},
        BadStreamCase{"GlobalsWithoutEof", kGlobalsBof + Record(kCodePage, U16(1200)),
                      kDamaged + "the workbook globals are cut off"},
        BadStreamCase{"RecordLongerThanTheStream", kGlobalsBof + U16(kCodePage) + U16(100) + "xx",
                      kDamaged + "a record is cut off"},
        BadStreamCase{"HalfARecordHeader", kGlobalsBof + "\x42", kDamaged + "a record is cut off"},
        BadStreamCase{"SheetPastTheEnd", StreamWithSheetAt(5000, kSheetBof + kEof),
                      kDamaged + "a worksheet lies outside the workbook"},
        BadStreamCase{"SheetInsideTheGlobals", StreamWithSheetAt(0, kSheetBof + kEof),
                      kDamaged + "a worksheet lies outside the workbook"},
        BadStreamCase{"TwoWorksheetsAtOnePlace", StreamWithSheetAt(SheetOffset(2), kSheetBof + kEof, 2),
                      kDamaged + "two worksheets share one place"},
        BadStreamCase{"SheetOffsetNotAtABof",
                      StreamWithSheetAt(SheetOffset(), Number(0, 0, 1) + kSheetBof + kEof),
                      kDamaged + "a worksheet does not start where the sheet list says"},
        BadStreamCase{"ChartWhereTheListSaysWorksheet",
                      StreamWithSheetAt(SheetOffset(), StreamBuilder().Bof(kChartBof) + kEof),
                      kDamaged + "a worksheet does not start where the sheet list says"},
        BadStreamCase{"SheetWithoutEof", StreamWithSheetAt(SheetOffset(), kSheetBof + Number(0, 0, 1)),
                      kDamaged + "a worksheet is cut off"},
        BadStreamCase{"UnclosedEmbeddedChart",
                      StreamWithSheetAt(SheetOffset(), kSheetBof + StreamBuilder().Bof(kChartBof) + kEof),
                      kDamaged + "a worksheet is cut off"},
        BadStreamCase{"CellRecordTooShort", OneSheet(Record(0x0203, U16(0) + U16(0) + U16(0) + "1234")),
                      WrongLength("NUMBER", 10, "a NUMBER record has 14")},
        BadStreamCase{"RkTooLong", OneSheet(Record(0x027E, CellHeader(0, 0) + U32(6) + U16(0))),
                      WrongLength("RK", 12, "an RK record has 10")},
        BadStreamCase{"LabelSstTooShort", OneSheet(Record(0x00FD, CellHeader(0, 0) + U16(0))),
                      WrongLength("LABELSST", 8, "a LABELSST record has 10")},
        BadStreamCase{"BlankTooLong", OneSheet(Record(0x0201, CellHeader(0, 0) + U8(0))),
                      WrongLength("BLANK", 7, "a BLANK record has 6")},
        BadStreamCase{"BoolErrTooLong", OneSheet(Record(0x0205, CellHeader(0, 0) + U32(1))),
                      WrongLength("BOOLERR", 10, "a BOOLERR record has 8 (or 9)")},
        BadStreamCase{"BoolErrTooShort", OneSheet(Record(0x0205, CellHeader(0, 0) + U8(1))),
                      WrongLength("BOOLERR", 7, "a BOOLERR record has 8 (or 9)")},
        BadStreamCase{"RowTooShort", OneSheet(Record(0x0208, std::string(15, '\0')) + Number(0, 0, 1)),
                      WrongLength("ROW", 15, "a ROW record has 16")},
        BadStreamCase{"Biff8DimensionsOfBiff5", OneSheet(Record(0x0200, std::string(10, '\0'))),
                      WrongLength("DIMENSIONS", 10, "a DIMENSIONS record has 14")},
        BadStreamCase{"Biff5DimensionsOfBiff8",
                      StreamBuilder(Version::Biff5).Sheet("S", Record(0x0200, std::string(14, '\0'))).Build(),
                      WrongLength("DIMENSIONS", 14, "a DIMENSIONS record has 10", Version::Biff5)},
        BadStreamCase{"WsBoolTooLong", OneSheet(Record(kWsBool, U16(0) + U8(0))),
                      WrongLength("WSBOOL", 3, "a WSBOOL record has 2")},
        BadStreamCase{"EofWithData", OneSheet(Record(0x000A, U16(0)) + Number(0, 0, 1)),
                      WrongLength("EOF", 2, "an EOF record has 0")},
        BadStreamCase{"FormulaWithoutItsFixedPart",
                      OneSheet(Record(0x0006, CellHeader(0, 0) + F64(1) + U16(0))),
                      WrongLength("FORMULA", 16, "a FORMULA record has at least 22")},
        BadStreamCase{
            "FormulaShorterThanItsFormula",
            OneSheet(Record(0x0006, CellHeader(0, 0) + F64(1) + U16(0) + U32(0) + U16(5) + "\x1E\x01")),
            WrongLength("FORMULA", 24, "a FORMULA record with a formula of 5 bytes has at least 27")},
        BadStreamCase{"FormulaWithBytesAfterItsFormula",
                      OneSheet(Record(0x0006, CellHeader(0, 0) + F64(1) + U16(0) + U32(0) + U16(3) +
                                                  U8(0x1E) + U16(1) + U32(0))),
                      WrongLength("FORMULA", 29, "its formula of 3 bytes ends before the record does")},
        BadStreamCase{"LabelWithBytesAfterItsText",
                      OneSheet(Record(kLabel, CellHeader(0, 0) + Compressed("x") + U8(0))),
                      WrongLength("LABEL", 11, "its text ends before the record does")},
        BadStreamCase{"StringWithBytesAfterItsText",
                      OneSheet(Formula(0, 0, TaggedResult(0)) + Record(kString, Compressed("x") + U8(0))),
                      kDamaged + "the STRING record at offset " +
                          std::to_string(StreamBuilder().Sheet("S", "").Build().size() - 4 + 29) +
                          " of the workbook stream has 5 bytes; its text ends before the record does"},
        BadStreamCase{
            "SheetNameWithBytesAfterIt",
            kGlobalsBof + Record(0x0085, U32(0) + U8(0) + U8(0) + Compressed("S", 1) + U8(0)) + kEof,
            kDamaged + "the BOUNDSHEET record at offset 20 of the workbook stream has 10 bytes; the sheet's "
                       "name ends before the record does"},
        BadStreamCase{
            "Biff5XfOfBiff8", StreamBuilder(Version::Biff5).Globals(XfRecords({0})).Sheet("S", "").Build(),
            kDamaged + "the XF record at offset 12 of the workbook stream has 20 bytes; an XF record has 16"},
        BadStreamCase{
            "FormatWithBytesAfterItsCode",
            OneSheet(Number(0, 0, 1), Record(kFormat, U16(164) + Compressed("0") + U8(0))),
            kDamaged + "the FORMAT record at offset 20 of the workbook stream has 7 bytes; its format code "
                       "ends before the record does"},
        BadStreamCase{"NoSheet", kGlobalsBof + kEof, kDamaged + "the workbook globals list no sheet"},
        BadStreamCase{"UnlistedBytesBeforeTheFirstSheet",
                      StreamWithSheetAt(SheetOffset() + 4, Record(0x0200, "") + kSheetBof + kEof),
                      kDamaged + "the workbook globals end at offset " + std::to_string(SheetOffset()) +
                          " of the workbook stream, but the first sheet starts at offset " +
                          std::to_string(SheetOffset() + 4)},
        BadStreamCase{"RecordsAfterTheWorksheetsEof",
                      StreamWithSheetAt(SheetOffset(), kSheetBof + kEof + Number(0, 0, 1)),
                      kDamaged + "a worksheet ends at offset " +
                          std::to_string(SheetOffset() + kSheetBof.size() + 4) +
                          " of the workbook stream, but its records go on to offset " +
                          std::to_string(SheetOffset() + kSheetBof.size() + 4 + 18)},
        BadStreamCase{"LabelWithoutItsOptions", OneSheet(Record(kLabel, CellHeader(0, 0) + U16(0))),
                      WrongLength("LABEL", 8, "a LABEL record has at least 9")},
        BadStreamCase{
            "Biff5RichStringWithoutItsCount",
            StreamBuilder(Version::Biff5).Sheet("S", Record(kRString, CellHeader(0, 0) + U8(0))).Build(),
            WrongLength("RSTRING", 7, "an RSTRING record has at least 8", Version::Biff5)},
        BadStreamCase{"CodePageTooLong", OneSheet(Number(0, 0, 1), Record(kCodePage, U16(1252) + U16(0))),
                      kDamaged +
                          "the CODEPAGE record at offset 20 of the workbook stream has 4 bytes; a CODEPAGE "
                          "record has 2"},
        BadStreamCase{"DateModeTooShort", OneSheet(Number(0, 0, 1), Record(kDateMode, U8(1))),
                      kDamaged +
                          "the DATEMODE record at offset 20 of the workbook stream has 1 byte; a DATEMODE "
                          "record has 2"},
        BadStreamCase{"ColumnPastTheGrid", OneSheet(Number(0, 256, 1)),
                      kDamaged + "a cell lies beyond the last column"},
        BadStreamCase{"MulRkColumnsDisagreeWithLength",
                      OneSheet(Record(kMulRk, U16(0) + U16(0) + U16(0) + U32(2) + U16(5))),
                      WrongLength("MULRK", 12, "a MULRK record of columns A to F has 42")},
        BadStreamCase{"MulRkOfHalfACell",
                      OneSheet(Record(kMulRk, U16(0) + U16(0) + U16(0) + U32(2) + U16(0) + U16(0))),
                      WrongLength("MULRK", 14, "a MULRK record has 6 bytes and 6 for each of its cells")},
        BadStreamCase{"MulBlankEndsBeforeItStarts",
                      OneSheet(Record(kMulBlank, U16(0) + U16(3) + U16(0) + U16(0) + U16(1))),
                      WrongLength("MULBLANK", 10, "its last column comes before its first")},
        BadStreamCase{"MulRkRunsPastTheGrid", OneSheet(MulRk(0, 255, {2, 6})),
                      kDamaged + "a cell lies beyond the last column"},
        BadStreamCase{
            "MulBlankOfNoCell", OneSheet(Record(kMulBlank, U16(0) + U16(1) + U16(0))),
            WrongLength("MULBLANK", 6, "a MULBLANK record has 6 bytes and 2 for each of its cells")},
        BadStreamCase{"SharedStringMissing",
                      StreamBuilder()
                          .GlobalsTail(Record(kSst, U32(1) + U32(1) + Compressed("a")))
                          .Sheet("S", LabelSst(0, 0, 1))
                          .Build(),
                      kDamaged + "a cell refers to a missing shared string"},
        BadStreamCase{"SharedStringsWithoutTable", OneSheet(LabelSst(0, 0, 0)),
                      kDamaged + "a cell refers to a missing shared string"},
        BadStreamCase{"SharedStringCutOff",
                      StreamBuilder()
                          .GlobalsTail(Record(kSst, U32(1) + U32(1) + U16(9) + U8(0) + "abc"))
                          .Sheet("S", "")
                          .Build(),
                      kDamaged + "the shared string table is too short"},
        BadStreamCase{"SharedStringRunsPastTheTable",
                      StreamBuilder()
                          .GlobalsTail(Record(kSst, U32(1) + U32(1) + U16(1) + U8(0x08) + U16(1000) + "a"))
                          .Sheet("S", "")
                          .Build(),
                      kDamaged + "the shared string table is too short"},
        BadStreamCase{"SixteenBitCharacterSplit",
                      StreamBuilder()
                          .GlobalsTail(Record(kSst, U32(1) + U32(1) + U16(2) + U8(1) + "a"))
                          .Sheet("S", "")
                          .Build(),
                      kDamaged + "the shared string table splits a character"},
        BadStreamCase{
            "FormulaTextMissingBeforeTheNextCell",
            OneSheet(Formula(0, 0, TaggedResult(0)) + Number(1, 0, 1) + Record(kString, Compressed("x"))),
            kDamaged + "a formula's text result is missing"},
        BadStreamCase{"FormulaTextMissingAtTheEnd", OneSheet(Formula(0, 0, TaggedResult(0))),
                      kDamaged + "a formula's text result is missing"},
        BadStreamCase{"UnknownFormulaResult", OneSheet(Formula(0, 0, TaggedResult(7))),
                      kDamaged + "a formula has an unknown kind of result"},
        BadStreamCase{"InfiniteNumber", OneSheet(Number(0, 0, HUGE_VAL)),
                      kDamaged + "a cell holds an invalid number"},
        BadStreamCase{"NotANumberFormulaResult", OneSheet(Formula(0, 0, NumberResult(std::nan("")))),
                      kDamaged + "a cell holds an invalid number"},
        BadStreamCase{"NotANumberRk", OneSheet(Rk(0, 0, 0x7FF80000u)),
                      kDamaged + "a cell holds an invalid number"},
        BadStreamCase{"UnknownErrorValue", OneSheet(BoolErr(0, 0, 0x99, true)),
                      kDamaged + "a cell holds an unknown error value"},
        BadStreamCase{"LabelCutOff", OneSheet(Record(kLabel, CellHeader(0, 0) + U16(10) + U8(0) + "abc")),
                      kDamaged + "a cell record is too short"},
        BadStreamCase{"SheetNameCutOff",
                      kGlobalsBof + Record(0x0085, U32(0) + U8(0) + U8(0) + U8(20) + U8(0) + "S") + kEof,
                      kDamaged + "the sheet list is too short"}),
    testsupport::CaseName());

// Zero bytes after the last record (programs that pad the workbook stream to whole sectors write them)
// and between substreams are no damage.
TEST(WorkbookStructureTest, ZeroBytesBetweenAndAfterTheSubstreamsAreAllowed) {
    // A complete substream from BOF to EOF, for the second stream below, which is put together by
    // hand because StreamBuilder leaves no gap between globals and sheet.
    const std::string sheet = kSheetBof + Number(0, 1, 1234) + kEof;
    // The first stream has 512 zero bytes after the last EOF. The second has 8 between the globals
    // and the sheet, and its offset is raised by the same 8 to meet the BOF. Only zeros may fill
    // such a gap: with a DIMENSIONS header there, the stream is refused in the cases above.
    for (const std::string& stream :
         {StreamBuilder().Sheet("S", Number(0, 1, 1234)).Build() + std::string(512, '\0'),
          StreamWithSheetAt(SheetOffset() + 8, std::string(8, '\0') + sheet)}) {
        const Workbook workbook = xls::DecodeBiffStream(stream);
        ASSERT_EQ(workbook.worksheets.size(), 1u);
        ExpectCells(workbook, workbook.worksheets[0], {Num(1, 2, 1234)});
    }
}

TEST(WorkbookLimitTest, ASharedStringShownInManyCellsIsHeldOnce) {
    // One shared string of 60000 bytes in UTF-8, shown in 4500 cells: 270 MB if every cell held a copy,
    // more than a workbook may hold.
    const std::u16string longText(20000, u'\u20AC');
    // The table fits into one record: 8 bytes of counts, 3 of string header and 40000 of
    // characters make 40011, which a 16-bit length can hold, so no CONTINUE is needed. The euro
    // sign takes 2 bytes here and 3 in UTF-8, which is how 20000 characters become 60000 bytes.
    const std::string table = Record(kSst, U32(1) + U32(1) + Uncompressed(longText));
    std::string sheet;
    for (std::uint32_t i = 0; i < 4500; ++i) {
        // Each row refers to the same index 0, so the stream grows by a 14-byte record per cell
        // and not by the text.
        sheet += LabelSst(static_cast<std::uint16_t>(i), 0, 0);
    }
    const Workbook workbook =
        xls::DecodeBiffStream(StreamBuilder().GlobalsTail(table).Sheet("S", sheet).Build());
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    ASSERT_EQ(workbook.worksheets[0].cells.size(), 4500u);
    // This is the check that the text is held once; a copy per cell would give 4500 texts here, if
    // the load got that far.
    EXPECT_EQ(workbook.texts.size(), 1u);
    for (const Cell& cell : workbook.worksheets[0].cells) {
        // The length must be right in each cell, which shows that the cells reach the one text.
        // The assertion ends the test at the first wrong cell and so avoids thousands of equal
        // failures.
        ASSERT_EQ(workbook.TextOf(cell.value).size(), 60000u);
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
