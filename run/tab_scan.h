// The Tab file scan: walks the status dump line by line, judges each code's two-character status field
// by the selected source, and lists every tested code whose number the Directory does not hold.
//
// Tab file layout: a data line is a line of at least 68 characters; shorter lines (headings, blanks,
// separators) are passed over and not counted. Data line n (from 0) carries the codes 2200 + 16n to
// 2200 + 16n + 15 (hexadecimal); field i (0-15) is the two characters at columns 8 + 4i and 9 + 4i, so a
// data line of exactly 68 characters has a one-character field 15. Nothing else on a line is read.
#pragma once

#include <cstddef>
#include <string>

#include "readers/text_lines.h"

namespace phonecheck {

// How a status field is judged; the values are the positions of the choices in the window's
// "Source" group.
enum class Source {
    StateMW = 0,  // "State (MW)": a field of exactly "07" is skipped, every other text is tested
    T5401 = 1,    // "T5401": "$" + field is converted; bit 7 set (80-FF) is skipped, else tested
};

// Where the scan puts the illegal numbers it finds, one decimal line each, in the order found.
class ResultSink {
  public:
    virtual ~ResultSink() = default;
    virtual void AppendResult(const std::string& line) = 0;
};

// Scans the Tab file's lines under source. For every field that the source tests and whose code has a
// number in CodeTable that InDirectory does not find among Directory positions 1 to DirectoryCount, the
// number's decimal text goes to results. Codes above 31A0 (fields 1-15 of data line 250 and every later
// line) have no number and are never listed. Under T5401 every field is converted before the code's
// number is looked at, so a field that is not hexadecimal throws ConvertError naming "$" + field, also
// for a code without a number; what was appended before it stays. The failure's detail names the line
// (counted from 1), the field (1-16) and its code: "line 4, field 3 (code 2222): the status '  ' is not a
// hexadecimal number". Gives the number of data lines the file held.
std::size_t ScanTabFile(const TextLines& lines, Source source, ResultSink& results);

}  // namespace phonecheck
