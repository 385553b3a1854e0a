// The Cos.dat reader: fills CodeTable from the file that gives each exchange code its telephone number.
//
// A line gives a code its number when its columns 1-4 are four hexadecimal digits: columns 1-4 are the
// number (decimal, leading zeros written out), column 5 a separator never read, columns 6-9 the code in
// hexadecimal. Other lines (titles, comments, blank lines) are passed over. Later lines win; the first
// qualifying line whose code lies above 31A0 ends the reading.
#pragma once

#include <string>

#include "readers/text_lines.h"

namespace phonecheck {

// Rebuilds CodeTable from the lines of a Cos.dat file: all entries set to 0, then each qualifying line in
// file order has its code converted ("$" + columns 6-9) and, when the code is within the table, its
// number (columns 1-4) converted and stored. The code is converted and compared before the number, so a
// line whose code ends the reading never has its number converted. A qualifying line whose code lies below
// 2200 has no entry and is passed over. A conversion failure throws ConvertError and ends the reading
// there: CodeTable keeps zeros and the numbers stored before that line. The failure's detail names the
// line (counted from 1, as SplitTextLines counts them) and the field: "line 7: the code '22G1' (columns
// 6-9) is not a hexadecimal number".
void FillCodeTable(const TextLines& lines);

// Reads the Cos.dat file fileName and rebuilds CodeTable with FillCodeTable. When the file cannot be read
// it throws FileOpenError and CodeTable keeps what it held. A conversion failure's detail starts with
// "Cos.dat file <fileName>, ".
void LoadCosFile(const std::string& fileName);

}  // namespace phonecheck
