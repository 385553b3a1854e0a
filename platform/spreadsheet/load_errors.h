// The descriptions every workbook loader gives the user when a file cannot be loaded, in one place so all
// loaders word them alike. None of them names a path.
#pragma once

#include <string>

#include "platform/spreadsheet/workbook.h"

namespace phonecheck::spreadsheet {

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

}  // namespace phonecheck::spreadsheet
