// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/worksheet_records.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/cell_error_values.h"
#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/workbook/date_serial.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/xls/biff_records.h"
#include "platform/spreadsheet/xls/rk_number.h"
#include "platform/spreadsheet/xls/skipped_records.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {
namespace {

constexpr const char* kCellRecord = "a cell record";
// BIFF5 and BIFF8 worksheets have 256 columns.
constexpr std::uint16_t kColumnCount = 256;
// The smallest cell record (BLANK): a 4-byte record header, row, column and format.
constexpr std::size_t kMinCellRecordBytes = 10;
// The most cells reserved for ahead of time (a full 65,536-row sheet of 16 columns).
constexpr std::size_t kMaxReservedCells = std::size_t{1} << 20;
constexpr std::uint16_t kDialogSheet = 0x0010;  // WSBOOL flag

// The lengths of the fixed-size records, the same in BIFF5 and BIFF8 but for DIMENSIONS. BOOLERR has 8
// bytes, or 9 as LibreOffice writes it (a 16-bit truth value). A FORMULA record has a fixed part (cell,
// result, options, chain cell, formula length), then its formula, then possibly data the formula
// refers to; a LABEL has its cell, then a string that starts with a character count (and in BIFF8 an
// options byte).
constexpr std::size_t kNumberBytes = 14;
constexpr std::size_t kRkBytes = 10;
constexpr std::size_t kLabelSstBytes = 10;
constexpr std::size_t kBlankBytes = 6;
constexpr std::size_t kBoolErrBytes = 8;
constexpr std::size_t kLibreOfficeBoolErrBytes = 9;
constexpr std::size_t kRowBytes = 16;
constexpr std::size_t kDimensionsBiff8Bytes = 14;
constexpr std::size_t kDimensionsBiff5Bytes = 10;
constexpr std::size_t kWsBoolBytes = 2;
constexpr std::size_t kFormulaFixedBytes = 22;
constexpr std::size_t kFormulaLengthAt = 20;
constexpr std::size_t kLabelBiff8HeaderBytes = 9;
constexpr std::size_t kLabelBiff5HeaderBytes = 8;

// A FORMULA record's cached result is a number unless its last two bytes are FF FF; then its first byte
// says what it is.
constexpr std::uint16_t kResultNotNumber = 0xFFFF;
constexpr std::uint8_t kResultText = 0;  // the text is in the STRING record that follows
constexpr std::uint8_t kResultBoolean = 1;
constexpr std::uint8_t kResultError = 2;
constexpr std::uint8_t kResultEmptyText = 3;

// Where a cell record puts its cell: row and column counted from 0, as the record stores them (the
// workbook's cells count from 1).
struct RecordCellIndex {
    std::uint16_t row = 0;
    std::uint16_t column = 0;
};

ErrorCode ErrorCodeOf(std::uint8_t code) {
    if (automation::FindCellErrorByCode(code) == nullptr) {
        ThrowDamaged("a cell holds an unknown error value");
    }
    return static_cast<ErrorCode>(code);
}

class WorksheetReader {
  public:
    // substreamBytes, the size of the sheet's records, sets the room reserved for its cells: a cell
    // record takes at least kMinCellRecordBytes, so a sheet rarely holds more (only MULRK and MULBLANK
    // pack cells closer, and the list simply grows for them), and at most kMaxReservedCells.
    WorksheetReader(const WorkbookGlobals& globals, const RecordStrings& strings, TextStore& texts,
                    SheetBuilder& cells, std::size_t substreamBytes)
        : m_globals(globals), m_strings(strings), m_texts(texts), m_cells(cells) {
        m_cells.Reserve(std::min(substreamBytes / kMinCellRecordBytes, kMaxReservedCells));
    }

    // Reads the records after the BOF up to the matching EOF.
    void Read(BiffRecordReader& records) {
        int nesting = 0;
        for (;;) {
            if (records.AtEnd()) {
                ThrowDamaged("a worksheet is cut off");
            }
            const BiffRecord record = records.Next();
            if (record.id == record::kBof) {
                ++nesting;
            } else if (record.id == record::kEof) {
                RequireLength(record, 0, "EOF");
                if (nesting == 0) {
                    break;
                }
                --nesting;
            } else if (nesting == 0) {
                ReadRecord(record, records);
            }
        }
        if (m_pendingText) {
            ThrowDamaged("a formula's text result is missing");
        }
    }

    bool IsDialog() const { return m_isDialog; }

