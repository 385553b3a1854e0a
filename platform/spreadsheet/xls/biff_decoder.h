// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Decoding a BIFF5 or BIFF8 workbook stream (the "Book" or "Workbook" stream of a compound file) into a
// Workbook. Kept apart from the container so that it works on the stream's bytes alone.
#pragma once

#include <string_view>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet::xls {

// Decodes every worksheet of the stream, in the order of the workbook's sheet list. The bytes are
// untrusted: any input gives a complete Workbook or throws WorkbookLoadError (the descriptions listed
// for LoadXlsBytes in xls_loader.h). The globals must list a sheet, the first substream must start where
// the globals end (zero bytes may come between), and each worksheet substream must end before the next
// sheet's substream begins, so no byte is decoded twice and none is passed over.
Workbook DecodeBiffStream(std::string_view stream);

}  // namespace phonecheck::spreadsheet::xls
