// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window's check in the history of checks: the check its list shows, once it went through to its end,
// is recorded as its Cos.dat file's exchange, and each line learns since when it has been listed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "report/listed_check.h"

namespace phonecheck {

// Records the finished check listed shows, begun at checkedAt (seconds since 1970, UTC) by program, in the
// history in historyFile (empty: the user's own), its exchange its Cos.dat file's absolute path, and gives
// each of its lines what the history says of it (ListedCheck::SetSince). Gives nothing, or the warning that
// the check was not recorded and why; a list that shows no finished check is left alone.
std::optional<std::string> RecordListedCheck(ListedCheck& listed, std::int64_t checkedAt,
                                             const std::string& program, const std::string& historyFile = {});

}  // namespace phonecheck
