// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Directory reader against a scripted application: the calls it makes, how it judges column B,
// every failure it reports, and that it releases everything on every way out.
#include "readers/directory_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/errors.h"
#include "common/file_change.h"
#include "platform/automation/automation_errors.h"
#include "platform/automation/class_registry.h"
#include "readers/check_state.h"
#include "tests/support/case_name.h"
#include "tests/support/scripted_application.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using automation::Variant;
using testsupport::FailureKind;
using testsupport::ScriptedApplication;
using testsupport::ScriptedFailure;

// Each test body runs between CoInitialize and CoUninitialize. The scripted applications are
// locals of the test bodies, so they are destroyed before TearDown. GoogleTest builds a new
// fixture object for each test, so `state` starts fresh, and a test that needs leftovers from an
// earlier reading has to put them there or read twice.
class DirectoryFileTest : public ::testing::Test {
  protected:
    void SetUp() override { automation::CoInitialize(); }
    void TearDown() override { automation::CoUninitialize(); }

    // Copies just the first DirectoryCount entries, because the vector may hold stale numbers
    // beyond the count. The count must not exceed the vector's size.
    std::vector<std::uint16_t> CurrentDirectory() const {
        return {state.Directory.begin(), state.Directory.begin() + state.DirectoryCount};
    }

    CheckState state;  // what the readings fill
};

// A heading and one number, for tests whose subject is not the cells. With nothing scripted to
// fail, a reading of such a column takes all 17 calls listed in the first test.
const std::vector<Variant> kGoodColumn = {Variant::FromText("Phone"), Variant::FromDouble(1234)};

// The positions in the list below, counted from 1, are the numbers that FailCall, DuringCall and
// callsMade use elsewhere: 3 is Workbooks.Open, 7 SpecialCells, 14 Block.Value. A call added to or
// removed from the reader shifts them all. Open gets the whole path, but the workbook is then
// looked up by its file name alone. The corner cell is row 2, column 2, so the block read from A1
// covers columns A and B.
TEST_F(DirectoryFileTest, MakesExactlyTheCallsInOrder) {
    ScriptedApplication application({Variant::FromText("Phone"), Variant::FromDouble(1234)});
    ReadDirectoryFile("/data/dir/Directory 2024.xls", StreamInputs::Refused, state);

    // flags: 1 method, 2 get, 3 method or get, 4 put; -3 is the put argument's name.
    const std::vector<std::string> expected = {
        "Application.Visible(BOOL:false) named -3 flags 4 no result",
        "Application.WorkBooks() flags 3 result",
        "Workbooks.Open(BYREF(BSTR:/data/dir/Directory 2024.xls)) flags 1 no result",
        "Application.WorkBooks(BSTR:Directory 2024.xls) flags 2 result",
        "Workbook.WorkSheets(I4:1) flags 2 result",
        "Worksheet.Cells() flags 3 result",
        "SheetCells.SpecialCells(I4:11, BYREF(ERROR:80020004)) flags 1 result",
        "LastCell.Activate() flags 1 no result",
        "Application.ActiveCell() flags 3 result",
        "ActiveCell.Row() flags 3 result",
        "Application.Cells() flags 3 result",
        "Cells.Item(BYREF(I4:2), BYREF(I4:2)) flags 2 result",
        "Application.Range(BSTR:A1, DISPATCH:Corner) flags 2 result",
        "Block.Value() flags 3 result",
        "Workbook.WorkSheets() flags 3 result",
        "Worksheets.Count() flags 2 result",
        "Application.Quit() flags 1 no result",
    };
    std::vector<std::string> calls;
    for (const auto& call : application.Calls()) {
        calls.push_back(call.Describe());
    }
    // Comparing the descriptions as one list checks order, number, arguments and flags together,
    // so an extra or repeated call fails as well.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(CurrentDirectory(), (std::vector<std::uint16_t>{1234}));
    EXPECT_EQ(state.DirectoryNotes.worksheets, 1);
    // Checked while the scripted application still exists, so whatever has been released by now
    // was released by the reader and not by the end of the test.
    EXPECT_EQ(application.LiveObjects(), 0u);
    EXPECT_FALSE(application.BlockAlive());
}

