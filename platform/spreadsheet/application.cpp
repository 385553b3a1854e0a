/*
 * Serves a tree of automation objects (application, workbooks, worksheets, ranges) over one
 * workbook loaded from a file. CreateSpreadsheetApplication makes the root with a fresh
 * ApplicationState; the objects reached from it share that state and keep only a sheet index or
 * cell area of their own, so they read whichever workbook is open when they are called. Call()
 * gets a member as its position in the name list passed to the constructor, so lists and switch
 * cases must stay in step. A workbook must be opened before sheets and cells can be reached, and
 * once Quit has run, calls fail with RPC_E_DISCONNECTED.
 */
#include "platform/spreadsheet/application.h"

#include <algorithm>

#include "common/ascii.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/variant_conversion.h"
#include "platform/spreadsheet/automation_object.h"
#include "platform/spreadsheet/cell_reference.h"
#include "platform/spreadsheet/workbook_file.h"

namespace phonecheck::spreadsheet {
namespace {

using automation::DispatchFlags;
using automation::Variant;
using Arguments = std::vector<Variant>;

constexpr std::int32_t kLastCellKind = 11;
// The largest block of values handed over in one piece (16 million cells).
constexpr std::uint64_t kMaxValueCells = std::uint64_t{1} << 24;

// One instance is shared by an application object and the objects reached from it, so a change
// made through one of them is seen by the others.
struct ApplicationState {
    bool visible = false;
    // Set by Quit and not cleared again; Running() refuses calls from then on.
    bool ended = false;
    // Null until Open succeeds and again after Quit. Opening another file replaces the pointer;
    // the workbook itself is const and is not edited.
    std::shared_ptr<const Workbook> workbook;
    std::string workbookName;
    std::string workbookPath;
    // Counts from 0, as the vector of worksheets does; indexes that cross the automation boundary
    // count from 1.
    std::size_t activeSheet = 0;
    CellPosition activeCell;
};
using State = std::shared_ptr<ApplicationState>;

std::string FileNamePart(const std::string& path) {
    // Only '/' separates: "/data/list.xlsx" gives "list.xlsx", and a path without a slash is
    // returned whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ColumnLetters(std::uint32_t column) {
    std::string letters;
    // The letters are digits 1 to 26 with no zero, so 1 is taken off before each division. Column
    // 28: 27 % 26 = 1 gives 'B', 27 / 26 = 1 gives 'A' in front, together "AB". Column 26 gives
    // 'Z' and ends at 25 / 26 = 0.
    while (column > 0) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return letters;
}

// Takes the workbook as well because a cell's text is looked up through it; the text is copied, so
// the variant does not depend on the workbook afterwards.
Variant ValueOf(const Workbook& workbook, const CellValue& value) {
    switch (value.kind) {
        case CellKind::Empty:
            return Variant();
        case CellKind::Number:
            return Variant::FromDouble(value.number);
        case CellKind::Text:
            return Variant::FromText(std::string(workbook.TextOf(value)));
        case CellKind::Boolean:
            return Variant::FromBool(value.boolean);
        case CellKind::Error:
            // The code is the cell's error number added to a fixed base: error number 42 gives
            // 0x800A0000 + 2042 = 0x800A07FA.
            return Variant::FromError(
                automation::MakeHResult(0x800A0000u + 2000u + static_cast<unsigned>(value.errorCode)));
        case CellKind::Date:
            return Variant::FromDate(value.number);
    }
    return Variant();
}

// Common ground of every object: the application's state, and the check that the application still runs.
class ModelObject : public AutomationObject {
  protected:
    // The position of a name in memberNames is the number Call() switches on, so a name inserted
    // in the middle shifts the cases after it.
    ModelObject(State state, std::vector<std::string> memberNames)
        : AutomationObject(std::move(memberNames)), m_state(std::move(state)) {}

