// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remember/report_history.h"

#include "common/file_fingerprint.h"
#include "common/platform.h"
#include "history/check_series.h"
#include "history/history_error.h"
#include "history/history_path.h"
#include "history/history_queries.h"
#include "history/record_check.h"

namespace phonecheck {
namespace {

constexpr const char* kNotRecorded = "the check was not recorded in the history: ";

// Keeps one entry per phone in report.phones order. AddFirstSeen pairs series i with phone i, so
// dropping or merging entries here would give phones the wrong times.
std::vector<RecordedEntry> EntriesOf(const RunReport& report) {
    std::vector<RecordedEntry> entries;
    entries.reserve(report.phones.size());
    for (const IllegalPhone& phone : report.phones) {
        entries.push_back({phone.number, phone.code, phone.line, phone.field, phone.status});
    }
    return entries;
}

// An input as the history keeps it: its fingerprint (taken before, else now), or only its name for
// standard input ("-").
RecordedInput InputOf(const char* kind, const std::string& name,
                      const std::map<std::string, FileFingerprint>& taken) {
    if (name == "-") {
        return RecordedInput{kind, name, name, std::nullopt, std::nullopt, std::nullopt};
    }
    // The lookup needs the very name TakeFingerprints was given. A file spelled differently there
    // is not found and gets its fingerprint now, after the check instead of during it.
    const auto found = taken.find(name);
    return RecordedInputOf(kind, found != taken.end() ? found->second : FingerprintOf(name));
}

}  // namespace

// The reason is what sets this apart from a default ReportHistory: neither has a file, and Record
// stays silent when the reason is empty.
ReportHistory ReportHistory::NotRecorded(std::string why) {
    ReportHistory history;
    history.m_whyNotRecorded = std::move(why);
    return history;
}

ReportHistory ReportHistory::Open(std::string exchange, const std::string& historyFile,
                                  std::int64_t checkedAt, std::string program) {
    std::string path = historyFile;
    if (path.empty()) {
        const std::optional<std::string> defaultPath = DefaultHistoryPath();
        if (!defaultPath) {
            return NotRecorded("no place for it: neither XDG_DATA_HOME nor HOME names an absolute folder");
        }
        path = *defaultPath;
    }
    ReportHistory history;
    history.m_checkedAt = checkedAt;
    history.m_program = std::move(program);
    // One try covers opening and reading. When reading the last check fails, the history opened
    // here is dropped and a fresh one holding only the reason is returned.
    try {
        history.m_file = HistoryFile::Open(path);
        history.m_last = LastCheckOf(*history.m_file, exchange);
    } catch (const HistoryError& failure) {
        return NotRecorded(failure.what());
    }
    // Moved only after LastCheckOf has used it. A history returned from here has both a file and
    // an exchange, which lets Record dereference m_exchange once it has tested m_file.
    history.m_exchange = std::move(exchange);
    return history;
}

std::vector<EntrySeries> ReportHistory::SeriesOf(const RunReport& report) const {
    if (!m_file) {
        return {};
    }
    return ContinueSeries(m_last, EntriesOf(report), m_checkedAt);
}

void ReportHistory::AddFirstSeen(RunReport& report) const {
    const std::vector<EntrySeries> series = SeriesOf(report);
    // Bounded by the series, not the phones: without a usable history the series are empty and the
    // report keeps its firstSeen as it was.
    for (std::size_t i = 0; i < series.size(); ++i) {
        const IllegalPhone& phone = report.phones[i];
        report.firstSeen[ReportEntryKey{phone.number, phone.code}] = series[i].firstSeen;
    }
}

std::optional<EarlierReport> ReportHistory::LastAsEarlier() const {
    if (!m_last) {
        return std::nullopt;
    }
    EarlierReport earlier;
    earlier.name = "the check of " + LocalTimeText(m_last->checkedAt);
    earlier.source = m_last->source;
    // A set checkedAt makes the CSV and JSON reports write the time as since_check instead of the
    // name as since_report.
    earlier.checkedAt = m_last->checkedAt;
    for (const auto& [key, series] : m_last->entries) {
        earlier.entries.push_back(ReportEntryKey{key.number, key.code});
    }
    return earlier;
}

void ReportHistory::TakeFingerprints(const std::vector<std::string>& names) {
    if (!m_file) {
        return;
    }
    for (const std::string& name : names) {
        // A name already taken keeps its first fingerprint, so a later call does not replace what
        // was taken while the check ran.
        if (name != "-" && !m_fingerprints.contains(name)) {
            m_fingerprints.emplace(name, FingerprintOf(name));
        }
    }
}

std::optional<std::string> ReportHistory::Record(const RunReport& report) {
    if (!m_file) {
        if (m_whyNotRecorded.empty()) {
            return std::nullopt;  // no history was asked for
        }
        return kNotRecorded + m_whyNotRecorded;
    }
    CheckToRecord check;
    check.checkedAt = m_checkedAt;
    check.exchange = *m_exchange;
    check.source = SourceName(report.source);
    check.programVersion = m_program;
    check.inputs = {InputOf("cos", report.cosFile, m_fingerprints),
                    InputOf("directory", report.directoryFile, m_fingerprints),
                    InputOf("tab", report.tabFile, m_fingerprints)};
    check.entries = EntriesOf(report);
    check.warnings = report.warnings;
    try {
        // m_last is not updated, so SeriesOf and LastAsEarlier still answer from the check before
        // this one after recording.
        RecordCheck(*m_file, check);
    } catch (const HistoryError& failure) {
        return kNotRecorded + std::string(failure.what());
    }
    return std::nullopt;
}

std::optional<std::string> ExchangeOfCosFile(const std::string& cosFile, std::string& why) {
    // "-" is never looked up, even if a file has that name. A missing path and a folder end in the
    // same refusal, and why is written only then.
    const std::optional<FileStatus> status = cosFile == "-" ? std::nullopt : StatusOfPath(cosFile);
    if (!status || status->kind != FileKind::Regular) {
        why = "its Cos.dat file " + cosFile + " is no named file";
        return std::nullopt;
    }
    return AbsolutePathOf(cosFile);
}

}  // namespace phonecheck
