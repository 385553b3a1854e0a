// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/check_run.h"

#include "common/errors.h"
#include "readers/cos_file.h"
#include "readers/directory.h"
#include "readers/int_text.h"
#include "readers/text_lines.h"
#include "run/busy_notice.h"
#include "run/run_warnings.h"

namespace phonecheck {
namespace {

bool runUnderWay = false;

class RunUnderWay {
  public:
    RunUnderWay() { runUnderWay = true; }
    ~RunUnderWay() { runUnderWay = false; }
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;
};

}  // namespace

void RunCheck(RunHost& host) {
    if (runUnderWay) {
        return;
    }
    const RunUnderWay guard;

    const auto cosFile = host.AskForFile(InputKind::CosFile);
    if (!cosFile) {
        return;
    }
    CheckReadings readings;
    readings.cosFile = *cosFile;
    readings.cos = LoadCosFile(*cosFile);

    const auto directoryFile = host.AskForFile(InputKind::DirectoryFile);
    if (!directoryFile) {
        return;
    }
    ReadDirectoryWithNotice(host, *directoryFile);
    readings.directoryFile = *directoryFile;

    const auto tabFile = host.AskForFile(InputKind::TabFile);
    if (!tabFile) {
        return;
    }
    host.ClearResults(CheckInputs(*cosFile, *directoryFile, *tabFile));
    const TextFileLines tab = ReadTextFile(*tabFile);
    readings.tabFile = *tabFile;
    readings.tabNulStop = tab.nulStop;
    try {
        readings.tab = ScanTabFile(tab.lines, host.SelectedSource(), host);
    } catch (Error& failure) {
        failure.AddWhere("Tab file " + *tabFile);
        throw;
    }
    host.SetCountText(IntToText(host.ResultCount()));

    const std::vector<std::string> warnings = RunWarnings(readings);
    if (!warnings.empty()) {
        host.ShowWarnings(warnings);
    }
}

}  // namespace phonecheck
