// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The .xlsx loader refuses what is no complete, readable workbook with a description and never a
// partial result: foreign files, missing parts, malformed or cut XML, invalid cells, entity bombs, and
// parts that unpack past the limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/spreadsheet/xlsx/xlsx_loader.h"
#include "platform/spreadsheet/zip/zip_package.h"
#include "tests/platform/spreadsheet/xlsx/xlsx_builder.h"
#include "tests/platform/spreadsheet/zip/zip_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/workbook_fixtures.h"

namespace phonecheck::spreadsheet {
namespace {

using namespace testsupport;
using testsupport::xlsx::MakeXlsx;
using testsupport::xlsx::Package;
using testsupport::xlsx::SharedStrings;
using testsupport::xlsx::Worksheet;
using testsupport::xlsx::XlsxParts;

// The description of the WorkbookLoadError that loading bytes throws, or "" when it loads.
std::string LoadFailure(std::string_view bytes) {
    return testsupport::LoadFailureOf([&] { LoadXlsxBytes(bytes); });
}

// A one-sheet package whose sheet holds rows, with one shared string.
std::string SheetPackage(const std::string& rows, const std::string& workbookPr = "") {
    return MakeXlsx(Package{{{"Sheet1", Worksheet(rows)}}, SharedStrings({"<t>x</t>"}), "", workbookPr, ""});
}

// The package's parts with one of them replaced (or left out when xml is empty).
std::string ChangedPackage(const std::string& partName, const std::string& xml) {
    std::vector<testsupport::zip::Member> members;
    for (const auto& [name, partXml] :
         XlsxParts(Package{{{"Sheet1", Worksheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")}},
                           SharedStrings({"<t>x</t>"}),
                           "",
                           "",
                           ""})) {
        if (name != partName) {
            members.emplace_back(name, partXml);
        } else if (!xml.empty()) {
            members.emplace_back(name, xml);
        }
    }
    return testsupport::zip::MakeZip(members);
}

std::string Laughs(const std::string& element) {
    std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        xml += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) {
            xml += "&l" + std::to_string(i - 1) + ";";
        }
        xml += "\">";
    }
    return xml + "]>" + element;
}

// xml up to the end of the first place where text stands.
std::string CutAfter(const std::string& xml, const std::string& text) {
    return xml.substr(0, xml.find(text) + text.size());
}

struct RefusedCase {
    std::string name;
    std::string bytes;
    std::string description;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class XlsxRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(XlsxRefusalTest, SaysWhy) {
    EXPECT_EQ(LoadFailure(GetParam().bytes), GetParam().description);
}

const std::string kSheet1 = "The workbook is damaged: xl/worksheets/sheet1.xml ";

INSTANTIATE_TEST_SUITE_P(
    Packages, XlsxRefusalTest,
    ::testing::Values(
        RefusedCase{"NoZip", "Name;Phone\r\n", "The file is not a workbook"},
        RefusedCase{"ZipWithoutWorkbookPart", testsupport::zip::MakeZip({{"content.xml", "<a/>"}}),
                    "The file is not a workbook"},
        RefusedCase{"NoWorkbookRelationships", ChangedPackage("xl/_rels/workbook.xml.rels", ""),
                    "The workbook is damaged: the part xl/_rels/workbook.xml.rels is missing"},
        RefusedCase{"NoSheetPart", ChangedPackage("xl/worksheets/sheet1.xml", ""),
                    "The workbook is damaged: the part xl/worksheets/sheet1.xml is missing"},
        RefusedCase{"NoSharedStringsPart", ChangedPackage("xl/sharedStrings.xml", ""),
                    "The workbook is damaged: the part xl/sharedStrings.xml is missing"},
        RefusedCase{"SheetWithoutRelationship",
                    ChangedPackage(
                        "xl/workbook.xml",
                        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships\"><sheets><sheet name=\"Lost\" r:id=\"rId99\"/></sheets></workbook>"),
                    "The workbook is damaged: the part of the sheet Lost is missing"},
        RefusedCase{
            "SheetWithoutName",
            ChangedPackage("xl/workbook.xml", "<workbook><sheets><sheet sheetId=\"1\"/></sheets></workbook>"),
            "The workbook is damaged: xl/workbook.xml lists a sheet without name or part"},
        RefusedCase{"UnknownDateSystem", SheetPackage("", "date1904=\"maybe\""),
                    "The workbook is damaged: xl/workbook.xml names an unknown date system"},
        RefusedCase{
            "MalformedSheet",
            ChangedPackage("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row></sheetData></worksheet>"),
            kSheet1.substr(0, kSheet1.size() - 1) + " is not well-formed XML (line 1: Opening and ending tag "
                                                    "mismatch: row line 1 and sheetData)"},
        RefusedCase{
            "SheetCutShort",
            ChangedPackage("xl/worksheets/sheet1.xml",
                           CutAfter(Worksheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"), "<v>1")),
            kSheet1 + "is not well-formed XML (line 2: Extra content at the end of the document)"},
        RefusedCase{"EmptySheetPart", ChangedPackage("xl/worksheets/sheet1.xml", " "),
                    kSheet1 + "is not well-formed XML (line 1: Extra content at the end of the document)"},
        RefusedCase{"EntityBombInSharedStrings",
                    ChangedPackage("xl/sharedStrings.xml", Laughs("<sst><si><t>&l9;</t></si></sst>")),
                    "The workbook is damaged: xl/sharedStrings.xml holds a document type declaration"},
        RefusedCase{"EntityInSheet",
                    ChangedPackage(
                        "xl/worksheets/sheet1.xml",
                        "<!DOCTYPE w [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><worksheet><sheetData><row>"
                        "<c t=\"inlineStr\"><is><t>&e;</t></is></c></row></sheetData></worksheet>"),
                    kSheet1 + "holds a document type declaration"},
        RefusedCase{"InvalidBoolean", SheetPackage("<row><c t=\"b\"><v>2</v></c></row>"),
                    kSheet1 + "holds an invalid truth value"},
        RefusedCase{"SharedStringOutOfRange", SheetPackage("<row><c t=\"s\"><v>1</v></c></row>"),
                    kSheet1 + "refers to a shared string that does not exist"},
        RefusedCase{"SharedStringIndexNoNumber", SheetPackage("<row><c t=\"s\"><v>x</v></c></row>"),
                    kSheet1 + "refers to a shared string that does not exist"},
        RefusedCase{"RowZero", SheetPackage("<row r=\"0\"><c><v>1</v></c></row>"),
                    kSheet1 + "holds an invalid row number"},
        RefusedCase{"RowPastTheLast", SheetPackage("<row r=\"1048577\"/>"),
                    kSheet1 + "holds an invalid row number"},
        RefusedCase{"ReferenceRowZero", SheetPackage("<row><c r=\"A0\"><v>1</v></c></row>"),
                    kSheet1 + "holds an invalid cell reference"},
        RefusedCase{"ReferencePastTheLastColumn", SheetPackage("<row><c r=\"XFE1\"><v>1</v></c></row>"),
                    kSheet1 + "holds an invalid cell reference"},
        RefusedCase{"ReferenceWithDollars", SheetPackage("<row><c r=\"$A$1\"><v>1</v></c></row>"),
                    kSheet1 + "holds an invalid cell reference"},
        RefusedCase{"ReferenceBackwards", SheetPackage("<row><c r=\"1A\"><v>1</v></c></row>"),
                    kSheet1 + "holds an invalid cell reference"},
        RefusedCase{"CellPastTheLastColumn",
                    SheetPackage("<row><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>"),
                    kSheet1 + "holds a cell past the last column"},
        RefusedCase{"UnknownType", SheetPackage("<row><c t=\"x\"><v>1</v></c></row>"),
                    kSheet1 + "holds a cell of an unknown type"},
        RefusedCase{"UnknownTypeWithoutValue", SheetPackage("<row><c t=\"x\"/></row>"),
                    kSheet1 + "holds a cell of an unknown type"},
        RefusedCase{"InvalidNumber", SheetPackage("<row><c><v>12abc</v></c></row>"),
                    kSheet1 + "holds an invalid number"},
        RefusedCase{"NumberTooLarge", SheetPackage("<row><c><v>1e999</v></c></row>"),
                    kSheet1 + "holds an invalid number"},
        RefusedCase{"NumberNotFinite", SheetPackage("<row><c><v>NaN</v></c></row>"),
                    kSheet1 + "holds an invalid number"},
        RefusedCase{"InvalidDate", SheetPackage("<row><c t=\"d\"><v>2024-02-30</v></c></row>"),
                    kSheet1 + "holds an invalid date"},
        RefusedCase{"InvalidStyleIndex", SheetPackage("<row><c s=\"-1\"><v>1</v></c></row>"),
                    kSheet1 + "holds an invalid cell format index"},
        // The type and style are taken in with the attributes, but blamed only where the value needs
        // them: a bad style only for a number, and after the number itself.
        RefusedCase{"InvalidStyleIndexAndNumber", SheetPackage("<row><c s=\"x\"><v>1a</v></c></row>"),
                    kSheet1 + "holds an invalid number"},
        RefusedCase{"InvalidStyleIndexAndBoolean", SheetPackage("<row><c s=\"x\" t=\"b\"><v>2</v></c></row>"),
                    kSheet1 + "holds an invalid truth value"},
        RefusedCase{"UnknownTypeAndInvalidStyleIndex",
                    SheetPackage("<row><c t=\"x\" s=\"x\"><v>1</v></c></row>"),
                    kSheet1 + "holds a cell of an unknown type"},
        RefusedCase{"InvalidReferenceAndUnknownType",
                    SheetPackage("<row><c t=\"x\" r=\"A0\"><v>1</v></c></row>"),
                    kSheet1 + "holds an invalid cell reference"},
        // The shared strings and the first sheet are read side by side; when both are damaged, or the
        // sheet is damaged after a shared string it refers to that does not exist, the failure is still
        // the one met first when the parts are read in turn.
        RefusedCase{
            "SharedStringsAndSheetDamaged",
            MakeXlsx(Package{{{"Sheet1", "<worksheet><sheetData><row></sheetData></worksheet>"}},
                             "<sst><si><t>x</t></sst>",
                             "",
                             "",
                             ""}),
            "The workbook is damaged: xl/sharedStrings.xml is not well-formed XML (line 1: Opening and "
            "ending tag mismatch: si line 1 and sst)"},
        RefusedCase{"SharedStringOutOfRangeBeforeMalformedXml",
                    SheetPackage("<row><c t=\"s\"><v>7</v></c></row><row><c><v>1</v></c></sheetData>"),
                    kSheet1 + "refers to a shared string that does not exist"},
        RefusedCase{
            "SharedStringOutOfRangeInTheSecondSheet",
            MakeXlsx(Package{{{"Sheet1", Worksheet("<row><c t=\"s\"><v>0</v></c></row>")},
                              {"Sheet2", Worksheet("<row><c t=\"s\"><v>1</v></c></row>")}},
                             SharedStrings({"<t>x</t>"}),
                             "",
                             "",
                             ""}),
            "The workbook is damaged: xl/worksheets/sheet2.xml refers to a shared string that does not "
            "exist"}),
    testsupport::CaseName());

// A package whose sheet part states a size past the limit is refused before anything is unpacked; one
// that unpacks past the limit while it is read is refused when the limit is reached.
TEST(XlsxBombTest, PartsPastTheLimitsAreRefused) {
    std::vector<testsupport::zip::Member> members;
    const std::string prefix = "<worksheet><sheetData>";
    for (const auto& [name, xml] : XlsxParts(Package{{{"Sheet1", Worksheet("")}}, "", "", "", ""})) {
        if (name != "xl/worksheets/sheet1.xml") {
            members.emplace_back(name, xml);
            continue;
        }
        // 40 MiB of white space and empty elements, from a few kilobytes.
        testsupport::zip::Member bomb(
            name, testsupport::zip::DeflateRepeated(prefix, std::string(1020, ' ') + "<x/>", 40u << 10,
                                                    "</sheetData></worksheet>"));
        bomb.rawDeflate = true;
        bomb.statedSize = static_cast<std::uint32_t>(prefix.size() + (40u << 20) + 24);
        members.push_back(bomb);
    }
    const std::string honest = testsupport::zip::MakeZip(members);
    ASSERT_LT(honest.size(), 256u << 10);
    EXPECT_EQ(LoadFailure(honest), "");  // within the limits, the bomb is an empty sheet

    zip::ZipPackage limited(honest, zip::PackageLimits{16u << 20, 32u << 20});
    try {
        LoadXlsxPackage(limited);
        ADD_FAILURE() << "loaded past the limit";
    } catch (const WorkbookLoadError& e) {
        EXPECT_STREQ(e.what(),
                     "The workbook is too large to load: the part xl/worksheets/sheet1.xml unpacks to more "
                     "than 16 MiB");
    }

    for (testsupport::zip::Member& member : members) {
        if (member.name == "xl/worksheets/sheet1.xml") {
            member.statedSize = 0xF0000000u;
        }
    }
    EXPECT_EQ(
        LoadFailure(testsupport::zip::MakeZip(members)),
        "The workbook is too large to load: the part xl/worksheets/sheet1.xml unpacks to more than 1024 MiB");
}

// A workbook whose shared strings and first sheet are read side by side and refused is read again in
// turn; the bytes the first reading unpacked are not counted twice against the package limit.
TEST(XlsxBombTest, AReadingGivenUpIsNotCountedTwice) {
    std::string rows;
    for (int row = 1; row <= 20000; ++row) {
        rows += "<row r=\"" + std::to_string(row) + "\"><c t=\"s\"><v>0</v></c></row>";
    }
    const std::string sheet = Worksheet(rows + "<row r=\"20001\"><c t=\"x\"><v>1</v></c></row>");
    const std::string bytes = MakeXlsx(Package{{{"Sheet1", sheet}}, SharedStrings({"<t>x</t>"}), "", "", ""});
    // Room for every part once, not for the sheet twice.
    zip::ZipPackage limited(bytes, zip::PackageLimits{16u << 20, sheet.size() + (64u << 10)});
    EXPECT_EQ(testsupport::LoadFailureOf([&] { LoadXlsxPackage(limited); }),
              kSheet1 + "holds a cell of an unknown type");
}

// Cut anywhere, a fixture is refused: never a crash, never a partial workbook.
TEST(XlsxCutTest, CutFilesAreRefused) {
    for (const std::string name : {"dir_basic.xlsx", "dir_sheets.xlsx"}) {
        const std::string bytes = testsupport::WorkbookFixtureBytes(name);
        ASSERT_EQ(LoadFailure(bytes), "") << name;
        for (std::size_t cut = 0; cut < bytes.size(); cut += 37) {
            const std::string failure = LoadFailure(std::string_view(bytes).substr(0, cut));
            EXPECT_TRUE(failure == "The file is not a workbook" ||
                        failure == "The workbook is damaged: its zip container cannot be read")
                << name << " cut at " << cut << ": " << failure;
        }
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
