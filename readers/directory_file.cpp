// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/directory_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/file_change.h"
#include "common/file_name.h"
#include "common/input_kind.h"
#include "platform/automation/automation_errors.h"
#include "platform/automation/cell_error_values.h"
#include "platform/automation/late_bound.h"
#include "platform/automation/variant_conversion.h"
#include "readers/directory_cell.h"
#include "readers/directory_near_misses.h"
#include "readers/int_text.h"
#include "readers/text_fields.h"

namespace phonecheck {

namespace {

using automation::CallKind;
using automation::Variant;

Variant BlockElement(const Variant& block, std::size_t row, std::size_t column) {
    const Variant& array = block.Dereferenced();
    if (array.Type() != (automation::VT_ARRAY | automation::VT_VARIANT) || !array.Array()) {
        throw automation::VariantError("Variant is not an array");
    }
    std::optional<Variant> element = array.Array()->ValueAt(row, column);
    if (!element) {
        throw automation::VariantError("Variant or safe array index out of bounds");
    }
    return std::move(*element);
}

// code as eight upper-case hexadecimal digits.
std::string HexCode(automation::HRESULT code) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(code));
    return digits;
}

// The worksheet error value a cell holds, as the sheet shows it (cell_error_values.h).
std::string ErrorValueText(automation::HRESULT code) {
    if (const automation::CellErrorValue* value = automation::FindCellErrorByAutomationValue(code)) {
        return std::string(value->text);
    }
    return "the error value " + HexCode(code);
}

// What a cell held, for a failure's detail: "#N/A", "the text '12AB'", "the number 1E+15".
std::string CellDescription(const Variant& cell) {
    const Variant& value = cell.Dereferenced();
    switch (value.Type()) {
        case automation::VT_ERROR:
            return ErrorValueText(value.Error());
        case automation::VT_BSTR:
            return "the text '" + value.Text() + "'";
        case automation::VT_DATE:
            return "the date " + automation::VariantToText(value);
        case automation::VT_I4:
        case automation::VT_R8:
            return "the number " + automation::VariantToText(value);
        default:
            return "a value of variant type " + std::to_string(value.Type());
    }
}

// The number four digits give the directory: read as decimal, so four hexadecimal digits that are not
// all decimal ("12AB") throw ConvertError, as TextToInt does for them.
std::uint16_t DecimalNumberOf(const std::array<char, 4>& digits) {
    unsigned number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return static_cast<std::uint16_t>(TextToInt(std::string(digits.data(), digits.size())));
        }
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    return static_cast<std::uint16_t>(number);
}

}  // namespace

std::optional<std::uint16_t> DirectoryNumberOf(const Variant& cell) {
    const Variant& value = cell.Dereferenced();
    if (value.Type() == automation::VT_R8) {
        // Most numbers are whole, and the text of a whole number is its decimal digits after "-" when
        // negative: four digits when its magnitude has four, and the number is that magnitude.
        if (const std::optional<std::int64_t> whole = automation::WholeNumberOfText(value.Double())) {
            const std::int64_t magnitude = *whole < 0 ? -*whole : *whole;
            return magnitude >= 1000 && magnitude <= 9999
                       ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(magnitude))
                       : std::nullopt;
        }
    }
    // A text is read where it lies; anything else is made text first.
    const bool isText = value.Type() == automation::VT_BSTR;
    const std::string converted = isText ? std::string() : automation::VariantToText(value);
    const std::optional<std::array<char, 4>> digits = FourHexDigits(isText ? value.Text() : converted);
    return digits ? std::optional<std::uint16_t>(DecimalNumberOf(*digits)) : std::nullopt;
}

Variant ColumnsAToB(const Variant& owner, std::int32_t lastRow) {
    const Variant cells = automation::Invoke(owner, "Cells", CallKind::MethodOrGet);
    Variant rowArgument = Variant::FromInt32(lastRow);
    Variant columnArgument = Variant::FromInt32(static_cast<std::int32_t>(kColumnB));
    const Variant corner =
        automation::Invoke(cells, "Item", CallKind::Get,
                           {Variant::ReferenceTo(rowArgument), Variant::ReferenceTo(columnArgument)});
    return automation::Invoke(owner, "Range", CallKind::Get, {Variant::FromText("A1"), corner});
}