    ApplicationState& Running() const {
        if (m_state->ended) {
            throw ApplicationStatus(automation::RPC_E_DISCONNECTED);
        }
        return *m_state;
    }
    // Running() is asked first, so after Quit the caller gets the disconnected status and not "No
    // workbook is open", although Quit drops the workbook too. The reference returned holds only
    // until the workbook is replaced, so objects fetch it anew in each call.
    const Workbook& OpenWorkbook() const {
        if (!Running().workbook) {
            throw ApplicationFailure("No workbook is open");
        }
        return *m_state->workbook;
    }
    const Worksheet& SheetAt(std::size_t index) const {
        const Workbook& workbook = OpenWorkbook();
        // An object keeps its index while another workbook may be opened. Index 2 then fails if
        // the new workbook has two sheets; index 1 silently means the new workbook's second sheet.
        if (index >= workbook.worksheets.size()) {
            throw ApplicationFailure("The worksheet no longer exists");
        }
        return workbook.worksheets[index];
    }
    const State& SharedState() const { return m_state; }

  private:
    State m_state;
};

// A rectangle of cells on one sheet, with both corners included and counted from 1. It stores
// positions, not values, so Value reads the cells at the time of the call.
class RangeObject : public ModelObject {
  public:
    RangeObject(State state, std::size_t sheet, CellArea area)
        : ModelObject(std::move(state), {"Row", "Column", "Count", "Address", "Value", "Item", "Cells",
                                         "SpecialCells", "Activate"}),
          m_sheet(sheet),
          m_area(area) {}

    std::size_t Sheet() const { return m_sheet; }
    const CellArea& Area() const { return m_area; }

  protected:
    Variant Call(std::size_t member, DispatchFlags /*flags*/, const Arguments& arguments) override {
        // Done for every member, so even Row and Address fail once the application has ended or
        // the sheet is gone.
        const Worksheet& sheet = SheetAt(m_sheet);
        switch (member) {
            case 0:
                return Variant::FromInt32(static_cast<std::int32_t>(m_area.topLeft.row));
            case 1:
                return Variant::FromInt32(static_cast<std::int32_t>(m_area.topLeft.column));
            case 2:
                // Multiplied and returned as a double, which can hold the cell count of ranges too
                // large for a 32-bit integer.
                return Variant::FromDouble(static_cast<double>(RowCount()) *
                                           static_cast<double>(ColumnCount()));
            case 3:
                return Variant::FromText(Address());
            case 4:
                return Value(OpenWorkbook(), sheet);
            case 5:
                return Item(arguments);
            case 6:
                // Cells of a range is the same area as a new object, which lets a caller go on
                // with Item as it does on a sheet's Cells.
                return Variant::FromObject(std::make_shared<RangeObject>(SharedState(), m_sheet, m_area));
            case 7:
                return SpecialCells(sheet, arguments);
            case 8: {
                // Activating a range makes its sheet the active one too, and only the top left
                // cell becomes the active cell.
                ApplicationState& state = Running();
                state.activeSheet = m_sheet;
                state.activeCell = m_area.topLeft;
                return Variant::FromBool(true);
            }
        }
        throw ApplicationStatus(automation::DISP_E_MEMBERNOTFOUND);
    }

  private:
    // Both corners belong to the range, hence the + 1: rows 2 to 4 are 3 rows. The subtraction is
    // unsigned, so topLeft must not lie beyond bottomRight.
    std::uint64_t RowCount() const { return m_area.bottomRight.row - m_area.topLeft.row + 1; }
    std::uint64_t ColumnCount() const { return m_area.bottomRight.column - m_area.topLeft.column + 1; }

    std::string Address() const {
        // Both parts of a cell are written as absolute: row 7, column 2 is "$B$7", and a range
        // from A1 to there is "$A$1:$B$7".
        const auto cell = [](const CellPosition& p) {
            return "$" + ColumnLetters(p.column) + "$" + std::to_string(p.row);
        };
        return m_area.topLeft == m_area.bottomRight ? cell(m_area.topLeft)
                                                    : cell(m_area.topLeft) + ":" + cell(m_area.bottomRight);
    }

    bool Contains(const Cell& cell) const {
        return cell.row >= m_area.topLeft.row && cell.row <= m_area.bottomRight.row &&
               cell.column >= m_area.topLeft.column && cell.column <= m_area.bottomRight.column;
    }

