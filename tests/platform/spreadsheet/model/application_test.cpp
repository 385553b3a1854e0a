// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The embedded spreadsheet application as an automation client sees it: created by its automation name
// and driven only through late-bound calls, the way the Directory reader drives it. Opening workbooks
// (and every way that fails), the first worksheet, the last cell, values handed over as variants, member
// names, ranges, Visible and Quit.
#include "platform/spreadsheet/model/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/whole_file.h"
#include "platform/automation/automation_errors.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/late_bound.h"
#include "tests/platform/spreadsheet/xls/biff_builder.h"
#include "tests/platform/spreadsheet/xlsx/xlsx_builder.h"
#include "tests/platform/spreadsheet/zip/zip_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/run_as_other_user.h"
#include "tests/support/temp_dir.h"

namespace phonecheck::spreadsheet {
namespace {

using automation::CallKind;
using automation::Variant;
using testsupport::TempDir;
namespace biff = testsupport::biff;

// The macro must expand to a string literal, because it is joined to the folder name by literal
// concatenation.
const std::string kWorkbooks = PHONECHECK_FIXTURES_DIR "/workbooks/";

Variant Text(const std::string& text) {
    return Variant::FromText(text);
}
Variant Int(std::int32_t value) {
    return Variant::FromInt32(value);
}

// A failure arrives as an exception from Invoke, so the result can be passed straight on as the
// object of the next call.
Variant Get(const Variant& object, const std::string& member, std::vector<Variant> arguments = {}) {
    return automation::Invoke(object, member, CallKind::Get, std::move(arguments));
}
Variant Method(const Variant& object, const std::string& member, std::vector<Variant> arguments = {}) {
    return automation::Invoke(object, member, CallKind::Method, std::move(arguments));
}
// The new value travels as the sole argument of the call.
void Put(const Variant& object, const std::string& member, Variant value) {
    automation::Perform(object, member, CallKind::Put, {std::move(value)});
}

// "BSTR:Phone", "R8:1234", "I4:2", "BOOL:true", "ERROR:800A07D7", "DATE:45366", "EMPTY", "NULL", "ARRAY
// 10x2", "DISPATCH", or "VT <number>" for any other kind.
std::string Describe(const Variant& variant) {
    // A variant passed by reference is described as the value it refers to, so both forms compare
    // equal in the tests.
    const Variant& value = variant.Dereferenced();
    char buffer[64];
    switch (value.Type()) {
        case automation::VT_EMPTY:
            return "EMPTY";
        case automation::VT_NULL:
            return "NULL";
        case automation::VT_I4:
            return "I4:" + std::to_string(value.Int32());
        case automation::VT_R8:
            // Ten significant digits hide the noise of binary fractions: 12.34 prints as "12.34",
            // and half past twelve on day 45366 prints as "45366.52083".
            std::snprintf(buffer, sizeof buffer, "R8:%.10g", value.Double());
            return buffer;
        case automation::VT_DATE:
            std::snprintf(buffer, sizeof buffer, "DATE:%.10g", value.Date());
            return buffer;
        case automation::VT_BSTR:
            return "BSTR:" + value.Text();
        case automation::VT_BOOL:
            return value.Bool() ? "BOOL:true" : "BOOL:false";
        case automation::VT_ERROR:
            // The code is a signed number with its top bit set for failures; the cast lets it
            // print as eight hexadecimal digits, such as 800A07D7.
            std::snprintf(buffer, sizeof buffer, "ERROR:%.8X", static_cast<unsigned>(value.Error()));
            return buffer;
        case automation::VT_DISPATCH:
            return "DISPATCH";
        // The kind is a combination of two flags. An array of any other element kind does not
        // match here and falls through to "VT <number>".
        case automation::VT_ARRAY | automation::VT_VARIANT:
            return "ARRAY " + std::to_string(value.Array()->Rows()) + "x" +
                   std::to_string(value.Array()->Columns());
    }
    return "VT " + std::to_string(value.Type());
}

// The message of the failure that call throws, or "no failure".
std::string FailureOf(const std::function<void()>& call) {
    // Catches the program's own Error and what derives from it; any other exception passes through
    // and fails the test. A call that wrongly succeeds gives "no failure", which then differs from
    // the message expected.
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "no failure";
}

// Gives each test an application object of its own, created through the class registry by name.
// The helpers walk the object chain afresh on each call, so they follow whichever workbook is
// active at that moment.
class ApplicationTest : public ::testing::Test {
  protected:
    // The order matters: the class must be registered before an object can be created by its name.
    void SetUp() override {
        automation::CoInitialize();
        RegisterSpreadsheetApplication();
        application = automation::CreateOleObject("Excel.Application");
    }
    void TearDown() override {
        // The fixture's members are destroyed after TearDown returns, so the object is let go here
        // by hand, while its class is still registered and the automation layer is still
        // initialized.
        application = Variant();
        // Undoes the registration, so that the SetUp of the next test starts from an empty place
        // under this name.
        automation::UnregisterClassObject(kApplicationProgId);
        automation::CoUninitialize();
    }

