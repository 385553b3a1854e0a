// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xlsx/xlsx_loader.h"

#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/xlsx/relationships.h"
#include "platform/spreadsheet/xlsx/shared_strings_part.h"
#include "platform/spreadsheet/xlsx/styles_part.h"
#include "platform/spreadsheet/xlsx/workbook_part.h"
#include "platform/spreadsheet/xlsx/worksheet_part.h"

namespace phonecheck::spreadsheet {
namespace {

constexpr std::string_view kWorkbookPart = "xl/workbook.xml";

// The part of the workbook part's only relationship of that kind, or "" when it has none.
std::string PartOfKind(const std::vector<xlsx::Relationship>& relationships, std::string_view kind) {
    for (const xlsx::Relationship& relationship : relationships) {
        if (xlsx::IsOfKind(relationship, kind) && !relationship.target.empty()) {
            return relationship.target;
        }
    }
    return "";
}

// The parts that hold the cells and their texts, and what reading them needs.
struct CellParts {
    std::string sharedStrings;  // the shared strings part, "" when there is none
    const xlsx::WorkbookPart& book;
    const std::vector<xlsx::Relationship>& relationships;
    const std::vector<bool>& dateStyles;
};

// The part of the sheet, or nullptr for a sheet that is no worksheet (a chart, dialog or macro sheet).
// Throws "The workbook is damaged: the part of the sheet <name> is missing".
const xlsx::Relationship* WorksheetPartOf(const CellParts& parts, const xlsx::SheetEntry& sheet) {
    const xlsx::Relationship* relationship =
        xlsx::FindRelationship(parts.relationships, sheet.relationshipId);
    if (relationship == nullptr || relationship->target.empty()) {
        ThrowDamaged("the part of the sheet " + sheet.name + " is missing");
    }
    return xlsx::IsOfKind(*relationship, "worksheet") ? relationship : nullptr;
}

// Reads the sheets from the one at first on into workbook, whose texts hold the shared strings.
void ReadSheetsFrom(zip::ZipPackage& package, const CellParts& parts, std::size_t first,
                    std::uint32_t sharedStringCount, WorkbookBudget& budget, Workbook& workbook) {
    const xlsx::SheetContext context{workbook.texts, sharedStringCount, parts.dateStyles,
                                     parts.book.dates1904};
    for (std::size_t i = first; i < parts.book.sheets.size(); ++i) {
        const xlsx::SheetEntry& sheet = parts.book.sheets[i];
        if (const xlsx::Relationship* relationship = WorksheetPartOf(parts, sheet)) {
            zip::PartStream part = package.OpenPart(relationship->target);
            workbook.worksheets.push_back(xlsx::ReadWorksheetPart(part, sheet.name, context, budget));
        }
    }
}

// The shared strings, then every sheet in the workbook's order.
Workbook ReadInTurn(zip::ZipPackage& package, const CellParts& parts) {
    Workbook workbook;
    std::uint32_t sharedStringCount = 0;
    if (!parts.sharedStrings.empty()) {
        zip::PartStream part = package.OpenPart(parts.sharedStrings);
        sharedStringCount = xlsx::ReadSharedStrings(part, workbook.texts);
    }
    WorkbookBudget budget;
    ReadSheetsFrom(package, parts, 0, sharedStringCount, budget, workbook);
    return workbook;
}

// Whether the shared strings and the first sheet can be read side by side: both are there.
bool CanReadSideBySide(const CellParts& parts) {
    if (parts.sharedStrings.empty() || parts.book.sheets.empty()) {
        return false;
    }
    const xlsx::Relationship* relationship =
        xlsx::FindRelationship(parts.relationships, parts.book.sheets.front().relationshipId);
    return relationship != nullptr && !relationship->target.empty() &&
           xlsx::IsOfKind(*relationship, "worksheet");
}

// The shared strings read on a thread of their own while this one reads the first sheet (the two large
// parts of a workbook, each of which takes tens of milliseconds for a directory of tens of thousands of
// rows); then the other sheets in turn. The first sheet keeps its own texts apart and refers to shared
// strings unchecked (PendingSharedStrings); once both are read, its references are checked and its texts
// put after the shared strings, numbered as reading in turn numbers them. Gives the same workbook as
// ReadInTurn, or throws a WorkbookLoadError for a workbook that ReadInTurn refuses; which one is left to
// ReadInTurn, since failures here may come in another order.
Workbook ReadSideBySide(zip::ZipPackage& package, const CellParts& parts) {
    Workbook workbook;
    zip::PartStream stringsPart = package.OpenPart(parts.sharedStrings);
    const xlsx::SheetEntry& firstSheet = parts.book.sheets.front();
    zip::PartStream sheetPart = package.OpenPart(WorksheetPartOf(parts, firstSheet)->target);

    std::uint32_t sharedStringCount = 0;
    std::exception_ptr stringsFailure;
    std::thread strings([&] {
        try {
            sharedStringCount = xlsx::ReadSharedStrings(stringsPart, workbook.texts);
        } catch (...) {
            stringsFailure = std::current_exception();
        }
    });
    TextStore sheetTexts;
    xlsx::PendingSharedStrings pending;
    const xlsx::SheetContext context{sheetTexts, 0, parts.dateStyles, parts.book.dates1904, &pending};
    WorkbookBudget budget;
    std::optional<Worksheet> sheet;
    std::exception_ptr sheetFailure;
    try {
        sheet = xlsx::ReadWorksheetPart(sheetPart, firstSheet.name, context, budget);
    } catch (...) {
        sheetFailure = std::current_exception();
    }
    strings.join();
    if (stringsFailure) {
        std::rethrow_exception(stringsFailure);
    }
    if (sheetFailure) {
        std::rethrow_exception(sheetFailure);
    }
    if (pending.any && pending.largestIndex >= sharedStringCount) {
        throw WorkbookLoadError("a shared string that does not exist");  // ReadInTurn says where
    }
    const std::uint32_t firstOwnText = static_cast<std::uint32_t>(workbook.texts.size());
    for (std::uint32_t i = 0; i < sheetTexts.size(); ++i) {
        workbook.texts.Add(sheetTexts.Text(i));
    }
    for (Cell& cell : sheet->cells) {
        if (cell.value.kind == CellKind::Text &&
            (cell.value.text & xlsx::PendingSharedStrings::kOwnTextMark) != 0) {
            cell.value.text = firstOwnText + (cell.value.text & ~xlsx::PendingSharedStrings::kOwnTextMark);
        }
    }
    workbook.worksheets.push_back(std::move(*sheet));
    ReadSheetsFrom(package, parts, 1, sharedStringCount, budget, workbook);
    return workbook;
}

}  // namespace

bool IsXlsxPackage(const zip::ZipPackage& package) {
    return package.HasPart(kWorkbookPart);
}

Workbook LoadXlsxPackage(zip::ZipPackage& package) {
    if (!IsXlsxPackage(package)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    xlsx::WorkbookPart book;
    {
        zip::PartStream part = package.OpenPart(kWorkbookPart);
        book = xlsx::ReadWorkbookPart(part);
    }
    const std::vector<xlsx::Relationship> relationships = xlsx::ReadRelationships(package, kWorkbookPart);
    if (!book.sheets.empty() && relationships.empty()) {
        ThrowDamaged("the part " + xlsx::RelationshipsPartName(kWorkbookPart) + " is missing");
    }

    std::vector<bool> dateStyles;
    if (const std::string stylesPart = PartOfKind(relationships, "styles"); !stylesPart.empty()) {
        zip::PartStream part = package.OpenPart(stylesPart);
        dateStyles = xlsx::ReadDateStyles(part);
    }
    const CellParts parts{PartOfKind(relationships, "sharedStrings"), book, relationships, dateStyles};
    const std::uint64_t bytesRead = package.BytesRead();
    if (CanReadSideBySide(parts)) {
        try {
            return ReadSideBySide(package, parts);
        } catch (const WorkbookLoadError&) {
            // Read again one part after the other, which meets the failure where it always did.
            package.RewindBytesRead(bytesRead);
        } catch (const std::system_error&) {
            package.RewindBytesRead(bytesRead);  // no thread to be had: read in turn
        }
    }
    return ReadInTurn(package, parts);
}

Workbook LoadXlsxBytes(std::string_view bytes) {
    if (!zip::IsZipFile(bytes)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    zip::ZipPackage package(bytes);
    return LoadXlsxPackage(package);
}

}  // namespace phonecheck::spreadsheet
