// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/model/spreadsheet_session.h"

#include "platform/automation/class_registry.h"
#include "platform/spreadsheet/model/application.h"

namespace phonecheck::spreadsheet {

// Construction initialises automation on the calling thread before registering the application;
// destruction undoes the two steps in reverse, withdrawing the registration before it gives up its
// hold on the apartment.
SpreadsheetSession::SpreadsheetSession(const InputOptions& inputs) {
    automation::CoInitialize();
    RegisterSpreadsheetApplication(inputs);
}

SpreadsheetSession::~SpreadsheetSession() {
    automation::UnregisterClassObject(kApplicationProgId);
    automation::CoUninitialize();
}

}  // namespace phonecheck::spreadsheet
