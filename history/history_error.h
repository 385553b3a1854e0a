// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The one failure of the history of checks. A program that cannot open its history, or cannot record a
// check in it, warns with this message and goes on without it: the history never fails a check.
#pragma once

#include <string>
#include <utility>

#include "common/errors.h"

namespace phonecheck {

// what() is one line that names the history file and says why in words: "<path>: the file is not a
// database (file is not a database)", "<path>: the file is locked by another program (database is
// locked)"; SQLite's own message, when there is one, in brackets at its end (the reason alone when no
// file is named). Detail() adds SQLite's result code and the system's reason.
class HistoryError : public Error {
  public:
    HistoryError(const std::string& path, const std::string& reason, std::string detail = {})
        : Error(path.empty() ? reason : path + ": " + reason, std::move(detail)), m_reason(reason) {}

    // The reason alone, without the file's name.
    const std::string& Reason() const { return m_reason; }

  private:
    std::string m_reason;
};

}  // namespace phonecheck
