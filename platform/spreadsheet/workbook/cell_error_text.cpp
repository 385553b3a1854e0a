// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/cell_error_text.h"

#include <utility>

namespace phonecheck::spreadsheet {

std::optional<ErrorCode> ErrorCodeFromText(std::string_view text) {
    static constexpr std::pair<std::string_view, ErrorCode> kErrors[] = {
        {"#NULL!", ErrorCode::Null},       {"#DIV/0!", ErrorCode::DivisionByZero},
        {"#VALUE!", ErrorCode::Value},     {"#REF!", ErrorCode::Ref},
        {"#NAME?", ErrorCode::Name},       {"#NUM!", ErrorCode::Num},
        {"#N/A", ErrorCode::NotAvailable},
    };
    for (const auto& [written, code] : kErrors) {
        if (text == written) {
            return code;
        }
    }
    return std::nullopt;
}

}  // namespace phonecheck::spreadsheet
