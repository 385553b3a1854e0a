// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The history of checks as phonecheck-cli keeps it (history/): the file it records into (--history-file,
// else the user's own; none with --no-history), the exchange a check belongs to (--exchange, else the
// Cos.dat file's absolute path), the exchange's last check, which --since last compares with and whose
// series the reports' first_seen continue, and the recording of a check that went through to its end. A
// history that cannot be opened, read or written never fails or changes a check: it gives the one
// warning that says the check was not recorded, and why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_options.h"
#include "history/history_file.h"
#include "history/recorded_check.h"
#include "report/report.h"

namespace phonecheck::cli {

class CheckHistory {
  public:
    // Opens the history options name (none with --no-history or --stale, which are not recorded) and
    // reads the last check of the check's exchange. checkedAt is when the check began (seconds since
    // 1970, UTC); program names the program and its version as the history keeps them.
    CheckHistory(const CliOptions& options, std::int64_t checkedAt, std::string program);

    // The exchange's last recorded check; nothing for its first check, or without a history.
    const std::optional<LastCheck>& Last() const { return m_last; }
    // Whether the history could be opened and read: the check can be compared and recorded.
    bool Usable() const { return m_file.has_value(); }
    // The exchange the check belongs to; nothing when it has none (a Cos.dat that is a stream).
    const std::optional<std::string>& Exchange() const { return m_exchange; }
    // The history file's name; empty when none is kept or it could not be opened.
    std::string Path() const { return m_file ? m_file->Path() : std::string(); }

    // Sets report's first_seen for every illegal phone, continuing the last check's series.
    void AddFirstSeen(RunReport& report) const;
    // The last check as the comparison of --since last takes it: named "the check of 2026-12-10 06:00"
    // (local time). Nothing for the exchange's first check.
    std::optional<EarlierReport> LastAsEarlier() const;
    // Records the check of report, which went through to its end. Gives nothing, or the warning that the
    // check was not recorded and why (also when the history could not be opened in the first place).
    std::optional<std::string> Record(const RunReport& report);

  private:
    std::int64_t m_checkedAt;
    std::string m_program;
    std::optional<std::string> m_exchange;  // nothing: a Cos.dat that is a stream, and no --exchange
    std::optional<HistoryFile> m_file;
    std::optional<LastCheck> m_last;
    std::string m_whyNotRecorded;  // when there is nothing to record into
};

}  // namespace phonecheck::cli
