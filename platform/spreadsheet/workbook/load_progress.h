// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How far the workbook being loaded has come, for a progress line that another thread shows while it
// loads (phonecheck-cli on a terminal): the row of the cell a sheet was last given. Every loader's cells
// go through SheetBuilder, which notes the row; a relaxed atomic store costs a cell next to nothing.
#pragma once

#include <atomic>
#include <cstdint>

namespace phonecheck::spreadsheet {

namespace detail {
inline std::atomic<std::uint32_t> lastRowLoaded{0};
}  // namespace detail

// Notes that a sheet was given a cell in row (1-based).
inline void NoteRowLoaded(std::uint32_t row) {
    detail::lastRowLoaded.store(row, std::memory_order_relaxed);
}

// The row noted last; 0 before any.
inline std::uint32_t LastRowLoaded() {
    return detail::lastRowLoaded.load(std::memory_order_relaxed);
}

}  // namespace phonecheck::spreadsheet
