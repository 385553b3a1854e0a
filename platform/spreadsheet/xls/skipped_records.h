// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The lengths of the records the loader steps over unread (sheet settings, margins, column widths, the
// row index, page headers). Their content does not matter, but a wrong length would throw the reader
// into the middle of the records after them, where it may fall back into step past some cells: so the
// records whose length the file format fixes are checked where they are.
#pragma once

#include "platform/spreadsheet/xls/biff_records.h"
#include "platform/spreadsheet/xls/biff_version.h"

namespace phonecheck::spreadsheet::xls {

// Throws "The workbook is damaged: the <NAME> record at offset N of the workbook stream has <n> bytes;
// <rule>" when record is one whose length BIFF5 and BIFF8 fix (or bound: the row index, the list of
// other sheets, page headers and footers) and its length is not one of those that writers give it.
// Records of other kinds pass unchecked. Called for every record a reader steps over, so it is cheap.
void CheckSkippedRecord(const BiffRecord& record, BiffVersion version);

// Throws as CheckSkippedRecord does unless a BOF record has 8 bytes (BIFF5) or 16 (BIFF8); either is
// taken in either version, as writers do not all follow the version.
void CheckBofLength(const BiffRecord& record);

}  // namespace phonecheck::spreadsheet::xls
