// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Recording a check that went through to its end: the check, its inputs, the entries it listed with the
// series each continues, its warnings and its counts, all in one transaction.
#pragma once

#include <cstdint>

#include "history/history_file.h"
#include "history/recorded_check.h"

namespace phonecheck {

// Records check in file and gives its id, higher than that of every check recorded before it. Inside one
// write transaction it reads the last check of check.exchange (LastCheckOf), continues its series
// (ContinueSeries, check_series.h) and counts the entries new and gone against it; so two programs that
// record checks of one exchange at once each continue the other's. Either everything is recorded or
// nothing is. Throws HistoryError ("the file is locked by another program (database is locked)", "the
// disk is full (…)"); the file then holds what it held before.
std::int64_t RecordCheck(const HistoryFile& file, const CheckToRecord& check);

}  // namespace phonecheck
