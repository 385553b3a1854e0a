// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/cos_file.h"

#include <algorithm>

#include "common/errors.h"
#include "readers/code_table.h"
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

// The qualifying lines from index first on.
std::size_t QualifyingLinesFrom(const TextLines& lines, std::size_t first) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end(),
                      [](const std::string& line) { return Qualifies(CutField(line, 1, 4)); }));
}

}  // namespace

CosTableReading FillCodeTable(const TextLines& lines) {
    CosTableReading reading;
    CodeTable.fill(0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string numberField = CutField(line, 1, 4);
        if (!Qualifies(numberField)) {
            continue;
        }
        const std::string codeField = CutField(line, 6, 4);
        const std::int64_t code = ConvertField("$" + codeField, i, "code", codeField, "6-9", "hexadecimal");
        const std::int64_t k = code - kFirstCode;
        if (k > kLastCode - kFirstCode) {
            if (const std::size_t notRead = QualifyingLinesFrom(lines, i + 1); notRead > 0) {
                reading.stoppedEarly = CosReadingStop{i + 1, static_cast<std::uint32_t>(code), notRead};
            }
            return reading;
        }
        if (k < 0) {
            if (!reading.codesBelowTable) {
                reading.codesBelowTable = CosCodesBelowTable{i + 1, static_cast<std::uint32_t>(code), 0};
            }
            ++reading.codesBelowTable->lines;
            continue;
        }
        CodeTable[static_cast<std::size_t>(k)] =
            static_cast<std::uint16_t>(ConvertField(numberField, i, "number", numberField, "1-4", "decimal"));
    }
    return reading;
}

CosFileReading LoadCosFile(const std::string& fileName) {
    const TextFileLines file = ReadTextFile(fileName);
    CosFileReading reading;
    static_cast<CosTableReading&>(reading) =
        AddingWhere("Cos.dat file " + fileName, [&] { return FillCodeTable(file.lines); });
    reading.nulStop = file.nulStop;
    return reading;
}

}  // namespace phonecheck
