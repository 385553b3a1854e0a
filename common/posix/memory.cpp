// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Blocks of memory mapped on their own, on Linux.

#include <sys/mman.h>

#include <cstdint>

#include "common/platform.h"

namespace phonecheck {

void* MapPopulatedBlock(std::size_t bytes) {
    void* block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void* MapAlignedBlock(std::size_t bytes, std::size_t alignment) {
    if (bytes > static_cast<std::size_t>(-1) - alignment) {
        return nullptr;
    }
    // Mapped with an alignment's room to spare, then trimmed to a block that starts on the alignment.
    void* mapped =
        ::mmap(nullptr, bytes + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = start + bytes + alignment;
    if (end > aligned + bytes) {
        ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    }
    auto* block = reinterpret_cast<void*>(aligned);
    // A request (transparent huge pages, which Debian's kernels grant on request): without them the
    // block works all the same.
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void UnmapBlock(void* block, std::size_t bytes) noexcept {
    ::munmap(block, bytes);
}

}  // namespace phonecheck
