// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/large_block.h"

#include <sys/mman.h>

#include <cstdint>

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
    if (bytes < kPopulatedBelowBytes) {
        // Less than half a huge page: mapped at its own size, and every page of it made at once (one
        // call instead of a fault a page), as such a block is filled whole; a huge page would take more
        // memory and more time to clear than the block's pages take to be made.
        void* block =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return block;
    }
    const std::size_t size = MappedBytes(bytes);
    // Mapped with a huge page's room to spare, then trimmed to a block that starts on a huge page.
    void* mapped =
        ::mmap(nullptr, size + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(std::uintptr_t{kHugePageBytes} - 1);
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = start + size + kHugePageBytes;
    if (end > aligned + size) {
        ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    }
    auto* block = reinterpret_cast<void*>(aligned);
    ::madvise(block, size, MADV_HUGEPAGE);  // a request: without huge pages the block works all the same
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
    ::munmap(block, MappedBytes(bytes));
}

}  // namespace phonecheck
