// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/directory_lookup.h"

#include <cassert>

namespace phonecheck {
namespace {

// Searches a sorted list by halving. EntryAt turns a 1-based position into a vector index, and its
// assert is compiled out under NDEBUG, so InDirectory relies on its caller for a valid range.
std::uint16_t EntryAt(const std::vector<std::uint16_t>& directory, std::size_t position) {
    assert(position >= 1 && position <= directory.size());
    return directory[position - 1];
}

}  // namespace

bool InDirectory(const std::vector<std::uint16_t>& directory, std::uint16_t number, std::size_t lo,
                 std::size_t hi) {
    if (hi < lo) {
        return false;
    }
    if (number < EntryAt(directory, lo) || number > EntryAt(directory, hi)) {
        return false;
    }
    // With entries 5, 9, 12 and number 10, mid goes 2, then 3, and hi drops below lo.
    while (lo <= hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::uint16_t entry = EntryAt(directory, mid);
        if (entry == number) {
            return true;
        }
        if (entry > number) {
            hi = mid - 1;  // mid >= lo >= 1, so this never wraps
        } else {
            lo = mid + 1;
        }
    }
    return false;
}

}  // namespace phonecheck
