// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The busy notice ("Please Wait") around the Directory read, which both runs share: shown when made and
// hidden again when it goes, also when the read throws, so that a failure's error box never sits beside
// a notice saying the work goes on.
#pragma once

#include <string>

#include "run/run_host.h"

namespace phonecheck {

class BusyNotice {
  public:
    explicit BusyNotice(RunHost& host) : m_host(host) { m_host.SetBusyVisible(true); }
    ~BusyNotice() { m_host.SetBusyVisible(false); }
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

  private:
    RunHost& m_host;
};

// Reads the Directory workbook directoryFile into Directory with the busy notice shown, after letting
// the pending messages run once (so that the notice gets painted). The failures of ReadDirectoryFile.
void ReadDirectoryWithNotice(RunHost& host, const std::string& directoryFile);

}  // namespace phonecheck
