// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/model/workbook_objects.h"

#include <memory>
#include <string>
#include <utility>

#include "common/ascii.h"
#include "common/file_name.h"
#include "platform/spreadsheet/model/worksheet_objects.h"
#include "platform/spreadsheet/workbook_file.h"

namespace phonecheck::spreadsheet {
namespace {

using automation::Variant;

// Exposes the opening of a workbook file, and the workbook then open, as automation objects.
// Neither object keeps a workbook of its own: both hold the shared application state, where Open
// puts the loaded workbook, its path, its name and the active position, and where the other
// members look them up at each call. The kMembers tables pair member names with the handlers that
// answer them. Item leaves its lookup to the exported WorkbookByIndexOrName, which needs a
// workbook to have been opened first.
class WorkbookObject final : public ModelObject {
  public:
    explicit WorkbookObject(State state);

  private:
    static const Member kMembers[];

    // A workbook object answers only while a workbook is open.
    void CheckAvailable() const override { OpenWorkbook(); }

    Variant Name(const MemberCall& call) const;
    Variant FullName(const MemberCall& call) const;
    Variant WorkSheets(const MemberCall& call) const;
};

const Member WorkbookObject::kMembers[] = {
    {"Name", MemberHandler<&WorkbookObject::Name>},
    {"FullName", MemberHandler<&WorkbookObject::FullName>},
    {"WorkSheets", MemberHandler<&WorkbookObject::WorkSheets>},
};

WorkbookObject::WorkbookObject(State state) : ModelObject(std::move(state), kMembers) {}

Variant WorkbookObject::Name(const MemberCall& /*call*/) const {
    return Variant::FromText(Running().workbookName);
}

Variant WorkbookObject::FullName(const MemberCall& /*call*/) const {
    return Variant::FromText(Running().workbookPath);
}

Variant WorkbookObject::WorkSheets(const MemberCall& call) const {
    // Without an argument the caller gets the whole collection; with one, a single sheet straight
    // away, so WorkSheets(2) gives the sheet stored at position 1.
    if (!IsGiven(call.arguments, 0)) {
        return NewWorksheetsObject(SharedState());
    }
    return WorksheetByIndexOrName(SharedState(), OpenWorkbook(), call.arguments);
}

class WorkbooksObject final : public ModelObject {
  public:
    explicit WorkbooksObject(State state);

  private:
    static const Member kMembers[];

    Variant Open(const MemberCall& call);
    Variant Item(const MemberCall& call) const;
    Variant Count(const MemberCall& call) const;
};

const Member WorkbooksObject::kMembers[] = {
    {"Open", MemberHandler<&WorkbooksObject::Open>},
    {"Item", MemberHandler<&WorkbooksObject::Item>},
    {"Count", MemberHandler<&WorkbooksObject::Count>},
};

WorkbooksObject::WorkbooksObject(State state) : ModelObject(std::move(state), kMembers) {}

Variant WorkbooksObject::Open(const MemberCall& call) {
    const Arguments& arguments = call.arguments;
    if (!IsGiven(arguments, 0)) {
        throw ApplicationStatus(automation::DISP_E_PARAMNOTFOUND);
    }
    if (arguments[0].Type() != automation::VT_BSTR) {
        throw ApplicationStatus(automation::DISP_E_TYPEMISMATCH);
    }
    const std::string& path = arguments[0].Text();
    // Held locally until the file has loaded and passed the check below, so that a failed Open
    // leaves the earlier workbook and active cell as they were.
    std::shared_ptr<const Workbook> workbook;
    try {
        workbook = std::make_shared<const Workbook>(LoadWorkbookFile(path, SharedState()->inputs));
    } catch (const WorkbookLoadError& failure) {
        throw ApplicationFailure("'" + path + "' cannot be opened. " + failure.what());
    }
    // The active sheet is set to position 0 below, which needs at least one worksheet to exist.
    if (workbook->worksheets.empty()) {
        throw ApplicationFailure("'" + path + "' cannot be opened. The workbook holds no worksheet");
    }
    // These fields describe one workbook and change together. Objects handed out earlier hold this
    // same state, so they answer for the new workbook from here on.
    ApplicationState& state = Running();
    state.workbook = std::move(workbook);
    state.workbookPath = path;
    state.workbookName = FileNamePart(path);
    state.activeSheet = 0;
    state.activeCell = CellPosition{};
    // The result is an empty variant, not the workbook; a caller gets that through Item.
    return Variant();
}

Variant WorkbooksObject::Item(const MemberCall& call) const {
    return WorkbookByIndexOrName(SharedState(), call.arguments);
}

Variant WorkbooksObject::Count(const MemberCall& /*call*/) const {
    return Variant::FromInt32(Running().workbook ? 1 : 0);
}

}  // namespace

Variant NewWorkbooksObject(const State& state) {
    return Variant::FromObject(std::make_shared<WorkbooksObject>(state));
}

Variant WorkbookByIndexOrName(const State& state, const Arguments& arguments) {
    // Tested before the argument is looked at, so with nothing open this failure comes first, even
    // for a bad or missing argument.
    if (!state->workbook) {
        throw ApplicationFailure("No workbook is open");
    }
    // The type decides how the argument is read: the text "1" is compared with the file name,
    // while the number 1 means the open workbook. A missing argument goes on to IntegerArgument.
    if (IsGiven(arguments, 0) && arguments[0].Type() == automation::VT_BSTR) {
        if (LowerAscii(arguments[0].Text()) != LowerAscii(state->workbookName)) {
            throw ApplicationFailure("No open workbook is named '" + arguments[0].Text() + "'");
        }
    } else if (IntegerArgument(arguments, 0) != 1) {
        throw ApplicationFailure("There is no open workbook " +
                                 std::to_string(IntegerArgument(arguments, 0)));
    }
    return Variant::FromObject(std::make_shared<WorkbookObject>(state));
}

}  // namespace phonecheck::spreadsheet