    Variant Value(const Workbook& workbook, const Worksheet& sheet) const {
        // A single cell gives its plain value, a larger range an array, so callers have to look at
        // the type. The cells are searched one by one; a cell that is not in the sheet's list
        // counts as empty.
        if (RowCount() == 1 && ColumnCount() == 1) {
            for (const Cell& cell : sheet.cells) {
                if (Contains(cell)) {
                    return ValueOf(workbook, cell.value);
                }
            }
            return Variant();
        }
        // Checked before the array is made, since the array allocates every element at once. 4096
        // x 4096 cells are exactly 2^24 and still pass; one more row does not.
        if (RowCount() * ColumnCount() > kMaxValueCells) {
            throw ApplicationFailure("The range " + Address() + " is too large to hand over its values");
        }
        // The elements start out empty, so only cells present in the sheet need writing.
        auto block = std::make_shared<automation::SafeArray>(RowCount(), ColumnCount());
        for (const Cell& cell : sheet.cells) {
            // Cells outside the range must be skipped: Element() gives nullptr for an index out of
            // bounds, and the result is written through unchecked. Positions become relative to
            // the range: in one starting at B4, the cell in row 5, column 3 goes to element (2,
            // 2).
            if (Contains(cell)) {
                *block->Element(cell.row - m_area.topLeft.row + 1, cell.column - m_area.topLeft.column + 1) =
                    ValueOf(workbook, cell.value);
            }
        }
        return Variant::FromArray(std::move(block));
    }

    // Positions count from the range's top left cell, not from the sheet, and may leave the range
    // as long as they stay on the sheet: on B2:D4, Item(4, 1) is B5.
    Variant Item(const Arguments& arguments) const {
        std::int64_t row = IntegerArgument(arguments, 0);
        std::int64_t column = 1;
        if (IsGiven(arguments, 1)) {
            column = IntegerArgument(arguments, 1);
        } else {
            // One index counts the cells of the range row by row.
            const auto columns = static_cast<std::int64_t>(ColumnCount());
            // The column is worked out first because the next line overwrites row, which still
            // holds the plain index here. In B2:D4, with 3 columns, index 5 gives column 4 % 3 + 1
            // = 2 and row 4 / 3 + 1 = 2, which is C3.
            column = (row - 1) % columns + 1;
            row = (row - 1) / columns + 1;
        }
        // Signed 64-bit arithmetic lets a position above or left of the sheet show up as less than
        // 1; cast to unsigned before the check, it would become a huge number.
        const std::int64_t absoluteRow = m_area.topLeft.row + row - 1;
        const std::int64_t absoluteColumn = m_area.topLeft.column + column - 1;
        if (absoluteRow < 1 || absoluteRow > kMaxRows || absoluteColumn < 1 || absoluteColumn > kMaxColumns) {
            throw ApplicationFailure("The cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                     ") lies outside the worksheet");
        }
        const CellPosition cell{static_cast<std::uint32_t>(absoluteRow),
                                static_cast<std::uint32_t>(absoluteColumn)};
        return Variant::FromObject(
            std::make_shared<RangeObject>(SharedState(), m_sheet, CellArea{cell, cell}));
    }

    Variant SpecialCells(const Worksheet& sheet, const Arguments& arguments) const {
        if (IntegerArgument(arguments, 0) != kLastCellKind) {
            throw ApplicationFailure("SpecialCells supports only the last cell (11)");
        }
        // The last cell is that of the whole sheet, whatever the area of this range. A sheet with
        // last row and column 0 gives A1, because cell positions start at 1.
        const CellPosition last{std::max<std::uint32_t>(sheet.lastRow, 1),
                                std::max<std::uint32_t>(sheet.lastColumn, 1)};
        return Variant::FromObject(
            std::make_shared<RangeObject>(SharedState(), m_sheet, CellArea{last, last}));
    }

