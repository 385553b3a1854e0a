// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How far the workbook being loaded has come, for a progress line that another thread shows while it
// loads (phonecheck-cli on a terminal): the row of the cell a sheet was last given. The program that
// shows the line owns the counter and hands it to the loading with the input options (input_options.h);
// a relaxed atomic store costs a row next to nothing.
#pragma once

#include <atomic>
#include <cstdint>

namespace phonecheck {

class LoadProgress {
  public:
    // Notes that a sheet was given a cell in row (1-based).
    void NoteRow(std::uint32_t row) { m_row.store(row, std::memory_order_relaxed); }
    // Starts again at no row, as a new workbook is opened.
    void Restart() { m_row.store(0, std::memory_order_relaxed); }
    // The row noted last; 0 before any.
    std::uint32_t LastRow() const { return m_row.load(std::memory_order_relaxed); }

  private:
    std::atomic<std::uint32_t> m_row{0};
};

}  // namespace phonecheck
