// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The relationships of an Office Open XML package: which parts a part refers to (its worksheets, its
// shared strings, its styles), kept in a part of their own beside it ("xl/_rels/workbook.xml.rels" for
// "xl/workbook.xml"), each with an id, a type and a target relative to the referring part.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/zip/zip_package.h"

namespace phonecheck::spreadsheet::xlsx {

struct Relationship {
    std::string id;
    std::string type;    // the type URI, for example ".../relationships/worksheet"
    std::string target;  // the part name the target resolves to; empty for a target outside the package
};

// The most relationships one part may have; past it a package is refused as too large.
inline constexpr std::size_t kMaxRelationships = 65536;

// The name of the part that holds the relationships of partName: "xl/_rels/workbook.xml.rels".
std::string RelationshipsPartName(std::string_view partName);

// target resolved against the folder of sourcePart: "worksheets/sheet1.xml" from "xl/workbook.xml" is
// "xl/worksheets/sheet1.xml", "/xl/styles.xml" is "xl/styles.xml", ".." steps out of a folder and
// %XX escapes are decoded. Nothing when the target climbs out of the package or is empty.
std::optional<std::string> ResolveTarget(std::string_view sourcePart, std::string_view target);

// True when the relationship's type ends in "/<kind>" ("worksheet", "styles", "sharedStrings"), so that
// the transitional and the strict form of the type URI both count.
bool IsOfKind(const Relationship& relationship, std::string_view kind);

// Reads the relationships of sourcePart; none when the package has no relationships part for it.
// Throws WorkbookLoadError "The workbook is damaged: <rels part> ..." for malformed XML or a relationship
// without id or type, "The workbook is too large to load: ..." past kMaxRelationships, and the
// failures of reading the part.
std::vector<Relationship> ReadRelationships(zip::ZipPackage& package, std::string_view sourcePart);

// The relationship with that id, or nullptr.
const Relationship* FindRelationship(const std::vector<Relationship>& relationships, std::string_view id);

}  // namespace phonecheck::spreadsheet::xlsx
