// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/run_steps.h"

#include <utility>

#include "readers/directory_file.h"
#include "readers/int_text.h"

namespace phonecheck {

// Carries the shared first half and end of a run, with the host doing the asking and showing and
// CheckState receiving what is read. The code table is loaded before the Directory is asked for,
// so a cancel there leaves a new table beside the earlier Directory.
void ReadDirectoryWithNotice(RunHost& host, const std::string& directoryFile, CheckState& state) {
    const BusyNotice busy(host);
    host.ProcessPendingMessages();
    ReadDirectoryFile(directoryFile, host.InputStreams(), state);
}

std::optional<CosAndDirectory> ReadCosAndDirectory(RunHost& host, CheckState& state) {
    const std::optional<std::string> cosFile = host.AskForFile(InputKind::CosFile);
    if (!cosFile) {
        return std::nullopt;
    }
    state.cosReading = LoadCosFile(*cosFile, host.InputStreams(), state.CodeTable);
    CosAndDirectory read{*cosFile, {}};
    const std::optional<std::string> directoryFile = host.AskForFile(InputKind::DirectoryFile);
    if (!directoryFile) {
        return std::nullopt;
    }
    ReadDirectoryWithNotice(host, *directoryFile, state);
    read.directoryFile = *directoryFile;
    return read;
}

void FinishRun(RunHost& host, const std::vector<std::string>& warnings) {
    // The count goes out first, because KeepFinishedRun expects a run whose count is already
    // written.
    host.SetCountText(IntToText(host.ResultCount()));
    // A copy, so that the host keeps the run's own warnings without the message about keeping
    // them.
    std::vector<std::string> told = warnings;
    if (std::optional<std::string> notKept = host.KeepFinishedRun(warnings)) {
        told.push_back(std::move(*notKept));
    }
    if (!told.empty()) {
        host.ShowWarnings(told);
    }
}

}  // namespace phonecheck