TEST_F(DirectoryFileTest, JudgesColumnBRowByRow) {
    // What counts is exactly four hex digits in the cell's text, not the size of the number: the
    // text "0123" has four and gives 123, while the number 123 has three and gives none.
    ScriptedApplication application({
        Variant::FromText("Phone"),      // heading: no four hex digits
        Variant::FromDouble(1234),       // 1234
        Variant::FromText("0123"),       // 123
        Variant::FromDouble(123),        // three digits
        Variant::FromDouble(12345),      // five digits
        Variant::FromText("12-34"),      // 1234
        Variant::FromDouble(12.34),      // 1234: the decimal separator is dropped
        Variant::FromDouble(-1234),      // 1234
        Variant(),                       // empty
        Variant::FromBool(true),         // "True"
        Variant::FromInt32(5000),        // 5000
        Variant::FromText("0042"),       // 42
        Variant::FromText(" 9 9 9 9 "),  // 9999
        Variant::FromDate(45366),        // a date's text never has exactly four hex digits here
    });
    // The same error value in column B would end the reading with a conversion failure, so a
    // reading that succeeds shows that column A is not judged.
    application.SetColumnA({Variant::FromError(automation::MakeHResult(0x800A07D7))});  // ignored
    ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
    // Eight of the fourteen cells count. The four 1234 come from rows 2, 6, 7 and 8 and are all
    // kept. The result is ascending, not in row order.
    EXPECT_EQ(CurrentDirectory(), (std::vector<std::uint16_t>{42, 123, 1234, 1234, 1234, 1234, 5000, 9999}));
}

// A whole number's digits are taken without writing its text; the numbers at the edges of four digits,
// signs and fractions are judged as their text would be.
TEST_F(DirectoryFileTest, JudgesNumbersByTheDigitsOfTheirText) {
    // Kept outside the column so that one cell below can refer to a number instead of holding it.
    Variant number = Variant::FromDouble(4321);
    ScriptedApplication application({
        Variant::FromDouble(999),              // three digits
        Variant::FromDouble(1000),             // 1000
        Variant::FromDouble(9999),             // 9999
        Variant::FromDouble(10000),            // five digits
        Variant::FromDouble(-999),             // "-999"
        Variant::FromDouble(-1000),            // 1000
        Variant::FromDouble(-0.0),             // "-0"
        Variant::FromDouble(123.4),            // 1234
        Variant::FromDouble(1234.5),           // five digits
        Variant::FromDouble(0.001234),         // "0.001234": six digits
        Variant::FromDouble(1.234e-7),         // "1.234E-07": 1234E07, seven
        Variant::ReferenceTo(number),          // 4321, followed to the number
        Variant::FromDouble(999999999999999),  // fifteen digits
    });
    ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
    // 1000 appears twice, from 1000 and -1000, since a sign is not a digit; 1234 comes from 123.4.
    // For the same reason -999 stays at three digits and gives nothing.
    EXPECT_EQ(CurrentDirectory(), (std::vector<std::uint16_t>{1000, 1000, 1234, 4321, 9999}));
}

// A formula whose value was never computed gives no number, as an empty cell gives none, and is noted;
// the next reading forgets it.
TEST_F(DirectoryFileTest, FormulasNeverComputedAreNotedAndGiveNoNumber) {
    {
        // The Null cells, in rows 3 and 5, are the formulas without a value. The numbers around
        // them must still be read.
        ScriptedApplication application({Variant::FromText("Phone"), Variant::FromDouble(1234),
                                         Variant::Null(), Variant::FromDouble(5678), Variant::Null()});
        ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
        EXPECT_EQ(CurrentDirectory(), (std::vector<std::uint16_t>{1234, 5678}));
        // Rows count from 1 and include the heading, so the first Null is in row 3; the count of 2
        // covers row 5 as well.
        EXPECT_EQ(state.DirectoryNotes.firstUncomputedRow, 3);
        EXPECT_EQ(state.DirectoryNotes.uncomputedCells, 2u);
    }
    // Reads into the same state, which still holds the notes of the first reading. This column has
    // no Null, so both fields must return to zero.
    ScriptedApplication application(kGoodColumn);
    // A sheet count other than the 1 a scripted application has by default shows that the note
    // comes from this reading.
    application.SetSheetCount(3);
    ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
    EXPECT_EQ(state.DirectoryNotes.worksheets, 3);
    EXPECT_EQ(state.DirectoryNotes.firstUncomputedRow, 0);
    EXPECT_EQ(state.DirectoryNotes.uncomputedCells, 0u);
}