  private:
    void ReadRecord(const BiffRecord& record, BiffRecordReader& records) {
        switch (record.id) {
            case record::kNumber: {
                RequireLength(record, kNumberBytes, "NUMBER");
                ByteReader reader(record.data, kCellRecord);
                const RecordCellIndex at = Position(reader);
                const std::uint16_t xf = reader.U16();
                Put(at, NumberValue(reader.F64(), xf));
                break;
            }
            case record::kRk: {
                RequireLength(record, kRkBytes, "RK");
                ByteReader reader(record.data, kCellRecord);
                const RecordCellIndex at = Position(reader);
                const std::uint16_t xf = reader.U16();
                Put(at, NumberValue(DecodeRk(reader.U32()), xf));
                break;
            }
            case record::kMulRk:
                ReadMulRk(record);
                break;
            case record::kBlank: {
                RequireLength(record, kBlankBytes, "BLANK");
                ByteReader reader(record.data, kCellRecord);
                Put(Position(reader), CellValue::Empty());
                break;
            }
            case record::kMulBlank:
                ReadMulBlank(record);
                break;
            case record::kBoolErr:
                ReadBoolErr(record);
                break;
            case record::kLabelSst: {
                RequireLength(record, kLabelSstBytes, "LABELSST");
                ByteReader reader(record.data, kCellRecord);
                const RecordCellIndex at = Position(reader);
                reader.U16();  // format
                const std::uint32_t index = reader.U32();
                if (index >= m_globals.sharedStringCount) {
                    ThrowDamaged("a cell refers to a missing shared string");
                }
                Put(at, CellValue::Text(m_globals.firstSharedString + index));
                break;
            }
            case record::kLabel:
            case record::kRString:
                ReadLabel(record, records);
                break;
            case record::kFormula:
                ReadFormula(record);
                break;
            case record::kString:
                ReadFormulaText(record, records);
                break;
            case record::kRow:
                RequireLength(record, kRowBytes, "ROW");
                break;
            case record::kDimensions:
                RequireLength(
                    record,
                    m_strings.Version() == BiffVersion::Biff8 ? kDimensionsBiff8Bytes : kDimensionsBiff5Bytes,
                    "DIMENSIONS");
                break;
            case record::kWsBool:
                RequireLength(record, kWsBoolBytes, "WSBOOL");
                m_isDialog = (ByteReader(record.data, "the sheet options").U16() & kDialogSheet) != 0;
                break;
            default:
                CheckSkippedRecord(record, m_strings.Version());
                break;
        }
    }

    // Reads row and column; a formula still waiting for its text result must not be followed by a cell.
    RecordCellIndex Position(ByteReader& reader) {
        if (m_pendingText) {
            ThrowDamaged("a formula's text result is missing");
        }
        RecordCellIndex at;
        at.row = reader.U16();
        at.column = reader.U16();
        return at;
    }

    CellValue NumberValue(double number, std::uint16_t xf) const {
        if (!std::isfinite(number)) {
            // No spreadsheet stores infinities or NaNs; whatever reads the cell later need not meet one.
            ThrowDamaged("a cell holds an invalid number");
        }
        return NumberOrDate(number, xf < m_globals.xfIsDate.size() && m_globals.xfIsDate[xf],
                            m_globals.dates1904);
    }

    void Put(RecordCellIndex at, const CellValue& value) {
        if (at.column >= kColumnCount) {
            ThrowDamaged("a cell lies beyond the last column");
        }
        m_cells.Put(std::uint32_t{at.row} + 1, std::uint32_t{at.column} + 1, value);
    }

    // MULRK and MULBLANK: row, first column, one entry per cell, last column. The record's length must
    // be that of its columns.
    static std::size_t RunLength(const BiffRecord& record, const char* name, std::size_t entryBytes,
                                 std::uint16_t first) {
        constexpr std::size_t kFixedBytes = 6;
        if (record.data.size() < kFixedBytes + entryBytes ||
            (record.data.size() - kFixedBytes) % entryBytes != 0) {
            ThrowWrongLength(record, name,
                             "a " + std::string(name) + " record has " + std::to_string(kFixedBytes) +
                                 " bytes and " + std::to_string(entryBytes) + " for each of its cells");
        }
        const std::size_t count = (record.data.size() - kFixedBytes) / entryBytes;
        const std::uint16_t last = ReadU16LE(record.data.data() + record.data.size() - 2);
        if (static_cast<std::size_t>(last) + 1 != first + count) {
            if (last < first) {
                ThrowWrongLength(record, name, "its last column comes before its first");
            }
            ThrowWrongLength(record, name,
                             "a " + std::string(name) + " record of columns " + ColumnName(first) + " to " +
                                 ColumnName(last) + " has " +
                                 std::to_string(kFixedBytes + entryBytes * (last - first + 1u)));
        }
        return count;
    }

