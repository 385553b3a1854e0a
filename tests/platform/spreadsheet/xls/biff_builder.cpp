// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/platform/spreadsheet/xls/biff_builder.h"

#include <bit>

namespace phonecheck::testsupport::biff {

// Builds the bytes of BIFF records, streams and compound files as strings. The integer writers
// stack on one another, low byte first, and Record puts an identifier and a length in front of its
// data; the cell functions join CellHeader with their value and pass the result to Record.
// StreamBuilder collects records in its members until Build lays them out and works out where each
// sheet starts. Ranges are not checked, so tests can also form malformed records.
std::string U8(std::uint8_t value) {
    return std::string(1, static_cast<char>(value));
}
std::string U16(std::uint16_t value) {
    return U8(value & 0xFF) + U8(value >> 8);
}
std::string U32(std::uint32_t value) {
    return U16(static_cast<std::uint16_t>(value & 0xFFFF)) + U16(static_cast<std::uint16_t>(value >> 16));
}
// Writes the low half of the bit pattern first. 1.5 has the bits 0x3FF8000000000000, so it becomes
// six zero bytes, then F8 3F.
std::string F64(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return U32(static_cast<std::uint32_t>(bits)) + U32(static_cast<std::uint32_t>(bits >> 32));
}

// The length leaves out the 4 header bytes and has 16 bits, so data must stay within 65535 bytes
// for the two to agree.
std::string Record(std::uint16_t id, std::string_view data) {
    return U16(id) + U16(static_cast<std::uint16_t>(data.size())) + std::string(data);
}

namespace {
std::string Count(std::size_t count, int countBytes) {
    return countBytes == 1 ? U8(static_cast<std::uint8_t>(count)) : U16(static_cast<std::uint16_t>(count));
}
}  // namespace

std::string Compressed(std::string_view latin1, int countBytes) {
    return Count(latin1.size(), countBytes) + U8(0) + std::string(latin1);
}

// Counts UTF-16 units, not characters: U+1F4DE is a surrogate pair, so it counts as 2 and takes 4
// bytes.
std::string Uncompressed(const std::u16string& text, int countBytes) {
    std::string out = Count(text.size(), countBytes) + U8(1);
    for (const char16_t unit : text) {
        out += U16(static_cast<std::uint16_t>(unit));
    }
    return out;
}

std::string Bytes8(std::string_view bytes, int countBytes) {
    return Count(bytes.size(), countBytes) + std::string(bytes);
}

std::string CellHeader(std::uint16_t row, std::uint16_t column, std::uint16_t xf) {
    return U16(row) + U16(column) + U16(xf);
}

std::string Number(std::uint16_t row, std::uint16_t column, double value, std::uint16_t xf) {
    return Record(0x0203, CellHeader(row, column, xf) + F64(value));
}

std::string Rk(std::uint16_t row, std::uint16_t column, std::uint32_t rk, std::uint16_t xf) {
    return Record(0x027E, CellHeader(row, column, xf) + U32(rk));
}

std::string LabelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index) {
    return Record(0x00FD, CellHeader(row, column) + U32(index));
}

std::string Blank(std::uint16_t row, std::uint16_t column) {
    return Record(0x0201, CellHeader(row, column));
}

std::string BoolErr(std::uint16_t row, std::uint16_t column, std::uint8_t value, bool isError) {
    return Record(0x0205, CellHeader(row, column) + U8(value) + U8(isError ? 1 : 0));
}

std::string Formula(std::uint16_t row, std::uint16_t column, std::string_view result, std::uint16_t xf) {
    // Options, chain cell and a token array of one token (tInt 1); never read by the loader.
    return Record(0x0006, CellHeader(row, column, xf) + std::string(result) + U16(0) + U32(0) + U16(3) +
                              U8(0x1E) + U16(1));
}

std::string NumberResult(double value) {
    return F64(value);
}

