// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A record whose length field is wrong: in every .xls fixture, the length of each record is changed in
// turn (the records the reader reads and those it steps over, in the globals and in every sheet), the
// stream put back into a compound file and loaded. No changed copy may load with another column B in its
// first sheet (the numbers a check reads): it loads with the same one, or is refused as damaged. A
// changed record of fixed length is refused where it is, named with its offset.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/spreadsheet/xls/compound_file.h"
#include "platform/spreadsheet/xls/xls_loader.h"
#include "tests/platform/spreadsheet/xls/biff_builder.h"
#include "tests/support/workbook_compare.h"
#include "tests/support/workbook_fixtures.h"

namespace phonecheck::spreadsheet {
namespace {

using testsupport::ColumnBOfFirstSheet;
using testsupport::kXlsFixtures;

using namespace testsupport::biff;

// The records of fixed length, by identifier, with the one description that refuses each changed
// length. Every other record (cells and strings that run on, MULRK and MULBLANK whose length follows
// their columns, BOOLERR of 8 or 9 bytes, XF, DIMENSIONS, BOF and WINDOW2 whose length depends on the
// version, COLINFO of 12 bytes or 11, page headers, the row index) need only be refused or give the
// same column B.
struct FixedRecord {
    std::uint16_t id;
    const char* name;
    const char* rule;
};
const std::vector<FixedRecord> kFixedRecords = {
    {0x0203, "NUMBER", "a NUMBER record has 14"},
    {0x027E, "RK", "an RK record has 10"},
    {0x00FD, "LABELSST", "a LABELSST record has 10"},
    {0x0201, "BLANK", "a BLANK record has 6"},
    {0x0208, "ROW", "a ROW record has 16"},
    {0x0081, "WSBOOL", "a WSBOOL record has 2"},
    {0x0042, "CODEPAGE", "a CODEPAGE record has 2"},
    {0x0022, "DATEMODE", "a DATEMODE record has 2"},
    {0x000A, "EOF", "an EOF record has 0"},
    // Records the reader steps over.
    {0x000C, "CALCCOUNT", "a CALCCOUNT record has 2"},
    {0x000D, "CALCMODE", "a CALCMODE record has 2"},
    {0x000E, "PRECISION", "a PRECISION record has 2"},
    {0x000F, "REFMODE", "a REFMODE record has 2"},
    {0x0010, "DELTA", "a DELTA record has 8"},
    {0x0011, "ITERATION", "an ITERATION record has 2"},
    {0x0012, "PROTECT", "a PROTECT record has 2"},
    {0x0013, "PASSWORD", "a PASSWORD record has 2"},
    {0x0016, "EXTERNCOUNT", "an EXTERNCOUNT record has 2"},
    {0x0019, "WINDOWPROTECT", "a WINDOWPROTECT record has 2"},
    {0x0026, "LEFTMARGIN", "a LEFTMARGIN record has 8"},
    {0x0027, "RIGHTMARGIN", "a RIGHTMARGIN record has 8"},
    {0x0028, "TOPMARGIN", "a TOPMARGIN record has 8"},
    {0x0029, "BOTTOMMARGIN", "a BOTTOMMARGIN record has 8"},
    {0x002A, "PRINTHEADERS", "a PRINTHEADERS record has 2"},
    {0x002B, "PRINTGRIDLINES", "a PRINTGRIDLINES record has 2"},
    {0x003D, "WINDOW1", "a WINDOW1 record has 18"},
    {0x0040, "BACKUP", "a BACKUP record has 2"},
    {0x0055, "DEFCOLWIDTH", "a DEFCOLWIDTH record has 2"},
    {0x005F, "SAVERECALC", "a SAVERECALC record has 2"},
    {0x0080, "GUTS", "a GUTS record has 8"},
    {0x0082, "GRIDSET", "a GRIDSET record has 2"},
    {0x0083, "HCENTER", "an HCENTER record has 2"},
    {0x0084, "VCENTER", "a VCENTER record has 2"},
    {0x008C, "COUNTRY", "a COUNTRY record has 4"},
    {0x008D, "HIDEOBJ", "a HIDEOBJ record has 2"},
    {0x009C, "FNGROUPCOUNT", "a FNGROUPCOUNT record has 2"},
    {0x00A1, "SETUP", "a SETUP record has 34"},
    {0x00C1, "MMS", "an MMS record has 2"},
    {0x00DA, "BOOKBOOL", "a BOOKBOOL record has 2"},
    {0x00E2, "INTERFACEEND", "an INTERFACEEND record has 0"},
    {0x0160, "USESELFS", "a USESELFS record has 2"},
    {0x0161, "DSF", "a DSF record has 2"},
    {0x01AF, "PROT4REV", "a PROT4REV record has 2"},
    {0x01B7, "REFRESHALL", "a REFRESHALL record has 2"},
    {0x01BC, "PROT4REVPASS", "a PROT4REVPASS record has 2"},
    {0x01C0, "EXCEL9FILE", "an EXCEL9FILE record has 0"},
    {0x01C1, "RECALCID", "a RECALCID record has 8"},
    {0x0225, "DEFAULTROWHEIGHT", "a DEFAULTROWHEIGHT record has 4"},
};

std::uint16_t U16At(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// The stream as a compound file of its own, named as the fixture names it (BIFF8 "Workbook", BIFF5
// "Book"), so that the whole loader reads it.
std::string FileOf(const std::string& stream) {
    const bool biff8 = U16At(stream, 4) == 0x0600;
    return CompoundFile({{biff8 ? "Workbook" : "Book", stream}});
}

// The lengths a record's length field is changed to: one and two bytes either way, a record header
// either way, none at all, and the length that takes the next record in whole.
std::set<std::size_t> ChangedLengths(std::size_t length, std::size_t nextRecordBytes) {
    std::set<std::size_t> lengths;
    for (const long delta : {-4L, -2L, -1L, 1L, 2L, 4L}) {
        const long changed = static_cast<long>(length) + delta;
        if (changed >= 0 && changed <= 0xFFFF) {
            lengths.insert(static_cast<std::size_t>(changed));
        }
    }
    lengths.insert(0);
    if (nextRecordBytes > 0 && length + nextRecordBytes <= 0xFFFF) {
        lengths.insert(length + nextRecordBytes);
    }
    lengths.erase(length);
    return lengths;
}

TEST(RecordLengthTest, NoChangedLengthGivesAnotherColumnB) {
    std::size_t copies = 0;
    std::size_t refused = 0;
    std::size_t sameColumn = 0;
    std::size_t otherColumn = 0;
    for (const std::string& fixture : kXlsFixtures) {
        SCOPED_TRACE(fixture);
        const std::string stream(
            xls::ViewOf(xls::ReadWorkbookStream(testsupport::WorkbookFixtureBytes(fixture))));
        const std::string original = ColumnBOfFirstSheet(LoadXlsBytes(FileOf(stream)));
        ASSERT_EQ(original, ColumnBOfFirstSheet(LoadXlsBytes(testsupport::WorkbookFixtureBytes(fixture))));
        const std::vector<std::size_t> boundaries = RecordBoundaries(stream);
        ASSERT_EQ(boundaries.back(), stream.size());
        for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
            const std::size_t at = boundaries[i];
            const std::uint16_t id = U16At(stream, at);
            const std::size_t length = U16At(stream, at + 2);
            const std::size_t next = i + 2 < boundaries.size() ? boundaries[i + 2] - boundaries[i + 1] : 0;
            const FixedRecord* fixed = nullptr;
            for (const FixedRecord& record : kFixedRecords) {
                fixed = record.id == id ? &record : fixed;
            }
            for (const std::size_t changed : ChangedLengths(length, next)) {
                std::string damaged = stream;
                damaged[at + 2] = static_cast<char>(changed & 0xFF);
                damaged[at + 3] = static_cast<char>(changed >> 8);
                const std::string where = "record " + std::to_string(id) + " at " + std::to_string(at) +
                                          " of " + std::to_string(length) + " bytes given " +
                                          std::to_string(changed);
                ++copies;
                try {
                    const Workbook loaded = LoadXlsBytes(FileOf(damaged));
                    const bool same = ColumnBOfFirstSheet(loaded) == original;
                    ++(same ? sameColumn : otherColumn);
                    EXPECT_TRUE(same) << where << " loads another column B:\n" << ColumnBOfFirstSheet(loaded);
                    EXPECT_EQ(fixed, nullptr) << where << " loads";
                } catch (const WorkbookLoadError& e) {
                    ++refused;
                    const std::string description = e.what();
                    EXPECT_TRUE(description.starts_with("The workbook is damaged: "))
                        << where << ": " << description;
                    // Every record before it is whole, so this is the first one the reader finds wrong: the
                    // description names it, unless it now runs past the end of its substream.
                    const bool cutOff =
                        changed > length && description == "The workbook is damaged: a record is cut off";
                    if (fixed != nullptr && !cutOff) {
                        EXPECT_EQ(description, "The workbook is damaged: the " + std::string(fixed->name) +
                                                   " record at offset " + std::to_string(at) +
                                                   " of the workbook stream has " + std::to_string(changed) +
                                                   (changed == 1 ? " byte; " : " bytes; ") + fixed->rule)
                            << where;
                    }
                }
            }
        }
    }
    EXPECT_EQ(otherColumn, 0u);
    EXPECT_EQ(copies, refused + sameColumn + otherColumn);
    std::printf("%zu changed copies: %zu refused, %zu with the same column B, %zu with another\n", copies,
                refused, sameColumn, otherColumn);
}

// The lengths that writers give the records the reader steps over, other than the one the file format
// gives them, are taken: a COLINFO of 11 bytes, a WINDOW2 of 10 in BIFF8, an empty page header, a BIFF5
// EXTERNSHEET with a byte of its kind before the characters it counts; and records of lengths the reader
// does not know pass unchecked.
TEST(RecordLengthTest, LengthsWritersGiveAreTaken) {
    const std::string biff8 =
        StreamBuilder()
            .Globals(Record(0x003D, std::string(18, '\0')) + Record(0x0017, U16(1) + std::string(6, '\0')))
            .Sheet("S", Record(0x007D, std::string(11, '\0')) + Record(0x023E, std::string(10, '\0')) +
                            Record(0x0014, "") + Record(0x0015, Compressed("&P")) +
                            Record(0x0014, Uncompressed(u"&A")) + Record(0x020B, std::string(20, '\0')) +
                            Record(0x0866, std::string(7, 'x')) + Number(1, 1, 1234))
            .Build();
    EXPECT_EQ(ColumnBOfFirstSheet(LoadXlsBytes(FileOf(biff8))), "B2 Number 1234\n");
    const std::string biff5 =
        StreamBuilder(StreamBuilder::Version::Biff5)
            .Globals(Record(0x0017, U8(6) + U8(3) + "Sheet1") + Record(0x0017, U8(1) + ":"))
            .Sheet("S", Record(0x0014, Bytes8("&P", 1)) + Record(0x020B, std::string(12, '\0')) +
                            Number(1, 1, 1234))
            .Build();
    EXPECT_EQ(ColumnBOfFirstSheet(LoadXlsBytes(FileOf(biff5))), "B2 Number 1234\n");
}

// The records the fixtures hold only in one form, given a wrong length by hand: each is refused where it
// is, with what its length should be.
TEST(RecordLengthTest, RecordsSteppedOverAreNamedAtAWrongLength) {
    struct Case {
        const char* what;
        std::string records;  // in the worksheet of a BIFF8 workbook
        const char* description;
    };
    const std::vector<Case> cases = {
        {"a WINDOW2 of 17 bytes", Record(0x023E, std::string(17, '\0')),
         "the WINDOW2 record at offset # of the workbook stream has 17 bytes; a WINDOW2 record has 10 or 18"},
        {"a COLINFO of 13 bytes", Record(0x007D, std::string(13, '\0')),
         "the COLINFO record at offset # of the workbook stream has 13 bytes; a COLINFO record has 12 (or "
         "11)"},
        {"an EXTERNSHEET counting two references and holding one",
         Record(0x0017, U16(2) + std::string(6, '\0')),
         "the EXTERNSHEET record at offset # of the workbook stream has 8 bytes; an EXTERNSHEET record has 2 "
         "bytes "
         "and 6 for each reference it counts"},
        {"a HEADER of 16-bit characters cut short", Record(0x0014, Uncompressed(u"&P").substr(0, 6)),
         "the HEADER record at offset # of the workbook stream has 6 bytes; a HEADER record with a text of 2 "
         "characters has 7"},
        {"a FOOTER with a byte after its text", Record(0x0015, Compressed("&P") + "x"),
         "the FOOTER record at offset # of the workbook stream has 6 bytes; a FOOTER record with a text of 2 "
         "characters has 5"},
        {"an INDEX of 18 bytes", Record(0x020B, std::string(18, '\0')),
         "the INDEX record at offset # of the workbook stream has 18 bytes; an INDEX record has 16 bytes and "
         "4 for "
         "each block of rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string stream = StreamBuilder().Sheet("S", c.records + Number(1, 1, 1234)).Build();
        // Where the record lies: its bytes are found nowhere before it.
        const std::string offset = std::to_string(stream.find(c.records));
        std::string description = std::string("The workbook is damaged: ") + c.description;
        description.replace(description.find('#'), 1, offset);
        EXPECT_EQ(testsupport::LoadFailureOf([&] { LoadXlsBytes(FileOf(stream)); }), description);
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