namespace {

// Keeps a cell of column B that did not count in nearMisses when it may hold a number in
// another form (a number cell or a text; an empty cell, a date or a truth value is none), once for each
// number it may mean. found is room for the near misses of a text, kept from cell to cell.
void NoteNearMiss(const Variant& cell, std::int32_t row, std::vector<NearMiss>& found,
                  NearMissCells& nearMisses) {
    const Variant& value = cell.Dereferenced();
    found.clear();
    bool numberCell = false;
    if (value.Type() == automation::VT_R8) {
        numberCell = true;
        if (const std::optional<std::int64_t> whole = automation::WholeNumberOfText(value.Double())) {
            if (const std::optional<NearMiss> nearMiss = NearMissOfWholeNumber(*whole)) {
                found.push_back(*nearMiss);
            }
        } else {
            NearMissesOfText(automation::VariantToText(value), found);
        }
    } else if (value.Type() == automation::VT_I4) {
        numberCell = true;
        if (const std::optional<NearMiss> nearMiss = NearMissOfWholeNumber(value.Int32())) {
            found.push_back(*nearMiss);
        }
    } else if (value.Type() == automation::VT_BSTR) {
        NearMissesOfText(value.Text(), found);
    }
    for (const NearMiss& nearMiss : found) {
        nearMisses.Note(row, nearMiss, numberCell, [&] {
            return value.Type() == automation::VT_BSTR ? value.Text() : automation::VariantToText(value);
        });
    }
}

// Collects the qualifying numbers of column B, rows 1 to lastRow, into state.Directory, the near misses among
// the others into DirectoryNearMisses, and the formulas never computed into DirectoryNotes. A cell that
// cannot be turned into text or whose four digits are not decimal fails with a detail that names the
// cell and what it held: "cell B17 holds #N/A".
void CollectColumnB(const Variant& block, std::int32_t lastRow, CheckState& state) {
    state.Directory.clear();
    state.Directory.reserve(static_cast<std::size_t>(std::max(lastRow, 0)));  // grown once, not step by step
    state.DirectoryCount = 0;
    state.DirectoryNearMisses.Clear();
    state.DirectoryNotes = DirectoryReadingNotes{};
    std::vector<NearMiss> found;
    for (std::int32_t row = 1; row <= lastRow; ++row) {
        const Variant cell = BlockElement(block, static_cast<std::size_t>(row), kColumnB);
        if (cell.Dereferenced().Type() == automation::VT_NULL) {
            // A formula never computed: no value, so no number, and a slip to tell.
            if (state.DirectoryNotes.uncomputedCells++ == 0) {
                state.DirectoryNotes.firstUncomputedRow = row;
            }
            continue;
        }
        try {
            if (const std::optional<std::uint16_t> number = DirectoryNumberOf(cell)) {
                ++state.DirectoryCount;
                state.Directory.push_back(*number);
            } else {
                NoteNearMiss(cell, row, found, state.DirectoryNearMisses);
            }
        } catch (Error& failure) {
            failure.SetDetail("cell B" + std::to_string(row) + " holds " + CellDescription(cell));
            throw;
        }
    }
}

}  // namespace

void SortDirectory(CheckState& state) {
    if (state.DirectoryCount < 2) {
        return;
    }
    // Entries are 16-bit numbers: counting how often each occurs sorts them in two passes, in time that
    // grows with the count alone, whatever order the column holds them in.
    const auto first = state.Directory.begin();
    const auto last = first + state.DirectoryCount;
    std::vector<std::uint32_t> occurrences(std::size_t{*std::max_element(first, last)} + 1, 0);
    for (auto entry = first; entry != last; ++entry) {
        ++occurrences[*entry];
    }
    auto out = first;
    for (std::size_t number = 0; number < occurrences.size(); ++number) {
        out = std::fill_n(out, occurrences[number], static_cast<std::uint16_t>(number));
    }
}

void ReadDirectoryFile(const std::string& fileName, StreamInputs streams, CheckState& state) {
    const Variant application = automation::CreateOleObject("Excel.Application");
    automation::Perform(application, "Visible", CallKind::Put, {Variant::FromBool(false)});
    const Variant workbooks = automation::Invoke(application, "WorkBooks", CallKind::MethodOrGet);
    Variant path = Variant::FromText(fileName);
    // The application reads the whole workbook while it opens it: a file that changed meanwhile (cut
    // short, rewritten, replaced) is refused as such, whatever the application made of it.
    const std::optional<FileState> before = StateOfPath(fileName, streams);
    try {
        automation::Perform(workbooks, "Open", CallKind::Method, {Variant::ReferenceTo(path)});
    } catch (const Error&) {
        if (before) {
            CheckPathUnchanged(*before, fileName);
        }
        throw;
    }
    if (before) {
        CheckPathUnchanged(*before, fileName);
    }
    const Variant workbook = automation::Invoke(application, "WorkBooks", CallKind::Get,
                                                {Variant::FromText(FileNamePart(fileName))});
    const Variant worksheet =
        automation::Invoke(workbook, "WorkSheets", CallKind::Get, {Variant::FromInt32(1)});
    const Variant sheetCells = automation::Invoke(worksheet, "Cells", CallKind::MethodOrGet);
    Variant notGiven = Variant::FromError(automation::DISP_E_PARAMNOTFOUND);
    const Variant lastCell =
        automation::Invoke(sheetCells, "SpecialCells", CallKind::Method,
                           {Variant::FromInt32(kLastCellKind), Variant::ReferenceTo(notGiven)});
    automation::Perform(lastCell, "Activate", CallKind::Method);
    const Variant activeCell = automation::Invoke(application, "ActiveCell", CallKind::MethodOrGet);
    const std::int32_t lastRow =
        automation::VariantToInt32(automation::Invoke(activeCell, "Row", CallKind::MethodOrGet));
    const Variant range = ColumnsAToB(application, lastRow);
    {
        const Variant block = automation::Invoke(range, "Value", CallKind::MethodOrGet);
        AddingWhere(InputNamed(InputKind::DirectoryFile, fileName),
                    [&] { CollectColumnB(block, lastRow, state); });
        SortDirectory(state);
    }  // the block is released before the application quits
    state.DirectoryNotes.file = before;
    const Variant worksheets = automation::Invoke(workbook, "WorkSheets", CallKind::MethodOrGet);
    state.DirectoryNotes.worksheets =
        automation::VariantToInt32(automation::Invoke(worksheets, "Count", CallKind::Get));
    automation::Perform(application, "Quit", CallKind::Method);
}

}  // namespace phonecheck
