// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The shared string table (SST) of a BIFF8 workbook: every distinct cell text, which LABELSST cells
// refer to by index. The table usually spans an SST record and several CONTINUE records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/workbook/text_store.h"

namespace phonecheck::spreadsheet::xls {

// Decodes the table from the data of the SST record and its CONTINUE records (segments, in stream
// order), adding the strings as UTF-8 to texts in table order, and gives how many there are. The count
// the table declares is trusted only as far as strings are present: the table may end early at a string
// boundary, but a string that is cut off throws "The workbook is damaged: the shared string table is too
// short". Throws the failures of TextStore too.
std::uint32_t ReadSharedStrings(std::vector<std::string_view> segments, TextStore& texts);

}  // namespace phonecheck::spreadsheet::xls
