// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/tab_scan.h"

#include <utility>

#include "common/errors.h"
#include "readers/code_table.h"
#include "readers/int_text.h"
#include "readers/text_fields.h"
#include "run/directory_lookup.h"
#include "run/tab_layout.h"

namespace phonecheck {
namespace {

// Turns the lines of a status dump into the phones to report. Each long enough line takes the next
// sixteen codes by its place alone, and each field passes up to three filters: the source's test,
// a number in the code table, and absence from the directory. The layout judge sees the same lines
// with the same index and completes the summary after the loop; a conversion failure leaves before
// that, so no summary is returned.
constexpr std::size_t kMinDataLineLength = 68;
constexpr std::size_t kFieldsPerLine = 16;

std::int32_t FieldColumn(std::size_t field) {
    return static_cast<std::int32_t>(8 + 4 * field);
}

// Whether the source tests the field. Under T5401 a field that is not hexadecimal throws ConvertError,
// whose detail names the line (counted from 1), the field (1-16) and its code.
bool IsTested(const std::string& field, Source source, std::size_t lineIndex, std::size_t fieldIndex,
              std::size_t codeIndex) {
    if (source == Source::StateMW) {
        return field != "07";
    }
    try {
        // The "$" marks the text as hexadecimal: "87" has bit 7 set and is skipped, "07" has not
        // and is tested.
        return (TextToInt("$" + field) & 0x80) == 0;
    } catch (ConvertError& failure) {
        failure.SetDetail("line " + std::to_string(lineIndex + 1) + ", field " +
                          std::to_string(fieldIndex + 1) + " (code " +
                          CodeText(static_cast<std::uint32_t>(kFirstCode + codeIndex)) + "): the status '" +
                          field + "' is not a hexadecimal number");
        // The bare throw passes on the same exception object, so the detail set above reaches the
        // caller.
        throw;
    }
}

std::uint16_t NumberOfCode(const CodeTableEntries& codeTable, std::size_t codeIndex) {
    // Data lines can run past the table's end; codes there read as 0, the same as a code without a
    // number.
    return codeIndex < codeTable.size() ? codeTable[codeIndex] : 0;
}

}  // namespace

void ResultSink::AppendIllegalPhone(const IllegalPhone& phone) {
    AppendResult(IntToText(phone.number));
}

TabScanSummary ScanTabFile(const TextLines& lines, Source source, const CheckState& state,
                           ResultSink& results) {
    const auto directoryCount = static_cast<std::size_t>(state.DirectoryCount > 0 ? state.DirectoryCount : 0);
    TabScanSummary summary;
    TabLayoutJudge layout(state.CodeTable);
    std::size_t& dataLineCount = summary.dataLines;
    for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const std::string& line = lines[lineIndex];
        if (line.size() < kMinDataLineLength) {
            layout.ShortLine(line, lineIndex);
            continue;
        }
        layout.DataLine(line, lineIndex, dataLineCount);
        for (std::size_t i = 0; i < kFieldsPerLine; ++i) {
            const std::size_t codeIndex = kFieldsPerLine * dataLineCount + i;
            std::string field = CutField(line, FieldColumn(i), 2);
            if (!IsTested(field, source, lineIndex, i, codeIndex)) {
                continue;
            }
            const std::uint16_t number = NumberOfCode(state.CodeTable, codeIndex);
            if (number == 0) {
                continue;
            }
            if (!InDirectory(state.Directory, number, 1, directoryCount)) {
                // Two codes that share a number are both appended but set this one flag.
                summary.listed[number] = true;
                results.AppendIllegalPhone(IllegalPhone{number,
                                                        static_cast<std::uint32_t>(kFirstCode + codeIndex),
                                                        lineIndex + 1, i + 1, std::move(field)});
            }
        }
        // Raised last, because the judge and codeIndex both need the count of data lines before
        // this one. Short lines do not get here and so use up no codes.
        ++dataLineCount;
    }
    layout.Finish(summary);
    return summary;
}

}  // namespace phonecheck
