// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The .ods loader refuses what is no complete, readable spreadsheet with a description and never a
// partial result: other documents, encrypted ones, missing or malformed content, repeat counts that would
// fill more than the grid or the cell limit, entity bombs, and parts that unpack past the limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/spreadsheet/ods/ods_loader.h"
#include "tests/platform/spreadsheet/ods/ods_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/workbook_fixtures.h"

namespace phonecheck::spreadsheet {
namespace {

using namespace testsupport;
using testsupport::ods::Content;
using testsupport::ods::MakeOds;
using testsupport::ods::OdsMembers;
using testsupport::ods::Table;

// The description of the WorkbookLoadError that loading bytes throws, or "" when it loads.
std::string LoadFailure(std::string_view bytes) {
    // The workbook that LoadOdsBytes returns is dropped, since only the failure's text matters to
    // these tests. The lambda borrows bytes by reference, which is enough because it is passed
    // straight to LoadFailureOf and bytes outlives that call.
    return testsupport::LoadFailureOf([&] { LoadOdsBytes(bytes); });
}

// Wraps rows, which are raw markup and are not escaped, in one table called Sheet1 and packs the
// result as a whole .ods file. Most of the cases on cell values and repeat counts go through here,
// so their row markup is the only thing that differs between them.
std::string OneTable(const std::string& rows) {
    return MakeOds(Content(Table("Sheet1", rows)));
}

// A number cell with a value, next to kEmpty, which only takes up a position. The limit cases
// depend on the difference: a long run of kEmpty is no reason for refusal until a kFloat stands
// behind it.
const std::string kFloat = "<table:table-cell office:value-type=\"float\" office:value=\"1\"/>";
const std::string kEmpty = "<table:table-cell/>";

// The attributes go as they are into the opening tag, which is how a case sets a row's repeat
// count. Without them the tag reads "<table:table-row >", and XML allows that blank.
std::string RowOf(const std::string& cells, const std::string& attributes = "") {
    return "<table:table-row " + attributes + ">" + cells + "</table:table-row>";
}

// xml up to the end of the first place where text stands.
std::string CutAfter(const std::string& xml, const std::string& text) {
    // text must occur in xml. If it did not, find would give npos, and adding text.size() would
    // wrap round to a prefix one byte shorter than text.
    return xml.substr(0, xml.find(text) + text.size());
}

// content with a document type declaration that defines an entity, after its XML declaration.
std::string WithDoctype(const std::string& content) {
    // The declaration has to stand after the XML declaration and before the root element, so it
    // goes in behind the first line break. With no line break at all, npos + 1 is 0 and it would
    // go to the very front.
    const std::size_t start = content.find('\n') + 1;
    return content.substr(0, start) + "<!DOCTYPE x [<!ENTITY e \"<table:table-cell/>\">]>" +
           content.substr(start);
}

// Starts from an ordinary package and replaces two parts by their index, so it relies on
// OdsMembers putting the manifest at 1 and content.xml at 2. A change of that order would make
// this case test something else.
std::string Encrypted() {
    std::vector<testsupport::zip::Member> members = OdsMembers(Content(""));
    // The encryption-data element stands under the entry for content.xml, while the entry for "/"
    // still names the spreadsheet type. The package therefore still declares itself a spreadsheet,
    // and the expected answer is that it is encrypted, not that it is no workbook.
    members[1].data =
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument."
        "spreadsheet\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
        "manifest:media-type=\"text/xml\">"
        "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" manifest:checksum=\"x\">"
        "<manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\" manifest:initialisation-vector=\"x\"/>"
        "</manifest:encryption-data></manifest:file-entry></manifest:manifest>";
    // The length is given because the third byte is NUL, where a plain C string would end after
    // two bytes. It counts four escaped bytes, the blank and the six letters, 11 in all. The blank
    // also ends the \xFE escape, which would otherwise take in the hex digit "b".
    members[2].data = std::string("\x8F\x1C\x00\xFE binary", 11);
    return testsupport::zip::MakeZip(members);
}

// Only the size written in the zip headers is false; the part itself stays tiny. 0xF0000000 bytes
// are 3840 MiB, well past the 1024 MiB in the expected description yet still within the 32-bit
// size field, so the test needs no huge file.
std::string ContentStatedHuge() {
    std::vector<testsupport::zip::Member> members = OdsMembers(Content(""));
    members[2].statedSize = 0xF0000000u;
    return testsupport::zip::MakeZip(members);
}

// One file and the exact description its refusal must carry. GoogleTest finds PrintTo by
// argument-dependent lookup and so shows a case by its name, not by a dump of its bytes.
struct RefusedCase {
    std::string name;
    std::string bytes;
    std::string description;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class OdsRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

// The whole description is compared, so a refusal for another reason fails as well. A file that
// loads gives "", which no case expects.
TEST_P(OdsRefusalTest, SaysWhy) {
    EXPECT_EQ(LoadFailure(GetParam().bytes), GetParam().description);
}

// Ends in a blank because the cases append the rest of the sentence to it.
const std::string kContent = "The workbook is damaged: content.xml ";
const std::string kPastLastRow = "The workbook is too large to load: a sheet goes past row 1048576";
const std::string kPastLastColumn = "The workbook is too large to load: a sheet goes past column 16384";
const std::string kPastRepeatLimit =
    "The workbook is too large to load: its repeated cells make more than 1048576 copies";
// A single cell that fills a row exactly to its last column, so it does not break the column limit
// by itself. It stands for 16,384 values, which are 16,383 copies of the one written; repeating
// its row then reaches the limit on copies.
const std::string kRepeatedRow =
    "<table:table-cell table:number-columns-repeated=\"16384\" office:value-type=\"float\" "
    "office:value=\"1\"/>";

// The limits are tried one step past the edge: 1,048,577 rows, 16,385 columns, or a value placed
// right after 16,384 empty cells. The empty run of 99999999999999999999999 rows does not fit in 64
// bits, yet the answer must be the row limit, not an invalid repeat count. The 4,000,000,000
// spaces would be about 3815 MiB of text against the 256 MiB allowed. A package with the
// spreadsheet mimetype but no content.xml counts as damaged, whereas one with neither is no
// workbook.
INSTANTIATE_TEST_SUITE_P(
    Packages, OdsRefusalTest,
    ::testing::Values(
        RefusedCase{"NoZip", "PK but no zip", "The file is not a workbook"},
        RefusedCase{
            "TextDocument",
            testsupport::zip::MakeZip(OdsMembers(Content(""), "application/vnd.oasis.opendocument.text")),
            "The file is not a workbook"},
        RefusedCase{"TextContentWithoutMimetype",
                    testsupport::zip::MakeZip(
                        OdsMembers("<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:"
                                   "xmlns:office:1.0\"><office:body><office:text/></office:body>"
                                   "</office:document-content>",
                                   "")),
                    "The file is not a workbook"},
        RefusedCase{"NeitherMimetypeNorContent", testsupport::zip::MakeZip({{"styles.xml", "<a/>"}}),
                    "The file is not a workbook"},
        RefusedCase{"Encrypted", Encrypted(), "The workbook is encrypted with a password"},
        RefusedCase{"NoContent",
                    testsupport::zip::MakeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet",
                                                false}}),
                    "The workbook is damaged: the part content.xml is missing"},
        RefusedCase{
            "MalformedContent", MakeOds(Content(Table("Sheet1", "<table:table-row>" + kFloat))),
            kContent +
                "is not well-formed XML (line 2: Opening and ending tag mismatch: table-row line 2 and "
                "table)"},
        RefusedCase{"ContentCutShort", MakeOds(CutAfter(Content(Table("Sheet1", RowOf(kFloat))), kFloat)),
                    kContent + "is not well-formed XML (line 2: Extra content at the end of the document)"},
        RefusedCase{"EntityInContent", MakeOds(WithDoctype(Content(Table("S", RowOf("&e;"))))),
                    kContent + "holds a document type declaration"},
        RefusedCase{"NumberWithoutValue", OneTable(RowOf("<table:table-cell office:value-type=\"float\"/>")),
                    kContent + "holds a cell whose value does not fit its type"},
        RefusedCase{"InvalidNumber",
                    OneTable(RowOf("<table:table-cell office:value-type=\"float\" office:value=\"1,5\"/>")),
                    kContent + "holds a cell whose value does not fit its type"},
        RefusedCase{"InvalidDate",
                    OneTable(RowOf(
                        "<table:table-cell office:value-type=\"date\" office:date-value=\"15.03.2024\"/>")),
                    kContent + "holds a cell whose value does not fit its type"},
        RefusedCase{
            "InvalidTime",
            OneTable(RowOf("<table:table-cell office:value-type=\"time\" office:time-value=\"12:30\"/>")),
            kContent + "holds a cell whose value does not fit its type"},
        RefusedCase{
            "InvalidBoolean",
            OneTable(RowOf("<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"ja\"/>")),
            kContent + "holds a cell whose value does not fit its type"},
        RefusedCase{"RepeatCountZero", OneTable(RowOf(kFloat, "table:number-rows-repeated=\"0\"")),
                    kContent + "holds an invalid repeat count"},
        RefusedCase{"RepeatCountNegative",
                    OneTable(RowOf("<table:table-cell table:number-columns-repeated=\"-2\"/>")),
                    kContent + "holds an invalid repeat count"},
        RefusedCase{"ValuesPastTheLastRow", OneTable(RowOf(kFloat, "table:number-rows-repeated=\"1048577\"")),
                    kPastLastRow},
        RefusedCase{
            "ValueAfterAHugeEmptyRun",
            OneTable(RowOf(kEmpty, "table:number-rows-repeated=\"99999999999999999999999\"") + RowOf(kFloat)),
            kPastLastRow},
        RefusedCase{"ValuesPastTheLastColumn",
                    OneTable(RowOf("<table:table-cell table:number-columns-repeated=\"16385\" "
                                   "office:value-type=\"float\" office:value=\"1\"/>")),
                    kPastLastColumn},
        RefusedCase{"ValueAfterAnEmptyRunToTheLastColumn",
                    OneTable(RowOf("<table:table-cell table:number-columns-repeated=\"16384\"/>" + kFloat)),
                    kPastLastColumn},
        // 1,048,576 rows of 16,384 values, from a few hundred bytes: refused before anything is expanded.
        RefusedCase{"RepeatedValuesFillingTheGrid",
                    OneTable(RowOf(kRepeatedRow, "table:number-rows-repeated=\"1048576\"")),
                    kPastRepeatLimit},
        // Repeats are counted over the whole workbook: 64 rows of 16,384 values make 1,048,575 copies of
        // the one written, two more in the next table pass the limit.
        RefusedCase{"RepeatsOfTheWholeWorkbook",
                    MakeOds(Content(Table("S1", RowOf(kRepeatedRow, "table:number-rows-repeated=\"64\"")) +
                                    Table("S2", RowOf("<table:table-cell table:number-columns-repeated=\"3\" "
                                                      "office:value-type=\"float\" office:value=\"1\"/>")))),
                    kPastRepeatLimit},
        RefusedCase{"SpacesPastTheTextLimit",
                    OneTable(RowOf("<table:table-cell office:value-type=\"string\"><text:p><text:s "
                                   "text:c=\"4000000000\"/></text:p></table:table-cell>")),
                    "The workbook is too large to load: a cell holds more than 256 MiB of text"},
        RefusedCase{"ContentStatedHuge", ContentStatedHuge(),
                    "The workbook is too large to load: the part content.xml unpacks to more than 1024 MiB"}),
    testsupport::CaseName());

// Cut anywhere, a fixture is refused: never a crash, never a partial workbook.
TEST(OdsCutTest, CutFilesAreRefused) {
    for (const std::string name : {"dir_basic.ods", "dir_sheets.ods"}) {
        const std::string bytes = testsupport::WorkbookFixtureBytes(name);
        // The whole file must load first. If it did not, the refusals of its cuts would prove
        // nothing, so the test ends here.
        ASSERT_EQ(LoadFailure(bytes), "") << name;
        // Begins with the empty file and samples every 53rd length. The condition keeps cut below
        // the full size, so the complete file is never among the cuts.
        for (std::size_t cut = 0; cut < bytes.size(); cut += 53) {
            const std::string failure = LoadFailure(std::string_view(bytes).substr(0, cut));
            // A zip file ends with its central directory and end record, so each of these cuts has
            // lost at least part of them. Either description will do; "" would mean that a cut
            // file loaded, and it fails here like any other text.
            EXPECT_TRUE(failure == "The file is not a workbook" ||
                        failure == "The workbook is damaged: its zip container cannot be read")
                << name << " cut at " << cut << ": " << failure;
        }
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
