// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/ods/ods_loader.h"

#include <string>

#include "platform/spreadsheet/ods/content_part.h"
#include "platform/spreadsheet/ods/manifest.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_values.h"

namespace phonecheck::spreadsheet {
namespace {

constexpr const char* kMimetypePart = "mimetype";
constexpr const char* kContentPart = "content.xml";
constexpr std::string_view kSpreadsheetType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::string_view kTemplateType = "application/vnd.oasis.opendocument.spreadsheet-template";

}  // namespace

bool IsOdsPackage(zip::ZipPackage& package) {
    if (!package.HasPart(kMimetypePart)) {
        // Without a mimetype part the presence of content.xml is enough here; ReadContentPart
        // still rejects one that holds a text document.
        return package.HasPart(kContentPart);
    }
    // Both accepted types, at most 55 characters long, fit well inside the 256 bytes asked for.
    const std::string mimetype = package.ReadPartStart(kMimetypePart, 256);
    const std::string_view type = xml::TrimXmlSpace(mimetype);
    return type == kSpreadsheetType || type == kTemplateType;
}

Workbook LoadOdsPackage(zip::ZipPackage& package) {
    if (!IsOdsPackage(package)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    // Asked before the content part is parsed: encrypted content is no readable XML and would be
    // reported as damage, not as a password.
    if (ods::IsContentEncrypted(package)) {
        throw WorkbookLoadError(kEncrypted);
    }
    zip::PartStream content = package.OpenPart(kContentPart);
    return ods::ReadContentPart(content);
}

Workbook LoadOdsBytes(std::string_view bytes) {
    // Checked before the package is built, so that bytes of another kind are reported as no
    // workbook and not as a damaged container.
    if (!zip::IsZipFile(bytes)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    zip::ZipPackage package(bytes);
    return LoadOdsPackage(package);
}

}  // namespace phonecheck::spreadsheet
