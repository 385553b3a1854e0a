// The shared string table of an .xlsx package (xl/sharedStrings.xml): every distinct cell text, which
// cells of type "s" refer to by index.
#pragma once

#include <string>
#include <vector>

#include "platform/spreadsheet/package/byte_source.h"
#include "platform/spreadsheet/sheet_builder.h"

namespace phonecheck::spreadsheet::xlsx {

// The strings of the table in table order (ReadStringItem for each <si>). Their text and their number
// count against budget's text limit (each string as its bytes plus the size of an empty string, so that
// a table of millions of empty strings is bounded too). Throws WorkbookLoadError "The workbook is
// damaged: ..." for malformed XML, "The workbook is too large to load: ..." past the limit, and the
// failures of reading the part.
std::vector<std::string> ReadSharedStrings(package::ByteSource& part, WorkbookBudget& budget);

}  // namespace phonecheck::spreadsheet::xlsx
