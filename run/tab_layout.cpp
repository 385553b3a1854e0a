// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/tab_layout.h"

#include <string>
#include <utility>

#include "readers/code_table.h"
#include "readers/text_fields.h"

namespace phonecheck {
namespace {

// Judges, in step with the scan, whether a Tab file's lines stand where their positions put them.
// Lines must arrive in file order: what DataLine and ShortLine notice about lines that may move
// codes waits in m_pending until a later line with status fields shows that the table goes on, and
// only then joins the totals. Labels are compared with the position corrected by m_shift. Finish,
// called after the last line, decides from the totals which findings reach the summary.
constexpr std::size_t kFieldsPerLine = 16;
constexpr std::size_t kLabelColumns = 7;
// A line this long that is no data line may be a data line cut short: its fields 0-12 are whole.
constexpr std::size_t kMinShortDataLineLength = 60;
// Signed, unlike kFieldsPerLine, because the shifts it feeds can fall below zero.
constexpr std::int64_t kCodesPerLine = 16;

// Field i of a line that reaches its first column (0-based 7 + 4i): two characters, or one at the end.
std::string_view FieldOf(std::string_view line, std::size_t field) {
    // substr throws when the start lies beyond the line's end. Field 15 starts at 67, so a line of
    // 68 characters is long enough for every field.
    return line.substr(7 + 4 * field, 2);
}

bool IsStatusField(std::string_view field) {
    for (const char c : field) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    // An empty field passes the loop without a test, so it is ruled out here.
    return !field.empty();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Takes only characters that passed IsHexDigit. Setting bit 0x20 turns a capital letter into a
// small one, so 'B' and 'b' both give 11.
unsigned HexValue(char c) {
    if (c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

bool HasNumber(const CodeTableEntries& codeTable, std::size_t codeIndex) {
    return codeIndex < codeTable.size() && codeTable[codeIndex] != 0;
}

std::uint32_t CodeOf(std::size_t codeIndex) {
    return static_cast<std::uint32_t>(kFirstCode + codeIndex);
}

TabOddStatus OddStatus(std::string_view line, std::size_t lineIndex, std::size_t field,
                       std::size_t codeIndex) {
    return TabOddStatus{lineIndex + 1, field + 1, CodeOf(codeIndex), std::string(FieldOf(line, field))};
}

void Note(std::optional<TabMovingLine>& first, std::size_t& count, std::string_view line,
          std::size_t lineIndex) {
    if (!first) {
        first = TabMovingLine{lineIndex + 1, line.size()};
    }
    ++count;
}

// Adds a count found later in the file to an earlier one: the earlier first stays first.
template <typename First>
void Add(std::optional<First>& first, std::size_t& count, const std::optional<First>& laterFirst,
         std::size_t laterCount) {
    if (!first) {
        first = laterFirst;
    }
    count += laterCount;
}

}  // namespace

std::optional<std::uint32_t> TabLabelOf(std::string_view line) {
    const std::string_view label = line.substr(0, kLabelColumns);
    std::size_t i = 0;
    while (i < label.size() && IsBlank(label[i])) {
        ++i;
    }
    // From here i steps over one part of the label at a time, and the label counts only if i ends
    // at its end: "0x2200:" moves i to 2, 6 and 7, while "2200 12" stops at 5 and gives nothing.
    if (label.substr(i, 2) == "0x" || label.substr(i, 2) == "0X") {
        i += 2;
    } else if (i < label.size() && label[i] == '$') {
        ++i;
    }
    const std::size_t digits = i;
    std::uint32_t code = 0;  // at most seven digits: no overflow
    while (i < label.size() && IsHexDigit(label[i])) {
        code = code * 16 + HexValue(label[i]);
        ++i;
    }
    // Without a digit code is still 0, which must not pass for a label of 0.
    if (i == digits) {
        return std::nullopt;
    }
    if (i < label.size() && label[i] == ':') {
        ++i;
    }
    while (i < label.size() && IsBlank(label[i])) {
        ++i;
    }
    if (i != label.size()) {
        return std::nullopt;
    }
    return code;
}

void TabLayoutJudge::DataLine(std::string_view line, std::size_t lineIndex, std::size_t dataIndex) {
    std::uint16_t statusMask = 0;
    for (std::size_t i = 0; i < kFieldsPerLine; ++i) {
        if (IsStatusField(FieldOf(line, i))) {
            statusMask = static_cast<std::uint16_t>(statusMask | (1u << i));
        }
    }
    if (statusMask != 0) {
        StatusLine(line, lineIndex, dataIndex, statusMask);
        return;
    }
    // A ruler, a padded footer or heading: whether it moves codes shows when a line with status fields
    // follows.
    Note(m_pending.firstWithoutStatus, m_pending.linesWithoutStatus, line, lineIndex);
    m_pending.shift -= kCodesPerLine;
    if (!m_pending.firstOdd) {
        m_pending.firstOdd = OddStatus(line, lineIndex, 0, kFieldsPerLine * dataIndex);
    }
    m_pending.oddFields += kFieldsPerLine;
}

void TabLayoutJudge::ShortLine(std::string_view line, std::size_t lineIndex) {
    // A short line ahead of the first status fields interrupts no table, so it moves nothing.
    if (m_statusLines == 0 || line.size() < kMinShortDataLineLength) {
        return;
    }
    // Field i is whole when its second column (0-based 8 + 4i) lies on the line.
    const std::size_t wholeFields = (line.size() - 9) / 4 + 1;
    std::size_t statusFields = 0;
    for (std::size_t i = 0; i < wholeFields; ++i) {
        statusFields += IsStatusField(FieldOf(line, i)) ? 1 : 0;
    }
    // More than half must be hexadecimal: 7 of 13 are enough, 6 are not.
    if (2 * statusFields <= wholeFields) {
        return;
    }
    Note(m_pending.firstShort, m_pending.shortLines, line, lineIndex);
    m_pending.shift += kCodesPerLine;
}

void TabLayoutJudge::CountPending() {
    Add(m_firstShort, m_shortLines, m_pending.firstShort, m_pending.shortLines);
    Add(m_firstWithoutStatus, m_linesWithoutStatus, m_pending.firstWithoutStatus,
        m_pending.linesWithoutStatus);
    Add(m_firstOdd, m_oddFields, m_pending.firstOdd, m_pending.oddFields);
    m_shift += m_pending.shift;
    // Emptied so that the next line with status fields does not add the same findings again.
    m_pending = {};
}

void TabLayoutJudge::StatusLine(std::string_view line, std::size_t lineIndex, std::size_t dataIndex,
                                std::uint16_t statusMask) {
    // Has to come first: JudgeLabel needs the shift of the lines just passed, and their odd fields
    // must be recorded before this line's for the first one to be the earliest in the file.
    CountPending();
    JudgeLabel(line, lineIndex, dataIndex);
    for (std::size_t i = 0; i < kFieldsPerLine; ++i) {
        if ((statusMask & (1u << i)) != 0) {
            ++m_statusFields;
            continue;
        }
        const std::size_t codeIndex = kFieldsPerLine * dataIndex + i;
        if (!m_firstOdd) {
            m_firstOdd = OddStatus(line, lineIndex, i, codeIndex);
        }
        ++m_oddFields;
        if (HasNumber(m_codeTable, codeIndex)) {
            if (!m_firstNumberedOdd) {
                m_firstNumberedOdd = OddStatus(line, lineIndex, i, codeIndex);
            }
            ++m_numberedOddFields;
        }
    }
    // Raised only after JudgeLabel, which takes a count of 0 to mean the first line with status
    // fields.
    ++m_statusLines;
    m_lastStatusLine = lineIndex + 1;
    m_lastStatusDataIndex = dataIndex;
}

void TabLayoutJudge::JudgeLabel(std::string_view line, std::size_t lineIndex, std::size_t dataIndex) {
    const std::optional<std::uint32_t> label = TabLabelOf(line);
    if (m_statusLines == 0) {
        m_firstLabelIs2200 = label == static_cast<std::uint32_t>(kFirstCode);
    }
    // Stored even when empty, so a line without a readable label breaks the chain and the label
    // after it is no step.
    const std::optional<std::uint32_t> previousLabel = std::exchange(m_previousLabel, label);
    if (!label) {
        return;
    }
    const bool inTable =
        *label >= static_cast<std::uint32_t>(kFirstCode) && *label <= static_cast<std::uint32_t>(kLastCode);
    if (inTable && (m_statusLines == 0 || (previousLabel && *label == *previousLabel + kCodesPerLine))) {
        ++m_labelSteps;
    }
    const auto firstCodeIndex = static_cast<std::int64_t>(kFieldsPerLine * dataIndex);
    // The code the line would begin with had the lines that moved codes before it been what they seem.
    const std::int64_t meant = kFirstCode + firstCodeIndex + m_shift;
    if (static_cast<std::int64_t>(*label) == meant) {
        return;
    }
    // The mismatch reports the code the scan really used, without the shift.
    if (!m_firstMislabelled) {
        m_firstMislabelled = TabLabelMismatch{lineIndex + 1, *label, CodeOf(kFieldsPerLine * dataIndex)};
    }
    ++m_mislabelledLines;
}

void TabLayoutJudge::Finish(TabScanSummary& summary) const {
    std::size_t oddFields = m_oddFields;
    std::optional<TabOddStatus> firstOdd = m_firstOdd;
    if (m_statusLines == 0) {
        // No line holds a status field: every data line counts for what the file is.
        Add(firstOdd, oddFields, m_pending.firstOdd, m_pending.oddFields);
    }
    // A tie is not enough, and a file without data lines compares 0 with 0 and gives false.
    summary.mostStatusesOdd = oddFields > m_statusFields;
    if (summary.mostStatusesOdd) {
        summary.firstOddStatus = firstOdd;
        summary.oddStatusFields = oddFields;
    } else {
        summary.firstOddStatus = m_firstNumberedOdd;
        summary.oddStatusFields = m_numberedOddFields;
    }

    // With four status lines, three steps are needed, unless the first label is 2200.
    const bool labelsAreCodes = m_firstLabelIs2200 || 2 * m_labelSteps > m_statusLines;
    if (labelsAreCodes) {
        summary.firstMislabelled = m_firstMislabelled;
        summary.mislabelledLines = m_mislabelledLines;
    }

    summary.firstShortDataLine = m_firstShort;
    summary.shortDataLines = m_shortLines;
    summary.firstLineWithoutStatus = m_firstWithoutStatus;
    summary.linesWithoutStatus = m_linesWithoutStatus;

    if (m_statusLines == 0 || summary.mostStatusesOdd) {
        return;
    }
    // A last data index of 249 gives 4000, so the last code held is 319F and the search begins at
    // 31A0.
    const std::size_t reached = kFieldsPerLine * (m_lastStatusDataIndex + 1);
    TabCodesNotReached notReached{m_lastStatusLine, CodeOf(reached - 1), 0, 0};
    for (std::size_t k = reached; k < m_codeTable.size(); ++k) {
        if (m_codeTable[k] == 0) {
            continue;
        }
        if (notReached.codes == 0) {
            notReached.firstCode = CodeOf(k);
        }
        ++notReached.codes;
    }
    if (notReached.codes > 0) {
        summary.codesNotReached = notReached;
    }
}

}  // namespace phonecheck