    // False when no byte of the formula's tokens could be a token whose data follows the formula (an
    // array constant, the area list of a memory token, an extended token): then nothing may follow it.
    // Bytes are looked at one by one, operands too, so a formula that has such a token is never judged
    // wrong; one without any rarely passes.
    static bool MayHaveExtraData(std::string_view formula) {
        for (const char byte : formula) {
            switch (static_cast<std::uint8_t>(byte)) {
                case 0x18:  // extended tokens
                case 0x20:
                case 0x40:
                case 0x60:  // array constant
                case 0x26:
                case 0x46:
                case 0x66:  // memory area
                case 0x27:
                case 0x47:
                case 0x67:  // memory error
                case 0x28:
                case 0x48:
                case 0x68:  // memory, no memory
                case 0x29:
                case 0x49:
                case 0x69:  // memory function
                case 0x2E:
                case 0x4E:
                case 0x6E:  // memory area, relative
                    return true;
                default:
                    break;
            }
        }
        return false;
    }

    // The letters of a 0-based column of a BIFF sheet ("A" to "IV", and on for a damaged one).
    static std::string ColumnName(std::uint32_t column) {
        std::string letters;
        for (std::uint32_t rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
            letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
        }
        return letters;
    }

    // The records of the cells most sheets hold (shared strings, numbers, blanks) are read right in
    // ReadRecord; the others out of its way, which keeps the loop over a large sheet's records tight.
    [[gnu::noinline]] void ReadBoolErr(const BiffRecord& record) {
        if (record.data.size() != kBoolErrBytes && record.data.size() != kLibreOfficeBoolErrBytes) {
            ThrowWrongLength(record, "BOOLERR", "a BOOLERR record has 8 (or 9)");
        }
        ByteReader reader(record.data, kCellRecord);
        const RecordCellIndex at = Position(reader);
        reader.U16();  // format
        const std::uint8_t content = reader.U8();
        const bool isError = reader.U8() != 0;
        Put(at, isError ? CellValue::Error(ErrorCodeOf(content)) : CellValue::Boolean(content != 0));
    }

    [[gnu::noinline]] void ReadLabel(const BiffRecord& record, BiffRecordReader& records) {
        // RSTRING is a LABEL followed by formatting runs, which are not needed.
        const std::size_t headerBytes =
            m_strings.Version() == BiffVersion::Biff8 ? kLabelBiff8HeaderBytes : kLabelBiff5HeaderBytes;
        if (record.data.size() < headerBytes) {
            const bool label = record.id == record::kLabel;
            ThrowWrongLength(record, label ? "LABEL" : "RSTRING",
                             std::string(label ? "a LABEL" : "an RSTRING") + " record has at least " +
                                 std::to_string(headerBytes));
        }
        ByteReader reader(record.data, kCellRecord);
        const RecordCellIndex at = Position(reader);
        reader.U16();  // format
        std::vector<std::string_view> pieces = records.TakeContinues(reader.Rest());
        bool filled = false;
        const std::uint32_t text = m_texts.Add(m_strings.Read(std::move(pieces), 2, kCellRecord, &filled));
        if (record.id == record::kLabel && !filled) {
            // A LABEL holds its cell and its text, nothing after it.
            ThrowWrongLength(record, "LABEL", "its text ends before the record does");
        }
        Put(at, CellValue::Text(text));
    }

    [[gnu::noinline]] void ReadMulRk(const BiffRecord& record) {
        ByteReader reader(record.data, kCellRecord);
        RecordCellIndex at = Position(reader);
        const std::size_t count = RunLength(record, "MULRK", 6, at.column);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint16_t xf = reader.U16();
            Put(at, NumberValue(DecodeRk(reader.U32()), xf));
            ++at.column;
        }
    }

    [[gnu::noinline]] void ReadMulBlank(const BiffRecord& record) {
        ByteReader reader(record.data, kCellRecord);
        RecordCellIndex at = Position(reader);
        const std::size_t count = RunLength(record, "MULBLANK", 2, at.column);
        for (std::size_t i = 0; i < count; ++i) {
            Put(at, CellValue::Empty());
            ++at.column;
        }
    }

