// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The directory of a compound file: 128-byte entries kept in a chain of sectors, the first the root
// storage. The children of a storage form a tree (left and right links between siblings, a child link
// from the storage to one of them); a workbook's streams are the root's children. Entries are read one at
// a time, as the walk of the tree reaches them; the walk is bounded by the number of entries and refuses a
// link that leaves the directory or comes back to an entry it has seen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/xls/compound_header.h"
#include "platform/spreadsheet/xls/container_bytes.h"
#include "platform/spreadsheet/xls/sector_table.h"

namespace phonecheck::spreadsheet::xls {

struct DirectoryEntry {
    enum Type : std::uint8_t { kStorage = 1, kStream = 2, kRoot = 5 };
    std::string name;  // the name when every character is ASCII, else empty
    std::uint8_t type = 0;
    std::uint32_t left = kNoEntry;
    std::uint32_t right = kNoEntry;
    std::uint32_t child = kNoEntry;
    std::uint32_t start = 0;  // the first sector (or small sector) of a stream
    std::uint64_t size = 0;   // a stream's size in bytes, as the file states it
};

class CompoundDirectory {
  public:
    // Follows the directory's chain from the header's directory start through table; bytes, header and
    // table must outlive the directory. Throws WorkbookLoadError("The workbook is damaged: its
    // compound-file structure cannot be read") when that chain is damaged or holds no entry.
    CompoundDirectory(const ContainerBytes& bytes, const CompoundHeader& header, AllocationTable& table);

    // The root storage, the first entry. Throws the damage above when it cannot be read, is no root
    // storage or has siblings.
    DirectoryEntry Root() const;

    // The children of root in the tree's order. Throws the damage above when an entry cannot be read, a
    // link names no entry of the directory or an entry seen before, or an entry is of no known type.
    std::vector<DirectoryEntry> ChildrenOf(const DirectoryEntry& root) const;

  private:
    DirectoryEntry Entry(std::uint32_t index) const;

    const ContainerBytes& m_bytes;
    const CompoundHeader& m_header;
    std::vector<std::uint32_t> m_chain;
    std::uint32_t m_entryCount = 0;
};

}  // namespace phonecheck::spreadsheet::xls
