// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A record whose length field is wrong: in every .xls fixture, the length of each record whose length
// the reader checks (every record it reads, and ROW and DIMENSIONS) is changed in turn, the stream put
// back into a compound file and loaded. Every changed copy must load with the same column B in its first
// sheet (the numbers a check reads) or be refused as damaged; a changed fixed-size record is refused
// where it is, named with its offset. Records the reader steps over unread (sheet settings, fonts,
// styles) are not changed here: their lengths are not the reader's to know.
#include <gtest/gtest.h>

#include <cstdint>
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

using namespace testsupport::biff;

const std::vector<std::string> kFixtures = {
    "dir_basic.xls",    "dir_basic_biff5.xls",    "dir_dates_currency.xls", "dir_dates_currency_biff5.xls",
    "dir_empty.xls",    "dir_empty_biff5.xls",    "dir_error.xls",          "dir_error_biff5.xls",
    "dir_formulas.xls", "dir_formulas_biff5.xls", "dir_lastcell.xls",       "dir_lastcell_biff5.xls",
    "dir_sheets.xls",   "dir_sheets_biff5.xls",   "dir_dates_1904.xls",     "dir_rich_long.xls",
};

// The records whose length the reader checks, by identifier. A fixed-size one must be refused with the
// description that names it, its offset and its length, and says the length it should have (rule); the
// others (cells and strings that run on, MULRK and MULBLANK whose length follows their columns, BOOLERR
// of 8 or 9 bytes, XF and DIMENSIONS whose length depends on the version, a FORMULA's fixed part) only
// need to be refused, or to give the same column B.
struct CheckedRecord {
    std::uint16_t id;
    const char* name;
    const char* rule;  // nullptr: no one description
};
const std::vector<CheckedRecord> kCheckedRecords = {
    {0x0203, "NUMBER", "a NUMBER record has 14"},
    {0x027E, "RK", "an RK record has 10"},
    {0x00FD, "LABELSST", "a LABELSST record has 10"},
    {0x0201, "BLANK", "a BLANK record has 6"},
    {0x0208, "ROW", "a ROW record has 16"},
    {0x0081, "WSBOOL", "a WSBOOL record has 2"},
    {0x0042, "CODEPAGE", "a CODEPAGE record has 2"},
    {0x0022, "DATEMODE", "a DATEMODE record has 2"},
    {0x000A, "EOF", "an EOF record has 0"},
    {0x0205, "BOOLERR", nullptr},
    {0x0200, "DIMENSIONS", nullptr},
    {0x00E0, "XF", nullptr},
    {0x00BD, "MULRK", nullptr},
    {0x00BE, "MULBLANK", nullptr},
    {0x0204, "LABEL", nullptr},
    {0x0207, "STRING", nullptr},
    {0x0085, "BOUNDSHEET", nullptr},
    {0x041E, "FORMAT", nullptr},
    {0x0006, "FORMULA", nullptr},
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

// Column B of the first worksheet, one line a cell ("B2 Number 1234"): what a check takes from it.
std::string ColumnB(const Workbook& workbook) {
    if (workbook.worksheets.empty()) {
        return "no worksheet";
    }
    std::string column;
    for (const Cell& cell : workbook.worksheets[0].cells) {
        if (cell.column == 2) {
            column += "B" + std::to_string(cell.row) + " " +
                      testsupport::Describe(testsupport::ValueOf(workbook, cell.value)) + "\n";
        }
    }
    return column;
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
    for (const std::string& fixture : kFixtures) {
        SCOPED_TRACE(fixture);
        const std::string stream(
            xls::ViewOf(xls::ReadWorkbookStream(testsupport::WorkbookFixtureBytes(fixture))));
        const std::string original = ColumnB(LoadXlsBytes(FileOf(stream)));
        ASSERT_EQ(original, ColumnB(LoadXlsBytes(testsupport::WorkbookFixtureBytes(fixture))));
        const std::vector<std::size_t> boundaries = RecordBoundaries(stream);
        ASSERT_EQ(boundaries.back(), stream.size());
        std::size_t changedCopies = 0;
        std::size_t refused = 0;
        for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
            const std::size_t at = boundaries[i];
            const std::uint16_t id = U16At(stream, at);
            const std::size_t length = U16At(stream, at + 2);
            const std::size_t next = i + 2 < boundaries.size() ? boundaries[i + 2] - boundaries[i + 1] : 0;
            for (const std::size_t changed : ChangedLengths(length, next)) {
                std::string damaged = stream;
                damaged[at + 2] = static_cast<char>(changed & 0xFF);
                damaged[at + 3] = static_cast<char>(changed >> 8);
                const std::string where = "record " + std::to_string(id) + " at " + std::to_string(at) +
                                          " of " + std::to_string(length) + " bytes given " +
                                          std::to_string(changed);
                const CheckedRecord* checked = nullptr;
                for (const CheckedRecord& record : kCheckedRecords) {
                    checked = record.id == id ? &record : checked;
                }
                if (checked == nullptr) {
                    continue;
                }
                ++changedCopies;
                try {
                    const Workbook loaded = LoadXlsBytes(FileOf(damaged));
                    EXPECT_EQ(ColumnB(loaded), original) << where << " loads another column B";
                    EXPECT_EQ(checked->rule, nullptr) << where << " loads";
                } catch (const WorkbookLoadError& e) {
                    ++refused;
                    const std::string description = e.what();
                    EXPECT_TRUE(description.starts_with("The workbook is damaged: "))
                        << where << ": " << description;
                    // Every record before it is whole, so this is the first one the reader finds wrong: the
                    // description names it, unless it now runs past the end of its substream.
                    const bool cutOff =
                        changed > length && description == "The workbook is damaged: a record is cut off";
                    if (checked->rule != nullptr && !cutOff) {
                        EXPECT_EQ(description, "The workbook is damaged: the " + std::string(checked->name) +
                                                   " record at offset " + std::to_string(at) +
                                                   " of the workbook stream has " + std::to_string(changed) +
                                                   (changed == 1 ? " byte; " : " bytes; ") + checked->rule)
                            << where;
                    }
                }
            }
        }
        // Nearly every changed copy is refused; the few that load (a BOOLERR of 8 bytes given 9) give the
        // same column B.
        EXPECT_GT(refused, changedCopies * 9 / 10);
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
