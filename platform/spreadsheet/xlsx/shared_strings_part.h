// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The shared string table of an .xlsx package (xl/sharedStrings.xml): every distinct cell text, which
// cells of type "s" refer to by index.
#pragma once

#include <cstdint>

#include "platform/spreadsheet/bytes/byte_source.h"
#include "platform/spreadsheet/workbook/text_store.h"

namespace phonecheck::spreadsheet::xlsx {

// Adds the strings of the table to texts in table order (ReadStringItem for each <si>) and gives how many
// there are. Throws WorkbookLoadError "The workbook is damaged: ..." for malformed XML, the failures of
// TextStore::Add, and the failures of reading the part.
std::uint32_t ReadSharedStrings(ByteSource& part, TextStore& texts);

}  // namespace phonecheck::spreadsheet::xlsx
