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

const std::string& ListedCheck::AddPhone(const IllegalPhone& phone) {
    return m_lines.emplace_back(Line{IntToText(phone.number), phone}).text;
}

void ListedCheck::AddLine(const std::string& text) {
    m_lines.push_back(Line{text, std::nullopt});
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

std::string ListedCheck::Explain(std::size_t index) const {
    if (index >= m_lines.size() || !m_lines[index].phone) {
        return {};
    }
    return PhoneFacts(*m_lines[index].phone);
}

RunReport ListedCheck::Report() const {
    const bool everyLineAPhone =
        std::all_of(m_lines.begin(), m_lines.end(), [](const Line& line) { return line.phone.has_value(); });
    if (!m_finished || !everyLineAPhone) {
        throw Error("Not saved: the list shows no finished check, so there is no report of it to save",
                    m_begun && everyLineAPhone
                        ? "The last check failed before its end; its list is incomplete. Save it as a "
                          "text list, or run the check again."
                        : "No check has been run yet. Press Start, then save the report of the check.");
    }
    RunReport report;
    report.source = m_source;
    report.cosFile = m_inputs.NameOf(InputKind::CosFile);
    report.directoryFile = m_inputs.NameOf(InputKind::DirectoryFile);
    report.tabFile = m_inputs.NameOf(InputKind::TabFile);
    report.warnings = m_warnings;
    for (const Line& line : m_lines) {
        report.phones.push_back(*line.phone);
    }
    return report;
}

}  // namespace phonecheck
