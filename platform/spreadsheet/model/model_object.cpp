// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/model/model_object.h"

#include "platform/automation/hresult.h"

namespace phonecheck::spreadsheet {

// Guards access to the shared application state through three checks that build on one another:
// still running, workbook open, sheet present. After Quit the caller therefore gets the
// disconnected status even if no workbook is open.
ApplicationState& ModelObject::Running() const {
    if (m_state->ended) {
        throw ApplicationStatus(automation::RPC_E_DISCONNECTED);
    }
    return *m_state;
}

const Workbook& ModelObject::OpenWorkbook() const {
    if (!Running().workbook) {
        throw ApplicationFailure("No workbook is open");
    }
    return *m_state->workbook;
}

// The index is looked up afresh on each call, so after another Open it selects a sheet of the new
// workbook.
const Worksheet& ModelObject::SheetAt(std::size_t index) const {
    const Workbook& workbook = OpenWorkbook();
    if (index >= workbook.worksheets.size()) {
        throw ApplicationFailure("The worksheet no longer exists");
    }
    return workbook.worksheets[index];
}

}  // namespace phonecheck::spreadsheet
