// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The steps that the check run and the stale listing share, written once: the first half (the Cos.dat
// file asked for and loaded, then the Directory workbook asked for and read under the busy notice) and
// the end (the count written, the warnings shown).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "readers/check_state.h"
#include "run/run_host.h"

namespace phonecheck {

// The busy notice ("Please Wait") around the Directory read: shown when made and hidden again when it
// goes, also when the read throws, so that a failure's error box never sits beside a notice saying the
// work goes on.
class BusyNotice {
  public:
    explicit BusyNotice(RunHost& host) : m_host(host) { m_host.SetBusyVisible(true); }
    ~BusyNotice() { m_host.SetBusyVisible(false); }
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

  private:
    RunHost& m_host;
};

// Reads the Directory workbook directoryFile into state's Directory with the busy notice shown, after
// letting the pending messages run once (so that the notice gets painted). The failures of
// ReadDirectoryFile.
void ReadDirectoryWithNotice(RunHost& host, const std::string& directoryFile, CheckState& state);

// The names of the Cos.dat file and the Directory workbook that the first half of a run read.
struct CosAndDirectory {
    std::string cosFile;
    std::string directoryFile;
};

// Asks for the Cos.dat file and loads it into state's CodeTable (what the reading passed over into its
// cosReading), then asks for the Directory workbook and reads it into state with ReadDirectoryWithNotice.
// Nothing when the user cancels either dialog (what was read stays read); the failures of LoadCosFile and
// ReadDirectoryFile.
std::optional<CosAndDirectory> ReadCosAndDirectory(RunHost& host, CheckState& state);

// The end of a run: the count of result lines written as the count, the run kept by its host
// (KeepFinishedRun), then the warnings shown, if any, with what keeping it gave.
void FinishRun(RunHost& host, const std::vector<std::string>& warnings);

}  // namespace phonecheck