TEST_F(DirectoryFileTest, EmptyFirstRowGivesAnEmptyDirectory) {
    // Leftovers of an earlier reading. The count has to drop to 0, and entries beyond it carry no
    // meaning, so the vector itself is not checked.
    state.Directory = {5, 6, 7};
    state.DirectoryCount = 3;
    ScriptedApplication application({Variant()});
    ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
    EXPECT_EQ(state.DirectoryCount, 0);
}

TEST_F(DirectoryFileTest, KeepsEveryQualifyingCellBeyond4000) {
    std::vector<Variant> column;
    // 70000 cells also exceed what a 16-bit count can hold. The values run from 9999 down to 1000
    // and start again at i = 9000, so each has four digits and every cell counts.
    for (int i = 0; i < 70000; ++i) {
        column.push_back(Variant::FromDouble(9999 - i % 9000));
    }
    ScriptedApplication application(column);
    ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
    // Stops the test on a wrong count, since front() and back() below are undefined on an empty
    // vector.
    ASSERT_EQ(state.DirectoryCount, 70000);
    EXPECT_TRUE(std::is_sorted(state.Directory.begin(), state.Directory.end()));
    EXPECT_EQ(state.Directory.front(), 1000);
    EXPECT_EQ(state.Directory.back(), 9999);
}

struct FailureCase {
    const char* name;
    // Some columns fail by themselves. "12AB" and "Face" have four hex digits, so they qualify,
    // and then fail as decimal integers. So does 1e15, whose text keeps 1, E, 1 and 5 once the
    // sign is dropped; 999999999999999 is still written out as fifteen digits and is merely passed
    // over.
    std::vector<Variant> columnB;
    // Empty when the cells themselves cause the failure and every call succeeds.
    std::optional<ScriptedFailure> failure;
    // For a described failure this is the application's text without its trailing dots, spaces and
    // line breaks. Without a description it is the known text of the code, or "OLE error" with the
    // code in hex.
    std::string message;
    // Includes the failing call, so a failure at call 5 gives 5. An unknown member is the
    // exception: its name is refused before the call is made, so failing at 7 gives 6. Failures in
    // the cells give 14, as the block is judged right after Block.Value.
    std::size_t callsMade;    // how many calls reached the application
    // Filled when a cell is at fault, naming the file, the cell and what it holds; empty when a
    // call failed.
    std::string detail = {};  // where the reading failed, beside the message
};

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectoryFileFailureTest : public DirectoryFileTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DirectoryFileFailureTest, ReportsTheFailureAndReleasesEverything) {
    const FailureCase& c = GetParam();
    ScriptedApplication application(c.columnB);
    if (c.failure) {
        application.FailCall(*c.failure);
    }
    try {
        ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
        // ADD_FAILURE does not throw, so the checks after the handler still run and report.
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.Detail(), c.detail);
    }
    EXPECT_EQ(application.Calls().size(), c.callsMade);
    // Quit is the last call of a successful reading and must not be sent once something has
    // failed. The objects are released all the same, as the checks below require.
    for (const auto& call : application.Calls()) {
        EXPECT_NE(call.member, "Quit") << "Quit after a failure";
    }
    EXPECT_EQ(application.LiveObjects(), 0u);
    EXPECT_FALSE(application.BlockAlive());
}

