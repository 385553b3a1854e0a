// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the loading of a workbook notes how far it has come: the LoadProgress (common/load_progress.h) that
// the options of its opening named, for as long as LoadWorkbookFile loads it on this thread (WatchedLoad).
// Every loader's cells go through SheetBuilder, which notes each new row here; with nobody watching that
// costs a row one test, and two threads that load at once each note to their own.
#pragma once

#include <cstdint>

#include "common/load_progress.h"

namespace phonecheck::spreadsheet {

namespace detail {
inline thread_local LoadProgress* watchedLoad = nullptr;
}  // namespace detail

// Has the rows that this thread loads noted to progress (nothing: to none) until the end of its scope;
// progress starts again at no row. Scopes nest: the one before comes back at the end.
class WatchedLoad {
  public:
    explicit WatchedLoad(LoadProgress* progress) : m_before(detail::watchedLoad) {
        if (progress != nullptr) {
            progress->Restart();
        }
        detail::watchedLoad = progress;
    }
    ~WatchedLoad() { detail::watchedLoad = m_before; }

    WatchedLoad(const WatchedLoad&) = delete;
    WatchedLoad& operator=(const WatchedLoad&) = delete;

  private:
    LoadProgress* m_before;
};

// Notes that a sheet was given a cell in row (1-based).
inline void NoteRowLoaded(std::uint32_t row) {
    if (LoadProgress* progress = detail::watchedLoad) {
        progress->NoteRow(row);
    }
}

}  // namespace phonecheck::spreadsheet
