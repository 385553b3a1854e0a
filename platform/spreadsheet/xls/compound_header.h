// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The 512-byte header of a compound file (the container of every .xls workbook since Excel 5): the sizes
// of its sectors and small sectors, where the directory, the table of small sectors and the chain of
// table locations start, and the first 109 locations of the sector table's own sectors. Reading it checks
// what every later step relies on, so that no later offset can be computed from an impossible size.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace phonecheck::spreadsheet::xls {

// Sector numbers at or above kFirstChainEnd end a chain (unused, end of chain, sector of the table,
// sector of the table's locations); kNoEntry is the directory's "no entry" link.
inline constexpr std::uint32_t kFirstChainEnd = 0xFFFFFFFC;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

inline constexpr std::size_t kCompoundHeaderSize = 512;
inline constexpr std::size_t kHeaderTableLocations = 109;

struct CompoundHeader {
    unsigned sectorShift = 0;              // sectors of 2^sectorShift bytes: 9 (512) or 12 (4096) in practice
    unsigned miniSectorShift = 0;          // small sectors of 2^miniSectorShift bytes, at most a sector
    std::uint32_t tableSectorCount = 0;    // sectors of the sector table
    std::uint32_t directoryStart = 0;      // first sector of the directory
    std::uint32_t miniCutoff = 0;          // streams smaller than this live in small sectors
    std::uint32_t miniTableStart = 0;      // first sector of the table of small sectors
    std::uint32_t locationChainStart = 0;  // first sector of the further table locations
    std::array<std::uint32_t, kHeaderTableLocations> tableLocations{};  // the first table sectors
    std::uint64_t firstSectorAt = 0;  // where sector 0 starts: the header's sector is padded
    std::uint32_t sectorCount = 0;    // sectors that start inside the file

    std::uint32_t SectorSize() const { return std::uint32_t{1} << sectorShift; }
    // Where sector (below sectorCount) starts in the file.
    std::uint64_t OffsetOf(std::uint32_t sector) const {
        return firstSectorAt + (std::uint64_t{sector} << sectorShift);
    }
};

// Reads the header at the start of a compound file of fileSize bytes; header holds the file's first
// kCompoundHeaderSize bytes (fewer when the file is shorter) after the signature was checked. Throws
// WorkbookLoadError("The workbook is damaged: its compound-file structure cannot be read") when the
// header is cut short, names a sector size below 64 bytes or above 1 GiB, small sectors larger than
// sectors, a file smaller than one sector, or more table sectors than the file holds.
CompoundHeader ReadCompoundHeader(std::string_view header, std::uint64_t fileSize);

}  // namespace phonecheck::spreadsheet::xls
