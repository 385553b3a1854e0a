// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Memory for the few large arrays a check builds (the cells of a workbook, the .xls workbook stream, the
// text of a workbook's cells). On a virtual machine the first touch of each 4 KiB page costs
// microseconds, so a few megabytes filled page by page cost more than the work that fills them. A block
// of 1 MiB or more (or less, where a use names its own size) is therefore mapped on its own: from 1 MiB on
// aligned to 2 MiB, with the kernel asked to back it with 2 MiB pages (transparent huge pages, which
// Debian's kernels grant on request), so it takes a handful of faults; below 1 MiB at its own size with
// every page made in the one call that maps it, which costs less time and memory than a huge page would.
// Smaller blocks, and every block in the sanitizer builds (which check the heap's bounds), come from
// operator new.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace phonecheck {

// Blocks of this size and more are mapped on their own, unless a use names another size.
inline constexpr std::size_t kMappedBlockBytes = std::size_t{1} << 20;

// A block of at least bytes bytes, aligned for any type, mapped on its own from mappedFrom bytes on;
// throws std::bad_alloc when there is no memory.
void* AllocateLargeBlock(std::size_t bytes, std::size_t mappedFrom = kMappedBlockBytes);
// Gives back a block of AllocateLargeBlock, with the same bytes and mappedFrom it was asked for.
void FreeLargeBlock(void* block, std::size_t bytes, std::size_t mappedFrom = kMappedBlockBytes) noexcept;

// An allocator for containers of large arrays (std::vector<T, LargeBlockAllocator<T>>). MappedFrom is
// lower for an array that is filled whole as soon as it is made, so that its pages are made at once
// instead of one fault a page even when it is smaller.
template <typename T, std::size_t MappedFrom = kMappedBlockBytes>
struct LargeBlockAllocator {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = LargeBlockAllocator<U, MappedFrom>;
    };

    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U, MappedFrom>& /*other*/) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(AllocateLargeBlock(count * sizeof(T), MappedFrom));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        FreeLargeBlock(block, count * sizeof(T), MappedFrom);
    }

    template <typename U>
    bool operator==(const LargeBlockAllocator<U, MappedFrom>& /*other*/) const noexcept {
        return true;
    }
};

// The same for arrays of bytes that are always written before they are read (a stream read from a file):
// growing one leaves the new elements as they are instead of clearing them, so a block is touched once,
// by what fills it.
template <typename T>
struct UnclearedLargeBlockAllocator : LargeBlockAllocator<T> {
    template <typename U>
    struct rebind {
        using other = UnclearedLargeBlockAllocator<U>;
    };

    UnclearedLargeBlockAllocator() = default;
    template <typename U>
    UnclearedLargeBlockAllocator(const UnclearedLargeBlockAllocator<U>& /*other*/) noexcept {}

    template <typename U>
    void construct(U* place) noexcept(noexcept(::new (static_cast<void*>(place)) U)) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

}  // namespace phonecheck