    std::size_t m_sheet;
    CellArea m_area;
};

const CellArea kWholeSheet{{1, 1}, {kMaxRows, kMaxColumns}};

// Range(cell1 [, cell2]) on sheet: each argument an address text ("A1", "A1:B7") or a range object.
Variant RangeOn(const State& state, std::size_t sheet, const Arguments& arguments) {
    // Turns one argument into an area. A single cell is an area with two equal corners, so
    // addresses, blocks and range objects can be combined the same way below.
    const auto areaOf = [&](std::size_t index) -> CellArea {
        const Variant& argument = arguments.at(index);
        if (argument.Type() == automation::VT_BSTR) {
            const auto area = ParseCellArea(argument.Text());
            if (!area) {
                throw ApplicationFailure("'" + argument.Text() + "' is not a cell address");
            }
            return *area;
        }
        if (argument.Type() == automation::VT_DISPATCH) {
            // A null object, or an object of another class such as a worksheet, gives a null
            // pointer here and is reported as a type mismatch.
            const auto* range = dynamic_cast<const RangeObject*>(argument.Object().get());
            if (range == nullptr) {
                throw ApplicationStatus(automation::DISP_E_TYPEMISMATCH);
            }
            // A range object brings its own sheet index; without this check its cells would be
            // silently applied to the sheet asked.
            if (range->Sheet() != sheet) {
                throw ApplicationFailure("The cells of a range must lie on one worksheet");
            }
            return range->Area();
        }
        throw ApplicationStatus(automation::DISP_E_TYPEMISMATCH);
    };
    if (!IsGiven(arguments, 0)) {
        throw ApplicationStatus(automation::DISP_E_PARAMNOTFOUND);
    }
    CellArea area = areaOf(0);
    if (IsGiven(arguments, 1)) {
        const CellArea second = areaOf(1);
        // The result is the smallest rectangle around both areas, so the order of the arguments
        // does not matter: "B7" and "A1" give A1:B7, "C5:D6" and "A1" give A1:D6.
        area = CellArea{{std::min(area.topLeft.row, second.topLeft.row),
                         std::min(area.topLeft.column, second.topLeft.column)},
                        {std::max(area.bottomRight.row, second.bottomRight.row),
                         std::max(area.bottomRight.column, second.bottomRight.column)}};
    }
    return Variant::FromObject(std::make_shared<RangeObject>(state, sheet, area));
}

// Stands for a position in the open workbook, not for a certain sheet: it holds the 0-based index
// and looks the sheet up again in each call.
class WorksheetObject : public ModelObject {
  public:
    WorksheetObject(State state, std::size_t sheet)
        : ModelObject(std::move(state), {"Name", "Index", "Cells", "Range", "Activate"}), m_sheet(sheet) {}

  protected:
    Variant Call(std::size_t member, DispatchFlags /*flags*/, const Arguments& arguments) override {
        const Worksheet& sheet = SheetAt(m_sheet);
        switch (member) {
            case 0:
                return Variant::FromText(sheet.name);
            case 1:
                return Variant::FromInt32(static_cast<std::int32_t>(m_sheet + 1));
            case 2:
                return Variant::FromObject(
                    std::make_shared<RangeObject>(SharedState(), m_sheet, kWholeSheet));
            case 3:
                return RangeOn(SharedState(), m_sheet, arguments);
            case 4: {
                ApplicationState& state = Running();
                state.activeSheet = m_sheet;
                // Activating a sheet puts the active cell back to the default position; the cell
                // that was active there before is not remembered.
                state.activeCell = CellPosition{};
                return Variant::FromBool(true);
            }
        }
        throw ApplicationStatus(automation::DISP_E_MEMBERNOTFOUND);
    }

  private:
    std::size_t m_sheet;
};

// The worksheet named by an index (1-based) or a name.
Variant WorksheetByIndexOrName(const State& state, const Workbook& workbook, const Arguments& arguments) {
    // The argument's type decides: the text "2" is looked up as a name, the number 2 as a
    // position.
    if (IsGiven(arguments, 0) && arguments[0].Type() == automation::VT_BSTR) {
        const std::string wanted = LowerAscii(arguments[0].Text());
        for (std::size_t i = 0; i < workbook.worksheets.size(); ++i) {
            // Both sides are lowered for ASCII letters only, so other letters must match exactly.
            // The first matching sheet is taken.
            if (LowerAscii(workbook.worksheets[i].name) == wanted) {
                return Variant::FromObject(std::make_shared<WorksheetObject>(state, i));
            }
        }
        throw ApplicationFailure("The workbook has no worksheet named '" + arguments[0].Text() + "'");
    }
    const std::int32_t index = IntegerArgument(arguments, 0);
    // The test for less than 1 must come first: a negative index cast to size_t would become a
    // very large number. Index 1 is the first sheet, stored as 0 below.
    if (index < 1 || static_cast<std::size_t>(index) > workbook.worksheets.size()) {
        throw ApplicationFailure("The workbook has no worksheet " + std::to_string(index));
    }
    return Variant::FromObject(std::make_shared<WorksheetObject>(state, static_cast<std::size_t>(index - 1)));
}

class WorksheetsObject : public ModelObject {
  public:
    explicit WorksheetsObject(State state) : ModelObject(std::move(state), {"Item", "Count"}) {}