    // Workbooks.Open(path), the path passed by reference as the Directory reader passes it.
    void Open(const std::string& path) const {
        // The reference points at this local variable, which therefore has to live until Perform
        // has returned. A temporary would not do.
        Variant argument = Text(path);
        automation::Perform(Get(application, "Workbooks"), "Open", CallKind::Method,
                            {Variant::ReferenceTo(argument)});
    }
    // The index counts from 1 and refers to the active workbook.
    Variant Worksheet(std::int32_t index) const {
        return Get(Get(application, "ActiveWorkbook"), "Worksheets", {Int(index)});
    }
    // The values of range on the first worksheet (a 2-D array, or one value for a single cell).
    Variant Values(const std::string& range) const {
        // Goes through Worksheet(1) and not through the application's Range, so activating another
        // worksheet does not change what is read.
        return Get(Get(Worksheet(1), "Range", {Text(range)}), "Value");
    }

    Variant application;
};

// Both files are opened in the same application, one after the other, and each must give the same
// answers.
TEST_F(ApplicationTest, OpensAWorkbookAtItsFirstWorksheetWhicheverWasActive) {
    // dir_sheets was saved with its second worksheet active.
    for (const std::string name : {"dir_sheets.xls", "dir_sheets_biff5.xls"}) {
        SCOPED_TRACE(name);
        Open(kWorkbooks + name);
        // The count is 1 on the second pass too: opening a workbook takes the place of the one
        // opened before.
        EXPECT_EQ(Describe(Get(Get(application, "Workbooks"), "Count")), "I4:1");
        std::string upperName = name;
        for (char& c : upperName) {
            // toupper is undefined for negative values other than EOF, which a plain char can
            // hold, hence the cast to unsigned char first.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // The workbook is looked up by its name in capitals, while Name and FullName must still
        // give the spelling it was opened with.
        const Variant workbook = Get(application, "Workbooks", {Text(upperName)});
        EXPECT_EQ(Describe(Get(workbook, "Name")), "BSTR:" + name);
        EXPECT_EQ(Describe(Get(workbook, "FullName")), "BSTR:" + kWorkbooks + name);
        EXPECT_EQ(Describe(Get(Get(application, "Workbooks", {Int(1)}), "Name")), "BSTR:" + name);

        EXPECT_EQ(Describe(Get(Worksheet(1), "Name")), "BSTR:First");
        EXPECT_EQ(Describe(Get(Get(application, "ActiveSheet"), "Name")), "BSTR:First");
        // The application's own Range refers to the active worksheet, here still the first; the
        // same address gives 9991 once the second is active.
        EXPECT_EQ(Describe(Get(Get(application, "Range", {Text("B2")}), "Value")), "R8:1111");
        EXPECT_EQ(Describe(Get(Get(workbook, "Worksheets"), "Count")), "I4:2");
        // A worksheet is also found by name without regard to case: the worksheet is called
        // "Second".
        const Variant second = Get(workbook, "Worksheets", {Text("SECOND")});
        EXPECT_EQ(Describe(Get(second, "Index")), "I4:2");

        // Activating the second worksheet makes the application's Range and Cells refer to it.
        Method(second, "Activate");
        EXPECT_EQ(Describe(Get(Get(application, "ActiveSheet"), "Name")), "BSTR:Second");
        EXPECT_EQ(Describe(Get(Get(application, "Range", {Text("B2")}), "Value")), "R8:9991");
        // Item takes the row first, so (3, 2) is the cell B3.
        EXPECT_EQ(Describe(Get(Get(Get(application, "Cells"), "Item", {Int(3), Int(2)}), "Value")),
                  "R8:9992");
    }
}

// The expected cell is given twice, as numbers and as an address, because the test reads it both
// from the range and from the application's active cell.
struct LastCellCase {
    std::string name;
    std::string file;
    std::int32_t row;
    std::int32_t column;
    std::string address;
    // Found by GoogleTest through the argument's type, so that a failing case is reported by its
    // name rather than by a dump of its members.
    friend void PrintTo(const LastCellCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter interface is added beside the fixture, so the cases get the same SetUp, TearDown
// and helpers as the plain tests.
class LastCellTest : public ApplicationTest, public ::testing::WithParamInterface<LastCellCase> {};

TEST_P(LastCellTest, IsTheBottomRightCornerOfTheCellsHeld) {
    const LastCellCase& c = GetParam();
    Open(kWorkbooks + c.file);
    // As the Directory reader finds it: Cells.SpecialCells(11), Activate, then the application's ActiveCell.
    Variant notGiven = Variant::FromError(automation::DISP_E_PARAMNOTFOUND);
    // The second argument carries the error code by which automation marks an optional argument as
    // left out. It is accepted by reference as well; the call on C3 below leaves the argument out
    // altogether.
    const Variant lastCell =
        Method(Get(Worksheet(1), "Cells"), "SpecialCells", {Int(11), Variant::ReferenceTo(notGiven)});
    EXPECT_EQ(Describe(Get(lastCell, "Address")), "BSTR:" + c.address);
    Method(lastCell, "Activate");
    const Variant activeCell = Get(application, "ActiveCell");
    // Row and column are read from the application, not from lastCell, which shows that Activate
    // really moved the active cell.
    EXPECT_EQ(Describe(Get(activeCell, "Row")), "I4:" + std::to_string(c.row));
    EXPECT_EQ(Describe(Get(activeCell, "Column")), "I4:" + std::to_string(c.column));
    // Asked of any range of the worksheet, the last cell is the worksheet's.
    const Variant fromRange = Method(Get(Worksheet(1), "Range", {Text("C3")}), "SpecialCells", {Int(11)});
    EXPECT_EQ(Describe(Get(fromRange, "Address")), "BSTR:" + c.address);
}

// The numbers and the address of a case must agree: E is column 5, so row 20 and column 5 are
// $E$20, and H is column 8. An empty worksheet still has a last cell, A1, rather than failing.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LastCellTest,
    ::testing::Values(LastCellCase{"DirLastCell", "dir_lastcell.xls", 20, 5, "$E$20"},
                      LastCellCase{"DirLastCellBiff5", "dir_lastcell_biff5.xls", 20, 5, "$E$20"},
                      LastCellCase{"DirBasic", "dir_basic.xls", 10, 2, "$B$10"},
                      LastCellCase{"DirRichLong", "dir_rich_long.xls", 403, 8, "$H$403"},
                      LastCellCase{"EmptySheetGivesA1", "dir_empty.xls", 1, 1, "$A$1"},
                      LastCellCase{"EmptySheetGivesA1Biff5", "dir_empty_biff5.xls", 1, 1, "$A$1"}),
    testsupport::CaseName());

// The length of columnB also sets the height of the block that the test asks for, so a list must
// begin at row 1 and leave out no row, not even an empty one.
struct ValuesCase {
    std::string name;
    std::string file;
    std::string a1;                    // the first cell of column A
    std::vector<std::string> columnB;  // rows 1 to n of column B, as Describe gives them
    friend void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.name; }
};

class ValuesTest : public ApplicationTest, public ::testing::WithParamInterface<ValuesCase> {};

// Reads columns A and B as one block and compares kinds as well as values, since Describe puts the
// kind in front of each value. Thus the number 123 and the text "123" are different results.
TEST_P(ValuesTest, HandsOverABlockCountedFromOneWithTheCellsKinds) {
    const ValuesCase& c = GetParam();
    Open(kWorkbooks + c.file);
    const std::size_t rows = c.columnB.size();
    // Ten expected rows ask for "A1:B10" and must give an array of 10 rows and 2 columns.
    const Variant block = Values("A1:B" + std::to_string(rows));
    // This has to stop the test on a mismatch, because the next line dereferences the array.
    ASSERT_EQ(Describe(block), "ARRAY " + std::to_string(rows) + "x2");
    const automation::SafeArray& array = *block.Array();
    EXPECT_EQ(Describe(*array.Element(1, 1)), c.a1);
    std::vector<std::string> columnB;
    for (std::size_t row = 1; row <= rows; ++row) {
        columnB.push_back(Describe(*array.Element(row, 2)));
    }
    EXPECT_EQ(columnB, c.columnB);
    // One index just outside each of the four edges: row 0, column 0, the row after the last, and
    // column 3 of a block two columns wide. Each gives a null pointer rather than a neighbouring
    // element, so callers have to check before they dereference.
    for (const auto& [row, column] :
         std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 0}, {rows + 1, 1}, {1, 3}}) {
        EXPECT_EQ(array.Element(row, column), nullptr) << row << ", " << column;
    }
}

// "0123" and "12-34" are held as text and keep their zero and dash, whereas 1234 and -1234 come as
// floating-point numbers. Row 9 is an empty cell inside the block and still takes its place in the
// list.
const std::vector<std::string> kBasicColumnB = {
    "BSTR:Phone", "R8:1234",  "BSTR:0123", "R8:123", "R8:12345",
    "BSTR:12-34", "R8:12.34", "R8:-1234",  "EMPTY",  "BOOL:true",
};
// Each kind of result has its own form. The last four digits of an error are its number in
// hexadecimal: 07D7 is 2007 for a division by zero and 07FA is 2042 for "not available". A formula
// that gives empty text is "BSTR:" with nothing after it, not EMPTY.
const std::vector<std::string> kFormulasColumnB = {
    // Cached results: =1000+234, ="0"&"815", =1=1, =1/0, =NA(), =B2+1, ="", then a plain number.
    "BSTR:Phone",     "R8:1234", "BSTR:0815", "BOOL:true", "ERROR:800A07D7",
    "ERROR:800A07FA", "R8:1235", "BSTR:",     "R8:4711",
};
// The whole part of a date counts days and the fraction is the time of day: .52083 of 24 hours is
// 12:30. A number without a date format, such as 4321, stays R8.
const std::vector<std::string> kDatesColumnB = {
    "BSTR:Phone", "DATE:45366", "R8:1234.5", "DATE:45366.52083", "R8:4321",
};

// The pairs of files share one list, so both formats must give the same kinds and values. The
// dates expected from dir_dates_1904.xls are those of the other files: day numbers in the 1904
// system are 1462 lower, so 45366 there corresponds to 43904 and has to be shifted before it is
// handed over.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ValuesTest,
    ::testing::Values(ValuesCase{"DirBasic", "dir_basic.xls", "BSTR:Name", kBasicColumnB},
                      ValuesCase{"DirBasicBiff5", "dir_basic_biff5.xls", "BSTR:Name", kBasicColumnB},
                      ValuesCase{"DirFormulas", "dir_formulas.xls", "BSTR:Name", kFormulasColumnB},
                      ValuesCase{"DirFormulasBiff5", "dir_formulas_biff5.xls", "BSTR:Name", kFormulasColumnB},
                      ValuesCase{"DirDatesCurrency", "dir_dates_currency.xls", "BSTR:Name", kDatesColumnB},
                      ValuesCase{"DirDatesCurrencyBiff5", "dir_dates_currency_biff5.xls", "BSTR:Name",
                                 kDatesColumnB},
                      ValuesCase{"DirDates1904",
                                 "dir_dates_1904.xls",
                                 "BSTR:Name",
                                 {"BSTR:Phone", "DATE:45366", "DATE:45366.52083", "R8:4321"}}),
    testsupport::CaseName());

