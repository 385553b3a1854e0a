// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/directory_sheets.h"

#include <cstdint>

#include "common/errors.h"
#include "common/file_change.h"
#include "common/file_name.h"
#include "platform/automation/automation_errors.h"
#include "platform/automation/late_bound.h"
#include "platform/automation/variant_conversion.h"
#include "readers/directory_cell.h"

namespace phonecheck {
namespace {

using automation::CallKind;
using automation::Variant;

// Looks through a workbook's worksheets after the first for the one whose column B holds most of
// the listed numbers. The search counts the listed numbers, confirms the file is still in the
// state that was read, opens it through automation and checks that state again before any sheet is
// examined. Each later sheet is then read as one block of values and its distinct matches are
// counted, and the best count so far is carried in a single result. That result is given only when
// it covers at least half of the listed numbers.
constexpr std::size_t kNumbers = 10000;  // four decimal digits

// How many of the numbers listed marks column B of worksheet holds, each counted once.
std::size_t ListedNumbersInColumnB(const Variant& worksheet, const std::vector<bool>& listed) {
    const Variant sheetCells = automation::Invoke(worksheet, "Cells", CallKind::MethodOrGet);
    // The omitted optional argument is passed by reference, so it needs a variable that lives
    // until the call returns.
    Variant notGiven = Variant::FromError(automation::DISP_E_PARAMNOTFOUND);
    const Variant lastCell =
        automation::Invoke(sheetCells, "SpecialCells", CallKind::Method,
                           {Variant::FromInt32(kLastCellKind), Variant::ReferenceTo(notGiven)});
    const std::int32_t lastRow =
        automation::VariantToInt32(automation::Invoke(lastCell, "Row", CallKind::MethodOrGet));
    const Variant range = ColumnsAToB(worksheet, lastRow);
    const Variant block = automation::Invoke(range, "Value", CallKind::MethodOrGet);
    const Variant& array = block.Dereferenced();
    // Without an array of variants there are no rows to walk, so the sheet counts as holding none.
    if (array.Type() != (automation::VT_ARRAY | automation::VT_VARIANT) || !array.Array()) {
        return 0;
    }
    std::vector<bool> seen(kNumbers, false);
    std::size_t held = 0;
    for (std::int32_t row = 1; row <= lastRow; ++row) {
        const std::optional<Variant> cell = array.Array()->ValueAt(static_cast<std::size_t>(row), kColumnB);
        if (!cell) {
            break;
        }
        std::optional<std::uint16_t> number;
        try {
            number = DirectoryNumberOf(*cell);
        } catch (const Error&) {
            continue;  // a cell the reader would fail on gives no number here
        }
        // The size test comes before the lookup because listed may be shorter than the number
        // found. seen makes a number standing in two rows count once.
        if (number && *number < listed.size() && listed[*number] && !seen[*number]) {
            seen[*number] = true;
            ++held;
        }
    }
    return held;
}

std::string SheetName(const Variant& worksheet) {
    return automation::VariantToText(automation::Invoke(worksheet, "Name", CallKind::MethodOrGet));
}

}  // namespace

std::optional<ListedOnOtherSheet> FindListedOnOtherSheet(const std::string& fileName,
                                                         const std::optional<FileState>& read,
                                                         const std::vector<bool>& listed) {
    ListedOnOtherSheet best;
    for (std::size_t number = 0; number < listed.size() && number < kNumbers; ++number) {
        best.listed += listed[number] ? 1 : 0;
    }
    // A stream (standard input, a pipe) was used up by the first reading, and a file changed since is not
    // the one the check read: only the file as it was read is read again, by its name.
    if (best.listed == 0 || !read) {
        return std::nullopt;
    }
    const std::optional<FileState> before = StateOfPath(fileName, StreamInputs::Refused);
    // read holds a state here, so equality also proves that before holds one, which the
    // dereferences below rely on. A path without a state ends here too.
    if (before != read) {
        return std::nullopt;
    }
    const Variant application = automation::CreateOleObject("Excel.Application");
    automation::Perform(application, "Visible", CallKind::Put, {Variant::FromBool(false)});
    const Variant workbooks = automation::Invoke(application, "WorkBooks", CallKind::MethodOrGet);
    Variant path = Variant::FromText(fileName);
    try {
        automation::Perform(workbooks, "Open", CallKind::Method, {Variant::ReferenceTo(path)});
    } catch (const Error&) {
        // When the file changed during a failed Open, the change is reported in place of the
        // automation error; otherwise the original error goes on.
        CheckPathUnchanged(*before, fileName);
        throw;
    }
    // A successful Open may still have loaded a file replaced after the first look at its state.
    CheckPathUnchanged(*before, fileName);
    const Variant workbook = automation::Invoke(application, "WorkBooks", CallKind::Get,
                                                {Variant::FromText(FileNamePart(fileName))});
    const std::int32_t sheets = automation::VariantToInt32(automation::Invoke(
        automation::Invoke(workbook, "WorkSheets", CallKind::MethodOrGet), "Count", CallKind::Get));
    // Worksheets are numbered from 1, and the first gives only its name.
    for (std::int32_t k = 1; k <= sheets; ++k) {
        const Variant worksheet =
            automation::Invoke(workbook, "WorkSheets", CallKind::Get, {Variant::FromInt32(k)});
        if (k == 1) {
            best.firstSheet = SheetName(worksheet);
            continue;
        }
        const std::string name = SheetName(worksheet);
        const std::size_t held = ListedNumbersInColumnB(worksheet, listed);
        // Strictly greater, so of two sheets with equal counts the earlier one stays.
        if (held > best.held) {
            best.held = held;
            best.sheet = name;
        }
    }
    automation::Perform(application, "Quit", CallKind::Method);
    // Doubling avoids the rounding of a division: with 5 numbers listed, 2 held give 4 and fail, 3
    // held give 6 and pass.
    return best.held > 0 && 2 * best.held >= best.listed ? std::optional<ListedOnOtherSheet>(best)
                                                         : std::nullopt;
}

}  // namespace phonecheck
