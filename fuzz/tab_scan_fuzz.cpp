// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to the Tab file scan: the first byte picks the source (its lowest bit: 0 State
// (MW), 1 T5401), the rest is the Tab file. CodeTable and Directory hold a fixed small state. Any input
// must give a result list or end in a ConvertError; every listed line must be the decimal text of a
// number that some code has and the Directory lacks, 1 to 65535 without leading zero. A finished scan
// gives the number of data lines; a failure names the line, field and code of the status it quotes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "fuzz/fuzz_check.h"
#include "readers/check_state.h"
#include "readers/code_table.h"
#include "readers/text_fields.h"
#include "run/tab_scan.h"

namespace {

using phonecheck::fuzz::Check;

class CollectingSink : public phonecheck::ResultSink {
  public:
    void AppendResult(const std::string& line) override { m_lines.push_back(line); }
    const std::vector<std::string>& Lines() const { return m_lines; }

  private:
    std::vector<std::string> m_lines;
};

// Every fifth code has no number; the others have numbers from 1 to 9999 and some share one (code 2200
// has 1, code 2201 has 9999). The Directory holds every third number from 4 to 9994, some twice, so
// numbers below its first and above its last entry occur too; one more entry stands past DirectoryCount.
phonecheck::CheckState MadeState() {
    phonecheck::CheckState state;
    for (std::size_t k = 0; k < state.CodeTable.size(); ++k) {
        state.CodeTable[k] = k % 5 == 4 ? 0 : static_cast<std::uint16_t>(1 + (k * 37) % 9999);
    }
    state.CodeTable[1] = 9999;
    for (std::uint16_t number = 4; number <= 9994; number += 3) {
        state.Directory.push_back(number);
        if (number % 7 == 0) {
            state.Directory.push_back(number);
        }
    }
    state.DirectoryCount = static_cast<std::int32_t>(state.Directory.size());
    state.Directory.push_back(9999);  // left over from an earlier reading: not part of the list
    return state;
}

// Made once: every input is scanned against the same state.
const phonecheck::CheckState& State() {
    static const phonecheck::CheckState state = MadeState();
    return state;
}

// The number a result line stands for, or 0 when the line is not 1 to 65535 in plain decimal.
std::uint32_t NumberOfLine(const std::string& line) {
    if (line.empty() || line.size() > 5 || line[0] == '0') {
        return 0;
    }
    std::uint32_t number = 0;
    for (const char c : line) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number <= 65535 ? number : 0;
}

// What the scan's failure must say: the first status field that is not hexadecimal, read here on its
// own, with its line (from 1), field (from 1) and code.
void CheckFailureNamesItsField(const phonecheck::ConvertError& failure, const phonecheck::TextLines& lines) {
    std::size_t dataLine = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].size() < 68) {
            continue;
        }
        for (std::size_t i = 0; i < 16; ++i) {
            const std::string field = phonecheck::CutField(lines[n], static_cast<std::int32_t>(8 + 4 * i), 2);
            const bool hexadecimal =
                !field.empty() && phonecheck::HexDigitsOnly(field).size() == field.size();
            if (hexadecimal) {
                continue;
            }
            char code[16];
            std::snprintf(code, sizeof code, "%zX", 0x2200 + 16 * dataLine + i);
            Check(failure.what() == "'$" + field + "' is not a valid integer value",
                  "the message quotes the first field that is not hexadecimal");
            Check(failure.Detail() == "line " + std::to_string(n + 1) + ", field " + std::to_string(i + 1) +
                                          " (code " + code + "): the status '" + field +
                                          "' is not a hexadecimal number",
                  "the detail names the field's line, number and code");
            return;
        }
        ++dataLine;
    }
    Check(false, "a failure without a field that is not hexadecimal");
}

std::size_t DataLinesOf(const phonecheck::TextLines& lines) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.size() >= 68; }));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    State();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto source = (data[0] & 1) == 0 ? phonecheck::Source::StateMW : phonecheck::Source::T5401;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const phonecheck::TextLines lines = phonecheck::SplitTextLines(bytes);
    CollectingSink sink;
    try {
        const phonecheck::TabScanSummary summary = phonecheck::ScanTabFile(lines, source, State(), sink);
        Check(summary.dataLines == DataLinesOf(lines),
              "the scan gives the number of lines of at least 68 characters");
        Check(summary.mislabelledLines <= summary.dataLines &&
                  summary.firstMislabelled.has_value() == (summary.mislabelledLines > 0),
              "mislabelled lines are data lines, the first of them named");
        Check(summary.oddStatusFields <= 16 * summary.dataLines &&
                  summary.firstOddStatus.has_value() == (summary.oddStatusFields > 0),
              "odd statuses are fields of data lines, the first of them named");
        Check(summary.shortDataLines <= lines.size() &&
                  summary.firstShortDataLine.has_value() == (summary.shortDataLines > 0) &&
                  summary.linesWithoutStatus <= summary.dataLines &&
                  summary.firstLineWithoutStatus.has_value() == (summary.linesWithoutStatus > 0),
              "lines that move codes are lines of the file, the first of them named");
        Check(!summary.codesNotReached ||
                  (summary.codesNotReached->codes > 0 && summary.codesNotReached->codes <= 4001 &&
                   summary.codesNotReached->firstCode > summary.codesNotReached->lastCode &&
                   summary.codesNotReached->lastDataLine <= lines.size()),
              "codes not reached lie after the last data line");
        for (const std::string& line : sink.Lines()) {
            Check(summary.listed[NumberOfLine(line)], "every number listed is marked as listed");
        }
    } catch (const phonecheck::ConvertError& failure) {
        Check(source == phonecheck::Source::T5401, "only T5401 converts a status field");
        CheckFailureNamesItsField(failure, lines);
    }

    const phonecheck::CheckState& state = State();
    const auto directoryEnd = state.Directory.begin() + state.DirectoryCount;
    Check(sink.Lines().size() <= 16 * lines.size(), "at most sixteen results per line");
    for (const std::string& line : sink.Lines()) {
        const std::uint32_t number = NumberOfLine(line);
        Check(number != 0, "a result is a decimal number from 1 to 65535 without leading zero");
        Check(!std::binary_search(state.Directory.begin(), directoryEnd, number),
              "a listed number is not in the Directory");
        Check(std::find(state.CodeTable.begin(), state.CodeTable.end(), number) != state.CodeTable.end(),
              "a listed number is the number of some code");
    }
    return 0;
}
