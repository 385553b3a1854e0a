// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The worksheet error values (#NULL!, #DIV/0!, ...) under the three names they go by: the code a
// workbook cell holds (as the binary workbook format stores it), the text a sheet shows (as the XML
// formats write it), and the automation value Range.Value hands the cell over as. The spreadsheet
// application turns cells into automation values with this table and the Directory reader turns those
// values back into their text, so the table lies here, where both layers reach it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/automation/hresult.h"

namespace phonecheck::automation {

struct CellErrorValue {
    std::uint8_t code;        // as the binary format stores it; the spreadsheet's ErrorCode
    std::string_view text;    // exactly so: upper case, no spaces
    HRESULT automationValue;  // a VT_ERROR variant's code: 800A0000 + 2000 + code
};

// The automation value of the error value with this code, as Range.Value hands it over.
constexpr HRESULT CellErrorAutomationValue(std::uint8_t code) {
    return MakeHResult(0x800A0000u + 2000u + code);
}

constexpr CellErrorValue MakeCellErrorValue(std::uint8_t code, std::string_view text) {
    return {code, text, CellErrorAutomationValue(code)};
}

inline constexpr CellErrorValue kCellErrorValues[] = {
    MakeCellErrorValue(0x00, "#NULL!"),  MakeCellErrorValue(0x07, "#DIV/0!"),
    MakeCellErrorValue(0x0F, "#VALUE!"), MakeCellErrorValue(0x17, "#REF!"),
    MakeCellErrorValue(0x1D, "#NAME?"),  MakeCellErrorValue(0x24, "#NUM!"),
    MakeCellErrorValue(0x2A, "#N/A"),
};

// The error value that matches (a callable taking a CellErrorValue); nullptr when none does.
template <class Matches>
constexpr const CellErrorValue* FindCellError(Matches matches) {
    for (const CellErrorValue& value : kCellErrorValues) {
        if (matches(value)) {
            return &value;
        }
    }
    return nullptr;
}

// The error value with this code, text or automation value; nullptr when there is none.
constexpr const CellErrorValue* FindCellErrorByCode(std::uint8_t code) {
    return FindCellError([code](const CellErrorValue& value) { return value.code == code; });
}
constexpr const CellErrorValue* FindCellErrorByText(std::string_view text) {
    return FindCellError([text](const CellErrorValue& value) { return value.text == text; });
}
constexpr const CellErrorValue* FindCellErrorByAutomationValue(HRESULT automationValue) {
    return FindCellError(
        [automationValue](const CellErrorValue& value) { return value.automationValue == automationValue; });
}

}  // namespace phonecheck::automation
