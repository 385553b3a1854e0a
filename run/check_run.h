// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The check run: what Start does. Asks for the Cos.dat file, the Directory workbook and the Tab file in
// turn (by InputKind; the host knows how to ask), rebuilds the check's CodeTable and Directory from the
// first two, and lists every illegal phone of the third.
#pragma once

#include "readers/check_state.h"
#include "run/run_host.h"

namespace phonecheck {

// Runs one check on host into state, which holds what the last check on it left:
//  1. asks for the Cos.dat file (cancel ends the run) and loads it into state.CodeTable;
//  2. asks for the Directory workbook (cancel ends the run); shows the busy notice, lets pending messages
//     run once, reads the workbook into state.Directory, hides the notice again (also when the reading
//     fails);
//  3. asks for the Tab file (cancel ends the run); empties the result list, which now shows the check of
//     these three files; reads the file, scans it under the source selected now, and writes the number
//     of result lines as the count;
//  4. when it listed numbers and the workbook has more than one worksheet, looks for them in column B of
//     the other sheets (directory_sheets.h);
//  5. shows the warnings of RunWarnings (run_warnings.h), if there are any.
// A cancel ends the run silently; a failure propagates to the caller and leaves what the earlier steps
// did (the result list holds what was appended before a failing scan field; the count is untouched). A
// failure in the Tab file's content has a detail that starts with "Tab file <name>, ".
// A call that arrives while a run is under way on host (possible while pending messages run) does
// nothing (RunHost::CheckUnderWay).
void RunCheck(RunHost& host, CheckState& state);

}  // namespace phonecheck