  protected:
    Variant Call(std::size_t member, DispatchFlags /*flags*/, const Arguments& arguments) override {
        const Workbook& workbook = OpenWorkbook();
        // With only two names in the list, whatever is not Item is Count.
        if (member == 0) {
            return WorksheetByIndexOrName(SharedState(), workbook, arguments);
        }
        return Variant::FromInt32(static_cast<std::int32_t>(workbook.worksheets.size()));
    }
};

// Holds nothing but the shared state, so after another file is opened an existing object reports
// the name, path and sheets of the new one.
class WorkbookObject : public ModelObject {
  public:
    explicit WorkbookObject(State state)
        : ModelObject(std::move(state), {"Name", "FullName", "WorkSheets"}) {}

  protected:
    Variant Call(std::size_t member, DispatchFlags /*flags*/, const Arguments& arguments) override {
        const Workbook& workbook = OpenWorkbook();
        switch (member) {
            case 0:
                return Variant::FromText(Running().workbookName);
            case 1:
                return Variant::FromText(Running().workbookPath);
            case 2:
                // Without an argument the caller gets the collection, with one the sheet itself,
                // so WorkSheets(1) and WorkSheets.Item(1) reach the same sheet.
                if (!IsGiven(arguments, 0)) {
                    return Variant::FromObject(std::make_shared<WorksheetsObject>(SharedState()));
                }
                return WorksheetByIndexOrName(SharedState(), workbook, arguments);
        }
        throw ApplicationStatus(automation::DISP_E_MEMBERNOTFOUND);
    }
};

// The open workbook named by an index (1) or its name (the file name, either case).
Variant WorkbookByIndexOrName(const State& state, const Arguments& arguments) {
    // Does not ask whether the application still runs; the callers have done so through Running()
    // before they get here.
    if (!state->workbook) {
        throw ApplicationFailure("No workbook is open");
    }
    if (IsGiven(arguments, 0) && arguments[0].Type() == automation::VT_BSTR) {
        // At most one workbook is open, so a name is compared with that one only. It is the file
        // name without its directories.
        if (LowerAscii(arguments[0].Text()) != LowerAscii(state->workbookName)) {
            throw ApplicationFailure("No open workbook is named '" + arguments[0].Text() + "'");
        }
    } else if (IntegerArgument(arguments, 0) != 1) {
        throw ApplicationFailure("There is no open workbook " +
                                 std::to_string(IntegerArgument(arguments, 0)));
    }
    return Variant::FromObject(std::make_shared<WorkbookObject>(state));
}

class WorkbooksObject : public ModelObject {
  public:
    explicit WorkbooksObject(State state) : ModelObject(std::move(state), {"Open", "Item", "Count"}) {}

  protected:
    Variant Call(std::size_t member, DispatchFlags /*flags*/, const Arguments& arguments) override {
        ApplicationState& state = Running();
        switch (member) {
            case 0:
                return Open(state, arguments);
            case 1:
                return WorkbookByIndexOrName(SharedState(), arguments);
            case 2:
                return Variant::FromInt32(state.workbook ? 1 : 0);
        }
        throw ApplicationStatus(automation::DISP_E_MEMBERNOTFOUND);
    }

