// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/cell_error_text.h"

#include "platform/automation/cell_error_values.h"

namespace phonecheck::spreadsheet {

// Looks the text up in automation's table of error values, whose codes are cast straight to
// ErrorCode and so must match its values; ErrorCodeOfErrorCell turns a failed lookup into
// ErrorCode::Value.
std::optional<ErrorCode> ErrorCodeFromText(std::string_view text) {
    const automation::CellErrorValue* value = automation::FindCellErrorByText(text);
    return value ? std::optional<ErrorCode>(static_cast<ErrorCode>(value->code)) : std::nullopt;
}

ErrorCode ErrorCodeOfErrorCell(std::string_view text) {
    return ErrorCodeFromText(text).value_or(ErrorCode::Value);
}

}  // namespace phonecheck::spreadsheet
