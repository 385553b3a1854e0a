// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/platform/spreadsheet/xls/compound_builder.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace phonecheck::testsupport::biff {
namespace {

// Builds a compound file as a byte string and records which sectors each part got.
// WriteCompoundFile packs the small streams, counts the sectors of the parts, numbers them, links
// them into chains and only then writes the bytes, because the sector table must cover itself and
// the header names first sectors. The CompoundLayout setters later find their place through the
// recorded sector lists and patch the bytes alone, so the lists go on describing the file as first
// written.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
// Table sectors and location sectors belong to no chain, so their own table entries hold these two
// marks instead of a next sector.
constexpr std::uint32_t kTableMark = 0xFFFFFFFD;
constexpr std::uint32_t kLocationMark = 0xFFFFFFFC;
// The same bits as kFree, but used for the left, right and child links of directory entries.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
// The comparison is strict: 4095 bytes go to the mini stream, 4096 to sectors of their own. The
// packing, the counting and the placing below must all apply the same test.
constexpr std::size_t kCutoff = 4096;
constexpr std::size_t kSmallSize = 64;

// Little-endian, lowest byte first: 0xFFFFFFFE is stored as FE FF FF FF. Nothing checks the range,
// so at + 4 must not pass the end of bytes.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Rounds up: 5000 bytes in units of 512 give 10, and 0 bytes give 0, which is how empty parts come
// to take no sectors.
std::size_t Units(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit;
}

// The directory's order of names: shorter first, then by upper-case name.
bool Before(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Folds ASCII letters only, whatever the locale. Names that differ only in case compare as
    // equal, so std::sort may leave them in either order.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return upper(x) < upper(y); });
}

}  // namespace

// Matches the exact spelling and takes the first hit. The reference points into streams and lasts
// only while that vector is left alone.
const CompoundLayout::Placed& CompoundLayout::Stream(const std::string& name) const {
    for (const Placed& placed : streams) {
        if (placed.name == name) {
            return placed;
        }
    }
    throw std::invalid_argument("no stream " + name);
}

// The table runs on across tableSectors. With 512-byte sectors there are 128 entries in each, so
// the entry of sector 130 is the third one in tableSectors[1]. A sector beyond the table makes
// at() throw.
void CompoundLayout::SetTableEntry(std::uint32_t sector, std::uint32_t next) {
    const std::size_t perSector = SectorSize() / 4;
    Put32(bytes, SectorOffset(tableSectors.at(sector / perSector)) + 4 * (sector % perSector), next);
}

void CompoundLayout::SetSmallTableEntry(std::uint32_t smallSector, std::uint32_t next) {
    const std::size_t perSector = SectorSize() / 4;
    Put32(bytes, SectorOffset(smallTableSectors.at(smallSector / perSector)) + 4 * (smallSector % perSector),
          next);
}

void CompoundLayout::SetHeaderField(std::size_t at, std::uint32_t value) {
    Put32(bytes, at, value);
}

// Entry 5 starts at byte 640 of the directory, so with 512-byte sectors it lies 128 bytes into the
// second one. With 64-byte sectors an entry spans two, and adding a field's offset still lands
// right because directory sectors are numbered consecutively.
std::size_t CompoundLayout::EntryOffset(std::uint32_t entry) const {
    const std::size_t place = std::size_t{entry} * 128;
    return SectorOffset(directorySectors.at(place / SectorSize())) + place % SectorSize();
}

void CompoundLayout::SetEntryField(std::uint32_t entry, std::size_t at, std::uint32_t value) {
    Put32(bytes, EntryOffset(entry) + at, value);
}

// Writes one byte, since Put32 here would also overwrite the colour and part of the left link.
void CompoundLayout::SetEntryType(std::uint32_t entry, std::uint8_t type) {
    bytes[EntryOffset(entry) + 0x42] = static_cast<char>(type);
}

void CompoundLayout::SetNextLocationSector(std::size_t index, std::uint32_t next) {
    Put32(bytes, SectorOffset(locationSectors.at(index)) + SectorSize() - 4, next);
}

