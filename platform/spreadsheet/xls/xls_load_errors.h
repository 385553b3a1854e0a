// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The descriptions the .xls loader gives the user when a file cannot be loaded: the ones every loader
// shares (platform/spreadsheet/workbook/load_errors.h) and those only binary workbooks need. None of them
// names a path.
#pragma once

#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::xls {

using spreadsheet::kCannotRead;
using spreadsheet::kEncrypted;
using spreadsheet::kNotAWorkbook;
using spreadsheet::kTooLarge;
using spreadsheet::ThrowDamaged;

inline constexpr const char* kOldBiff = "The workbook format is not supported (BIFF2-4)";
inline constexpr const char* kUnknownBiff = "The workbook format is not supported";

}  // namespace phonecheck::spreadsheet::xls
