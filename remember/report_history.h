// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The history of checks (history/) as a check's report sees it, for both programs: the exchange's last
// check, which "--since last" compares with and whose series the reports' first_seen and the window's
// lines continue, and the recording of a check that went through to its end. A history that cannot be
// opened, read or written never fails or changes a check: it gives the one warning that says the check
// was not recorded, and why.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/file_fingerprint.h"
#include "history/history_file.h"
#include "history/recorded_check.h"
#include "report/report.h"

namespace phonecheck {

class ReportHistory {
  public:
    // Keeps no history: nothing is read, nothing recorded, and nothing said of it.
    ReportHistory() = default;
    // Records nothing, and says so: Record gives the warning that the check was not recorded because why.
    static ReportHistory NotRecorded(std::string why);
    // The history in historyFile (empty: DefaultHistoryPath) for a check of exchange that began at
    // checkedAt (seconds since 1970, UTC); program names the program and its version as the history keeps
    // them. Opens the file and reads the exchange's last check at once; a history that cannot be opened or
    // read is NotRecorded with its reason.
    static ReportHistory Open(std::string exchange, const std::string& historyFile, std::int64_t checkedAt,
                              std::string program);

    // The exchange's last recorded check; nothing for its first check, or without a history.
    const std::optional<LastCheck>& Last() const { return m_last; }
    // Whether the history could be opened and read: the check can be compared and recorded.
    bool Usable() const { return m_file.has_value(); }
    // The exchange the check belongs to; nothing without a history.
    const std::optional<std::string>& Exchange() const { return m_exchange; }
    // The history file's name; empty when none is kept or it could not be opened.
    std::string Path() const { return m_file ? m_file->Path() : std::string(); }

    // The series of each illegal phone of report, in its order, continuing the last check's; none
    // (empty) without a usable history.
    std::vector<EntrySeries> SeriesOf(const RunReport& report) const;
    // Sets report's first_seen for every illegal phone, continuing the last check's series.
    void AddFirstSeen(RunReport& report) const;
    // The last check as the comparison of --since last takes it: named "the check of 2026-12-10 06:00"
    // (local time). Nothing for the exchange's first check.
    std::optional<EarlierReport> LastAsEarlier() const;
    // Takes the fingerprints of the files names (the check's inputs) now, when the history is usable, for
    // Record to keep; a program that opens the history on a thread of its own takes them there too, while
    // the check runs, instead of after it. "-" (standard input) has none.
    void TakeFingerprints(const std::vector<std::string>& names);
    // Records the check of report, which went through to its end, with the fingerprints taken of its
    // inputs (now, for any not taken before). Gives nothing, or the warning that the check was not
    // recorded and why (also when the history could not be opened in the first place).
    std::optional<std::string> Record(const RunReport& report);

  private:
    std::int64_t m_checkedAt = 0;
    std::string m_program;
    std::optional<std::string> m_exchange;
    std::optional<HistoryFile> m_file;
    std::optional<LastCheck> m_last;
    std::map<std::string, FileFingerprint> m_fingerprints;  // by the name they were taken of
    std::string m_whyNotRecorded;  // when there is nothing to record into, but a history was asked for
};

// The exchange a check of the Cos.dat file cosFile belongs to when none is named: the file's absolute
// path (a Cos.dat belongs to one exchange; Tab dumps often carry dates in their names). Nothing, and why
// in why, for a Cos.dat that is no named file ("-", a pipe), whose checks would have nothing to be kept
// apart by.
std::optional<std::string> ExchangeOfCosFile(const std::string& cosFile, std::string& why);

}  // namespace phonecheck