// Checks blocks away from A1, corners given in reverse, and the difference between a block and a
// single cell.
TEST_F(ApplicationTest, ValuesOfOtherRangesAndSingleCells) {
    Open(kWorkbooks + "dir_basic.xls");
    // A block placed anywhere counts from 1 at its own top left; cells beyond those held are empty.
    const Variant block = Values("B9:C11");
    ASSERT_EQ(Describe(block), "ARRAY 3x2");
    std::vector<std::string> cells;
    for (std::size_t row = 1; row <= 3; ++row) {
        for (std::size_t column = 1; column <= 2; ++column) {
            // Collected row by row, so the third entry is element (2, 1), the cell B10. Row 11 and
            // column C hold nothing and give EMPTY instead of shortening the block.
            cells.push_back(Describe(*block.Array()->Element(row, column)));
        }
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"EMPTY", "EMPTY", "BOOL:true", "EMPTY", "EMPTY", "EMPTY"}));
    EXPECT_EQ(Describe(Values("B2:B1")), "ARRAY 2x1");
    // Reversed corners are put in order first, so the block still runs downwards from B1 and its
    // second row is B2.
    EXPECT_EQ(Describe(*Values("B2:B1").Array()->Element(2, 1)), "R8:1234");

    // A single cell gives its value itself, not a block.
    EXPECT_EQ(Describe(Values("B2")), "R8:1234");
    EXPECT_EQ(Describe(Values("$B$3")), "BSTR:0123");
    EXPECT_EQ(Describe(Values("B9")), "EMPTY");
    // A cell far beyond the last one held is empty, not an error.
    EXPECT_EQ(Describe(Values("Z999")), "EMPTY");
    EXPECT_EQ(Describe(Get(Get(Get(Worksheet(1), "Cells"), "Item", {Int(10), Int(2)}), "Value")),
              "BOOL:true");
}

