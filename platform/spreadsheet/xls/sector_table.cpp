// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/sector_table.h"

#include <algorithm>
#include <utility>

#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {
namespace {

const std::string kBadStructure = "its compound-file structure cannot be read";

}  // namespace

std::vector<std::uint32_t> SectorTableLocations(const ContainerBytes& bytes, const CompoundHeader& header) {
    std::uint32_t remaining = header.tableSectorCount;
    std::vector<std::uint32_t> locations;
    locations.reserve(remaining);
    const std::uint32_t inHeader = std::min<std::uint32_t>(remaining, kHeaderTableLocations);
    locations.assign(header.tableLocations.begin(), header.tableLocations.begin() + inHeader);
    remaining -= inHeader;

    // Each location sector names (sector size / 4 - 1) table sectors and, last, the next location sector.
    // The count of table sectors bounds the chain; a sector seen twice is a cycle.
    const std::uint32_t perSector = header.SectorSize() / 4 - 1;
    std::vector<bool> seen(remaining > 0 ? header.sectorCount : 0, false);
    std::string sector(header.SectorSize(), '\0');
    std::uint32_t next = header.locationChainStart;
    while (remaining > 0) {
        if (next >= header.sectorCount || seen[next] ||
            !bytes.ReadAt(header.OffsetOf(next), sector.data(), sector.size())) {
            ThrowDamaged(kBadStructure);
        }
        seen[next] = true;
        const std::uint32_t take = std::min(remaining, perSector);
        for (std::uint32_t i = 0; i < take; ++i) {
            locations.push_back(ReadU32LE(sector.data() + 4 * i));
        }
        remaining -= take;
        next = ReadU32LE(sector.data() + 4 * perSector);
    }

    for (const std::uint32_t location : locations) {
        if (location != kFreeSector && location >= header.sectorCount) {
            ThrowDamaged(kBadStructure);
        }
    }
    return locations;
}

AllocationTable::AllocationTable(const ContainerBytes& bytes, const CompoundHeader& header,
                                 std::vector<std::uint32_t> locations, std::uint64_t entryCount)
    : m_bytes(bytes),
      m_header(header),
      m_locations(std::move(locations)),
      m_perSector(header.SectorSize() / 4) {
    const std::uint64_t held = std::uint64_t{m_locations.size()} * m_perSector;
    m_entryCount = static_cast<std::uint32_t>(std::min({entryCount, held, std::uint64_t{kFirstChainEnd}}));
}

std::uint32_t AllocationTable::Entry(std::uint32_t index) {
    const std::uint64_t tableSector = index / m_perSector;
    if (tableSector != m_cachedSector) {
        // Only the entries in use are read, so a table whose last sector the file cuts short still serves
        // every entry that lies in the file.
        const std::uint64_t first = tableSector * m_perSector;
        const std::uint64_t count = std::min<std::uint64_t>(m_perSector, m_entryCount - first);
        const std::uint32_t location = m_locations[tableSector];
        if (location == kFreeSector) {
            m_cached.assign(count * 4, '\xFF');
        } else {
            m_cached.resize(count * 4);
            if (!m_bytes.ReadAt(m_header.OffsetOf(location), m_cached.data(), m_cached.size())) {
                ThrowDamaged(kBadStructure);
            }
        }
        m_cachedSector = tableSector;
    }
    return ReadU32LE(m_cached.data() + 4 * (index - tableSector * m_perSector));
}

std::vector<std::uint32_t> FollowChain(AllocationTable& table, std::uint32_t first, std::uint64_t wanted,
                                       const std::string& damage) {
    std::vector<std::uint32_t> chain;
    if (wanted == 0 || first >= kFirstChainEnd) {
        return chain;
    }
    // Every sector of a chain has an entry of its own, so the table's entries bound the chain's length.
    std::vector<bool> seen(table.EntryCount(), false);
    if (wanted <= table.EntryCount()) {
        chain.reserve(static_cast<std::size_t>(wanted));
    }
    std::uint32_t sector = first;
    while (sector < kFirstChainEnd) {
        if (sector >= table.EntryCount() || seen[sector]) {
            ThrowDamaged(damage);
        }
        seen[sector] = true;
        chain.push_back(sector);
        if (chain.size() == wanted) {
            break;
        }
        sector = table.Entry(sector);
    }
    return chain;
}

}  // namespace phonecheck::spreadsheet::xls
