// Opening a workbook file of any format the embedded application reads. The format is recognised
// from the file's content, not from its name.
#pragma once

#include <string>
#include <string_view>

#include "platform/spreadsheet/workbook.h"

namespace phonecheck::spreadsheet {

// The workbook in bytes; WorkbookLoadError with a description when the bytes are no workbook of a
// format the application reads (a workbook of Excel 2 to 4 is named as such), or a damaged one.
Workbook LoadWorkbookBytes(std::string_view bytes);

// The workbook in the file at path; WorkbookLoadError also when the file does not exist or cannot be
// read ("The file does not exist", "The file cannot be read").
Workbook LoadWorkbookFile(const std::string& path);

}  // namespace phonecheck::spreadsheet
