// The shared string table (SST) of a BIFF8 workbook: every distinct cell text, which LABELSST cells
// refer to by index. The table usually spans an SST record and several CONTINUE records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace phonecheck::spreadsheet::xls {

// Decodes the table from the data of the SST record and its CONTINUE records (segments, in stream
// order), giving the strings as UTF-8 in table order. The count the table declares is trusted only as
// far as strings are present: the table may end early at a string boundary, but a string that is cut
// off throws "The workbook is damaged: the shared string table is too short".
std::vector<std::string> ReadSharedStrings(std::vector<std::string_view> segments);

}  // namespace phonecheck::spreadsheet::xls
