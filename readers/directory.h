// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Directory: the telephone numbers the directory workbook lists, sorted ascending, rebuilt at each check
// run and searched by the Tab file scan. Lives for the whole process; no fixed capacity.
#pragma once

#include <cstdint>
#include <vector>

namespace phonecheck {

// Entries are numbered from 1: position p is Directory[p - 1]. Positions 1 to DirectoryCount hold the
// current list (DirectoryCount <= Directory.size()); whatever stands beyond is never read.
extern std::vector<std::uint16_t> Directory;
extern std::int32_t DirectoryCount;

}  // namespace phonecheck
