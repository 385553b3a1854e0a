// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Telling the BIFF versions apart by the BOF record that opens every substream: the loader reads BIFF5
// and BIFF8 and recognises the older versions only to say that they are not supported.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/spreadsheet/xls/biff_records.h"

namespace phonecheck::spreadsheet::xls {

enum class BiffVersion : std::uint8_t { Biff5, Biff8 };

// The substream types a BOF record announces.
namespace substream {
inline constexpr std::uint16_t kWorkbookGlobals = 0x0005;
inline constexpr std::uint16_t kWorksheet = 0x0010;
}  // namespace substream

struct Bof {
    BiffVersion version = BiffVersion::Biff8;
    std::uint16_t type = 0;  // a substream:: value, or another type the loader does not read
};

// Decodes the BOF record that opens a stream or substream. Throws WorkbookLoadError "The workbook format
// is not supported (BIFF2-4)" for the BOF of Excel 2, 3 or 4, "The workbook format is not supported" for
// an unknown version, and "The workbook is damaged: ..." when record is no BOF at all.
Bof ReadBof(const BiffRecord& record);

// True when bytes start with a BOF record of Excel 2, 3 or 4 (those files are plain BIFF streams, not
// compound files).
bool StartsWithOldBiffBof(std::string_view bytes);

}  // namespace phonecheck::spreadsheet::xls
