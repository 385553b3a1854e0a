// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/skipped_records.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/spreadsheet/bytes/byte_order.h"

namespace phonecheck::spreadsheet::xls {
namespace {

constexpr std::size_t kNoOtherLength = ~std::size_t{0};

// A record of one length, or of another that a known writer gives it.
struct FixedRecord {
    std::uint16_t id = 0;
    const char* name = nullptr;
    std::size_t length = 0;
    std::size_t tolerated = kNoOtherLength;
};

// The records of fixed length found in the workbook globals and worksheets, with the same length in
// BIFF5 and BIFF8, sorted by id.
constexpr std::array kFixedRecords = std::to_array<FixedRecord>({
    {0x000C, "CALCCOUNT", 2},
    {0x000D, "CALCMODE", 2},
    {0x000E, "PRECISION", 2},
    {0x000F, "REFMODE", 2},
    {0x0010, "DELTA", 8},
    {0x0011, "ITERATION", 2},
    {0x0012, "PROTECT", 2},
    {0x0013, "PASSWORD", 2},
    {0x0016, "EXTERNCOUNT", 2},
    {0x0019, "WINDOWPROTECT", 2},
    {0x0026, "LEFTMARGIN", 8},
    {0x0027, "RIGHTMARGIN", 8},
    {0x0028, "TOPMARGIN", 8},
    {0x0029, "BOTTOMMARGIN", 8},
    {0x002A, "PRINTHEADERS", 2},
    {0x002B, "PRINTGRIDLINES", 2},
    {0x003D, "WINDOW1", 18},
    {0x0040, "BACKUP", 2},
    {0x0055, "DEFCOLWIDTH", 2},
    {0x005F, "SAVERECALC", 2},
    {0x007D, "COLINFO", 12, 11},  // some writers leave out the last, unused byte
    {0x0080, "GUTS", 8},
    {0x0082, "GRIDSET", 2},
    {0x0083, "HCENTER", 2},
    {0x0084, "VCENTER", 2},
    {0x008C, "COUNTRY", 4},
    {0x008D, "HIDEOBJ", 2},
    {0x0099, "STANDARDWIDTH", 2},
    {0x009C, "FNGROUPCOUNT", 2},
    {0x00A0, "SCL", 4},
    {0x00A1, "SETUP", 34},
    {0x00C1, "MMS", 2},
    {0x00DA, "BOOKBOOL", 2},
    {0x00E2, "INTERFACEEND", 0},
    {0x0160, "USESELFS", 2},
    {0x0161, "DSF", 2},
    {0x01AF, "PROT4REV", 2},
    {0x01B7, "REFRESHALL", 2},
    {0x01BC, "PROT4REVPASS", 2},
    {0x01C0, "EXCEL9FILE", 0},
    {0x01C1, "RECALCID", 8},
    {0x0225, "DEFAULTROWHEIGHT", 4},
});
static_assert(std::ranges::is_sorted(kFixedRecords, {}, &FixedRecord::id));

// The entry of id in kFixedRecords, or nullptr when a record of that id has no fixed length.
const FixedRecord* FixedRecordOf(std::uint16_t id) {
    const auto* found = std::ranges::lower_bound(kFixedRecords, id, {}, &FixedRecord::id);
    return found != kFixedRecords.end() && found->id == id ? found : nullptr;
}

constexpr std::uint16_t kHeader = 0x0014;
constexpr std::uint16_t kFooter = 0x0015;
constexpr std::uint16_t kExternSheet = 0x0017;
constexpr std::uint16_t kIndex = 0x020B;
constexpr std::uint16_t kWindow2 = 0x023E;

// A page header or footer: nothing, or its text (BIFF8: a 16-bit character count, an options byte and
// the characters, of one or two bytes each; BIFF5: an 8-bit count and the characters), and nothing after.
void CheckHeaderText(const BiffRecord& record, const char* name, BiffVersion version) {
    const std::size_t size = record.data.size();
    if (size == 0) {
        return;
    }
    const bool biff8 = version == BiffVersion::Biff8;
    const std::size_t countBytes = biff8 ? 3 : 1;
    if (size < countBytes) {
        ThrowWrongLength(record, name,
                         WithArticle(name) + " record has 0 bytes or at least " + std::to_string(countBytes));
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.data.data());
    const std::size_t characters = biff8 ? ReadU16LE(record.data.data()) : bytes[0];
    const std::uint8_t options = biff8 ? bytes[2] : 0;
    if ((options & ~1u) != 0) {
        return;  // formatting runs or extra data: the text is not the whole record
    }
    const std::size_t expected = countBytes + characters * ((options & 1u) != 0 ? 2 : 1);
    if (size != expected) {
        ThrowWrongLength(record, name,
                         WithArticle(name) + " record with a text of " + std::to_string(characters) +
                             (characters == 1 ? " character has " : " characters has ") +
                             std::to_string(expected));
    }
}

[[noreturn]] void ThrowFixedLength(const BiffRecord& record, const FixedRecord& fixed) {
    std::string rule = WithArticle(fixed.name) + " record has " + std::to_string(fixed.length);
    if (fixed.tolerated != kNoOtherLength) {
        rule += " (or " + std::to_string(fixed.tolerated) + ")";
    }
    ThrowWrongLength(record, fixed.name, rule);
}

}  // namespace

void CheckSkippedRecord(const BiffRecord& record, BiffVersion version) {
    const std::size_t size = record.data.size();
    switch (record.id) {
        case kHeader:
            CheckHeaderText(record, "HEADER", version);
            return;
        case kFooter:
            CheckHeaderText(record, "FOOTER", version);
            return;
        case kExternSheet:
            // BIFF8: a count, then 6 bytes for each sheet reference. BIFF5: an 8-bit character count and
            // an encoded reference, which holds at least the characters counted (and may hold a byte of
            // its kind before them).
            if (version == BiffVersion::Biff8) {
                if (size < 2 || size != 2 + 6 * std::size_t{ReadU16LE(record.data.data())}) {
                    ThrowWrongLength(record, "EXTERNSHEET",
                                     "an EXTERNSHEET record has 2 bytes and 6 for each reference it counts");
                }
            } else if (size < 1 || size < 1 + std::size_t{static_cast<std::uint8_t>(record.data[0])}) {
                ThrowWrongLength(record, "EXTERNSHEET",
                                 "an EXTERNSHEET record has 1 byte and at least the characters it counts");
            }
            return;
        case kIndex: {
            // The row index: a fixed part, then the 4-byte place of each row block.
            const std::size_t fixedBytes = version == BiffVersion::Biff8 ? 16 : 12;
            if (size < fixedBytes || (size - fixedBytes) % 4 != 0) {
                ThrowWrongLength(record, "INDEX",
                                 "an INDEX record has " + std::to_string(fixedBytes) +
                                     " bytes and 4 for each block of rows");
            }
            return;
        }
        case kWindow2:
            // 10 bytes in BIFF5 and in the chart sheets of BIFF8, 18 in other BIFF8 sheets.
            if (size != 10 && size != 18) {
                ThrowWrongLength(record, "WINDOW2", "a WINDOW2 record has 10 or 18");
            }
            return;
        default: {
            const FixedRecord* fixed = FixedRecordOf(record.id);
            if (fixed != nullptr && size != fixed->length && size != fixed->tolerated) [[unlikely]] {
                ThrowFixedLength(record, *fixed);
            }
            return;
        }
    }
}

void CheckBofLength(const BiffRecord& record) {
    if (record.data.size() != 8 && record.data.size() != 16) {
        ThrowWrongLength(record, "BOF", "a BOF record has 8 or 16");
    }
}

}  // namespace phonecheck::spreadsheet::xls
