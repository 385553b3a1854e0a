// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Blocks of memory of their own, on Windows: committed at once, at the system's own granularity (large
// pages need a privilege a user does not have).

#include <windows.h>

#include "common/platform.h"

namespace phonecheck {

void* MapPopulatedBlock(std::size_t bytes) {
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void* MapAlignedBlock(std::size_t bytes, std::size_t /*alignment*/) {
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapBlock(void* block, std::size_t /*bytes*/) noexcept {
    ::VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace phonecheck
