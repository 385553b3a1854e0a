// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The allocation tables of a compound file and the chains of sectors they link: the sector table (whose
// own sectors the header and the chain of table locations name) and the table of small sectors. An
// entry of a table names the sector that follows its sector in a chain. Tables are read a sector at a
// time as chains need them, never whole, and every chain is followed with a bound: a chain that leaves
// the table or comes back to one of its sectors is damage, never a hang.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/xls/compound_header.h"
#include "platform/spreadsheet/xls/container_bytes.h"

namespace phonecheck::spreadsheet::xls {

// The sectors that hold the sector table, in table order: the header's first 109 locations, then those of
// the chain of location sectors. kFreeSector stands for a table sector whose entries are all unused.
// Throws WorkbookLoadError("The workbook is damaged: its compound-file structure cannot be read") when the
// chain of location sectors leaves the file, comes back to one of its sectors or ends before every table
// sector is named, or a location lies outside the file.
std::vector<std::uint32_t> SectorTableLocations(const ContainerBytes& bytes, const CompoundHeader& header);

// A table of 32-bit entries kept in sectors of the file (locations, in table order), of which the first
// entryCount are used. Keeps the last table sector it read.
class AllocationTable {
  public:
    // locations: sectors below header.sectorCount, or kFreeSector; bytes and header must outlive the
    // table.
    AllocationTable(const ContainerBytes& bytes, const CompoundHeader& header,
                    std::vector<std::uint32_t> locations, std::uint64_t entryCount);

    std::uint32_t EntryCount() const { return m_entryCount; }

    // The entry at index (below EntryCount()). Throws WorkbookLoadError("The workbook is damaged: its
    // compound-file structure cannot be read") when its table sector cannot be read (past the file's end)
    // and "The file cannot be read" when reading fails.
    std::uint32_t Entry(std::uint32_t index);

  private:
    const ContainerBytes& m_bytes;
    const CompoundHeader& m_header;
    std::vector<std::uint32_t> m_locations;
    std::uint32_t m_entryCount;
    std::uint32_t m_perSector;
    std::uint64_t m_cachedSector = UINT64_MAX;  // the table sector whose entries m_cached holds
    std::string m_cached;
};

// The first `wanted` sectors of the chain that starts at first in table (fewer when it ends before:
// sector numbers from kFirstChainEnd on end a chain). Throws WorkbookLoadError("The workbook is damaged:
// <damage>") when the chain names a sector past the table's entries or comes back to one of its sectors,
// and what table.Entry throws.
std::vector<std::uint32_t> FollowChain(AllocationTable& table, std::uint32_t first, std::uint64_t wanted,
                                       const std::string& damage);

}  // namespace phonecheck::spreadsheet::xls
