// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/compound_file.h"

#include <algorithm>
#include <vector>

#include "common/ascii.h"
#include "platform/spreadsheet/workbook/file_piece.h"
#include "platform/spreadsheet/xls/compound_directory.h"
#include "platform/spreadsheet/xls/compound_header.h"
#include "platform/spreadsheet/xls/container_bytes.h"
#include "platform/spreadsheet/xls/sector_runs.h"
#include "platform/spreadsheet/xls/sector_table.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"
#include "platform/spreadsheet/xls/xls_loader.h"

namespace phonecheck::spreadsheet::xls {
namespace {

const std::string kBadStructure = "its compound-file structure cannot be read";
const std::string kUnreadableStream = "the workbook stream cannot be read";

// The first stream among children named name, regardless of case; nullptr when there is none.
const DirectoryEntry* StreamNamed(const std::vector<DirectoryEntry>& children, std::string_view name) {
    for (const DirectoryEntry& child : children) {
        if (child.type == DirectoryEntry::kStream && EqualIgnoringAsciiCase(child.name, name)) {
            return &child;
        }
    }
    return nullptr;
}

// How many units of 2^shift bytes hold size bytes.
std::uint64_t UnitsFor(std::uint64_t size, unsigned shift) {
    return (size >> shift) + ((size & ((std::uint64_t{1} << shift) - 1)) != 0 ? 1 : 0);
}

// A stream kept in sectors: its chain is followed only as far as its size needs, then each run of
// sectors that follow one another in the file is read straight onto the end of the result (runs come in
// the stream's order, so the result grows to the stream without being filled first).
StreamBytes ReadFromSectors(const ContainerBytes& bytes, const CompoundHeader& header, AllocationTable& table,
                            const DirectoryEntry& entry) {
    const std::uint64_t wanted = UnitsFor(entry.size, header.sectorShift);
    const std::vector<std::uint32_t> chain = FollowChain(table, entry.start, wanted, kUnreadableStream);
    if (chain.size() < wanted) {
        ThrowDamaged(kUnreadableStream);
    }
    StreamBytes stream;
    stream.reserve(static_cast<std::size_t>(entry.size));
    const bool read = ForEachRun(chain, header.sectorShift, header.firstSectorAt, 0, entry.size,
                                 [&](std::uint64_t place, std::uint64_t, std::uint64_t length) {
                                     return bytes.AppendTo(stream, place, length);
                                 });
    if (!read) {
        ThrowDamaged(kUnreadableStream);
    }
    return stream;
}

// A stream kept in small sectors: those lie in the mini stream, which is the root's own stream of
// sectors; the table of small sectors links them.
StreamBytes ReadFromSmallSectors(const ContainerBytes& bytes, const CompoundHeader& header,
                                 AllocationTable& table, const DirectoryEntry& root,
                                 const DirectoryEntry& entry) {
    // Only the small sectors that the mini stream can hold have entries: it is no larger than the root
    // states, nor than every sector of the file together.
    const std::uint64_t miniStreamSize =
        std::min(root.size, std::uint64_t{header.sectorCount} << header.sectorShift);
    AllocationTable smallTable(bytes, header,
                               FollowChain(table, header.miniTableStart, UINT64_MAX, kBadStructure),
                               UnitsFor(miniStreamSize, header.miniSectorShift));
    const std::uint64_t wanted = UnitsFor(entry.size, header.miniSectorShift);
    const std::vector<std::uint32_t> smallChain =
        FollowChain(smallTable, entry.start, wanted, kUnreadableStream);
    if (smallChain.size() < wanted) {
        ThrowDamaged(kUnreadableStream);
    }
    // The root's chain as far as the last small sector used.
    const std::uint64_t used = (std::uint64_t{*std::max_element(smallChain.begin(), smallChain.end())} + 1)
                               << header.miniSectorShift;
    const std::vector<std::uint32_t> rootChain = FollowChain(
        table, root.start, UnitsFor(std::min(used, miniStreamSize), header.sectorShift), kUnreadableStream);

    StreamBytes stream;
    stream.reserve(static_cast<std::size_t>(entry.size));
    const auto readMiniStream = [&](std::uint64_t place, std::uint64_t, std::uint64_t length) {
        return length <= miniStreamSize && place <= miniStreamSize - length &&
               ForEachRun(rootChain, header.sectorShift, header.firstSectorAt, place, length,
                          [&](std::uint64_t filePlace, std::uint64_t, std::uint64_t partLength) {
                              return bytes.AppendTo(stream, filePlace, partLength);
                          });
    };
    if (!ForEachRun(smallChain, header.miniSectorShift, 0, 0, entry.size, readMiniStream)) {
        ThrowDamaged(kUnreadableStream);
    }
    return stream;
}

// The workbook stream of the compound file in bytes, whose first kCompoundHeaderSize bytes are header.
StreamBytes WorkbookStreamOf(const ContainerBytes& bytes, std::string_view header) {
    const CompoundHeader layout = ReadCompoundHeader(header, bytes.Size());
    AllocationTable table(bytes, layout, SectorTableLocations(bytes, layout),
                          std::min<std::uint64_t>(layout.sectorCount, kFirstChainEnd));
    const CompoundDirectory directory(bytes, layout, table);
    const DirectoryEntry root = directory.Root();
    const std::vector<DirectoryEntry> children = directory.ChildrenOf(root);

    const DirectoryEntry* stream = StreamNamed(children, "Workbook");
    if (stream == nullptr) {
        stream = StreamNamed(children, "Book");
    }
    if (stream == nullptr) {
        if (StreamNamed(children, "EncryptedPackage") != nullptr) {
            throw WorkbookLoadError(kEncrypted);
        }
        throw WorkbookLoadError(kNotAWorkbook);
    }
    // A stream's bytes all lie in the file, so it cannot be larger than the file itself; checked before
    // anything is allocated for it.
    if (stream->size > bytes.Size()) {
        ThrowDamaged("the workbook stream is larger than the file");
    }
    if (stream->size == 0) {
        return {};
    }
    if (stream->size < layout.miniCutoff) {
        return ReadFromSmallSectors(bytes, layout, table, root, *stream);
    }
    return ReadFromSectors(bytes, layout, table, *stream);
}

}  // namespace

StreamBytes ReadWorkbookStream(std::string_view bytes) {
    if (!IsCompoundFile(bytes)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    const MemoryBytes source(bytes);
    return WorkbookStreamOf(source, bytes.substr(0, kCompoundHeaderSize));
}

StreamBytes ReadWorkbookStreamOfFile(int fd, std::uint64_t fileSize) {
    const std::string header = ReadFilePiece(fd, 0, kCompoundHeaderSize);
    if (!IsCompoundFile(header)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    const FileBytes source(fd, fileSize);
    return WorkbookStreamOf(source, header);
}

}  // namespace phonecheck::spreadsheet::xls
