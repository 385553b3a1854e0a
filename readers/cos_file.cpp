// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/cos_file.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/errors.h"
#include "common/input_kind.h"
#include "readers/code_table.h"
#include "readers/cos_line_shape.h"
#include "readers/int_text.h"
#include "readers/text_fields.h"

namespace phonecheck {

namespace {

// TextToInt of text; a failure's detail names the line (counted from 1) and the field:
// "the <what> '<field>' (columns <columns>) is not a <kind> number". The detail is made only on failure.
std::int32_t ConvertField(const std::string& text, std::size_t lineIndex, const char* what,
                          const std::string& field, const char* columns, const char* kind) {
    try {
        return TextToInt(text);
    } catch (ConvertError& failure) {
        failure.SetDetail("line " + std::to_string(lineIndex + 1) + ": the " + what + " '" + field +
                          "' (columns " + columns + ") is not a " + kind + " number");
        throw;
    }
}

// Whether a line's number field (columns 1-4) makes it give a code its number: four hexadecimal digits.
bool Qualifies(const std::string& numberField) {
    return FourHexDigits(numberField).has_value();
}

// The lines from index first on that qualify or hold a number and a code in other columns.
std::size_t LinesWithANumberFrom(const TextLines& lines, std::size_t first) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end(), [](const std::string& line) {
            return Qualifies(CutField(line, 1, 4)) || NumberAndCodeOf(line).has_value();
        }));
}

// Notes a misplaced line (index i) in reading: kept while fewer than kCosMisplacedLinesKept are, counted
// always.
void NoteMisplacedLine(CosTableReading& reading, std::size_t i, const std::string& line,
                       std::string_view number, std::string_view code, bool read) {
    if (reading.misplacedLines.size() < kCosMisplacedLinesKept) {
        std::string text = line;
        if (text.size() > kCosHeldLineBytes) {
            // Cut before a UTF-8 continuation byte would split a character (a name after the code).
            std::size_t cut = kCosHeldLineBytes;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            text = text.substr(0, cut) + "...";
        }
        reading.misplacedLines.push_back(
            CosMisplacedLine{i + 1, std::move(text), std::string(number), std::string(code), read});
    }
    ++reading.misplacedLineCount;
}

// The lines that give one code of the table a number, kept once a second line gives it one: what reporting
// a code given again needs.
struct CodeLines {
    std::size_t firstLine = 0;
    std::uint16_t firstNumber = 0;
    std::size_t lastLine = 0;
    std::uint16_t lastNumber = 0;
    std::size_t lines = 0;
    bool differ = false;  // not every line gives the same number
};

// Which lines gave the codes of the table their numbers. Few codes are given twice, so only the first line
// of each code is kept in a table; the lines of a code given again are kept apart.
class CodeLineRecord {
  public:
    // Notes that line (counted from 1) gives code k the number, which replaces previous in the table.
    void Note(std::size_t k, std::size_t line, std::uint16_t number, std::uint16_t previous) {
        if (m_firstLines[k] == 0) {
            m_firstLines[k] = line;
            return;
        }
        // The second line: the first one's number is the one it replaces.
        CodeLines& given =
            m_givenAgain.try_emplace(k, CodeLines{m_firstLines[k], previous, 0, previous, 1}).first->second;
        given.differ = given.differ || number != given.lastNumber;
        given.lastLine = line;
        given.lastNumber = number;
        ++given.lines;
    }

    // Every code that lines gave different numbers, in the order of their first lines.
    std::vector<CosCodeGivenAgain> CodesGivenAgain() const {
        std::vector<CosCodeGivenAgain> again;
        for (const auto& [k, c] : m_givenAgain) {
            if (c.differ) {
                again.push_back(
                    CosCodeGivenAgain{static_cast<std::uint32_t>(kFirstCode + static_cast<std::int32_t>(k)),
                                      c.firstLine, c.firstNumber, c.lastLine, c.lastNumber, c.lines});
            }
        }
        std::sort(again.begin(), again.end(), [](const CosCodeGivenAgain& a, const CosCodeGivenAgain& b) {
            return a.firstLine < b.firstLine;
        });
        return again;
    }

  private:
    std::vector<std::size_t> m_firstLines = std::vector<std::size_t>(kCodeTableSize, 0);  // 0: no line yet
    std::map<std::size_t, CodeLines> m_givenAgain;                                        // by k
};

}  // namespace

CosTableReading FillCodeTable(const TextLines& lines, CodeTableEntries& codeTable) {
    CosTableReading reading;
    codeTable.fill(0);
    CodeLineRecord codeLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string numberField = CutField(line, 1, 4);
        if (!Qualifies(numberField)) {
            if (const std::optional<NumberAndCode> shaped = NumberAndCodeOf(line)) {
                NoteMisplacedLine(reading, i, line, shaped->number, shaped->code, false);
            }
            continue;
        }
        const std::string codeField = CutField(line, 6, 4);
        const std::int64_t code = ConvertField("$" + codeField, i, "code", codeField, "6-9", "hexadecimal");
        const std::int64_t k = code - kFirstCode;
        if (k > kLastCode - kFirstCode) {
            if (const std::size_t notRead = LinesWithANumberFrom(lines, i + 1); notRead > 0) {
                reading.stoppedEarly = CosReadingStop{i + 1, static_cast<std::uint32_t>(code), notRead};
            }
            break;
        }
        if (k < 0) {
            if (!reading.codesBelowTable) {
                reading.codesBelowTable = CosCodesBelowTable{i + 1, static_cast<std::uint32_t>(code), 0};
            }
            ++reading.codesBelowTable->lines;
            continue;
        }
        const auto number =
            static_cast<std::uint16_t>(ConvertField(numberField, i, "number", numberField, "1-4", "decimal"));
        const std::uint16_t previous = codeTable[static_cast<std::size_t>(k)];
        codeTable[static_cast<std::size_t>(k)] = number;
        if (CodeRunsPastColumn9(line)) {
            NoteMisplacedLine(reading, i, line, numberField, CutField(line, 6, 5), true);
        }
        codeLines.Note(static_cast<std::size_t>(k), i + 1, number, previous);
    }
    reading.codesGivenAgain = codeLines.CodesGivenAgain();
    return reading;
}

CosFileReading LoadCosFile(const std::string& fileName, StreamInputs streams, CodeTableEntries& codeTable) {
    const TextFileLines file = ReadTextFile(fileName, streams);
    CosFileReading reading;
    static_cast<CosTableReading&>(reading) = AddingWhere(
        InputNamed(InputKind::CosFile, fileName), [&] { return FillCodeTable(file.lines, codeTable); });
    reading.nulStop = file.nulStop;
    return reading;
}

}  // namespace phonecheck
