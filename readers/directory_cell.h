// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The rule by which a cell of column B gives the Directory a number, written once for the Directory
// reader and for the look at the workbook's other worksheets (directory_sheets.h).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/automation/variant.h"

namespace phonecheck {

// The number a cell of column B gives the directory, when the text of its value holds exactly four
// hexadecimal digits, read as decimal; nothing when it holds fewer or more. Throws VariantError for a
// value that cannot be turned into text (an error value, a null) and ConvertError for four digits that
// hold a hexadecimal letter ("12AB").
std::optional<std::uint16_t> DirectoryNumberOf(const automation::Variant& cell);

}  // namespace phonecheck