// A formula whose result the file does not store is handed out as a null, whatever asks for it: it is
// neither empty nor computed here.
TEST_F(ApplicationTest, AFormulaNeverComputedIsANull) {
    TempDir dir;
    testsupport::xlsx::Package package;
    package.sheets.push_back(
        {"Sheet1",
         testsupport::xlsx::Worksheet("<row r=\"1\"><c r=\"A1\"><v>617</v></c><c r=\"B1\"><f>A1*2</f></c>"
                                      "<c r=\"C1\" s=\"0\"/></row>")});
    // The package has a formula without a stored value in B1 and a cell with a style but no
    // content in C1. The first must be NULL, not the 1234 that 617*2 would give, and the second
    // EMPTY.
    Open(dir.Write("uncomputed.xlsx", testsupport::xlsx::MakeXlsx(package)));
    EXPECT_EQ(Describe(Values("B1")), "NULL");
    // Within a block the formula gives the same NULL as when its cell is asked for alone.
    EXPECT_EQ(Describe(*Values("A1:C1").Array()->Element(1, 2)), "NULL");
    EXPECT_EQ(Describe(Values("C1")), "EMPTY");
}

TEST_F(ApplicationTest, RangesFromAddressesCellsAndItems) {
    Open(kWorkbooks + "dir_lastcell.xls");
    const Variant sheet = Worksheet(1);
    const Variant cells = Get(sheet, "Cells");
    const auto address = [](const Variant& range) { return Describe(Get(range, "Address")); };

    // Cells covers the whole grid of 1048576 rows and 16384 columns (XFD), although this
    // workbook's last cell is E20.
    EXPECT_EQ(address(cells), "BSTR:$A$1:$XFD$1048576");
    // Letters may be in lower case and corners in any order; the address comes back in capitals,
    // from top left to bottom right.
    EXPECT_EQ(address(Get(sheet, "Range", {Text("b3:a1")})), "BSTR:$A$1:$B$3");
    EXPECT_EQ(address(Get(sheet, "Range", {Text("$C$5")})), "BSTR:$C$5");
    // Range(cell1, cell2): the rectangle that holds both, each given as an address or a range object.
    const Variant corner = Get(cells, "Item", {Int(20), Int(2)});
    EXPECT_EQ(address(Get(application, "Range", {Text("A1"), corner})), "BSTR:$A$1:$B$20");
    // A corner may itself be a block: B20 together with C3:D4 spans columns B to D and rows 3 to
    // 20.
    EXPECT_EQ(address(Get(sheet, "Range", {corner, Text("D4:C3")})), "BSTR:$B$3:$D$20");

    // Items count from the range's top left; a single index walks the range row by row.
    const Variant block = Get(sheet, "Range", {Text("B2:C4")});
    // Three rows of two columns make 6. The count is a floating-point number, unlike the I4 of the
    // other counts; that of the whole grid, about 17 thousand million, would not fit in 32 bits.
    EXPECT_EQ(Describe(Get(block, "Count")), "R8:6");
    // Row 2 and column 2 counted from B2 give row 2+2-1=3 and column C, hence $C$3.
    EXPECT_EQ(address(Get(block, "Item", {Int(2), Int(2)})), "BSTR:$C$3");
    const std::vector<std::string> walked = {"BSTR:$B$2", "BSTR:$C$2", "BSTR:$B$3", "BSTR:$C$3", "BSTR:$B$4"};
    // With two columns, index 5 skips two full rows of the block and lands in its third row, first
    // column: B4.
    for (std::int32_t index = 1; index <= 5; ++index) {
        EXPECT_EQ(address(Get(block, "Item", {Int(index)})), walked[static_cast<std::size_t>(index - 1)]);
    }
    EXPECT_EQ(address(Get(Get(block, "Cells"), "Item", {Int(1), Int(1)})), "BSTR:$B$2");
    // Items are ranges too, but Row and Column count from the worksheet's corner: (3, 2) within
    // B2:C4 is C4, row 4 and column 3.
    const Variant item = Get(block, "Item", {Int(3), Int(2)});
    EXPECT_EQ(Describe(Get(item, "Row")), "I4:4");
    EXPECT_EQ(Describe(Get(item, "Column")), "I4:3");
    EXPECT_EQ(Describe(Get(item, "Value")), "EMPTY");
    EXPECT_EQ(Describe(Get(Get(cells, "Item", {Int(20), Int(5)}), "Value")), "BSTR:E20");
}

