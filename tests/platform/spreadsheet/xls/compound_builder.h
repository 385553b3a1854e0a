// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writing compound files sector by sector for the container tests, with every table, chain and
// directory link where the test wants it: the layout is returned beside the bytes, so that a test can
// break one link (a cycle in a chain, a link past the end, a wrong size) and see what the reader says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace phonecheck::testsupport::biff {

struct CompoundOptions {
    unsigned sectorShift = 9;           // 9 (512-byte sectors) or 12 (4096); 6 to 30 are written too
    std::uint32_t minTableSectors = 0;  // pads the sector table, past 109 sectors to need location sectors
    bool interleave = false;            // lays the large streams' sectors out in turn, one of each
};

// Where a compound file keeps what, by sector number (sector n starts at FirstSectorAt() + n * size).
struct CompoundLayout {
    struct Placed {
        std::string name;
        std::uint32_t entry = 0;           // its directory entry
        bool small = false;                // kept in small sectors of the mini stream
        std::vector<std::uint32_t> chain;  // its sectors, or its small sectors
    };

    std::string bytes;
    unsigned sectorShift = 9;
    std::vector<std::uint32_t> tableSectors;
    std::vector<std::uint32_t> locationSectors;
    std::vector<std::uint32_t> directorySectors;
    std::vector<std::uint32_t> smallTableSectors;
    std::vector<std::uint32_t> miniStreamSectors;
    std::vector<Placed> streams;  // in the order given

    std::size_t SectorSize() const { return std::size_t{1} << sectorShift; }
    std::size_t FirstSectorAt() const { return SectorSize() < 512 ? 512 : SectorSize(); }
    std::size_t SectorOffset(std::uint32_t sector) const { return FirstSectorAt() + sector * SectorSize(); }
    const Placed& Stream(const std::string& name) const;

    // Each of these rewrites one 32-bit link or field in bytes.
    void SetTableEntry(std::uint32_t sector, std::uint32_t next);
    void SetSmallTableEntry(std::uint32_t smallSector, std::uint32_t next);
    void SetHeaderField(std::size_t at, std::uint32_t value);
    // A field of directory entry `entry` (0x44 left, 0x48 right, 0x4C child, 0x74 start, 0x78 size).
    void SetEntryField(std::uint32_t entry, std::size_t at, std::uint32_t value);
    void SetEntryType(std::uint32_t entry, std::uint8_t type);
    // Where entry's 128 bytes begin in bytes (entries never straddle sectors when sectors hold 128 bytes).
    std::size_t EntryOffset(std::uint32_t entry) const;
    // The link to the next location sector, the last field of location sector `index`.
    void SetNextLocationSector(std::size_t index, std::uint32_t next);
};

struct NamedStream {
    std::string name;
    std::string bytes;
};

// A compound file whose root holds the streams (names ASCII, at most 31 characters), laid out as
// options say: the sector table first, then the location sectors, the directory, the table of small
// sectors, the mini stream (streams below 4096 bytes, in 64-byte small sectors) and the large streams.
// The root's children form a balanced tree in the directory's order (shorter names first, then by
// upper-case name).
CompoundLayout WriteCompoundFile(const std::vector<NamedStream>& streams,
                                 const CompoundOptions& options = {});

}  // namespace phonecheck::testsupport::biff
