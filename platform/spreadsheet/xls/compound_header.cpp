// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/compound_header.h"

#include <algorithm>

#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {
namespace {

constexpr std::size_t kSectorShiftAt = 0x1E;
constexpr std::size_t kMiniSectorShiftAt = 0x20;
constexpr std::size_t kTableSectorCountAt = 0x2C;
constexpr std::size_t kDirectoryStartAt = 0x30;
constexpr std::size_t kMiniCutoffAt = 0x38;
constexpr std::size_t kMiniTableStartAt = 0x3C;
constexpr std::size_t kMiniTableSectorCountAt = 0x40;
constexpr std::size_t kLocationChainStartAt = 0x44;
constexpr std::size_t kTableLocationsAt = 0x4C;

// The largest sector number a chain may name; the values above it are markers.
constexpr std::uint64_t kLastSectorNumber = 0xFFFFFFFA;

[[noreturn]] void ThrowBadStructure() {
    ThrowDamaged("its compound-file structure cannot be read");
}

}  // namespace

CompoundHeader ReadCompoundHeader(std::string_view header, std::uint64_t fileSize) {
    if (header.size() < kCompoundHeaderSize) {
        ThrowBadStructure();
    }
    const char* at = header.data();
    CompoundHeader result;
    result.sectorShift = ReadU16LE(at + kSectorShiftAt);
    result.miniSectorShift = ReadU16LE(at + kMiniSectorShiftAt);
    if (result.sectorShift < 6 || result.sectorShift > 30 || result.miniSectorShift > result.sectorShift ||
        (fileSize >> result.sectorShift) < 1) {
        ThrowBadStructure();
    }
    result.tableSectorCount = ReadU32LE(at + kTableSectorCountAt);
    result.directoryStart = ReadU32LE(at + kDirectoryStartAt);
    result.miniCutoff = ReadU32LE(at + kMiniCutoffAt);
    result.miniTableStart = ReadU32LE(at + kMiniTableStartAt);
    result.locationChainStart = ReadU32LE(at + kLocationChainStartAt);
    for (std::size_t i = 0; i < kHeaderTableLocations; ++i) {
        result.tableLocations[i] = ReadU32LE(at + kTableLocationsAt + 4 * i);
    }

    // The header fills the first sector when sectors are larger than it.
    result.firstSectorAt = std::max<std::uint64_t>(kCompoundHeaderSize, result.SectorSize());
    const std::uint64_t sectorBytes = fileSize > result.firstSectorAt ? fileSize - result.firstSectorAt : 0;
    const std::uint64_t sectors =
        (sectorBytes >> result.sectorShift) + ((sectorBytes & (result.SectorSize() - 1)) != 0 ? 1 : 0);
    result.sectorCount = static_cast<std::uint32_t>(std::min(sectors, kLastSectorNumber + 1));

    // Every table sector is a sector of the file, and so is every sector of the table of small sectors.
    if (result.tableSectorCount > result.sectorCount ||
        ReadU32LE(at + kMiniTableSectorCountAt) > result.sectorCount) {
        ThrowBadStructure();
    }
    return result;
}

}  // namespace phonecheck::spreadsheet::xls