// Names are tried in several spellings on the application, the workbook collection, the worksheet
// and the range.
TEST_F(ApplicationTest, MemberNamesMatchWithoutRegardToCase) {
    Open(kWorkbooks + "dir_basic.xls");
    for (const std::string name : {"Workbooks", "WorkBooks", "WORKBOOKS", "workbooks", "wOrKbOoKs"}) {
        EXPECT_EQ(Describe(Get(Get(application, name), "count")), "I4:1") << name;
    }
    for (const std::string name : {"Value", "VALUE", "value"}) {
        EXPECT_EQ(Describe(Get(Get(Worksheet(1), "RANGE", {Text("B2")}), name)), "R8:1234") << name;
    }
    EXPECT_EQ(Describe(Get(Get(Get(application, "activeworkbook"), "WORKSHEETS", {Int(1)}), "nAmE")),
              "BSTR:Sheet1");

    // An unknown name is refused by the automation layer before any call reaches the object.
    const Variant range = Get(Worksheet(1), "Range", {Text("B2")});
    // The table holds pointers, so both variants must outlive the loop. The names include one that
    // lacks its last letter, one with a space inside, one with a space at the end and the empty
    // name: a name must match in full, and spaces are not trimmed.
    const std::vector<std::pair<const Variant*, std::string>> unknown = {
        {&application, "Workbook"}, {&application, "Work Books"}, {&application, "Workbooks "},
        {&application, ""},         {&range, "Values"},           {&range, "Formula"},
    };
    for (const auto& [object, name] : unknown) {
        try {
            Get(*object, name);
            ADD_FAILURE() << "'" << name << "' answers";
        } catch (const automation::OleError& e) {
            // The message repeats the name exactly as it was asked for. The exception type is
            // OleError, whereas a failed Open is expected as OleException.
            EXPECT_EQ(std::string(e.what()), "Method '" + name + "' not supported by automation object");
        }
    }
}

// The path is a function because the folder does not exist yet when the cases are listed; each
// test makes its folder and then lets the case write its file there.
struct OpenFailureCase {
    std::string name;
    std::function<std::string(const TempDir&)> path;  // makes the file to open in the folder
    std::string description;
    friend void PrintTo(const OpenFailureCase& c, std::ostream* os) { *os << c.name; }
};

class OpenFailureTest : public ApplicationTest, public ::testing::WithParamInterface<OpenFailureCase> {};

