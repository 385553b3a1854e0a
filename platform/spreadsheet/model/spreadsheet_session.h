// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// SpreadsheetSession: what a program does once before it reads a Directory workbook, and undoes at its
// end. It starts the automation apartment of the calling thread and registers the embedded spreadsheet
// application under "Excel.Application", so that the Directory reader's CreateOleObject finds it. The
// window, the command line, the benchmarks, the fuzz targets and the tests all start this way.
#pragma once

#include "common/input_options.h"

namespace phonecheck::spreadsheet {

class SpreadsheetSession {
  public:
    // Starts the apartment (a second session on the same thread only counts it) and registers the
    // application (replacing what was registered under its name, a test's fake say), which opens each
    // workbook with inputs: by default a plain file that nobody watches load; inputs.progress, when
    // given, must outlive the session.
    explicit SpreadsheetSession(const InputOptions& inputs = {});
    // Unregisters the application and ends the apartment again.
    ~SpreadsheetSession();

    SpreadsheetSession(const SpreadsheetSession&) = delete;
    SpreadsheetSession& operator=(const SpreadsheetSession&) = delete;
};

}  // namespace phonecheck::spreadsheet