// The number in each ScriptedFailure is a position in the call list of the first test. Choose it
// together with callsMade when adding a case.
INSTANTIATE_TEST_SUITE_P(
    Failures, DirectoryFileFailureTest,
    ::testing::Values(
        FailureCase{"OpenFailsWithDescription", kGoodColumn,
                    ScriptedFailure{3, FailureKind::Described, "'dir.xls' could not be found. \r\n..", {}},
                    "'dir.xls' could not be found", 3},
        FailureCase{"NoFirstWorksheetWithoutDescription", kGoodColumn,
                    ScriptedFailure{5, FailureKind::Undescribed, "", automation::MakeHResult(0x800A03EC)},
                    "OLE error 800A03EC", 5},
        FailureCase{"UndescribedKnownCode", kGoodColumn,
                    ScriptedFailure{8, FailureKind::Undescribed, "", automation::DISP_E_TYPEMISMATCH},
                    "Type mismatch", 8},
        FailureCase{"ApplicationEnded", kGoodColumn,
                    ScriptedFailure{9, FailureKind::BareCode, "", automation::RPC_E_DISCONNECTED},
                    "The object invoked has disconnected from its clients", 9},
        FailureCase{"BareUnknownCode", kGoodColumn,
                    ScriptedFailure{14, FailureKind::BareCode, "", automation::MakeHResult(0x80041234)},
                    "OLE error 80041234", 14},
        FailureCase{"UnknownMember", kGoodColumn, ScriptedFailure{7, FailureKind::UnknownName, "", {}},
                    "Method 'SpecialCells' not supported by automation object", 6},
        FailureCase{"ResultIsNoObject", kGoodColumn, ScriptedFailure{6, FailureKind::NotAnObject, "", {}},
                    "Variant does not reference an automation object", 6},
        FailureCase{"ErrorValueInColumnB",
                    {Variant::FromDouble(1234), Variant::FromError(automation::MakeHResult(0x800A07D7)),
                     Variant::FromDouble(5678)},
                    std::nullopt,
                    "Invalid variant type conversion",
                    14,
                    "Directory file dir.xls, cell B2 holds #DIV/0!"},
        FailureCase{"NotAvailableInColumnB",
                    {Variant::FromText("Phone"), Variant::FromDouble(1234), Variant::FromDouble(5678),
                     Variant::FromError(automation::MakeHResult(0x800A07FA))},
                    std::nullopt,
                    "Invalid variant type conversion",
                    14,
                    "Directory file dir.xls, cell B4 holds #N/A"},
        FailureCase{"HexLetterInColumnB",
                    {Variant::FromDouble(1234), Variant::FromText("12AB")},
                    std::nullopt,
                    "'12AB' is not a valid integer value",
                    14,
                    "Directory file dir.xls, cell B2 holds the text '12AB'"},
        FailureCase{"HexWordHeading",
                    {Variant::FromText("Face"), Variant::FromDouble(1234)},
                    std::nullopt,
                    "'Face' is not a valid integer value",
                    14,
                    "Directory file dir.xls, cell B1 holds the text 'Face'"},
        FailureCase{"NumberInExponentForm",
                    {Variant::FromDouble(1234), Variant::FromDouble(1e15)},
                    std::nullopt,
                    "'1E15' is not a valid integer value",
                    14,
                    "Directory file dir.xls, cell B2 holds the number 1E+15"}),
    testsupport::CaseName());

// Catches the concrete exception type, because the code, source and help fields are what is tested
// here beyond the message.
TEST_F(DirectoryFileTest, DescribedFailureCarriesTheApplicationsRecord) {
    ScriptedApplication application(kGoodColumn);
    application.FailCall(
        ScriptedFailure{3, FailureKind::Described, "Cannot open.", automation::MakeHResult(0x800A03EC)});
    try {
        ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
        ADD_FAILURE() << "no failure";
    } catch (const automation::OleException& e) {
        EXPECT_STREQ(e.what(), "Cannot open");
        EXPECT_EQ(e.Code(), automation::MakeHResult(0x800A03EC));
        EXPECT_EQ(e.Source(), "Scripted application");
        EXPECT_EQ(e.HelpFile(), "scripted.hlp");
        EXPECT_EQ(e.HelpContext(), 42u);
    }
}

// The workbook is read while the application opens it: a file that changes meanwhile is refused as such,
// whether the application then succeeds or fails on what it read; one that stays as it was is read.
TEST_F(DirectoryFileTest, AWorkbookChangedWhileItIsOpenedIsRefused) {
    const testsupport::TempDir dir;
    const std::string path = dir.Write("dir.xls", "workbook bytes");
    {
        // The unchanged file comes first, to show that a reading of this same path succeeds when
        // nothing touches it.
        ScriptedApplication application(kGoodColumn);
        EXPECT_NO_THROW(ReadDirectoryFile(path, StreamInputs::Refused, state));
    }
    for (const bool openFails : {false, true}) {
        SCOPED_TRACE(openFails ? "Open fails" : "Open succeeds");
        // The previous pass left the longer text behind, so the file is put back to its 14 bytes
        // before the reading starts.
        dir.Write("dir.xls", "workbook bytes");
        ScriptedApplication application(kGoodColumn);
        if (openFails) {
            application.FailCall(ScriptedFailure{3, FailureKind::Described, "The workbook is damaged.",
                                                 automation::MakeHResult(0x800A03EC)});
        }
        // Call 3 is Open, so the file grows to 24 bytes while the application is opening it.
        application.DuringCall(3, [&] { dir.Write("dir.xls", "workbook bytes, and more"); });
        try {
            ReadDirectoryFile(path, StreamInputs::Refused, state);
            ADD_FAILURE() << "no failure";
        } catch (const FileChangedError& e) {
            // In the pass where Open fails too, the change must be reported, not "The workbook is
            // damaged".
            EXPECT_EQ(std::string(e.what()), path + " changed while it was read; run the check again");
            EXPECT_EQ(e.Detail(), path + ": its size changed from 14 to 24 bytes");
        }
        // Three calls in both passes: after a successful Open the change is noticed before the
        // workbook is looked up, and no Quit follows.
        EXPECT_EQ(application.Calls().size(), 3u) << "the reader stopped at Open";
        EXPECT_EQ(application.LiveObjects(), 0u);
    }
}

