// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/workbook_globals.h"

#include <unordered_map>
#include <utility>

#include "platform/spreadsheet/workbook/number_format.h"
#include "platform/spreadsheet/xls/biff_records.h"
#include "platform/spreadsheet/xls/code_page.h"
#include "platform/spreadsheet/xls/record_strings.h"
#include "platform/spreadsheet/xls/shared_strings.h"
#include "platform/spreadsheet/xls/skipped_records.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {
namespace {

// Walks the globals substream record by record from its BOF to its EOF and gathers what the sheet
// readers need. Code page, date system and shared strings are taken as they come, while sheet
// names, number formats and cell formats are set aside. At the EOF the gathered records are
// resolved against the final code page and complete the result. A stream that runs out before the
// EOF ends in an exception, so no half-filled result is returned.
constexpr std::uint8_t kSheetTypeWorksheet = 0x00;
// The fixed-size records of the globals that the loader reads.
constexpr std::size_t kCodePageBytes = 2;
constexpr std::size_t kDateModeBytes = 2;
constexpr std::size_t kXfBiff8Bytes = 20;
constexpr std::size_t kXfBiff5Bytes = 16;

// Records whose strings can only be decoded once the code page is known, which may come later.
struct PendingStrings {
    // These records and the pieces below are views into the stream, which must outlive them.
    std::vector<BiffRecord> boundSheets;
    // A FORMAT record with the data of the CONTINUE records after it.
    struct Format {
        // Kept for the error message when the code turns out shorter than the record.
        BiffRecord record;
        std::vector<std::string_view> pieces;
    };
    std::vector<Format> formats;
    // Resolved only at the EOF, so an XF may come before the FORMAT it refers to.
    std::vector<std::uint16_t> xfFormats;  // by XF index: the format index
};

// Appends to the sheets and xfIsDate, so it must run once, after the last CODEPAGE record has been
// seen.
void DecodeStrings(const PendingStrings& pending, WorkbookGlobals& globals) {
    const CodePageConverter codePage(globals.codePage);
    const RecordStrings strings(globals.version, codePage);

    for (const BiffRecord& record : pending.boundSheets) {
        ByteReader reader(record.data, "the sheet list");
        SheetEntry sheet;
        sheet.offset = reader.U32();
        reader.U8();  // visibility: hidden sheets are read as well
        sheet.isWorksheet = reader.U8() == kSheetTypeWorksheet;
        bool filled = false;
        sheet.name = strings.Read({reader.Rest()}, 1, "the sheet list", &filled);
        if (!filled) {
            // A BOUNDSHEET holds the sheet's place, kind and name, nothing after the name.
            ThrowWrongLength(record, "BOUNDSHEET", "the sheet's name ends before the record does");
        }
        globals.sheets.push_back(std::move(sheet));
    }

    std::unordered_map<std::uint16_t, bool> formatIsDate;
    for (const PendingStrings::Format& format : pending.formats) {
        ByteReader reader(format.pieces.front(), "a number format");
        const std::uint16_t index = reader.U16();
        // The first piece still starts with the two-byte format index. It is replaced in a copy,
        // so that the string reader meets the character count first.
        std::vector<std::string_view> rest = format.pieces;
        rest.front() = reader.Rest();
        // The character count of a format code takes two bytes in BIFF8 and one in BIFF5; a sheet
        // name's count takes one in both.
        const int countBytes = globals.version == BiffVersion::Biff8 ? 2 : 1;
        bool filled = false;
        const std::string code = strings.Read(std::move(rest), countBytes, "a number format", &filled);
        if (!filled) {
            // A FORMAT holds its index and its format code, nothing after it.
            ThrowWrongLength(format.record, "FORMAT", "its format code ends before the record does");
        }
        // When two FORMAT records share an index, the later one wins.
        formatIsDate[index] = IsDateFormatCode(code);
    }

    globals.xfIsDate.reserve(pending.xfFormats.size());
    // Keeps the order of the XF records, as cells refer to them by position. A FORMAT record takes
    // precedence over the built-in meaning of its index: with XF formats {0, 164} and a date code
    // stored for 164, xfIsDate[1] is true and xfIsDate[0] is whatever IsBuiltInDateFormat(0) says.
    for (const std::uint16_t format : pending.xfFormats) {
        const auto stored = formatIsDate.find(format);
        globals.xfIsDate.push_back(stored != formatIsDate.end() ? stored->second
                                                                : IsBuiltInDateFormat(format));
    }
}

}  // namespace

WorkbookGlobals ReadWorkbookGlobals(std::string_view stream, TextStore& texts) {
    BiffRecordReader records(stream, 0, stream.size());
    if (records.AtEnd()) {
        ThrowDamaged("the workbook stream is empty");
    }
    const BiffRecord first = records.Next();
    const Bof bof = ReadBof(first);
    CheckBofLength(first);
    if (bof.type != substream::kWorkbookGlobals) {
        ThrowDamaged("the workbook stream does not start with the workbook globals");
    }

    WorkbookGlobals globals;
    globals.version = bof.version;
    PendingStrings pending;
    for (;;) {
        if (records.AtEnd()) {
            ThrowDamaged("the workbook globals are cut off");
        }
        const BiffRecord record = records.Next();
        switch (record.id) {
            case record::kEof:
                RequireLength(record, 0, "EOF");
                globals.end = records.Position();
                DecodeStrings(pending, globals);
                return globals;
            // Stops at once: the contents of later records would be encrypted and would only look
            // like damage.
            case record::kFilePass:
                throw WorkbookLoadError(kEncrypted);
            // A new substream before the EOF means the globals never ended. No nesting is allowed
            // here, unlike in a worksheet.
            case record::kBof:
            case record::kBofBiff2:
            case record::kBofBiff3:
            case record::kBofBiff4:
                ThrowDamaged("the workbook globals are cut off");
            case record::kCodePage:
                RequireLength(record, kCodePageBytes, "CODEPAGE");
                globals.codePage = ByteReader(record.data, "the code page").U16();
                break;
            case record::kDateMode:
                RequireLength(record, kDateModeBytes, "DATEMODE");
                globals.dates1904 = ByteReader(record.data, "the date system").U16() != 0;
                break;
            case record::kBoundSheet:
                pending.boundSheets.push_back(record);
                break;
            case record::kFormat:
                // Taking the CONTINUE records here also moves the reader past them, so the next
                // turn of the loop starts at a record of its own.
                pending.formats.push_back({record, records.TakeContinues(record.data)});
                break;
            case record::kXf: {
                RequireLength(record, globals.version == BiffVersion::Biff8 ? kXfBiff8Bytes : kXfBiff5Bytes,
                              "XF");
                // The two versions differ in length, but both start with the font and format
                // indexes, so one reading serves both.
                ByteReader reader(record.data, "a cell format");
                reader.U16();  // font
                pending.xfFormats.push_back(reader.U16());
                break;
            }
            case record::kSst:
                // The size must be taken before the strings are added. With 3 texts already stored
                // and 10 shared strings, the table covers texts 3 to 12, and a cell's shared
                // string 4 is text 7.
                globals.firstSharedString = static_cast<std::uint32_t>(texts.size());
                globals.sharedStringCount = ReadSharedStrings(records.TakeContinues(record.data), texts);
                break;
            default:
                // Even an unread record has its length checked, since a wrong one would put every
                // later record out of step.
                CheckSkippedRecord(record, globals.version);
                break;
        }
    }
}

}  // namespace phonecheck::spreadsheet::xls
