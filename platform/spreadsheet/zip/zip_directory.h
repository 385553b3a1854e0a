// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The central directory of a zip archive: where each member lies, how it is packed and what it states
// about itself, read once when a package opens. Nothing is unpacked here; zip_member_reader.h does that.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/zip/zip_source.h"

namespace phonecheck::spreadsheet::zip {

inline constexpr std::uint16_t kStoredMethod = 0;
inline constexpr std::uint16_t kDeflateMethod = 8;
inline constexpr std::uint16_t kEncryptedFlag = 0x0001;

// A directory larger than this is refused as damaged: 16 MiB name well over 100,000 members, far more than
// any workbook package holds, while a hostile directory cannot make the loader keep gigabytes of names.
inline constexpr std::uint64_t kMaxDirectoryBytes = std::uint64_t{16} << 20;

// One member as the central directory states it (sizes and offset from its Zip64 field where it has one).
struct ZipEntry {
    std::string name;  // exactly as stored: "xl/workbook.xml", "xl/" for a folder
    std::uint64_t localHeaderOffset = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;  // unpacked
    std::uint32_t crc = 0;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
};

// The members of the archive in the order of its directory. Finds the end record in the last 64 KiB + 22
// bytes (the one whose comment reaches the end of the archive, else the last complete one), follows the
// Zip64 end record when a Zip64 locator precedes it, and reads as many entries as the end record states,
// all inside the directory's stated extent. Throws WorkbookLoadError "The workbook is damaged: its zip
// container cannot be read" when any of that is missing, cut off or out of bounds, and "The file cannot
// be read" when the source cannot be read.
std::vector<ZipEntry> ReadZipDirectory(const ZipSource& source);

}  // namespace phonecheck::spreadsheet::zip
