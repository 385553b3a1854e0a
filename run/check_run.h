// The check run: what Start does. Asks for the Cos.dat file, the Directory workbook and the Tab file in
// turn, rebuilds CodeTable and Directory from the first two, and lists every illegal phone of the third.
#pragma once

#include "run/run_host.h"

namespace phonecheck {

// The dialogs of the run, in order: their titles and filters.
inline constexpr const char* kCosTitle = "Open Cos.dat file";
inline constexpr const char* kCosFilter = "DAT files (*.dat)|*.dat";
inline constexpr const char* kDirectoryTitle = "Open Directory file";
inline constexpr const char* kDirectoryFilter = "Excel files (*.xls)|*.xls";
inline constexpr const char* kTabTitle = "Open Tab file";
inline constexpr const char* kTabFilter = "Text files (*.txt)|*.txt";

// Runs one check on host:
//  1. asks for the Cos.dat file (cancel ends the run) and loads it into CodeTable;
//  2. asks for the Directory workbook (cancel ends the run); shows the busy notice, lets pending messages
//     run once, reads the workbook into Directory, hides the notice again (also when the reading fails);
//  3. asks for the Tab file (cancel ends the run); empties the result list; reads the file, scans it
//     under the source selected now, and writes the number of result lines as the count.
// A cancel ends the run silently; a failure propagates to the caller and leaves what the earlier steps
// did (the result list holds what was appended before a failing scan field; the count is untouched).
// A call that arrives while a run is under way (possible while pending messages run) does nothing.
void RunCheck(RunHost& host);

}  // namespace phonecheck