TEST_F(DirectoryFileTest, ApplicationThatCannotBeCreated) {
    {
        // The inner scope ends this application before the second half, which needs the name to be
        // unregistered. The two halves must give different messages: a server that fails to start,
        // and a class that is not known.
        ScriptedApplication application(kGoodColumn);
        application.FailCreation(automation::CO_E_SERVER_EXEC_FAILURE);
        try {
            ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
            ADD_FAILURE() << "no failure";
        } catch (const automation::OleSysError& e) {
            EXPECT_STREQ(e.what(), "Server execution failed");
        }
    }
    // Nothing registered under the name at all.
    try {
        ReadDirectoryFile("dir.xls", StreamInputs::Refused, state);
        ADD_FAILURE() << "no failure";
    } catch (const automation::OleSysError& e) {
        EXPECT_STREQ(e.what(), "Invalid class string");
    }
}

TEST(SortDirectoryTest, SortsAscendingKeepingDuplicates) {
    CheckState state;
    // A fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // The edge cases: empty, single, swapped, all equal, and values on both sides of 32768, which
    // would come out in the wrong order if compared as signed 16-bit numbers.
    std::vector<std::vector<std::uint16_t>> inputs = {{}, {5}, {2, 1}, {1, 1, 1}, {65535, 0, 32768, 32767}};
    for (int n : {3, 10, 100, 1000}) {
        std::vector<std::uint16_t> numbers(static_cast<std::size_t>(n));
        for (auto& x : numbers) {
            // Draws from n / 2 + 1 values for n entries, so duplicates are certain: ten entries
            // share the values 0 to 5.
            x = static_cast<std::uint16_t>(random() % (n / 2 + 1));
        }
        inputs.push_back(numbers);
    }
    for (const auto& input : inputs) {
        state.Directory = input;
        // For the input 65535, 0, 32768, 32767 a sort of the whole vector would move this 7 to
        // second place. With the count at 4 it has to stay last.
        state.Directory.push_back(7);  // left over beyond the count: not sorted in
        state.DirectoryCount = static_cast<std::int32_t>(input.size());
        SortDirectory(state);
        auto expected = input;
        std::sort(expected.begin(), expected.end());
        // Appended after the reference sort, so that it is expected at the end whatever its value.
        expected.push_back(7);
        EXPECT_EQ(state.Directory, expected);
    }
}

TEST(SortDirectoryTest, AMillionEntriesInOrdersThatHurtAQuicksort) {
    CheckState state;
    // Orders that drive a naive quicksort deep: sorted, reversed, all equal, organ pipe.
    const std::size_t count = 1'000'000;
    std::vector<std::vector<std::uint16_t>> inputs(4, std::vector<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // Rises from 0 to 65534 in runs of about 15 equal entries. The product reaches about
        // 6.6e10, so it relies on a size_t wider than 32 bits.
        inputs[0][i] = static_cast<std::uint16_t>(i * 65535 / count);
        inputs[1][i] = static_cast<std::uint16_t>(65535 - i * 65535 / count);
        inputs[2][i] = 4711;
        // The remainder keeps the values within 16 bits, so each half is a row of ramps and not a
        // single slope: the first climbs from 0 to 59999 eight times and then to 19999, and the
        // second mirrors it downwards from 20000.
        inputs[3][i] = static_cast<std::uint16_t>(i < count / 2 ? i % 60000 : (count - i) % 60000);
    }
    for (const auto& input : inputs) {
        state.Directory = input;
        // The count equals the vector's size here, so the whole vector is sorted and compared with
        // what std::sort gives.
        state.DirectoryCount = static_cast<std::int32_t>(count);
        SortDirectory(state);
        auto expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(state.Directory, expected);
    }
}

}  // namespace
}  // namespace phonecheck
