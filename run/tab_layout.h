// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the Tab file scan notes about the file's layout beside the phones it lists: the lines' labels,
// the status fields that are no hexadecimal numbers, the lines that move the codes after them, and the
// codes with a number that no data line reaches. Nothing here changes what is listed; it lets the check
// say where the file and the positions the scan gives its lines disagree. One pass in step with the scan,
// without an allocation per line or field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "readers/code_table.h"
#include "run/tab_scan.h"

namespace phonecheck {

// The code a Tab line's columns 1-7 name: blanks, an optional prefix "0x", "0X" or "$", one or more
// hexadecimal digits, an optional ":", blanks ("2200", "2200:", "002200", "0x2200" all give 2200). Nothing
// when the columns hold anything else (a name, a blank label, digits with a blank between them).
std::optional<std::uint32_t> TabLabelOf(std::string_view line);

// Judges a Tab file's lines in file order; Finish writes what it found into a TabScanSummary.
class TabLayoutJudge {
  public:
    // Judges the codes with a number by codeTable, which must outlive the judge.
    explicit TabLayoutJudge(const CodeTableEntries& codeTable) : m_codeTable(codeTable) {}

    // A data line (at least 68 characters): lineIndex counts every line from 0, dataIndex the data lines
    // before it.
    void DataLine(std::string_view line, std::size_t lineIndex, std::size_t dataIndex);
    // A line of fewer than 68 characters, which the scan passes over.
    void ShortLine(std::string_view line, std::size_t lineIndex);
    // Fills every field of summary but dataLines and listed, reading the code table for the codes with
    // a number.
    void Finish(TabScanSummary& summary) const;

  private:
    // What the lines after the last data line with status fields showed; it counts once another such
    // line comes (a ruler or a footer after the table does not).
    struct SinceLastStatusLine {
        std::optional<TabMovingLine> firstShort;
        std::size_t shortLines = 0;
        std::optional<TabMovingLine> firstWithoutStatus;
        std::size_t linesWithoutStatus = 0;
        std::optional<TabOddStatus> firstOdd;
        std::size_t oddFields = 0;
        std::int64_t shift = 0;  // how far the codes after these lines moved, in codes
    };

    void StatusLine(std::string_view line, std::size_t lineIndex, std::size_t dataIndex,
                    std::uint16_t statusMask);
    void JudgeLabel(std::string_view line, std::size_t lineIndex, std::size_t dataIndex);
    void CountPending();

    const CodeTableEntries& m_codeTable;

    SinceLastStatusLine m_pending;

    std::size_t m_statusLines = 0;
    std::size_t m_lastStatusLine = 0;       // counted from 1
    std::size_t m_lastStatusDataIndex = 0;  // its place among the data lines

    std::optional<TabMovingLine> m_firstShort;
    std::size_t m_shortLines = 0;
    std::optional<TabMovingLine> m_firstWithoutStatus;
    std::size_t m_linesWithoutStatus = 0;

    // Fields of the data lines that count for "most statuses are odd".
    std::size_t m_statusFields = 0;
    std::size_t m_oddFields = 0;
    std::optional<TabOddStatus> m_firstOdd;
    // Odd fields of lines with status fields whose code has a number.
    std::size_t m_numberedOddFields = 0;
    std::optional<TabOddStatus> m_firstNumberedOdd;

    // Labels: the codes the lines' places give them move by m_shift after a line that moved them.
    std::int64_t m_shift = 0;
    bool m_firstLabelIs2200 = false;
    std::optional<std::uint32_t> m_previousLabel;
    // Lines labelled with a code of the table that is 16 above the label of the line before (the first
    // line: any code of the table).
    std::size_t m_labelSteps = 0;
    std::optional<TabLabelMismatch> m_firstMislabelled;
    std::size_t m_mislabelledLines = 0;
};

}  // namespace phonecheck
