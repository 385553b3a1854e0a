// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Cos.dat reader: fills a check's CodeTable (code_table.h) from the file that gives each exchange code
// its telephone number.
//
// A line gives a code its number when its columns 1-4 are four hexadecimal digits: columns 1-4 are the
// number (decimal, leading zeros written out), column 5 a separator never read, columns 6-9 the code in
// hexadecimal. Other lines (titles, comments, blank lines) are passed over. Later lines win; the first
// qualifying line whose code lies above 31A0 ends the reading. What the reading passes over that the user
// may have meant (lines after such a stop, codes below the table, lines that hold a number and a code in
// other columns, a code given different numbers, text after a NUL) is reported beside the table, so that
// the check can tell the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "readers/code_table.h"
#include "readers/text_lines.h"

namespace phonecheck {

// A qualifying line whose code lies above 31A0 ended the reading while lines with a number followed it.
struct CosReadingStop {
    std::size_t line = 0;  // counted from 1
    std::uint32_t code = 0;
    std::size_t linesNotRead = 0;  // the lines after it that qualify or are shaped as NumberAndCodeOf says
                                   // (at least 1)
    bool operator==(const CosReadingStop&) const = default;
};

// Qualifying lines read before any stop whose code lies below 2200: the table has no entry for them.
struct CosCodesBelowTable {
    std::size_t firstLine = 0;  // counted from 1
    std::uint32_t firstCode = 0;
    std::size_t lines = 0;  // how many such lines
    bool operator==(const CosCodesBelowTable&) const = default;
};

// A line that holds a number and a code, but not in columns 1-4 and 6-9, read before any stop: either a
// line that does not qualify but has the shape of NumberAndCodeOf (cos_line_shape.h), so that it gives no
// code its number; or a qualifying line whose code runs on past column 9 (CodeRunsPastColumn9) and lies
// within the table, so that the first four of its code's digits got the number.
struct CosMisplacedLine {
    std::size_t line = 0;  // counted from 1
    std::string text;      // the line; one longer than kCosHeldLineBytes cut there (before a character
                           // that would be split) and ended by "..."
    std::string number;    // the number's digits as written: "124"
    std::string code;      // the code's digits as written: "2206", "22060"
    bool read = false;     // true: a qualifying line, whose columns 6-9 gave their code the number
    bool operator==(const CosMisplacedLine&) const = default;
};

// How much of a misplaced line CosMisplacedLine keeps.
inline constexpr std::size_t kCosHeldLineBytes = 64;

// At most this many misplaced lines are kept; the rest are only counted.
inline constexpr std::size_t kCosMisplacedLinesKept = 10;

// A code that more than one line read before any stop gives a number, not the same number on every one of
// them (0000 counts as a number: a line with it clears the code). Lines that repeat one number are not
// reported: they change nothing.
struct CosCodeGivenAgain {
    std::uint32_t code = 0;
    std::size_t firstLine = 0;  // counted from 1
    std::uint16_t firstNumber = 0;
    std::size_t lastLine = 0;      // the line whose number stands
    std::uint16_t lastNumber = 0;  // the number that stands in CodeTable
    std::size_t lines = 0;         // how many lines give the code a number (at least 2)
    bool operator==(const CosCodeGivenAgain&) const = default;
};

// What filling CodeTable passed over.
struct CosTableReading {
    std::optional<CosReadingStop> stoppedEarly;
    std::optional<CosCodesBelowTable> codesBelowTable;
    std::vector<CosMisplacedLine> misplacedLines = {};    // the first kCosMisplacedLinesKept, in file order
    std::size_t misplacedLineCount = 0;                   // all of them
    std::vector<CosCodeGivenAgain> codesGivenAgain = {};  // every one, in the order of their first lines
};

// What reading a Cos.dat file passed over: the table's part, and the text after a NUL.
struct CosFileReading : CosTableReading {
    std::optional<NulByteStop> nulStop;
};

// Rebuilds codeTable from the lines of a Cos.dat file: all entries set to 0, then each qualifying line in
// file order has its code converted ("$" + columns 6-9) and, when the code is within the table, its
// number (columns 1-4) converted and stored. The code is converted and compared before the number, so a
// line whose code ends the reading never has its number converted. A qualifying line whose code lies below
// 2200 has no entry and is passed over (and reported); so are misplaced lines and codes given again, up to
// the end of the reading (a line after a stop is never judged). A conversion failure throws ConvertError and
// ends the reading there: codeTable keeps zeros and the numbers stored before that line. The failure's detail
// names the line (counted from 1, as SplitTextLines counts them) and the field: "line 7: the code '22G1'
// (columns 6-9) is not a hexadecimal number". Gives what the reading passed over.
CosTableReading FillCodeTable(const TextLines& lines, CodeTableEntries& codeTable);

// Reads the Cos.dat file fileName (ReadTextFile, streams accepted or not) and rebuilds codeTable with
// FillCodeTable. When the file cannot be read it throws FileOpenError and codeTable keeps what it held. A
// conversion failure's detail starts with "Cos.dat file <fileName>, ". Gives what the reading passed over.
CosFileReading LoadCosFile(const std::string& fileName, StreamInputs streams, CodeTableEntries& codeTable);

}  // namespace phonecheck
