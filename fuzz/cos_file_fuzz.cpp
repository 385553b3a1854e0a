// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to the Cos.dat reader (FillCodeTable over SplitTextLines): any input must fill
// CodeTable or end in a ConvertError. Either way every entry must be a number of at most four decimal
// digits or 0, with nothing left over from the table's earlier contents. A failure must name a line of
// the file whose number or code field is the text its message quotes. What the reading reports beside the
// table names lines of the file that have the shape it reports.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "fuzz/fuzz_check.h"
#include "readers/code_table.h"
#include "readers/cos_file.h"
#include "readers/cos_line_shape.h"
#include "readers/text_fields.h"

namespace {

constexpr std::uint16_t kLeftOver = 0xFFFF;  // what an earlier reading left; never a four-digit number
constexpr std::uint16_t kLargestNumber = 9999;

// The failure's detail is "line N: ..." for a line N of the file, and its message quotes that line's
// number field (columns 1-4) or "$" and its code field (columns 6-9).
void CheckFailureNamesItsLine(const phonecheck::ConvertError& failure, const phonecheck::TextLines& lines) {
    using phonecheck::fuzz::Check;
    const std::string& detail = failure.Detail();
    Check(detail.rfind("line ", 0) == 0, "a failure's detail names its line");
    const std::size_t colon = detail.find(':');
    Check(colon != std::string::npos, "the line number ends with a colon");
    const std::size_t line = std::stoul(detail.substr(5, colon - 5));
    Check(line >= 1 && line <= lines.size(), "the named line exists");
    const std::string& text = lines[line - 1];
    const std::string message = failure.what();
    const auto quotes = [&](const std::string& field) {
        return message == "'" + field + "' is not a valid integer value";
    };
    Check(quotes(phonecheck::CutField(text, 1, 4)) || quotes("$" + phonecheck::CutField(text, 6, 4)),
          "the message quotes a field of the named line");
}

// Misplaced lines name lines of the file in order, at most kCosMisplacedLinesKept of all counted, each shaped
// as NumberAndCodeOf says or, read, with a code that runs past column 9; a code given again names its first
// line and a later one, whose number stands in codeTable.
void CheckMisplacedAndGivenAgain(const phonecheck::CosTableReading& reading,
                                 const phonecheck::TextLines& lines,
                                 const phonecheck::CodeTableEntries& codeTable) {
    using phonecheck::fuzz::Check;
    Check(reading.misplacedLines.size() <= phonecheck::kCosMisplacedLinesKept &&
              reading.misplacedLineCount >= reading.misplacedLines.size(),
          "misplaced lines are kept up to the limit and all counted");
    std::size_t previous = 0;
    for (const phonecheck::CosMisplacedLine& misplaced : reading.misplacedLines) {
        Check(misplaced.line > previous && misplaced.line <= lines.size(), "misplaced lines exist, in order");
        previous = misplaced.line;
        const std::string& line = lines[misplaced.line - 1];
        Check(misplaced.read ? phonecheck::CodeRunsPastColumn9(line)
                             : phonecheck::NumberAndCodeOf(line).has_value(),
              "a misplaced line has its shape");
    }
    for (const phonecheck::CosCodeGivenAgain& again : reading.codesGivenAgain) {
        Check(again.code >= 0x2200 && again.code <= 0x31A0 && again.firstLine < again.lastLine &&
                  again.lastLine <= lines.size() && again.lines >= 2 &&
                  codeTable[again.code - 0x2200] == again.lastNumber,
              "a code given again names two lines, the later one's number standing");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    phonecheck::CodeTableEntries codeTable;
    codeTable.fill(kLeftOver);
    const phonecheck::TextLines lines = phonecheck::SplitTextFile(bytes).lines;
    try {
        const phonecheck::CosTableReading reading = phonecheck::FillCodeTable(lines, codeTable);
        if (reading.stoppedEarly) {
            const phonecheck::CosReadingStop& stop = *reading.stoppedEarly;
            phonecheck::fuzz::Check(
                stop.line >= 1 && stop.line < lines.size() && stop.code > 0x31A0 && stop.linesNotRead >= 1 &&
                    stop.linesNotRead <= lines.size() - stop.line,
                "a stop names a line with a code above 31A0 that qualifying lines follow");
        }
        if (reading.codesBelowTable) {
            const phonecheck::CosCodesBelowTable& below = *reading.codesBelowTable;
            phonecheck::fuzz::Check(below.firstLine >= 1 && below.firstLine <= lines.size() &&
                                        below.firstCode < 0x2200 && below.lines >= 1 &&
                                        below.lines <= lines.size(),
                                    "codes below the table are named by a line that exists");
        }
        CheckMisplacedAndGivenAgain(reading, lines, codeTable);
    } catch (const phonecheck::ConvertError& failure) {
        CheckFailureNamesItsLine(failure, lines);
    }
    phonecheck::fuzz::Check(std::all_of(codeTable.begin(), codeTable.end(),
                                        [](std::uint16_t number) { return number <= kLargestNumber; }),
                            "every CodeTable entry is 0 or a number of four decimal digits");
    return 0;
}