  private:
    // Opens a file in place of the current workbook. The new one is loaded into a local and
    // checked before the state is touched, so a failed Open leaves the previous workbook and
    // active cell as they were.
    static Variant Open(ApplicationState& state, const Arguments& arguments) {
        if (!IsGiven(arguments, 0)) {
            throw ApplicationStatus(automation::DISP_E_PARAMNOTFOUND);
        }
        if (arguments[0].Type() != automation::VT_BSTR) {
            throw ApplicationStatus(automation::DISP_E_TYPEMISMATCH);
        }
        const std::string& path = arguments[0].Text();
        std::shared_ptr<const Workbook> workbook;
        // Only WorkbookLoadError is turned into a failure that names the path; other exceptions
        // pass through unchanged.
        try {
            workbook = std::make_shared<const Workbook>(LoadWorkbookFile(path));
        } catch (const WorkbookLoadError& failure) {
            throw ApplicationFailure("'" + path + "' cannot be opened. " + failure.what());
        }
        // A workbook without sheets is refused because activeSheet is set to 0 below, and that
        // index must exist.
        if (workbook->worksheets.empty()) {
            throw ApplicationFailure("'" + path + "' cannot be opened. The workbook holds no worksheet");
        }
        state.workbook = std::move(workbook);
        state.workbookPath = path;
        state.workbookName = FileNamePart(path);
        // Belongs with the replacement: the old sheet index might lie beyond the sheets of the new
        // workbook.
        state.activeSheet = 0;
        state.activeCell = CellPosition{};
        // Returns an empty value, not the workbook; callers reach it through ActiveWorkbook or by
        // index or name.
        return Variant();
    }
};

// The root of the object tree and the one class that creates an ApplicationState; the others are
// handed a share of it.
class ApplicationObject : public ModelObject {
  public:
    ApplicationObject()
        : ModelObject(std::make_shared<ApplicationState>(),
                      {"Visible", "WorkBooks", "ActiveWorkbook", "ActiveSheet", "ActiveCell", "Cells",
                       "Range", "Quit", "Name"}) {}

  protected:
    bool TakesValue(std::size_t member) const override { return member == 0; }  // Visible

    Variant Call(std::size_t member, DispatchFlags flags, const Arguments& arguments) override {
        ApplicationState& state = Running();
        // Handled before the switch, with no look at member, because TakesValue() admits a value
        // for Visible alone. A new writable member needs a distinction here.
        if ((flags & automation::DISPATCH_PROPERTYPUT) != 0) {
            if (arguments.empty()) {
                throw ApplicationStatus(automation::DISP_E_MEMBERNOTFOUND);
            }
            // The new value comes as the last argument; any number other than 0 means visible. The
            // flag is only stored and read back.
            state.visible = IntegerArgument(arguments, arguments.size() - 1) != 0;
            return Variant();
        }
        switch (member) {
            case 0:
                return Variant::FromBool(state.visible);
            case 1:
                if (!IsGiven(arguments, 0)) {
                    return Variant::FromObject(std::make_shared<WorkbooksObject>(SharedState()));
                }
                return WorkbookByIndexOrName(SharedState(), arguments);
            case 2:
                // There is at most one open workbook, so the active one is number 1; with none
                // open this fails with "No workbook is open".
                return WorkbookByIndexOrName(SharedState(), {Variant::FromInt32(1)});
            case 3:
                // Called for its check alone. Without it the caller would get an object that fails
                // only when it is first used. The cases below do the same.
                OpenWorkbook();
                return Variant::FromObject(
                    std::make_shared<WorksheetObject>(SharedState(), state.activeSheet));
            case 4:
                OpenWorkbook();
                return Variant::FromObject(std::make_shared<RangeObject>(
                    SharedState(), state.activeSheet, CellArea{state.activeCell, state.activeCell}));
            case 5:
                OpenWorkbook();
                return Variant::FromObject(
                    std::make_shared<RangeObject>(SharedState(), state.activeSheet, kWholeSheet));
            case 6:
                OpenWorkbook();
                return RangeOn(SharedState(), state.activeSheet, arguments);
            case 7:
                // Objects still held by callers keep the state alive, so the flag is what makes
                // their next call fail. The workbook is released now instead of when the last of
                // them goes. A second Quit fails as well, since Running() is asked first.
                state.ended = true;
                state.workbook.reset();
                return Variant();
            case 8:
                return Variant::FromText("phonecheck spreadsheet");
        }
        throw ApplicationStatus(automation::DISP_E_MEMBERNOTFOUND);
    }
};

}  // namespace

// Each call makes a separate application with its own state, so a file opened or a Quit in one
// does not affect another.
automation::DispatchPtr CreateSpreadsheetApplication() {
    return std::make_shared<ApplicationObject>();
}

// Has to run before a client can create the application by its automation name. The registered
// function makes a new application each time it is called.
void RegisterSpreadsheetApplication() {
    automation::RegisterClassObject(kApplicationProgId,
                                    automation::CLSID{"{6B0F3C52-9E1D-4A7B-8C25-3D4E5F607182}"},
                                    automation::CLSCTX_INPROC_SERVER, [](automation::DispatchPtr* object) {
                                        *object = CreateSpreadsheetApplication();
                                        return automation::S_OK;
                                    });
}

}  // namespace phonecheck::spreadsheet
