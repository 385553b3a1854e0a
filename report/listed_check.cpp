// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/listed_check.h"

#include <algorithm>

#include "common/errors.h"
#include "readers/int_text.h"
#include "run/result_list.h"

namespace phonecheck {

void ListedCheck::Begin(const CheckInputs& inputs, Source source) {
    *this = ListedCheck();
    m_begun = true;
    m_source = source;
    m_inputs = inputs;
}

// The returned reference points into m_lines, so use it before the next line is added, the lines
// are sorted or another check begins.
const std::string& ListedCheck::AddPhone(const IllegalPhone& phone) {
    return m_lines.emplace_back(Line{IntToText(phone.number), phone, std::nullopt}).text;
}

void ListedCheck::AddLine(const std::string& text) {
    m_lines.push_back(Line{text, std::nullopt, std::nullopt});
}

void ListedCheck::SortLines() {
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const Line& a, const Line& b) { return ResultLineBefore(a.text, b.text); });
}

std::vector<std::string> ListedCheck::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(m_lines.size());
    for (const Line& line : m_lines) {
        lines.push_back(line.text);
    }
    return lines;
}

void ListedCheck::SetSince(const std::vector<ListedSince>& perLine,
                           std::optional<std::int64_t> previousCheckAt) {
    // ListedSince names no number or code; position is its only link to a line. With a differing
    // count the previous check's time is left unchanged as well.
    if (perLine.size() != m_lines.size()) {
        return;
    }
    for (std::size_t i = 0; i < perLine.size(); ++i) {
        m_lines[i].since = perLine[i];
    }
    m_previousCheckAt = previousCheckAt;
}

std::string ListedCheck::Explain(std::size_t index) const {
    if (index >= m_lines.size() || !m_lines[index].phone) {
        return {};
    }
    const Line& line = m_lines[index];
    std::string facts = PhoneFacts(*line.phone);
    if (!line.since) {
        return facts;
    }
    // A line marked new when no earlier check is known has no day to name, so it falls through to
    // the "listed since" text.
    if (line.since->isNew && m_previousCheckAt) {
        return facts + "; new since the check of " + LocalDayText(*m_previousCheckAt);
    }
    const std::uint32_t checks = line.since->checks;
    return facts + "; listed since " + LocalDayText(line.since->firstSeen) + " (" + std::to_string(checks) +
           (checks == 1 ? " check)" : " checks)");
}

bool ListedCheck::IsNew(std::size_t index) const {
    return index < m_lines.size() && m_lines[index].since && m_lines[index].since->isNew;
}

RunReport ListedCheck::Report() const {
    // An empty list counts as all phones, so a finished check that found nothing still gives a
    // report, while a single line from AddLine rules one out.
    const bool everyLineAPhone =
        std::all_of(m_lines.begin(), m_lines.end(), [](const Line& line) { return line.phone.has_value(); });
    // MarkFinished copies m_begun, so a finished list has also begun. The advice about a failed
    // check therefore appears only for a list that began, did not finish and holds nothing but
    // phones.
    if (!m_finished || !everyLineAPhone) {
        throw Error("Not saved: the list shows no finished check, so there is no report of it to save",
                    m_begun && everyLineAPhone
                        ? "The last check failed before its end; its list is incomplete. Save it as a "
                          "text list, or run the check again."
                        : "No check has been run yet. Press Start, then save the report of the check.");
    }
    // stale and since keep their defaults, so the writers treat this as a check without a
    // comparison.
    RunReport report;
    report.source = m_source;
    report.cosFile = m_inputs.NameOf(InputKind::CosFile);
    report.directoryFile = m_inputs.NameOf(InputKind::DirectoryFile);
    report.tabFile = m_inputs.NameOf(InputKind::TabFile);
    report.warnings = m_warnings;
    for (const Line& line : m_lines) {
        report.phones.push_back(*line.phone);
        if (line.since) {
            report.firstSeen[ReportEntryKey{line.phone->number, line.phone->code}] = line.since->firstSeen;
        }
    }
    return report;
}

}  // namespace phonecheck
