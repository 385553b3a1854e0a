// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Building BIFF streams and compound files byte by byte for the .xls loader tests, so that each record
// form the fixtures do not show can be fed to the decoder on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/spreadsheet/xls/compound_builder.h"

namespace phonecheck::testsupport::biff {

std::string U8(std::uint8_t value);
std::string U16(std::uint16_t value);
std::string U32(std::uint32_t value);
std::string F64(double value);

// One record: identifier, length, data.
std::string Record(std::uint16_t id, std::string_view data);

// Record data pieces.
// A BIFF8 string with 8-bit characters: count (countBytes 1 or 2), options 0, the Latin-1 bytes.
std::string Compressed(std::string_view latin1, int countBytes = 2);
// A BIFF8 string with 16-bit characters: count, options 1, the UTF-16LE units.
std::string Uncompressed(const std::u16string& text, int countBytes = 2);
// A BIFF5 string: count (countBytes) and the 8-bit bytes.
std::string Bytes8(std::string_view bytes, int countBytes = 2);
// Row, column (0-based) and XF index, the start of every cell record.
std::string CellHeader(std::uint16_t row, std::uint16_t column, std::uint16_t xf = 0);

// Cell records.
std::string Number(std::uint16_t row, std::uint16_t column, double value, std::uint16_t xf = 0);
std::string Rk(std::uint16_t row, std::uint16_t column, std::uint32_t rk, std::uint16_t xf = 0);
std::string LabelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index);
std::string Blank(std::uint16_t row, std::uint16_t column);
std::string BoolErr(std::uint16_t row, std::uint16_t column, std::uint8_t value, bool isError);
// A FORMULA record whose cached result is the 8 bytes given (a double, or a tagged FF FF result).
std::string Formula(std::uint16_t row, std::uint16_t column, std::string_view result, std::uint16_t xf = 0);
std::string NumberResult(double value);
// A tagged result: type 0 text (a STRING follows), 1 boolean, 2 error, 3 empty text.
std::string TaggedResult(std::uint8_t type, std::uint8_t value = 0);

// The records that stand for the XF table: count XF records, each pointing at formatIndex[i]; an XF
// record has 20 bytes in BIFF8, 16 in BIFF5.
std::string XfRecords(const std::vector<std::uint16_t>& formatIndexes, std::size_t recordBytes = 20);

// A stream of workbook globals and worksheets, with the sheet list's offsets filled in.
class StreamBuilder {
  public:
    enum class Version { Biff5, Biff8 };
    explicit StreamBuilder(Version version = Version::Biff8) : m_version(version) {}

    // Records placed in the globals before the sheet list (CODEPAGE, FORMAT, XF, FILEPASS, ...).
    StreamBuilder& Globals(std::string records);
    // Records placed in the globals after the sheet list (SST and its CONTINUE records).
    StreamBuilder& GlobalsTail(std::string records);
    // A sheet with its substream records between BOF and EOF; type is the BOUNDSHEET sheet type
    // (0 worksheet, 2 chart, ...), bofType the substream type of its BOF.
    StreamBuilder& Sheet(std::string name, std::string records, std::uint8_t type = 0,
                         std::uint16_t bofType = 0x0010);

    std::string Build() const;
    // The BOF record of this version with the given substream type.
    std::string Bof(std::uint16_t type) const;

  private:
    struct SheetPart {
        std::string name;
        std::string records;
        std::uint8_t type;
        std::uint16_t bofType;
    };
    std::string BoundSheet(const SheetPart& sheet, std::uint32_t offset) const;

    Version m_version;
    std::string m_globals;
    std::string m_globalsTail;
    std::vector<SheetPart> m_sheets;
};

// The offsets at which the records of stream start, and its size last: every place a truncation can
// cut it between two records.
std::vector<std::size_t> RecordBoundaries(std::string_view stream);

// A compound file holding the streams, laid out by WriteCompoundFile (compound_builder.h).
std::string CompoundFile(const std::vector<NamedStream>& streams);
// A compound file holding stream as "Workbook".
std::string CompoundFile(std::string_view stream);

}  // namespace phonecheck::testsupport::biff
