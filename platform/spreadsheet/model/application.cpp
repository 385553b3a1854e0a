// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/model/application.h"

#include <memory>

#include "platform/automation/class_registry.h"
#include "platform/spreadsheet/model/automation_object.h"
#include "platform/spreadsheet/model/model_object.h"
#include "platform/spreadsheet/model/range_object.h"
#include "platform/spreadsheet/model/workbook_objects.h"
#include "platform/spreadsheet/model/worksheet_objects.h"

namespace phonecheck::spreadsheet {
namespace {

using automation::Variant;

constexpr const char* kApplicationName = "phonecheck spreadsheet";

// The application object, the root of the object model: the one object made from outside, which hands
// out all others.
class ApplicationObject final : public ModelObject {
  public:
    explicit ApplicationObject(const InputOptions& inputs);

  private:
    static const Member kMembers[];

    Variant Visible(const MemberCall& call);
    Variant WorkBooks(const MemberCall& call) const;
    Variant ActiveWorkbook(const MemberCall& call) const;
    Variant ActiveSheet(const MemberCall& call) const;
    Variant ActiveCell(const MemberCall& call) const;
    Variant Cells(const MemberCall& call) const;
    Variant Range(const MemberCall& call) const;
    Variant Quit(const MemberCall& call);
    Variant Name(const MemberCall& call) const;
};

// The constructor hands this table to ModelObject. A new member needs its declaration in the class
// and a row here. Visible is the one row with the third value set, and its handler the one that
// deals with a put.
const Member ApplicationObject::kMembers[] = {
    {"Visible", MemberHandler<&ApplicationObject::Visible>, true},
    {"WorkBooks", MemberHandler<&ApplicationObject::WorkBooks>},
    {"ActiveWorkbook", MemberHandler<&ApplicationObject::ActiveWorkbook>},
    {"ActiveSheet", MemberHandler<&ApplicationObject::ActiveSheet>},
    {"ActiveCell", MemberHandler<&ApplicationObject::ActiveCell>},
    {"Cells", MemberHandler<&ApplicationObject::Cells>},
    {"Range", MemberHandler<&ApplicationObject::Range>},
    {"Quit", MemberHandler<&ApplicationObject::Quit>},
    {"Name", MemberHandler<&ApplicationObject::Name>},
};

// Each application makes a state of its own, so two of them share no workbook, active sheet or
// visibility. The objects handed out below receive this same state through SharedState(). The
// inputs are filled in afterwards, because the state is only created in the call of the base
// constructor.
ApplicationObject::ApplicationObject(const InputOptions& inputs)
    : ModelObject(std::make_shared<ApplicationState>(), kMembers) {
    SharedState()->inputs = inputs;
}

Variant ApplicationObject::Visible(const MemberCall& call) {
    ApplicationState& state = Running();
    if (!call.IsPut()) {
        return Variant::FromBool(state.visible);
    }
    // Keeps size() - 1 below from wrapping round on an empty list.
    if (call.arguments.empty()) {
        throw ApplicationStatus(automation::DISP_E_MEMBERNOTFOUND);
    }
    // The new value is the last argument of a put. Any number but 0 means visible, so both 1 and
    // -1, the usual automation TRUE, turn it on.
    state.visible = IntegerArgument(call.arguments, call.arguments.size() - 1) != 0;
    return Variant();
}

Variant ApplicationObject::WorkBooks(const MemberCall& call) const {
    // Without an argument the caller gets the collection; with one, the workbook itself, so that
    // WorkBooks(1) needs no further call on the collection.
    if (!IsGiven(call.arguments, 0)) {
        return NewWorkbooksObject(SharedState());
    }
    return WorkbookByIndexOrName(SharedState(), call.arguments);
}

Variant ApplicationObject::ActiveWorkbook(const MemberCall& /*call*/) const {
    // The active workbook is number 1, found by the same lookup as WorkBooks(1).
    return WorkbookByIndexOrName(SharedState(), {Variant::FromInt32(1)});
}

Variant ApplicationObject::ActiveSheet(const MemberCall& /*call*/) const {
    // Called for its effect alone, as its result is dropped. Each member here that uses the active
    // sheet makes this call before it reads activeSheet.
    OpenWorkbook();
    return NewWorksheetObject(SharedState(), Running().activeSheet);
}

Variant ApplicationObject::ActiveCell(const MemberCall& /*call*/) const {
    OpenWorkbook();
    const ApplicationState& state = Running();
    // The active cell is both corners of the area, which makes a range of a single cell.
    return NewRangeObject(SharedState(), state.activeSheet, CellArea{state.activeCell, state.activeCell});
}

// The arguments are not read here: whatever the call holds, the result is the range of the whole
// active sheet.
Variant ApplicationObject::Cells(const MemberCall& /*call*/) const {
    OpenWorkbook();
    return NewRangeObject(SharedState(), Running().activeSheet, kWholeSheet);
}

Variant ApplicationObject::Range(const MemberCall& call) const {
    OpenWorkbook();
    return RangeOn(SharedState(), Running().activeSheet, call.arguments);
}

Variant ApplicationObject::Quit(const MemberCall& /*call*/) {
    ApplicationState& state = Running();
    // The state is shared, so objects handed out earlier keep it alive and find it marked as
    // ended, with its workbook gone. It is therefore changed in place and not replaced.
    state.ended = true;
    state.workbook.reset();
    return Variant();
}

Variant ApplicationObject::Name(const MemberCall& /*call*/) const {
    return Variant::FromText(kApplicationName);
}

}  // namespace

automation::DispatchPtr CreateSpreadsheetApplication(const InputOptions& inputs) {
    return std::make_shared<ApplicationObject>(inputs);
}

// Registers a factory, not an object: each creation through the class registry makes a new
// application with a state of its own. The factory holds a copy of inputs, since it can run long
// after the caller's reference has ended; later changes to the caller's options do not reach it.
void RegisterSpreadsheetApplication(const InputOptions& inputs) {
    automation::RegisterClassObject(
        kApplicationProgId, automation::CLSID{"{6B0F3C52-9E1D-4A7B-8C25-3D4E5F607182}"},
        automation::CLSCTX_INPROC_SERVER, [inputs](automation::DispatchPtr* object) {
            *object = CreateSpreadsheetApplication(inputs);
            return automation::S_OK;
        });
}

}  // namespace phonecheck::spreadsheet