// The closing FF FF tells the 8 bytes apart from an ordinary double. TaggedResult(2, 0x2A) gives
// 02 00 2A 00 00 00 FF FF.
std::string TaggedResult(std::uint8_t type, std::uint8_t value) {
    return U8(type) + U8(0) + U8(value) + U8(0) + U16(0) + U16(0xFFFF);
}

// The format index fills bytes 2 and 3 and zeros the rest, so recordBytes must be at least 4.
std::string XfRecords(const std::vector<std::uint16_t>& formatIndexes, std::size_t recordBytes) {
    std::string out;
    for (const std::uint16_t format : formatIndexes) {
        out += Record(0x00E0, U16(0) + U16(format) + std::string(recordBytes - 4, '\0'));
    }
    return out;
}

StreamBuilder& StreamBuilder::Globals(std::string records) {
    m_globals += records;
    return *this;
}

StreamBuilder& StreamBuilder::GlobalsTail(std::string records) {
    m_globalsTail += records;
    return *this;
}

StreamBuilder& StreamBuilder::Sheet(std::string name, std::string records, std::uint8_t type,
                                    std::uint16_t bofType) {
    m_sheets.push_back(SheetPart{std::move(name), std::move(records), type, bofType});
    return *this;
}

std::string StreamBuilder::Bof(std::uint16_t type) const {
    if (m_version == Version::Biff8) {
        return Record(0x0809, U16(0x0600) + U16(type) + U16(0x0DBB) + U16(0x07CC) + U32(0) + U32(0x0206));
    }
    return Record(0x0809, U16(0x0500) + U16(type) + U16(0x0DBB) + U16(0x07CC));
}

std::string StreamBuilder::BoundSheet(const SheetPart& sheet, std::uint32_t offset) const {
    const std::string name = m_version == Version::Biff8 ? Compressed(sheet.name, 1) : Bytes8(sheet.name, 1);
    return Record(0x0085, U32(offset) + U8(0) + U8(sheet.type) + name);
}

// A sheet list entry has the same length whatever its offset, because U32 writes 4 bytes. A first
// pass with offset 0 can therefore measure the globals before the real offsets are known.
std::string StreamBuilder::Build() const {
    const std::string eof = Record(0x000A, "");
    std::size_t globalsSize = Bof(0x0005).size() + m_globals.size() + m_globalsTail.size() + eof.size();
    for (const SheetPart& sheet : m_sheets) {
        globalsSize += BoundSheet(sheet, 0).size();
    }
    std::string boundSheets;
    std::string substreams;
    for (const SheetPart& sheet : m_sheets) {
        // substreams holds the sheets before this one, so its size is the distance from the end of
        // the globals. For a single BIFF8 sheet named S the globals take 20 + 13 + 4 = 37 bytes,
        // and its offset is 37.
        boundSheets += BoundSheet(sheet, static_cast<std::uint32_t>(globalsSize + substreams.size()));
        substreams += Bof(sheet.bofType) + sheet.records + eof;
    }
    return Bof(0x0005) + m_globals + boundSheets + m_globalsTail + eof + substreams;
}

// Steps from header to header by 4 plus the stored length and stops when fewer than 4 bytes
// remain. A BOF of 20 bytes followed by an EOF gives 0, 20, 24.
std::vector<std::size_t> RecordBoundaries(std::string_view stream) {
    std::vector<std::size_t> boundaries;
    std::size_t at = 0;
    while (at + 4 <= stream.size()) {
        boundaries.push_back(at);
        // The casts to an unsigned byte keep a length byte of 0x80 or more from turning negative
        // where char is signed.
        const std::size_t length = static_cast<std::uint8_t>(stream[at + 2]) |
                                   (static_cast<std::size_t>(static_cast<std::uint8_t>(stream[at + 3])) << 8);
        at += 4 + length;
    }
    boundaries.push_back(stream.size());
    return boundaries;
}

std::string CompoundFile(const std::vector<NamedStream>& streams) {
    return WriteCompoundFile(streams).bytes;
}

std::string CompoundFile(std::string_view stream) {
    return CompoundFile({{"Workbook", std::string(stream)}});
}

}  // namespace phonecheck::testsupport::biff
