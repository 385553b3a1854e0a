// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/worksheet_records.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/automation/cell_error_values.h"
#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/workbook/date_serial.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/xls/biff_records.h"
#include "platform/spreadsheet/xls/rk_number.h"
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

CellValue ErrorValue(std::uint8_t code) {
    CellValue value;
    value.kind = CellKind::Error;
    value.errorCode = ErrorCodeOf(code);
    return value;
}

CellValue BooleanValue(bool boolean) {
    CellValue value;
    value.kind = CellKind::Boolean;
    value.boolean = boolean;
    return value;
}

CellValue TextValue(std::uint32_t text) {
    CellValue value;
    value.kind = CellKind::Text;
    value.text = text;
    return value;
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
                ByteReader reader(record.data, kCellRecord);
                const RecordCellIndex at = Position(reader);
                const std::uint16_t xf = reader.U16();
                Put(at, NumberValue(reader.F64(), xf));
                break;
            }
            case record::kRk: {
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
                ByteReader reader(record.data, kCellRecord);
                Put(Position(reader), CellValue{});
                break;
            }
            case record::kMulBlank:
                ReadMulBlank(record);
                break;
            case record::kBoolErr:
                ReadBoolErr(record);
                break;
            case record::kLabelSst: {
                ByteReader reader(record.data, kCellRecord);
                const RecordCellIndex at = Position(reader);
                reader.U16();  // format
                const std::uint32_t index = reader.U32();
                if (index >= m_globals.sharedStringCount) {
                    ThrowDamaged("a cell refers to a missing shared string");
                }
                Put(at, TextValue(m_globals.firstSharedString + index));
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
            case record::kWsBool:
                m_isDialog = (ByteReader(record.data, "the sheet options").U16() & kDialogSheet) != 0;
                break;
            default:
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
        CellValue value;
        value.number = number;
        if (xf < m_globals.xfIsDate.size() && m_globals.xfIsDate[xf]) {
            value.kind = CellKind::Date;
            if (m_globals.dates1904) {
                value.number += k1904DateOffset;
            }
        } else {
            value.kind = CellKind::Number;
        }
        return value;
    }

    void Put(RecordCellIndex at, const CellValue& value) {
        if (at.column >= kColumnCount) {
            ThrowDamaged("a cell lies beyond the last column");
        }
        m_cells.Put(std::uint32_t{at.row} + 1, std::uint32_t{at.column} + 1, value);
    }

    // MULRK and MULBLANK: row, first column, one entry per cell, last column.
    static std::size_t RunLength(const BiffRecord& record, std::size_t entryBytes, std::uint16_t first) {
        constexpr std::size_t kFixedBytes = 6;
        if (record.data.size() < kFixedBytes + entryBytes ||
            (record.data.size() - kFixedBytes) % entryBytes != 0) {
            ThrowDamaged("a cell record has a wrong length");
        }
        const std::size_t count = (record.data.size() - kFixedBytes) / entryBytes;
        ByteReader tail(record.data.substr(record.data.size() - 2), kCellRecord);
        if (static_cast<std::size_t>(tail.U16()) + 1 != first + count) {
            ThrowDamaged("a cell record has a wrong length");
        }
        return count;
    }

    // The records of the cells most sheets hold (shared strings, numbers, blanks) are read right in
    // ReadRecord; the others out of its way, which keeps the loop over a large sheet's records tight.
    [[gnu::noinline]] void ReadBoolErr(const BiffRecord& record) {
        ByteReader reader(record.data, kCellRecord);
        const RecordCellIndex at = Position(reader);
        reader.U16();  // format
        const std::uint8_t content = reader.U8();
        const bool isError = reader.U8() != 0;
        Put(at, isError ? ErrorValue(content) : BooleanValue(content != 0));
    }

    [[gnu::noinline]] void ReadLabel(const BiffRecord& record, BiffRecordReader& records) {
        // RSTRING is a LABEL followed by formatting runs, which are not needed.
        ByteReader reader(record.data, kCellRecord);
        const RecordCellIndex at = Position(reader);
        reader.U16();  // format
        std::vector<std::string_view> pieces = records.TakeContinues(reader.Rest());
        Put(at, TextValue(m_texts.Add(m_strings.Read(std::move(pieces), 2, kCellRecord))));
    }

    [[gnu::noinline]] void ReadMulRk(const BiffRecord& record) {
        ByteReader reader(record.data, kCellRecord);
        RecordCellIndex at = Position(reader);
        const std::size_t count = RunLength(record, 6, at.column);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint16_t xf = reader.U16();
            Put(at, NumberValue(DecodeRk(reader.U32()), xf));
            ++at.column;
        }
    }

    [[gnu::noinline]] void ReadMulBlank(const BiffRecord& record) {
        ByteReader reader(record.data, kCellRecord);
        RecordCellIndex at = Position(reader);
        const std::size_t count = RunLength(record, 2, at.column);
        for (std::size_t i = 0; i < count; ++i) {
            Put(at, CellValue{});
            ++at.column;
        }
    }

    [[gnu::noinline]] void ReadFormula(const BiffRecord& record) {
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
                Put(at, BooleanValue(content != 0));
                break;
            case kResultError:
                Put(at, ErrorValue(content));
                break;
            case kResultEmptyText:
                Put(at, TextValue(m_texts.Add("")));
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
        Put(at, TextValue(m_texts.Add(m_strings.Read(std::move(pieces), 2, "a formula's text result"))));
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
    ByteReader bofReader(bof.data, "a BOF record");
    bofReader.U16();  // version: the workbook's BOF has already said which
    if (bofReader.U16() != substream::kWorksheet) {
        ThrowDamaged("a worksheet does not start where the sheet list says");
    }
    SheetBuilder cells(entry.name, budget);
    WorksheetReader reader(globals, strings, texts, cells, end - begin);
    reader.Read(records);
    if (reader.IsDialog()) {
        return std::nullopt;
    }
    return cells.Finish();
}

}  // namespace phonecheck::spreadsheet::xls
