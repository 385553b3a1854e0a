// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The lookup of a telephone number in the sorted Directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace phonecheck {

// Whether one of the positions lo to hi of directory (1-based: position p is directory[p - 1]; ascending,
// 1 <= lo, hi <= directory.size()) holds number. An empty range (hi < lo) gives false; a number below the
// entry at lo or above the entry at hi is rejected with those two comparisons; otherwise the range is
// searched by halving, at most floor(log2(hi - lo + 1)) + 1 probes. Works for any count.
bool InDirectory(const std::vector<std::uint16_t>& directory, std::uint16_t number, std::size_t lo,
                 std::size_t hi);

}  // namespace phonecheck
