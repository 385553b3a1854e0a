// Opening a workbook file of any format the embedded application reads: binary .xls (a compound file),
// .xlsx and .ods (zip packages, told apart by the parts they hold). The format is recognised from the
// file's content, not from its name.
#pragma once

#include <string>
#include <string_view>

#include "platform/spreadsheet/workbook.h"

namespace phonecheck::spreadsheet {

// The workbook in bytes, recognised by content: a compound file is an .xls workbook, a zip package an
// .xlsx or .ods one by the parts it holds, and any other UTF-8 text is read as delimited text (.csv).
// WorkbookLoadError with a description when the bytes are none of these ("The file is not a workbook
// this program can read; it reads .xlsx, .ods, binary .xls and .csv files"; a workbook of Excel 2 to 4 is
// named as such), or a damaged, encrypted or oversized one (the descriptions of each format's loader).
Workbook LoadWorkbookBytes(std::string_view bytes);

// The workbook in the file at path; WorkbookLoadError also when the file does not exist or cannot be
// read ("The file does not exist", "The file cannot be read").
Workbook LoadWorkbookFile(const std::string& path);

}  // namespace phonecheck::spreadsheet
