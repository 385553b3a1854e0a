// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/check_history.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "common/file_fingerprint.h"
#include "history/check_series.h"
#include "history/history_error.h"
#include "history/history_path.h"
#include "history/history_queries.h"
#include "history/record_check.h"

namespace phonecheck::cli {
namespace {

// The exchange of the check options describe: --exchange, else the Cos.dat file's absolute path; nothing
// (and why) for a Cos.dat that is no named file, whose checks would have nothing to be kept apart by.
std::optional<std::string> ExchangeOf(const CliOptions& options, std::string& why) {
    if (!options.exchange.empty()) {
        return options.exchange;
    }
    struct stat status {};
    if (options.cosFile == "-" || ::stat(options.cosFile.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        why = "its Cos.dat file " + options.cosFile + " is no named file; name its exchange with --exchange";
        return std::nullopt;
    }
    return std::filesystem::absolute(options.cosFile).lexically_normal().string();
}

std::vector<RecordedEntry> EntriesOf(const RunReport& report) {
    std::vector<RecordedEntry> entries;
    entries.reserve(report.phones.size());
    for (const IllegalPhone& phone : report.phones) {
        entries.push_back({phone.number, phone.code, phone.line, phone.field, phone.status});
    }
    return entries;
}

// An input as the history keeps it: its fingerprint, or only its name for standard input ("-").
RecordedInput InputOf(const char* kind, const std::string& name) {
    if (name == "-") {
        return RecordedInput{kind, name, name, std::nullopt, std::nullopt, std::nullopt};
    }
    return RecordedInputOf(kind, FingerprintOf(name));
}

}  // namespace

CheckHistory::CheckHistory(const CliOptions& options, std::int64_t checkedAt, std::string program)
    : m_checkedAt(checkedAt), m_program(std::move(program)) {
    if (options.noHistory || options.stale) {
        return;
    }
    m_exchange = ExchangeOf(options, m_whyNotRecorded);
    if (!m_exchange) {
        return;
    }
    std::string path = options.historyFile;
    if (path.empty()) {
        const std::optional<std::string> defaultPath = DefaultHistoryPath();
        if (!defaultPath) {
            m_whyNotRecorded = "no place for it: neither XDG_DATA_HOME nor HOME names an absolute folder";
            return;
        }
        path = *defaultPath;
    }
    try {
        m_file = HistoryFile::Open(path);
        m_last = LastCheckOf(*m_file, *m_exchange);
    } catch (const HistoryError& failure) {
        m_file.reset();
        m_last.reset();
        m_whyNotRecorded = failure.what();
    }
}

void CheckHistory::AddFirstSeen(RunReport& report) const {
    if (!m_file) {
        return;
    }
    const std::vector<RecordedEntry> entries = EntriesOf(report);
    const std::vector<EntrySeries> series = ContinueSeries(m_last, entries, m_checkedAt);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        report.firstSeen[ReportEntryKey{entries[i].number, entries[i].code}] = series[i].firstSeen;
    }
}

std::optional<EarlierReport> CheckHistory::LastAsEarlier() const {
    if (!m_last) {
        return std::nullopt;
    }
    EarlierReport earlier;
    earlier.name = "the check of " + LocalTimeText(m_last->checkedAt);
    earlier.source = m_last->source;
    earlier.checkedAt = m_last->checkedAt;
    for (const auto& [key, series] : m_last->entries) {
        earlier.entries.push_back(ReportEntryKey{key.number, key.code});
    }
    return earlier;
}

std::optional<std::string> CheckHistory::Record(const RunReport& report) {
    if (!m_file) {
        if (m_whyNotRecorded.empty()) {
            return std::nullopt;  // no history was asked for
        }
        return "the check was not recorded in the history: " + m_whyNotRecorded;
    }
    CheckToRecord check;
    check.checkedAt = m_checkedAt;
    check.exchange = *m_exchange;
    check.source = SourceName(report.source);
    check.programVersion = m_program;
    check.inputs = {InputOf("cos", report.cosFile), InputOf("directory", report.directoryFile),
                    InputOf("tab", report.tabFile)};
    check.entries = EntriesOf(report);
    check.warnings = report.warnings;
    try {
        RecordCheck(*m_file, check);
    } catch (const HistoryError& failure) {
        return "the check was not recorded in the history: " + std::string(failure.what());
    }
    return std::nullopt;
}

}  // namespace phonecheck::cli
