// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/compound_directory.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/xls/sector_runs.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {
namespace {

constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kNameLengthAt = 0x40;  // bytes of the UTF-16 name, its terminating NUL included
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kTypeAt = 0x42;
constexpr std::size_t kLeftAt = 0x44;
constexpr std::size_t kRightAt = 0x48;
constexpr std::size_t kChildAt = 0x4C;
constexpr std::size_t kStartAt = 0x74;
constexpr std::size_t kSizeAt = 0x78;

const std::string kBadStructure = "its compound-file structure cannot be read";

// The name of the entry at entry: its UTF-16 units up to the first NUL, when all are ASCII; else (and
// when the stated length is 0 or past the name's field) empty, a name no stream is looked for by.
std::string NameOf(const char* entry) {
    const std::size_t length = ReadU16LE(entry + kNameLengthAt);
    if (length == 0 || length > kMaxNameBytes) {
        return {};
    }
    std::string name;
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        const std::uint16_t unit = ReadU16LE(entry + i);
        if (unit == 0) {
            break;
        }
        if (unit >= 0x80) {
            return {};
        }
        name.push_back(static_cast<char>(unit));
    }
    return name;
}

}  // namespace

CompoundDirectory::CompoundDirectory(const ContainerBytes& bytes, const CompoundHeader& header,
                                     AllocationTable& table)
    : m_bytes(bytes),
      m_header(header),
      m_chain(FollowChain(table, header.directoryStart, UINT64_MAX, kBadStructure)) {
    const std::uint64_t entries = (std::uint64_t{m_chain.size()} << header.sectorShift) / kEntrySize;
    m_entryCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(entries, kNoEntry));
    if (m_entryCount == 0) {
        ThrowDamaged(kBadStructure);
    }
}

DirectoryEntry CompoundDirectory::Entry(std::uint32_t index) const {
    std::array<char, kEntrySize> raw{};
    const bool read =
        ForEachRun(m_chain, m_header.sectorShift, m_header.firstSectorAt, std::uint64_t{index} * kEntrySize,
                   kEntrySize, [&](std::uint64_t place, std::uint64_t done, std::uint64_t length) {
                       return m_bytes.ReadAt(place, raw.data() + done, length);
                   });
    if (!read) {
        ThrowDamaged(kBadStructure);
    }
    DirectoryEntry entry;
    entry.name = NameOf(raw.data());
    entry.type = static_cast<std::uint8_t>(raw[kTypeAt]);
    entry.left = ReadU32LE(raw.data() + kLeftAt);
    entry.right = ReadU32LE(raw.data() + kRightAt);
    entry.child = ReadU32LE(raw.data() + kChildAt);
    entry.start = ReadU32LE(raw.data() + kStartAt);
    // Files of 512-byte sectors keep only the low half of the size; the high half may hold anything.
    entry.size =
        m_header.sectorShift == 12 ? ReadU64LE(raw.data() + kSizeAt) : ReadU32LE(raw.data() + kSizeAt);
    return entry;
}

DirectoryEntry CompoundDirectory::Root() const {
    DirectoryEntry root = Entry(0);
    if (root.type != DirectoryEntry::kRoot || root.left != kNoEntry || root.right != kNoEntry) {
        ThrowDamaged(kBadStructure);
    }
    return root;
}

std::vector<DirectoryEntry> CompoundDirectory::ChildrenOf(const DirectoryEntry& root) const {
    // An in-order walk without recursion: every entry is reached once, through one link, so the walk
    // takes at most m_entryCount steps and its stack holds at most as many entries.
    std::vector<DirectoryEntry> children;
    std::vector<DirectoryEntry> path;
    std::vector<bool> seen(m_entryCount, false);
    seen[0] = true;
    std::uint32_t next = root.child;
    while (next != kNoEntry || !path.empty()) {
        while (next != kNoEntry) {
            if (next >= m_entryCount || seen[next]) {
                ThrowDamaged(kBadStructure);
            }
            seen[next] = true;
            DirectoryEntry entry = Entry(next);
            if (entry.type != DirectoryEntry::kStorage && entry.type != DirectoryEntry::kStream) {
                ThrowDamaged(kBadStructure);
            }
            next = entry.left;
            path.push_back(std::move(entry));
        }
        children.push_back(std::move(path.back()));
        path.pop_back();
        next = children.back().right;
    }
    return children;
}

}  // namespace phonecheck::spreadsheet::xls
