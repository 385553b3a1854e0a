// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Cos.dat reader: fills CodeTable from the file that gives each exchange code its telephone number.
//
// A line gives a code its number when its columns 1-4 are four hexadecimal digits: columns 1-4 are the
// number (decimal, leading zeros written out), column 5 a separator never read, columns 6-9 the code in
// hexadecimal. Other lines (titles, comments, blank lines) are passed over. Later lines win; the first
// qualifying line whose code lies above 31A0 ends the reading. What the reading passes over that the user
// may have meant (lines after such a stop, codes below the table, text after a NUL) is reported beside the
// table, so that the check can tell the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "readers/text_lines.h"

namespace phonecheck {

// A qualifying line whose code lies above 31A0 ended the reading while qualifying lines followed it.
struct CosReadingStop {
    std::size_t line = 0;  // counted from 1
    std::uint32_t code = 0;
    std::size_t linesNotRead = 0;  // the qualifying lines after it (at least 1)
    bool operator==(const CosReadingStop&) const = default;
};

// Qualifying lines read before any stop whose code lies below 2200: the table has no entry for them.
struct CosCodesBelowTable {
    std::size_t firstLine = 0;  // counted from 1
    std::uint32_t firstCode = 0;
    std::size_t lines = 0;  // how many such lines
    bool operator==(const CosCodesBelowTable&) const = default;
};

// What filling CodeTable passed over.
struct CosTableReading {
    std::optional<CosReadingStop> stoppedEarly;
    std::optional<CosCodesBelowTable> codesBelowTable;
};

// What reading a Cos.dat file passed over: the table's part, and the text after a NUL.
struct CosFileReading : CosTableReading {
    std::optional<NulByteStop> nulStop;
};

// Rebuilds CodeTable from the lines of a Cos.dat file: all entries set to 0, then each qualifying line in
// file order has its code converted ("$" + columns 6-9) and, when the code is within the table, its
// number (columns 1-4) converted and stored. The code is converted and compared before the number, so a
// line whose code ends the reading never has its number converted. A qualifying line whose code lies below
// 2200 has no entry and is passed over (and reported). A conversion failure throws ConvertError and ends
// the reading there: CodeTable keeps zeros and the numbers stored before that line. The failure's detail
// names the line (counted from 1, as SplitTextLines counts them) and the field: "line 7: the code '22G1'
// (columns 6-9) is not a hexadecimal number". Gives what the reading passed over.
CosTableReading FillCodeTable(const TextLines& lines);

// Reads the Cos.dat file fileName (ReadTextFile) and rebuilds CodeTable with FillCodeTable. When the file
// cannot be read it throws FileOpenError and CodeTable keeps what it held. A conversion failure's detail
// starts with "Cos.dat file <fileName>, ". Gives what the reading passed over.
CosFileReading LoadCosFile(const std::string& fileName);

}  // namespace phonecheck
