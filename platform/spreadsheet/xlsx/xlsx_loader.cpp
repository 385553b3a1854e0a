#include "platform/spreadsheet/xlsx/xlsx_loader.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/spreadsheet/load_errors.h"
#include "platform/spreadsheet/sheet_builder.h"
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

}  // namespace

bool IsXlsxPackage(const package::ZipPackage& package) {
    return package.HasPart(kWorkbookPart);
}

Workbook LoadXlsxPackage(package::ZipPackage& package) {
    if (!IsXlsxPackage(package)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    xlsx::WorkbookPart book;
    {
        package::PartStream part = package.OpenPart(kWorkbookPart);
        book = xlsx::ReadWorkbookPart(part);
    }
    const std::vector<xlsx::Relationship> relationships = xlsx::ReadRelationships(package, kWorkbookPart);
    if (!book.sheets.empty() && relationships.empty()) {
        ThrowDamaged("the part " + xlsx::RelationshipsPartName(kWorkbookPart) + " is missing");
    }

    WorkbookBudget budget;
    std::vector<bool> dateStyles;
    if (const std::string stylesPart = PartOfKind(relationships, "styles"); !stylesPart.empty()) {
        package::PartStream part = package.OpenPart(stylesPart);
        dateStyles = xlsx::ReadDateStyles(part);
    }
    Workbook workbook;
    std::uint32_t sharedStringCount = 0;
    if (const std::string stringsPart = PartOfKind(relationships, "sharedStrings"); !stringsPart.empty()) {
        package::PartStream part = package.OpenPart(stringsPart);
        sharedStringCount = xlsx::ReadSharedStrings(part, workbook.texts);
    }

    const xlsx::SheetContext context{workbook.texts, sharedStringCount, dateStyles, book.dates1904};
    for (xlsx::SheetEntry& sheet : book.sheets) {
        const xlsx::Relationship* relationship = xlsx::FindRelationship(relationships, sheet.relationshipId);
        if (relationship == nullptr || relationship->target.empty()) {
            ThrowDamaged("the part of the sheet " + sheet.name + " is missing");
        }
        if (!xlsx::IsOfKind(*relationship, "worksheet")) {
            continue;  // a chart, dialog or macro sheet
        }
        package::PartStream part = package.OpenPart(relationship->target);
        workbook.worksheets.push_back(xlsx::ReadWorksheetPart(part, std::move(sheet.name), context, budget));
    }
    return workbook;
}

Workbook LoadXlsxBytes(std::string_view bytes) {
    if (!package::IsZipFile(bytes)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    package::ZipPackage package(bytes);
    return LoadXlsxPackage(package);
}

}  // namespace phonecheck::spreadsheet
