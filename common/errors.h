// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The failures the core raises. Every failure is an exception that carries the message the user is
// shown, and may carry a detail beside it: where the failure arose (the file, the line or cell) and why.
// The core catches a failure only to add that detail on its way out; the window and the command line
// show them.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace phonecheck {

// Base of every failure the tool reports: what() is the message exactly as the user should read it;
// Detail() says where and why, for the error box's details and a line of the command line's output
// (empty when the message says all there is to say).
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message, std::string detail = {})
        : std::runtime_error(message), m_detail(std::move(detail)) {}

    const std::string& Detail() const { return m_detail; }
    void SetDetail(std::string detail) { m_detail = std::move(detail); }
    // Puts where in front of the detail: "Tab file T.txt" and "line 3: ..." give "Tab file T.txt, line 3:
    // ...". With no detail yet, where becomes the detail.
    void AddWhere(const std::string& where) { m_detail = m_detail.empty() ? where : where + ", " + m_detail; }

  private:
    std::string m_detail;
};

// Runs action (a callable taking nothing) and gives what it gives. A failure that leaves it has where put
// in front of its detail on its way out (Error::AddWhere): the one way the core says in which input a
// failure arose, for example AddingWhere("Tab file " + name, [&] { return ScanTabFile(...); }).
template <class Action>
decltype(auto) AddingWhere(const std::string& where, Action&& action) {
    try {
        return std::forward<Action>(action)();
    } catch (Error& failure) {
        failure.AddWhere(where);
        throw;
    }
}

// The system's reason for a failed file operation, from errno ("No such file or directory",
// "Permission denied", ...).
std::string SystemReason(int errorNumber);

// A file that should be read cannot be opened (missing, a folder, access denied, gone before it was read).
// The message names the file; the detail names it with the reason ("Cos.dat: No such file or directory").
class FileOpenError : public Error {
  public:
    FileOpenError(const std::string& fileName, const std::string& reason)
        : Error("Cannot open file " + fileName, fileName + ": " + reason), m_reason(reason) {}

    // The reason alone ("Permission denied").
    const std::string& Reason() const { return m_reason; }

  private:
    std::string m_reason;
};

// A text is not one of the integer forms TextToInt accepts, or its value is out of range.
class ConvertError : public Error {
  public:
    explicit ConvertError(const std::string& text) : Error("'" + text + "' is not a valid integer value") {}
};

}  // namespace phonecheck
