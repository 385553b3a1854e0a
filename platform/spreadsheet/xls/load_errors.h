// The descriptions the .xls loader gives the user when a file cannot be loaded, in one place so every
// part of the loader words them alike. None of them names a path.
#pragma once

#include <string>

#include "platform/spreadsheet/workbook.h"

namespace phonecheck::spreadsheet::xls {

inline constexpr const char* kNotAWorkbook = "The file is not a workbook";
inline constexpr const char* kCannotRead = "The file cannot be read";
inline constexpr const char* kEncrypted = "The workbook is encrypted with a password";
inline constexpr const char* kOldBiff = "The workbook format is not supported (BIFF2-4)";
inline constexpr const char* kUnknownBiff = "The workbook format is not supported";
inline constexpr const char* kTooLarge = "The workbook is too large to load";

// Throws WorkbookLoadError("The workbook is damaged: <what>").
[[noreturn]] inline void ThrowDamaged(const std::string& what) {
    throw WorkbookLoadError("The workbook is damaged: " + what);
}

}  // namespace phonecheck::spreadsheet::xls