// Each file is opened twice: once with nothing open and once with a good workbook open. The
// failure must leave both states as they were.
TEST_P(OpenFailureTest, DescribesWhyAndKeepsWhatWasOpen) {
    const OpenFailureCase& c = GetParam();
    const TempDir dir;
    // Called once, and the same path is used for both attempts and for the expected message.
    const std::string path = c.path(dir);
    try {
        Open(path);
        ADD_FAILURE() << "opens";
    } catch (const automation::OleException& e) {
        // The message is built from the path as it was passed and the reason of the case, so a
        // client can show it as it stands. Source and code are the same for every reason.
        EXPECT_EQ(std::string(e.what()), "'" + path + "' cannot be opened. " + c.description);
        EXPECT_EQ(e.Source(), "phonecheck spreadsheet");
        EXPECT_EQ(e.Code(), automation::MakeHResult(0x800A03EC));
    }
    EXPECT_EQ(Describe(Get(Get(application, "Workbooks"), "Count")), "I4:0");
    // A failed first open must not leave a half-loaded workbook behind as the active one.
    EXPECT_EQ(FailureOf([&] { Get(application, "ActiveSheet"); }), "No workbook is open");

    // A workbook already open stays open when the next one cannot be opened.
    Open(kWorkbooks + "dir_basic.xls");
    // Once the good workbook is open, the failed attempt may not replace it: its name and its
    // cells are still read below.
    EXPECT_THROW(Open(path), automation::OleException);
    EXPECT_EQ(Describe(Get(Get(application, "ActiveWorkbook"), "Name")), "BSTR:dir_basic.xls");
    EXPECT_EQ(Describe(Values("B2")), "R8:1234");
}

// Builds a stream with one sheet and one number. As its content is otherwise plain, a case that
// uses it fails for the one thing it changes: the name of the stream or the records added through
// globals.
std::string MinimalStream(const std::string& globals = "") {
    return biff::StreamBuilder().Globals(globals).Sheet("S", biff::Number(0, 1, 1234)).Build();
}

// Shared by the cases whose content is of no known kind, so that they are held to the same
// wording.
const char* const kNoWorkbookRead =
    "The file is not a workbook this program can read; it reads .xlsx, .ods, binary .xls and .csv files";

// The cases go from names that lead to no regular file, through content of another kind, to
// workbooks that are recognized but damaged, encrypted, too old or without a worksheet. Most files
// are named dir.xls whatever they hold, so the reason has to come from the content.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailureTest,
    ::testing::Values(
        OpenFailureCase{"MissingFile", [](const TempDir& d) { return d.PathOf("missing.xls"); },
                        "The file does not exist"},
        OpenFailureCase{"MissingFolder", [](const TempDir& d) { return d.PathOf("gone/Directory.xls"); },
                        "The file does not exist"},
        OpenFailureCase{"Folder", [](const TempDir& d) { return d.Path(); },
                        "The name is that of a folder, not of a file"},
        OpenFailureCase{"Device", [](const TempDir&) { return std::string("/dev/null"); },
                        "The name is that of a device or pipe, not of a file"},
        OpenFailureCase{"Image",
                        [](const TempDir& d) {
                            // The length is given because the header contains zero bytes: 8 bytes
                            // of signature, 4 of length and the 4 letters IHDR make 16.
                            return d.Write("dir.xls", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
                        },
                        kNoWorkbookRead},
        OpenFailureCase{"TextUnderAWorkbookName",
                        [](const TempDir& d) { return d.Write("dir.xls", "Name;M\xFCller\r\n"); },
                        "The file is text, not a workbook; to read it as delimited text, give it a name "
                        "ending in .csv"},
        OpenFailureCase{
            "Utf16TextWithoutItsMark",
            [](const TempDir& d) { return d.Write("dir.csv", std::string("N\0a\0m\0e\0\r\0\n\0", 12)); },
            "The file looks like UTF-16 text without a byte-order mark; to read it, save it as UTF-8 "
            "or as UTF-16 with a byte-order mark"},
        OpenFailureCase{
            "ZipOfAnotherKind",
            [](const TempDir& d) {
                // A sound zip file, but with no workbook among its parts, so it gets the general
                // message and not the one about damage.
                return d.Write("dir.xlsx", testsupport::zip::MakeZip({{"word/document.xml", "<w/>"}}));
            },
            kNoWorkbookRead},
        OpenFailureCase{"CutXlsx",
                        [](const TempDir& d) {
                            const std::string xlsx = ReadWholeFile(
                                PHONECHECK_FIXTURES_DIR "/workbooks/dir_basic.xlsx", StreamInputs::Refused);
                            // A zip file keeps its directory at the end, so the first half still
                            // begins like a zip file but has lost the list of its parts.
                            return d.Write("dir.xlsx", xlsx.substr(0, xlsx.size() / 2));
                        },
                        "The workbook is damaged: its zip container cannot be read"},
        OpenFailureCase{
            "CompoundFileOfAnotherProgram",
            [](const TempDir& d) {
                // The stream itself is a good workbook; the name under which the container holds
                // it is what marks the file as another program's.
                return d.Write("dir.xls", biff::CompoundFile({{"WordDocument", MinimalStream()}}));
            },
            "The file is not a workbook"},
        OpenFailureCase{"PasswordProtectedWorkbook",
                        [](const TempDir& d) {
                            // The record sits among the globals of an otherwise readable stream,
                            // so its presence is what must be reported, before any cell is read.
                            const std::string filePass =
                                biff::Record(0x002F, biff::U16(1) + std::string(52, '\0'));
                            return d.Write("dir.xls", biff::CompoundFile(MinimalStream(filePass)));
                        },
                        "The workbook is encrypted with a password"},
        OpenFailureCase{"EncryptedPackage",
                        [](const TempDir& d) {
                            // Both streams are filler of 64 equal bytes, which leaves their names
                            // to tell that this is an encrypted package.
                            return d.Write("dir.xls",
                                           biff::CompoundFile({{"EncryptionInfo", std::string(64, '\1')},
                                                               {"EncryptedPackage", std::string(64, '\2')}}));
                        },
                        "The workbook is encrypted with a password"},
        OpenFailureCase{"Biff4Workbook",
                        [](const TempDir& d) {
                            // The records are written straight to the file, with no compound file
                            // around them, so the format has to be recognized from the first
                            // record.
                            return d.Write(
                                "dir.xls",
                                biff::Record(0x0409, biff::U16(0) + biff::U16(0x0010) + biff::U16(0)) +
                                    biff::Number(0, 1, 1234) + biff::Record(0x000A, ""));
                        },
                        "The workbook format is not supported (BIFF2-4)"},
        OpenFailureCase{"DamagedContainer",
                        [](const TempDir& d) {
                            // The signature of a compound file followed by zeros: enough to be
                            // recognized as one, but with no usable structure after it. Hence the
                            // message speaks of damage and not of an unknown kind.
                            return d.Write("dir.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) +
                                                          std::string(1024, '\0'));
                        },
                        "The workbook is damaged: its compound-file structure cannot be read"},
        OpenFailureCase{"ChartsOnly",
                        [](const TempDir& d) {
                            // The stream can be read and has a sheet, but that sheet is a chart,
                            // so there would be nothing to make the active worksheet.
                            return d.Write("dir.xls",
                                           biff::CompoundFile(
                                               biff::StreamBuilder().Sheet("Chart", "", 2, 0x0020).Build()));
                        },
                        "The workbook holds no worksheet"}),
    testsupport::CaseName());

