// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the objects of the embedded spreadsheet application share: the application's state (the open
// workbook, the active sheet and cell, whether it still runs), held by every object it hands out, and
// ModelObject, their base, with the checks a member makes before it reads the workbook.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "common/input_options.h"
#include "platform/spreadsheet/model/automation_object.h"
#include "platform/spreadsheet/workbook/cell_reference.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

struct ApplicationState {
    InputOptions inputs;  // with which the application opens a workbook, given by its session
    bool visible = false;
    bool ended = false;  // Quit was called: every object refuses every member from then on
    std::shared_ptr<const Workbook> workbook;
    std::string workbookName;  // the file name of the open workbook's path
    std::string workbookPath;  // as it was given to Open
    std::size_t activeSheet = 0;
    CellPosition activeCell;
};
using State = std::shared_ptr<ApplicationState>;

class ModelObject : public AutomationObject {
  protected:
    ModelObject(State state, std::span<const Member> members)
        : AutomationObject(members), m_state(std::move(state)) {}

    // The state while the application runs; ApplicationStatus(RPC_E_DISCONNECTED) once it has quit.
    ApplicationState& Running() const;
    // The open workbook; also ApplicationFailure("No workbook is open").
    const Workbook& OpenWorkbook() const;
    // The worksheet at index (0-based) of the open workbook; also ApplicationFailure("The worksheet no
    // longer exists") when the workbook has fewer sheets (another workbook was opened since).
    const Worksheet& SheetAt(std::size_t index) const;
    const State& SharedState() const { return m_state; }

    // An object answers only while the application runs, unless its class asks more.
    void CheckAvailable() const override { Running(); }

  private:
    State m_state;
};

}  // namespace phonecheck::spreadsheet
