// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/skipped_records.h"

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
    const char* name = nullptr;  // nullptr: not a record of fixed length
    std::size_t length = 0;
    std::size_t tolerated = kNoOtherLength;
};

// The records of fixed length found in the workbook globals and worksheets, with the same length in
// BIFF5 and BIFF8.
FixedRecord FixedRecordOf(std::uint16_t id) {
    switch (id) {
        case 0x000C:
            return {"CALCCOUNT", 2};
        case 0x000D:
            return {"CALCMODE", 2};
        case 0x000E:
            return {"PRECISION", 2};
        case 0x000F:
            return {"REFMODE", 2};
        case 0x0010:
            return {"DELTA", 8};
        case 0x0011:
            return {"ITERATION", 2};
        case 0x0012:
            return {"PROTECT", 2};
        case 0x0013:
            return {"PASSWORD", 2};
        case 0x0016:
            return {"EXTERNCOUNT", 2};
        case 0x0019:
            return {"WINDOWPROTECT", 2};
        case 0x0026:
            return {"LEFTMARGIN", 8};
        case 0x0027:
            return {"RIGHTMARGIN", 8};
        case 0x0028:
            return {"TOPMARGIN", 8};
        case 0x0029:
            return {"BOTTOMMARGIN", 8};
        case 0x002A:
            return {"PRINTHEADERS", 2};
        case 0x002B:
            return {"PRINTGRIDLINES", 2};
        case 0x003D:
            return {"WINDOW1", 18};
        case 0x0040:
            return {"BACKUP", 2};
        case 0x0055:
            return {"DEFCOLWIDTH", 2};
        case 0x005F:
            return {"SAVERECALC", 2};
        case 0x007D:
            return {"COLINFO", 12, 11};  // some writers leave out the last, unused byte
        case 0x0080:
            return {"GUTS", 8};
        case 0x0082:
            return {"GRIDSET", 2};
        case 0x0083:
            return {"HCENTER", 2};
        case 0x0084:
            return {"VCENTER", 2};
        case 0x008C:
            return {"COUNTRY", 4};
        case 0x008D:
            return {"HIDEOBJ", 2};
        case 0x0099:
            return {"STANDARDWIDTH", 2};
        case 0x009C:
            return {"FNGROUPCOUNT", 2};
        case 0x00A0:
            return {"SCL", 4};
        case 0x00A1:
            return {"SETUP", 34};
        case 0x00C1:
            return {"MMS", 2};
        case 0x00DA:
            return {"BOOKBOOL", 2};
        case 0x00E2:
            return {"INTERFACEEND", 0};
        case 0x0160:
            return {"USESELFS", 2};
        case 0x0161:
            return {"DSF", 2};
        case 0x01AF:
            return {"PROT4REV", 2};
        case 0x01B7:
            return {"REFRESHALL", 2};
        case 0x01BC:
            return {"PROT4REVPASS", 2};
        case 0x01C0:
            return {"EXCEL9FILE", 0};
        case 0x01C1:
            return {"RECALCID", 8};
        case 0x0225:
            return {"DEFAULTROWHEIGHT", 4};
        default:
            return {};
    }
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
            const FixedRecord fixed = FixedRecordOf(record.id);
            if (fixed.name != nullptr && size != fixed.length && size != fixed.tolerated) [[unlikely]] {
                ThrowFixedLength(record, fixed);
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
