// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/check_run.h"

#include <optional>
#include <utility>

#include "common/errors.h"
#include "readers/directory_file.h"
#include "readers/directory_sheets.h"
#include "readers/text_lines.h"
#include "run/run_steps.h"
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

    std::optional<CosAndDirectory> first = ReadCosAndDirectory(host);
    if (!first) {
        return;
    }
    const auto tabFile = host.AskForFile(InputKind::TabFile);
    if (!tabFile) {
        return;
    }
    host.ClearResults(CheckInputs(first->cosFile, first->directoryFile, *tabFile));
    CheckReadings readings{std::move(first->cosFile),
                           std::move(first->cos),
                           std::move(first->directoryFile),
                           *tabFile,
                           std::nullopt,
                           {}};
    const TextFileLines tab = ReadTextFile(*tabFile);
    readings.tabNulStop = tab.nulStop;
    readings.tab = AddingWhere("Tab file " + *tabFile,
                               [&] { return ScanTabFile(tab.lines, host.SelectedSource(), host); });
    // Only a workbook of several sheets has another sheet (and FindListedOnOtherSheet opens it only for
    // a list that is not empty).
    if (DirectoryNotes.worksheets > 1) {
        readings.listedOnOtherSheet = AddingWhere("Directory file " + readings.directoryFile, [&] {
            return FindListedOnOtherSheet(readings.directoryFile, DirectoryNotes.file, readings.tab.listed);
        });
    }
    FinishRun(host, RunWarnings(readings));
}

}  // namespace phonecheck
