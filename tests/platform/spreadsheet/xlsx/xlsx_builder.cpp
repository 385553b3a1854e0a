// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/platform/spreadsheet/xlsx/xlsx_builder.h"

#include "tests/platform/spreadsheet/zip/zip_builder.h"

namespace phonecheck::testsupport::xlsx {
namespace {

// Builds spreadsheet packages in memory by joining strings of XML, so that a test supplies only
// the XML it cares about. XlsxParts turns a Package into named parts, and MakeXlsx packs those
// same parts into a zip archive, so both views of a package agree. Worksheet and SharedStrings
// make text for the fields of a Package. Nothing is escaped or checked on the way, so names and
// XML handed in must already have the form the package is to hold.
constexpr const char* kRelationshipTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string Relationship(const std::string& id, const std::string& kind, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationshipTypes + kind + "\" Target=\"" + target +
           "\"/>";
}

}  // namespace

// The dimension says A1 whatever rows holds, so a reader has to find the last cell from the cells
// themselves.
std::string Worksheet(const std::string& rows) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"") +
           kMainNamespace + "\"><dimension ref=\"A1\"/><sheetData>" + rows +
           "</sheetData><pageMargins left=\"0.7\"/></worksheet>";
}

// An item's position is the index that a cell of type s gives. An empty list still gives a
// non-empty table, so XlsxParts writes a part for it.
std::string SharedStrings(const std::vector<std::string>& items) {
    std::string xml =
        std::string("<sst xmlns=\"") + kMainNamespace + "\" count=\"" + std::to_string(items.size()) + "\">";
    for (const std::string& item : items) {
        xml += "<si>" + item + "</si>";
    }
    return xml + "</sst>";
}

std::vector<std::pair<std::string, std::string>> XlsxParts(const Package& package) {
    std::vector<std::pair<std::string, std::string>> parts;
    parts.emplace_back("[Content_Types].xml",
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    parts.emplace_back(
        "_rels/.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
            Relationship("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>");
    std::string workbook =
        std::string("<workbook xmlns=\"") + kMainNamespace +
        "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<workbookPr " +
        package.workbookPr + "/>" + package.bookViews + "<sheets>";
    std::string relationships =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // One number ties a sheet's entries together: i = 0 gives rIdSheet1, sheetId 1 and
    // worksheets/sheet1.xml. A chart sheet gets the same kind of path; only the relationship kind
    // sets it apart.
    for (std::size_t i = 0; i < package.sheets.size(); ++i) {
        const std::string id = "rIdSheet" + std::to_string(i + 1);
        const std::string file = "worksheets/sheet" + std::to_string(i + 1) + ".xml";
        workbook += "<sheet name=\"" + package.sheets[i].name + "\" sheetId=\"" + std::to_string(i + 1) +
                    "\" r:id=\"" + id + "\"/>";
        // The target is relative to the folder of the workbook part, so it goes without the xl/
        // prefix.
        relationships += Relationship(id, package.sheets[i].kind, file);
        parts.emplace_back("xl/" + file, package.sheets[i].xml);
    }
    workbook += "</sheets></workbook>";
    if (!package.sharedStrings.empty()) {
        relationships += Relationship("rIdStrings", "sharedStrings", "sharedStrings.xml");
        parts.emplace_back("xl/sharedStrings.xml", package.sharedStrings);
    }
    if (!package.styles.empty()) {
        relationships += Relationship("rIdStyles", "styles", "styles.xml");
        parts.emplace_back("xl/styles.xml", package.styles);
    }
    relationships += "</Relationships>";
    // These two go in last because the steps above still add to their text.
    parts.emplace_back("xl/workbook.xml", workbook);
    parts.emplace_back("xl/_rels/workbook.xml.rels", relationships);
    return parts;
}

std::string MakeXlsx(const Package& package) {
    std::vector<testsupport::zip::Member> members;
    for (const auto& [name, xml] : XlsxParts(package)) {
        members.emplace_back(name, xml);
    }
    return testsupport::zip::MakeZip(members);
}

}  // namespace phonecheck::testsupport::xlsx
