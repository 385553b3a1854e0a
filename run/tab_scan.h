// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Tab file scan: walks the status dump line by line, judges each code's two-character status field
// by the selected source, and lists every tested code whose number the Directory does not hold.
//
// Tab file layout: a data line is a line of at least 68 characters; shorter lines (headings, blanks,
// separators) are passed over and not counted. Data line n (from 0) carries the codes 2200 + 16n to
// 2200 + 16n + 15 (hexadecimal); field i (0-15) is the two characters at columns 8 + 4i and 9 + 4i, so a
// data line of exactly 68 characters has a one-character field 15. Nothing else on a line decides what is
// listed; but a line's own label (columns 1-7), its status fields and the lines of 60 to 67 characters
// among the data lines are looked at (tab_layout.h), so that the check can say when the position and the
// file disagree, and which codes with a number the file does not reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "readers/check_state.h"
#include "readers/text_lines.h"

namespace phonecheck {

// How a status field is judged; the values are the positions of the choices in the window's
// "Source" group.
enum class Source {
    StateMW = 0,  // "State (MW)": a field of exactly "07" is skipped, every other text is tested
    T5401 = 1,    // "T5401": "$" + field is converted; bit 7 set (80-FF) is skipped, else tested
};

// One illegal phone as the scan found it: the number, its code, and the status field that made it tested.
struct IllegalPhone {
    std::uint16_t number = 0;
    std::uint32_t code = 0;  // 0x2200 to 0x31A0
    std::size_t line = 0;    // the Tab file's line, counted from 1 as the file shows it
    std::size_t field = 0;   // the field of that line, 1 to 16
    std::string status;      // the field's text, as the file holds it (two characters, or fewer)
};

// Where the scan puts the illegal numbers it finds, in the order found.
class ResultSink {
  public:
    virtual ~ResultSink() = default;
    // One number's decimal text.
    virtual void AppendResult(const std::string& line) = 0;
    // One illegal phone with where it was found; a sink that keeps only the numbers takes the default,
    // which appends the number's decimal text.
    virtual void AppendIllegalPhone(const IllegalPhone& phone);
};

// A data line labelled with another code than the first one its position gives it.
struct TabLabelMismatch {
    std::size_t line = 0;         // counted from 1 as the file shows it
    std::uint32_t label = 0;      // the code of columns 1-7
    std::uint32_t firstCode = 0;  // the first code the line holds by its position
    bool operator==(const TabLabelMismatch&) const = default;
};

// A status field that holds a character other than a hexadecimal digit.
struct TabOddStatus {
    std::size_t line = 0;   // counted from 1
    std::size_t field = 0;  // 1 to 16
    std::uint32_t code = 0;
    std::string status;
    bool operator==(const TabOddStatus&) const = default;
};

// A line that moves the codes of the data lines after it, counted from 1, with its length.
struct TabMovingLine {
    std::size_t line = 0;
    std::size_t length = 0;
    bool operator==(const TabMovingLine&) const = default;
};

// Codes that the Cos.dat file gives a number and that no data line with status fields reaches.
struct TabCodesNotReached {
    std::size_t lastDataLine = 0;  // the last line with status fields, counted from 1
    std::uint32_t lastCode = 0;    // the last code it holds
    std::uint32_t firstCode = 0;   // the first code after it that has a number
    std::size_t codes = 0;         // how many codes after it have a number
    bool operator==(const TabCodesNotReached&) const = default;
};

// What a scan saw beside the phones it listed. A data line "holds status fields" when at least one of its
// sixteen fields is hexadecimal digits only; one that holds none (a ruler, a padded footer) is still a
// data line of the scan.
struct TabScanSummary {
    std::size_t dataLines = 0;
    // Data lines whose label (columns 1-7: blanks, an optional prefix "0x" or "$", hexadecimal digits, an
    // optional ":") is another code than the one the line's place gives it, the lines that moved the codes
    // before it (below) counted as the data lines they replace: the first and how many. Labels are judged
    // only when they are codes: the first data line with status fields is labelled 2200, or most such
    // lines are labelled with a code of 2200 to 31A0 that is 16 above the label of the line before (the
    // first line: any such code). Otherwise both are empty.
    std::optional<TabLabelMismatch> firstMislabelled;
    std::size_t mislabelledLines = 0;
    // Whether most status fields are no hexadecimal numbers (a text that is no Tab file): counted over the
    // data lines up to the last one with status fields, or over every data line when none holds any.
    bool mostStatusesOdd = false;
    // Status fields holding a character that is no hexadecimal digit, the first and how many: when
    // mostStatusesOdd, every such field counted above; otherwise those of lines with status fields whose
    // code has a number in CodeTable.
    std::optional<TabOddStatus> firstOddStatus;
    std::size_t oddStatusFields = 0;
    // Lines of 60 to 67 characters most of whose complete fields are hexadecimal, with a data line holding
    // status fields before and after them: passed over, so the codes after them move back by 16 each.
    std::optional<TabMovingLine> firstShortDataLine;
    std::size_t shortDataLines = 0;
    // Data lines without a status field before the last data line that holds some: each takes sixteen
    // codes, so the codes after it move on by 16. Those after the last one (a ruler, a footer) are not
    // counted.
    std::optional<TabMovingLine> firstLineWithoutStatus;
    std::size_t linesWithoutStatus = 0;
    // The codes with a number in CodeTable beyond the last data line with status fields; empty when there
    // is none, or when mostStatusesOdd.
    std::optional<TabCodesNotReached> codesNotReached;
    // Whether a number was listed: listed[number] (numbers are 16-bit).
    std::vector<bool> listed = std::vector<bool>(std::size_t{1} << 16, false);
};

// Scans the Tab file's lines under source. For every field that the source tests and whose code has a
// number in state's CodeTable that InDirectory does not find among its Directory positions 1 to
// DirectoryCount, the
// phone goes to results (AppendIllegalPhone). Codes above 31A0 (fields 1-15 of data line 250 and every later
// line) have no number and are never listed. Under T5401 every field is converted before the code's
// number is looked at, so a field that is not hexadecimal throws ConvertError naming "$" + field, also
// for a code without a number; what was appended before it stays. The failure's detail names the line
// (counted from 1), the field (1-16) and its code: "line 4, field 3 (code 2222): the status '  ' is not a
// hexadecimal number". Gives the number of data lines the file held, with the labels and statuses that
// disagree with the layout, the lines that move codes, the codes not reached and the numbers listed.
TabScanSummary ScanTabFile(const TextLines& lines, Source source, const CheckState& state,
                           ResultSink& results);

}  // namespace phonecheck
