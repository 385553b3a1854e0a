// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/model/worksheet_objects.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "common/ascii.h"
#include "platform/spreadsheet/model/range_object.h"

namespace phonecheck::spreadsheet {
namespace {

using automation::Variant;

// Exposes single worksheets, and the collection of them, as automation objects over the workbook
// held in the shared application state. A worksheet object is just that state and a 0-based
// position, and it finds its sheet again at each use; ranges and cells are handed on to the range
// object with the same position. Callers count sheets from 1, so the numbers are converted on the
// way in by WorksheetByIndexOrName and on the way out by Index. Activate is the one member here
// that changes the state.
class WorksheetObject final : public ModelObject {
  public:
    WorksheetObject(State state, std::size_t sheet);

  private:
    static const Member kMembers[];

    // A worksheet answers only while it exists.
    void CheckAvailable() const override { SheetAt(m_sheet); }

    Variant Name(const MemberCall& call) const;
    Variant Index(const MemberCall& call) const;
    Variant Cells(const MemberCall& call) const;
    Variant Range(const MemberCall& call) const;
    Variant Activate(const MemberCall& call);

    // A 0-based position, not a tie to a certain sheet: after another workbook is opened, the
    // object speaks for whichever sheet stands there.
    std::size_t m_sheet;
};

const Member WorksheetObject::kMembers[] = {
    {"Name", MemberHandler<&WorksheetObject::Name>},
    {"Index", MemberHandler<&WorksheetObject::Index>},
    {"Cells", MemberHandler<&WorksheetObject::Cells>},
    {"Range", MemberHandler<&WorksheetObject::Range>},
    {"Activate", MemberHandler<&WorksheetObject::Activate>},
};

WorksheetObject::WorksheetObject(State state, std::size_t sheet)
    : ModelObject(std::move(state), kMembers), m_sheet(sheet) {}

Variant WorksheetObject::Name(const MemberCall& /*call*/) const {
    return Variant::FromText(SheetAt(m_sheet).name);
}

Variant WorksheetObject::Index(const MemberCall& /*call*/) const {
    // The first sheet is stored as 0 and reported as 1, the number Item accepts for it.
    return Variant::FromInt32(static_cast<std::int32_t>(m_sheet + 1));
}

Variant WorksheetObject::Cells(const MemberCall& /*call*/) const {
    return NewRangeObject(SharedState(), m_sheet, kWholeSheet);
}

Variant WorksheetObject::Range(const MemberCall& call) const {
    return RangeOn(SharedState(), m_sheet, call.arguments);
}

Variant WorksheetObject::Activate(const MemberCall& /*call*/) {
    // Sheet and cell change together, since the active cell belongs to the active sheet;
    // activating a sheet therefore drops the earlier cell position, even if that sheet was active
    // already.
    ApplicationState& state = Running();
    state.activeSheet = m_sheet;
    state.activeCell = CellPosition{};
    return Variant::FromBool(true);
}

class WorksheetsObject final : public ModelObject {
  public:
    explicit WorksheetsObject(State state);

  private:
    static const Member kMembers[];

    // The worksheets answer only while a workbook is open.
    void CheckAvailable() const override { OpenWorkbook(); }

    Variant Item(const MemberCall& call) const;
    Variant Count(const MemberCall& call) const;
};

const Member WorksheetsObject::kMembers[] = {
    {"Item", MemberHandler<&WorksheetsObject::Item>},
    {"Count", MemberHandler<&WorksheetsObject::Count>},
};

WorksheetsObject::WorksheetsObject(State state) : ModelObject(std::move(state), kMembers) {}

Variant WorksheetsObject::Item(const MemberCall& call) const {
    // The workbook is fetched anew at each call, so a collection object obtained before another
    // Open looks through the new workbook's sheets.
    return WorksheetByIndexOrName(SharedState(), OpenWorkbook(), call.arguments);
}

Variant WorksheetsObject::Count(const MemberCall& /*call*/) const {
    return Variant::FromInt32(static_cast<std::int32_t>(OpenWorkbook().worksheets.size()));
}

}  // namespace

Variant NewWorksheetObject(const State& state, std::size_t sheet) {
    return Variant::FromObject(std::make_shared<WorksheetObject>(state, sheet));
}

Variant NewWorksheetsObject(const State& state) {
    return Variant::FromObject(std::make_shared<WorksheetsObject>(state));
}

Variant WorksheetByIndexOrName(const State& state, const Workbook& workbook, const Arguments& arguments) {
    // A text is taken as a name even if it consists of digits: "2" looks for a sheet called 2, not
    // for the second sheet.
    if (IsGiven(arguments, 0) && arguments[0].Type() == automation::VT_BSTR) {
        const std::string wanted = LowerAscii(arguments[0].Text());
        for (std::size_t i = 0; i < workbook.worksheets.size(); ++i) {
            if (LowerAscii(workbook.worksheets[i].name) == wanted) {
                // The first match wins if several names differ in ASCII case alone. The new object
                // keeps the position, not the name.
                return NewWorksheetObject(state, i);
            }
        }
        throw ApplicationFailure("The workbook has no worksheet named '" + arguments[0].Text() + "'");
    }
    const std::int32_t index = IntegerArgument(arguments, 0);
    // The test for less than 1 comes before the cast, which would turn -1 into a huge unsigned
    // number. With 3 sheets, 0 and 4 both fail, while 3 goes on as position 2.
    if (index < 1 || static_cast<std::size_t>(index) > workbook.worksheets.size()) {
        throw ApplicationFailure("The workbook has no worksheet " + std::to_string(index));
    }
    return NewWorksheetObject(state, static_cast<std::size_t>(index - 1));
}

}  // namespace phonecheck::spreadsheet
