// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The failure every workbook loader throws when a file cannot be loaded (WorkbookLoadError) and the
// descriptions it gives the user, in one place so all loaders word them alike. None of them names a path.
#pragma once

#include <cstdint>
#include <string>

#include "common/errors.h"

namespace phonecheck::spreadsheet {

// A file that a loader cannot turn into a Workbook. what() is a description for the user, for example
// "The file is not a workbook" or "The workbook is encrypted"; it names no path.
class WorkbookLoadError : public Error {
  public:
    explicit WorkbookLoadError(const std::string& description) : Error(description) {}
};

inline constexpr const char* kNotAWorkbook = "The file is not a workbook";
inline constexpr const char* kCannotRead = "The file cannot be read";
inline constexpr const char* kEncrypted = "The workbook is encrypted with a password";
inline constexpr const char* kTooLarge = "The workbook is too large to load";

// Throws WorkbookLoadError("The workbook is damaged: <what>").
[[noreturn]] inline void ThrowDamaged(const std::string& what) {
    throw WorkbookLoadError("The workbook is damaged: " + what);
}

// Throws WorkbookLoadError("The workbook is too large to load: <what>").
[[noreturn]] inline void ThrowTooLarge(const std::string& what) {
    throw WorkbookLoadError(std::string(kTooLarge) + ": " + what);
}

// A limit of bytes as the descriptions word it, in whole mebibytes: "256 MiB" (the limits of text and of
// unpacked parts are whole MiB; a rest is dropped).
inline std::string MebibyteText(std::uint64_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

// Throws "The workbook is too large to load: it holds more than <maxBytes> MiB of text", for the text of
// all cells together past its limit.
[[noreturn]] inline void ThrowWorkbookTextTooLarge(std::uint64_t maxBytes) {
    ThrowTooLarge("it holds more than " + MebibyteText(maxBytes) + " of text");
}

// Throws "The workbook is too large to load: a cell holds more than <maxBytes> MiB of text", for the text
// of one cell past its limit while it is read.
[[noreturn]] inline void ThrowCellTextTooLarge(std::uint64_t maxBytes) {
    ThrowTooLarge("a cell holds more than " + MebibyteText(maxBytes) + " of text");
}

}  // namespace phonecheck::spreadsheet