// The file is a good workbook, so the missing permission is the one reason left for it not to
// open.
TEST_F(ApplicationTest, OpenOfAFileWithoutReadPermission) {
    const TempDir dir;
    // The other user must be able to pass through the folder; otherwise the attempt could fail at
    // the folder and not at the file.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = dir.Write("secret.xls", biff::CompoundFile(MinimalStream()));
    ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
    const std::string expected =
        "'" + path + "' cannot be opened. The file cannot be read (Permission denied)";
    // Permission bits do not hold back root, so the attempt is made as another user. The outcome
    // comes back as a number: 0 for the expected message, 1 if the file opened, 2 for a different
    // message.
    const int outcome = testsupport::RunAsOtherUser([&] {
        try {
            Open(path);
            return 1;
        } catch (const automation::OleException& e) {
            return e.what() == expected ? 0 : 2;
        }
    });
    EXPECT_EQ(outcome, 0);
}

// Starts with nothing open, then repeats the misuse with a workbook of two worksheets. The
// messages tell a missing argument ("Parameter not found") from one of the wrong kind ("Type
// mismatch").
TEST_F(ApplicationTest, MisusesAreRefusedWithAReason) {
    EXPECT_EQ(FailureOf([&] { Get(application, "ActiveWorkbook"); }), "No workbook is open");
    EXPECT_EQ(FailureOf([&] { Get(application, "Workbooks", {Int(1)}); }), "No workbook is open");
    EXPECT_EQ(FailureOf([&] { Method(Get(application, "Workbooks"), "Open"); }), "Parameter not found");
    EXPECT_EQ(FailureOf([&] { Method(Get(application, "Workbooks"), "Open", {Int(1)}); }), "Type mismatch");

    Open(kWorkbooks + "dir_sheets.xls");
    const Variant workbook = Get(application, "ActiveWorkbook");
    const Variant cells = Get(Worksheet(1), "Cells");
    // The calls are stored, not made, and capture workbook and cells by reference, so these must
    // stay alive until the loop below has run. Indices are tried just outside their limits:
    // worksheets 0 and 3 of two.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { Get(application, "Workbooks", {Text("other.xls")}); },
         "No open workbook is named 'other.xls'"},
        {[&] { Get(application, "Workbooks", {Int(2)}); }, "There is no open workbook 2"},
        {[&] { Get(workbook, "Worksheets", {Int(0)}); }, "The workbook has no worksheet 0"},
        {[&] { Get(workbook, "Worksheets", {Int(3)}); }, "The workbook has no worksheet 3"},
        {[&] { Get(workbook, "Worksheets", {Text("Third")}); },
         "The workbook has no worksheet named 'Third'"},
        {[&] { Get(workbook, "Worksheets", {workbook}); }, "Type mismatch"},
        {[&] { Get(application, "Range", {Text("A0")}); }, "'A0' is not a cell address"},
        {[&] { Get(application, "Range", {Text("A1:B")}); }, "'A1:B' is not a cell address"},
        {[&] { Get(application, "Range"); }, "Parameter not found"},
        {[&] { Get(application, "Range", {Int(1)}); }, "Type mismatch"},
        {[&] { Get(application, "Range", {workbook}); }, "Type mismatch"},
        {[&] {
             // "A1" is taken on the active worksheet, the first, while the other corner is a range
             // object of the second, so no rectangle can hold both.
             Get(application, "Range", {Text("A1"), Get(Worksheet(2), "Range", {Text("B2")})});
         },
         "The cells of a range must lie on one worksheet"},
        {[&] {
             // Rows count from 1, so row 0 is refused rather than taken as the row above.
             Get(cells, "Item", {Int(0), Int(1)});
         },
         "The cell (0, 1) lies outside the worksheet"},
        {[&] {
             // One past the last row, 1048576.
             Get(cells, "Item", {Int(1048577), Int(1)});
         },
         "The cell (1048577, 1) lies outside the worksheet"},
        {[&] {
             // One past the last column, 16384 (XFD).
             Get(cells, "Item", {Int(1), Int(16385)});
         },
         "The cell (1, 16385) lies outside the worksheet"},
        {[&] { Get(cells, "Item", {Text("one")}); }, "Type mismatch"},
        {[&] { Get(cells, "Value"); }, "The range $A$1:$XFD$1048576 is too large to hand over its values"},
        {[&] { Method(cells, "SpecialCells", {Int(2)}); }, "SpecialCells supports only the last cell (11)"},
        {[&] { Method(cells, "SpecialCells"); }, "Parameter not found"},
    };
    for (const auto& [call, message] : cases) {
        EXPECT_EQ(FailureOf(call), message);
    }
    // None of them changed what is open.
    EXPECT_EQ(Describe(Get(Get(application, "ActiveSheet"), "Name")), "BSTR:First");
}