CompoundLayout WriteCompoundFile(const std::vector<NamedStream>& streams, const CompoundOptions& options) {
    CompoundLayout layout;
    layout.sectorShift = options.sectorShift;
    const std::size_t sectorSize = layout.SectorSize();
    const std::size_t perSector = sectorSize / 4;

    // The mini stream and the directory, as bytes laid over sectors later.
    std::string miniStream;
    std::vector<std::uint32_t> smallTable;
    for (const NamedStream& stream : streams) {
        CompoundLayout::Placed placed{stream.name, 0, stream.bytes.size() < kCutoff, {}};
        if (placed.small) {
            for (std::size_t i = 0; i < Units(stream.bytes.size(), kSmallSize); ++i) {
                placed.chain.push_back(static_cast<std::uint32_t>(smallTable.size()));
                // The size is read before the push, so size + 1 is the number of the following
                // small sector. A first stream of 1000 bytes takes 16 small sectors: entries 0 to
                // 14 hold 1 to 15, and entry 15 ends the chain.
                smallTable.push_back(i + 1 < Units(stream.bytes.size(), kSmallSize)
                                         ? static_cast<std::uint32_t>(smallTable.size() + 1)
                                         : kEndOfChain);
            }
            miniStream += stream.bytes;
            // Pads to a whole small sector, 1000 bytes to 1024, so that the next stream starts
            // where its first small-sector number says.
            miniStream.resize(Units(miniStream.size(), kSmallSize) * kSmallSize, '\0');
        }
        layout.streams.push_back(placed);
    }
    std::string smallTableBytes(smallTable.size() * 4, '\0');
    for (std::size_t i = 0; i < smallTable.size(); ++i) {
        Put32(smallTableBytes, 4 * i, smallTable[i]);
    }
    const std::size_t entries = 1 + streams.size();

    // How many sectors each part takes; the table must cover every sector, its own included.
    const std::size_t directoryCount = Units(entries * 128, sectorSize);
    const std::size_t smallTableCount = Units(smallTableBytes.size(), sectorSize);
    const std::size_t miniCount = Units(miniStream.size(), sectorSize);
    std::size_t largeCount = 0;
    for (const NamedStream& stream : streams) {
        largeCount += stream.bytes.size() < kCutoff ? 0 : Units(stream.bytes.size(), sectorSize);
    }
    const std::size_t dataCount = directoryCount + smallTableCount + miniCount + largeCount;
    std::size_t tableCount = 1;
    std::size_t locationCount = 0;
    // The table and location sectors need entries too, so adding one can call for another. With
    // 512-byte sectors, 127 other sectors fit one table sector (128 entries), while 128 need two.
    for (;;) {
        tableCount = std::max<std::size_t>(tableCount, options.minTableSectors);
        // The header lists 109 table sectors; a location sector lists perSector - 1 more and keeps
        // its last field for the link. 240 table sectors of 512 bytes leave 131, which need two
        // location sectors.
        locationCount = tableCount > 109 ? Units(tableCount - 109, perSector - 1) : 0;
        if (tableCount * perSector >= dataCount + tableCount + locationCount) {
            break;
        }
        ++tableCount;
    }

    std::uint32_t next = 0;
    // Hands out consecutive numbers from the shared counter, so the order of the calls below is
    // the order of the parts in the file.
    const auto take = [&](std::size_t count) {
        std::vector<std::uint32_t> sectors;
        for (std::size_t i = 0; i < count; ++i) {
            sectors.push_back(next++);
        }
        return sectors;
    };
    layout.tableSectors = take(tableCount);
    layout.locationSectors = take(locationCount);
    layout.directorySectors = take(directoryCount);
    layout.smallTableSectors = take(smallTableCount);
    layout.miniStreamSectors = take(miniCount);
    // The large streams, one after another or a sector of each in turn.
    std::vector<std::size_t> left;
    for (const NamedStream& stream : streams) {
        left.push_back(stream.bytes.size() < kCutoff ? 0 : Units(stream.bytes.size(), sectorSize));
    }
    // Without interleave one pass places everything. With it, a pass gives one sector to each
    // stream that still needs some: streams of 3 and 1 sectors are laid out A B A A. Small streams
    // have nothing left here and keep their small-sector chains.
    for (bool placing = true; placing;) {
        placing = false;
        for (std::size_t i = 0; i < streams.size(); ++i) {
            const std::size_t count = options.interleave ? std::min<std::size_t>(left[i], 1) : left[i];
            for (std::size_t k = 0; k < count; ++k) {
                layout.streams[i].chain.push_back(next++);
            }
            left[i] -= count;
            placing = placing || left[i] > 0;
        }
    }

    const std::size_t sectorCount = next;
    // Entries past the last sector of the file keep the free mark.
    std::vector<std::uint32_t> table(tableCount * perSector, kFree);
    const auto link = [&](const std::vector<std::uint32_t>& chain) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            table[chain[i]] = i + 1 < chain.size() ? chain[i + 1] : kEndOfChain;
        }
    };
    for (const std::uint32_t sector : layout.tableSectors) {
        table[sector] = kTableMark;
    }
    for (const std::uint32_t sector : layout.locationSectors) {
        table[sector] = kLocationMark;
    }
    link(layout.directorySectors);
    link(layout.smallTableSectors);
    link(layout.miniStreamSectors);
    for (const CompoundLayout::Placed& placed : layout.streams) {
        // A small stream's chain holds small-sector numbers; linking it here would overwrite the
        // entries of unrelated sectors.
        if (!placed.small) {
            link(placed.chain);
        }
    }

    std::string& bytes = layout.bytes;
    bytes.assign(layout.FirstSectorAt() + sectorCount * sectorSize, '\0');
    // Needs bytes at its full size and one sector number per started sector of data. Each piece
    // replaces as many bytes as it has, so the file keeps its length and a short last piece leaves
    // zeros behind it.
    const auto writeOver = [&](const std::vector<std::uint32_t>& sectors, const std::string& data) {
        for (std::size_t at = 0; at < data.size(); at += sectorSize) {
            const std::size_t length = std::min(sectorSize, data.size() - at);
            bytes.replace(layout.SectorOffset(sectors[at / sectorSize]), length, data, at, length);
        }
    };

    // The header.
    bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes[0x18] = 0x3E;
    bytes[0x1A] = options.sectorShift == 12 ? 4 : 3;
    bytes[0x1C] = '\xFE';
    bytes[0x1D] = '\xFF';
    bytes[0x1E] = static_cast<char>(options.sectorShift);
    // The small-sector size as a power of two, 2^6 = 64, to be kept in step with kSmallSize.
    bytes[0x20] = 6;
    Put32(bytes, 0x28, options.sectorShift == 12 ? static_cast<std::uint32_t>(directoryCount) : 0);
    Put32(bytes, 0x2C, static_cast<std::uint32_t>(tableCount));
    Put32(bytes, 0x30, layout.directorySectors.front());
    Put32(bytes, 0x38, kCutoff);
    Put32(bytes, 0x3C, smallTableCount > 0 ? layout.smallTableSectors.front() : kEndOfChain);
    Put32(bytes, 0x40, static_cast<std::uint32_t>(smallTableCount));
    Put32(bytes, 0x44, locationCount > 0 ? layout.locationSectors.front() : kEndOfChain);
    Put32(bytes, 0x48, static_cast<std::uint32_t>(locationCount));
    for (std::size_t i = 0; i < 109; ++i) {
        Put32(bytes, 0x4C + 4 * i, i < tableCount ? layout.tableSectors[i] : kFree);
    }
    // The location sectors: table sectors from the 110th on, each sector's last field the next one.
    std::string locations(locationCount * sectorSize, '\xFF');
    // Slots not set here stay 0xFF and so read as kFree. With 512-byte sectors, i = 236 gives k =
    // 127, the first slot of the second location sector.
    for (std::size_t i = 109; i < tableCount; ++i) {
        const std::size_t k = i - 109;
        Put32(locations, (k / (perSector - 1)) * sectorSize + 4 * (k % (perSector - 1)),
              layout.tableSectors[i]);
    }
    for (std::size_t s = 0; s < locationCount; ++s) {
        Put32(locations, s * sectorSize + sectorSize - 4,
              s + 1 < locationCount ? layout.locationSectors[s + 1] : kEndOfChain);
    }
    writeOver(layout.locationSectors, locations);
    std::string tableBytes(table.size() * 4, '\0');
    for (std::size_t i = 0; i < table.size(); ++i) {
        Put32(tableBytes, 4 * i, table[i]);
    }
    writeOver(layout.tableSectors, tableBytes);
    writeOver(layout.smallTableSectors, smallTableBytes);
    writeOver(layout.miniStreamSectors, miniStream);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (!layout.streams[i].small) {
            writeOver(layout.streams[i].chain, streams[i].bytes);
        }
    }

    // The directory: the root, then one entry per stream, the streams a balanced tree in name order.
    std::string directory(directoryCount * sectorSize, '\0');
    // Names go out as UTF-16, the high bytes being the zeros already there. The length counts
    // bytes with the terminator, 18 for "Workbook"; 31 characters and a terminator fill the 64
    // bytes before that field.
    const auto entry = [&](std::size_t index, const std::string& name, std::uint8_t type, std::uint32_t start,
                           std::uint64_t size) {
        const std::size_t at = index * 128;
        for (std::size_t i = 0; i < name.size(); ++i) {
            directory[at + 2 * i] = name[i];
        }
        directory[at + 0x40] = static_cast<char>(2 * (name.size() + 1));
        directory[at + 0x42] = static_cast<char>(type);
        directory[at + 0x43] = 1;  // black
        Put32(directory, at + 0x44, kNoEntry);
        Put32(directory, at + 0x48, kNoEntry);
        Put32(directory, at + 0x4C, kNoEntry);
        Put32(directory, at + 0x74, start);
        Put32(directory, at + 0x78, static_cast<std::uint32_t>(size));
        Put32(directory, at + 0x7C, static_cast<std::uint32_t>(size >> 32));
    };
    // The root entry stands for the mini stream: its start and size are what small-sector numbers
    // are resolved against.
    entry(0, "Root Entry", 5, miniCount > 0 ? layout.miniStreamSectors.front() : kEndOfChain,
          miniStream.size());
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        layout.streams[i].entry = static_cast<std::uint32_t>(i + 1);
        // Entry 0 is the root, so stream i is entry i + 1. The start is a small-sector number for
        // a small stream, a sector number for a large one and the end mark for an empty one.
        entry(i + 1, streams[i].name, 2,
              layout.streams[i].chain.empty() ? kEndOfChain : layout.streams[i].chain.front(),
              streams[i].bytes.size());
        order.push_back(i + 1);
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return Before(streams[a - 1].name, streams[b - 1].name); });
    // Takes the half-open range [from, to) of the sorted entries, makes the middle one the top and
    // returns its number. Three entries give the second with the others on its two sides; two give
    // the second with only a left link.
    const std::function<std::uint32_t(std::size_t, std::size_t)> tree = [&](std::size_t from,
                                                                            std::size_t to) {
        if (from >= to) {
            return kNoEntry;
        }
        const std::size_t middle = from + (to - from) / 2;
        const std::size_t at = order[middle] * 128;
        Put32(directory, at + 0x44, tree(from, middle));
        Put32(directory, at + 0x48, tree(middle + 1, to));
        return static_cast<std::uint32_t>(order[middle]);
    };
    Put32(directory, 0x4C, tree(0, order.size()));
    // A link left at zero would name entry 0, the root.
    for (std::size_t unused = entries; unused < directory.size() / 128; ++unused) {
        Put32(directory, unused * 128 + 0x44, kNoEntry);
        Put32(directory, unused * 128 + 0x48, kNoEntry);
        Put32(directory, unused * 128 + 0x4C, kNoEntry);
    }
    writeOver(layout.directorySectors, directory);
    return layout;
}

}  // namespace phonecheck::testsupport::biff
