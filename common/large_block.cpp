// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/large_block.h"

#include "common/platform.h"

namespace phonecheck {
namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
constexpr std::size_t kPopulatedBelowBytes = kHugePageBytes / 2;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapLargeBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapLargeBlocks = false;
#else
constexpr bool kMapLargeBlocks = true;
#endif
#else
constexpr bool kMapLargeBlocks = true;
#endif

bool IsMapped(std::size_t bytes, std::size_t mappedFrom) {
    return kMapLargeBlocks && bytes >= mappedFrom;
}

// The bytes mapped for a block of bytes bytes: whole huge pages, or below half of one the block itself.
std::size_t MappedBytes(std::size_t bytes) {
    return bytes < kPopulatedBelowBytes ? bytes
                                        : (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes, std::size_t mappedFrom) {
    if (!IsMapped(bytes, mappedFrom)) {
        return ::operator new(bytes);
    }
    if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePageBytes) {
        throw std::bad_alloc();
    }
    // Less than half a huge page: mapped at its own size, and every page of it made at once (one call
    // instead of a fault a page), as such a block is filled whole; a huge page would take more memory and
    // more time to clear than the block's pages take to be made.
    void* block = bytes < kPopulatedBelowBytes ? MapPopulatedBlock(bytes)
                                               : MapAlignedBlock(MappedBytes(bytes), kHugePageBytes);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void FreeLargeBlock(void* block, std::size_t bytes, std::size_t mappedFrom) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!IsMapped(bytes, mappedFrom)) {
        ::operator delete(block);
        return;
    }
    UnmapBlock(block, MappedBytes(bytes));
}

}  // namespace phonecheck
