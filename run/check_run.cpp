// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/check_run.h"

#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/input_kind.h"
#include "readers/directory_file.h"
#include "readers/directory_sheets.h"
#include "readers/text_lines.h"
#include "run/run_steps.h"
#include "run/run_warnings.h"

namespace phonecheck {
namespace {

// Marks a check as under way on its host for as long as it lives.
class CheckUnderWayMark {
  public:
    explicit CheckUnderWayMark(RunHost& host) : m_host(host) { m_host.SetCheckUnderWay(true); }
    ~CheckUnderWayMark() { m_host.SetCheckUnderWay(false); }
    CheckUnderWayMark(const CheckUnderWayMark&) = delete;
    CheckUnderWayMark& operator=(const CheckUnderWayMark&) = delete;

  private:
    RunHost& m_host;
};

}  // namespace

void RunCheck(RunHost& host, CheckState& state) {
    if (host.CheckUnderWay()) {
        return;
    }
    const CheckUnderWayMark underWay(host);

    std::optional<CosAndDirectory> first = ReadCosAndDirectory(host, state);
    if (!first) {
        return;
    }
    const auto tabFile = host.AskForFile(InputKind::TabFile);
    if (!tabFile) {
        return;
    }
    host.ClearResults(CheckInputs(first->cosFile, first->directoryFile, *tabFile, host.InputStreams()));
    CheckReadings readings{
        std::move(first->cosFile), std::move(first->directoryFile), *tabFile, std::nullopt, {}};
    const TextFileLines tab = ReadTextFile(*tabFile, host.InputStreams());
    readings.tabNulStop = tab.nulStop;
    readings.tab = AddingWhere(InputNamed(InputKind::TabFile, *tabFile),
                               [&] { return ScanTabFile(tab.lines, host.SelectedSource(), state, host); });
    // Only a workbook of several sheets has another sheet (and FindListedOnOtherSheet opens it only for
    // a list that is not empty).
    if (state.DirectoryNotes.worksheets > 1) {
        readings.listedOnOtherSheet =
            AddingWhere(InputNamed(InputKind::DirectoryFile, readings.directoryFile), [&] {
                return FindListedOnOtherSheet(readings.directoryFile, state.DirectoryNotes.file,
                                              readings.tab.listed);
            });
    }
    FinishRun(host, RunWarnings(state, readings));
}

}  // namespace phonecheck