    [[gnu::noinline]] void ReadFormula(const BiffRecord& record) {
        if (record.data.size() < kFormulaFixedBytes) {
            ThrowWrongLength(record, "FORMULA",
                             "a FORMULA record has at least " + std::to_string(kFormulaFixedBytes));
        }
        const std::size_t formulaBytes = ReadU16LE(record.data.data() + kFormulaLengthAt);
        if (record.data.size() < kFormulaFixedBytes + formulaBytes) {
            ThrowWrongLength(record, "FORMULA",
                             "a FORMULA record with a formula of " + std::to_string(formulaBytes) +
                                 " bytes has at least " + std::to_string(kFormulaFixedBytes + formulaBytes));
        }
        const std::string_view formula = record.data.substr(kFormulaFixedBytes, formulaBytes);
        if (record.data.size() > kFormulaFixedBytes + formulaBytes && !MayHaveExtraData(formula)) {
            ThrowWrongLength(
                record, "FORMULA",
                "its formula of " + std::to_string(formulaBytes) + " bytes ends before the record does");
        }
        ByteReader reader(record.data, kCellRecord);
        const RecordCellIndex at = Position(reader);
        const std::uint16_t xf = reader.U16();
        ByteReader result(reader.Bytes(8), kCellRecord);
        if (ReadU16LE(result.Rest().data() + 6) != kResultNotNumber) {
            Put(at, NumberValue(result.F64(), xf));
            return;
        }
        const std::uint8_t type = result.U8();
        result.U8();
        const std::uint8_t content = result.U8();
        switch (type) {
            case kResultText:
                // Held back until its STRING record; no cell may come in between.
                m_pendingText = at;
                break;
            case kResultBoolean:
                Put(at, CellValue::Boolean(content != 0));
                break;
            case kResultError:
                Put(at, CellValue::Error(ErrorCodeOf(content)));
                break;
            case kResultEmptyText:
                Put(at, CellValue::Text(m_texts.Add("")));
                break;
            default:
                ThrowDamaged("a formula has an unknown kind of result");
        }
    }

    [[gnu::noinline]] void ReadFormulaText(const BiffRecord& record, BiffRecordReader& records) {
        std::vector<std::string_view> pieces = records.TakeContinues(record.data);
        if (!m_pendingText) {
            return;  // a STRING that belongs to no formula says nothing about any cell
        }
        const RecordCellIndex at = *m_pendingText;
        m_pendingText.reset();
        bool filled = false;
        const std::uint32_t text =
            m_texts.Add(m_strings.Read(std::move(pieces), 2, "a formula's text result", &filled));
        if (!filled) {
            // A STRING holds the text and nothing after it.
            ThrowWrongLength(record, "STRING", "its text ends before the record does");
        }
        Put(at, CellValue::Text(text));
    }

    const WorkbookGlobals& m_globals;
    const RecordStrings& m_strings;
    TextStore& m_texts;
    SheetBuilder& m_cells;
    std::optional<RecordCellIndex> m_pendingText;
    bool m_isDialog = false;
};

}  // namespace

std::optional<Worksheet> ReadWorksheet(std::string_view stream, std::size_t begin, std::size_t end,
                                       const SheetEntry& entry, const WorkbookGlobals& globals,
                                       const RecordStrings& strings, TextStore& texts,
                                       WorkbookBudget& budget) {
    BiffRecordReader records(stream, begin, end);
    if (records.AtEnd()) {
        ThrowDamaged("a worksheet is missing");
    }
    const BiffRecord bof = records.Next();
    if (bof.id != record::kBof) {
        ThrowDamaged("a worksheet does not start where the sheet list says");
    }
    CheckBofLength(bof);
    ByteReader bofReader(bof.data, "a BOF record");
    bofReader.U16();  // version: the workbook's BOF has already said which
    if (bofReader.U16() != substream::kWorksheet) {
        ThrowDamaged("a worksheet does not start where the sheet list says");
    }
    SheetBuilder cells(entry.name, budget);
    WorksheetReader reader(globals, strings, texts, cells, end - begin);
    reader.Read(records);
    // The next substream starts right after the EOF; only zero bytes may come between (some programs
    // pad the workbook stream with them). Anything else means a record length led the reader astray.
    const std::size_t eofEnd = records.Position();
    const std::string_view rest = stream.substr(eofEnd, end - eofEnd);
    if (rest.find_first_not_of('\0') != std::string_view::npos) {
        ThrowDamaged("a worksheet ends at offset " + std::to_string(eofEnd) +
                     " of the workbook stream, but its records go on to offset " + std::to_string(end));
    }
    if (reader.IsDialog()) {
        return std::nullopt;
    }
    return cells.Finish();
}

}  // namespace phonecheck::spreadsheet::xls
