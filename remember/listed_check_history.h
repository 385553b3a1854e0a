// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window's check in the history of checks: the check its list shows, once it went through to its end,
// is recorded as its Cos.dat file's exchange, and each line learns since when it has been listed. The
// history is opened, and the inputs' fingerprints taken, on a thread of their own from the moment all
// three files are known (in the window, while the Tab file is scanned), so that the wait after the check
// is only what that scan did not cover.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "remember/report_history.h"
#include "report/listed_check.h"
#include "run/check_inputs.h"

namespace phonecheck {

// Begins opening the history in historyFile (empty: the user's own) for the check of inputs that begins
// at checkedAt (seconds since 1970, UTC), made by program: its exchange is its Cos.dat file's absolute
// path. On a thread of its own, which then takes the inputs' fingerprints; the history is there when the
// check is done (get()). A Cos.dat that is no named file gives a history that records nothing and says
// why.
std::future<ReportHistory> OpenListedCheckHistory(const CheckInputs& inputs, std::int64_t checkedAt,
                                                  std::string program, std::string historyFile = {});

// Records the finished check listed shows in history, opened for it, and gives each of its lines what the
// history says of it (ListedCheck::SetSince). Gives nothing, or the warning that the check was not
// recorded and why; a list that shows no finished check is left alone.
std::optional<std::string> RecordListedCheck(ListedCheck& listed, ReportHistory& history);

// Both in one: opens the history for listed's inputs and records it.
std::optional<std::string> RecordListedCheck(ListedCheck& listed, std::int64_t checkedAt,
                                             const std::string& program, const std::string& historyFile = {});

}  // namespace phonecheck
