// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A zip container whose length or size fields are wrong: every such field of the local headers, the
// central directory and its end record of an .xlsx fixture changed in turn. Each changed copy must load
// with the same column B in its first sheet or be refused; the sizes and CRC-32 the directory states and
// the bounds of every record already see to that, and this shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/xlsx/xlsx_loader.h"
#include "tests/support/workbook_compare.h"
#include "tests/support/workbook_fixtures.h"

namespace phonecheck::spreadsheet {
namespace {

using testsupport::ColumnBOfFirstSheet;

struct Field {
    std::size_t at;     // from the record's signature
    std::size_t bytes;  // 2 or 4
};

// The length and size fields of the zip records, by signature.
const std::vector<std::pair<std::string, std::vector<Field>>> kRecords = {
    {std::string("PK\x03\x04", 4), {{18, 4}, {22, 4}, {26, 2}, {28, 2}}},           // local header
    {std::string("PK\x01\x02", 4), {{20, 4}, {24, 4}, {28, 2}, {30, 2}, {32, 2}}},  // directory entry
    {std::string("PK\x05\x06", 4), {{8, 2}, {10, 2}, {12, 4}, {16, 4}, {20, 2}}},   // end record
};

std::uint32_t FieldValue(const std::string& bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

TEST(ZipLengthTest, NoChangedFieldGivesAnotherColumnB) {
    for (const std::string fixture : {"dir_basic.xlsx", "dir_sheets.xlsx", "dir_formulas.xlsx"}) {
        SCOPED_TRACE(fixture);
        const std::string file = testsupport::WorkbookFixtureBytes(fixture);
        const std::string original = ColumnBOfFirstSheet(LoadXlsxBytes(file));
        std::size_t changedCopies = 0;
        std::size_t refused = 0;
        for (const auto& [signature, fields] : kRecords) {
            for (std::size_t record = file.find(signature); record != std::string::npos;
                 record = file.find(signature, record + 1)) {
                for (const Field& field : fields) {
                    const std::size_t at = record + field.at;
                    const std::uint32_t value = FieldValue(file, at, field.bytes);
                    for (const long delta : {-4L, -2L, -1L, 1L, 2L, 4L}) {
                        const long changed = static_cast<long>(value) + delta;
                        if (changed < 0 || changed > (field.bytes == 2 ? 0xFFFFL : 0xFFFFFFFFL)) {
                            continue;
                        }
                        std::string damaged = file;
                        for (std::size_t i = 0; i < field.bytes; ++i) {
                            damaged[at + i] = static_cast<char>((changed >> (8 * i)) & 0xFF);
                        }
                        ++changedCopies;
                        const std::string where =
                            "field at " + std::to_string(at) + " given " + std::to_string(changed);
                        try {
                            EXPECT_EQ(ColumnBOfFirstSheet(LoadXlsxBytes(damaged)), original) << where;
                        } catch (const WorkbookLoadError& e) {
                            ++refused;
                            const std::string description = e.what();
                            EXPECT_TRUE(description.starts_with("The workbook is damaged: ") ||
                                        description == "The file is not a workbook")
                                << where << ": " << description;
                        }
                    }
                }
            }
        }
        // The fields the reader does not need (the local header's sizes, the end record's count of
        // entries on this disk) change nothing; every other change is refused.
        EXPECT_GT(refused, changedCopies / 2);
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