// Visible keeps the value put to it. For the other members tried here, both the refusal and the
// unchanged value are checked.
TEST_F(ApplicationTest, VisibleIsTheOnePropertyThatTakesAValue) {
    EXPECT_EQ(Describe(Get(application, "Visible")), "BOOL:false");
    Put(application, "Visible", Variant::FromBool(true));
    EXPECT_EQ(Describe(Get(application, "Visible")), "BOOL:true");
    // A number is accepted for the truth value, 0 meaning false, and the name is matched without
    // regard to case here too.
    Put(application, "visible", Int(0));
    EXPECT_EQ(Describe(Get(application, "Visible")), "BOOL:false");

    // Every other member is read-only: a value put to it is refused, never silently dropped.
    Open(kWorkbooks + "dir_basic.xls");
    const Variant workbook = Get(application, "ActiveWorkbook");
    const Variant range = Get(Worksheet(1), "Range", {Text("B2")});
    const std::vector<std::pair<const Variant*, std::string>> readOnly = {
        {&application, "Name"}, {&workbook, "Name"}, {&range, "Value"}, {&range, "Row"}, {&range, "Address"},
    };
    for (const auto& [object, member] : readOnly) {
        // The message differs from that for an unknown name: these names exist and can be read,
        // but do not accept a value.
        EXPECT_EQ(FailureOf([&] { Put(*object, member, Int(4711)); }), "Member not found") << member;
    }
    EXPECT_EQ(Describe(Get(range, "Value")), "R8:1234");
    EXPECT_EQ(Describe(Get(workbook, "Name")), "BSTR:dir_basic.xls");
}

TEST_F(ApplicationTest, QuitEndsTheApplicationForEveryObjectItHandedOut) {
    EXPECT_EQ(Describe(Get(application, "Name")), "BSTR:phonecheck spreadsheet");
    Open(kWorkbooks + "dir_basic.xls");
    // The objects have to be fetched before Quit, since afterwards the application gives out none.
    // They cover each level: collection, worksheet, range and plain values.
    const Variant workbooks = Get(application, "Workbooks");
    const Variant sheet = Worksheet(1);
    const Variant range = Get(sheet, "Range", {Text("A1:B10")});
    const Variant block = Get(range, "Value");

    // Quit itself succeeds and returns nothing; a second Quit is refused like any other call.
    EXPECT_EQ(Describe(Method(application, "Quit")), "EMPTY");
    const std::string disconnected = "The object invoked has disconnected from its clients";
    EXPECT_EQ(FailureOf([&] { Get(application, "Name"); }), disconnected);
    EXPECT_EQ(FailureOf([&] { Method(application, "Quit"); }), disconnected);
    EXPECT_EQ(FailureOf([&] { Get(workbooks, "Count"); }), disconnected);
    // This already fails when the helper asks for Workbooks, before the path is looked at.
    EXPECT_EQ(FailureOf([&] { Open(kWorkbooks + "dir_basic.xls"); }), disconnected);
    EXPECT_EQ(FailureOf([&] { Get(sheet, "Name"); }), disconnected);
    EXPECT_EQ(FailureOf([&] { Get(range, "Value"); }), disconnected);
    // The values handed over before stay the caller's.
    EXPECT_EQ(Describe(*block.Array()->Element(2, 2)), "R8:1234");

    // A new application object starts afresh.
    const Variant another = automation::CreateOleObject("Excel.Application");
    EXPECT_EQ(Describe(Get(Get(another, "Workbooks"), "Count")), "I4:0");
}

}  // namespace
}  // namespace phonecheck::spreadsheet
