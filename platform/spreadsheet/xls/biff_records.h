// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The record layer of a BIFF stream: the record identifiers the loader reads, a bounded little-endian
// reader over one record's data, and a reader that walks the records of a stream. Every read is checked
// against the bytes present; running past them throws "The workbook is damaged: ...".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/bytes/byte_order.h"

namespace phonecheck::spreadsheet::xls {

namespace record {
inline constexpr std::uint16_t kBof = 0x0809;       // beginning of a substream (BIFF5 and BIFF8)
inline constexpr std::uint16_t kBofBiff2 = 0x0009;  // beginnings written by Excel 2, 3 and 4
inline constexpr std::uint16_t kBofBiff3 = 0x0209;
inline constexpr std::uint16_t kBofBiff4 = 0x0409;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kDateMode = 0x0022;
inline constexpr std::uint16_t kFormat = 0x041E;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kWsBool = 0x0081;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kMulBlank = 0x00BE;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kDimensions = 0x0200;
}  // namespace record

// Reads little-endian values from the front of one record's data. context says what is being read
// ("a cell record", "the sheet list", ...); a read past the end throws
// "The workbook is damaged: <context> is too short". Defined here, as a workbook holds hundreds of
// thousands of records.
class ByteReader {
  public:
    ByteReader(std::string_view data, const char* context) : m_data(data), m_context(context) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(*Take(1)); }
    std::uint16_t U16() { return ReadU16LE(Take(2)); }
    std::uint32_t U32() { return ReadU32LE(Take(4)); }
    double F64() { return ReadF64LE(Take(8)); }
    std::string_view Bytes(std::size_t count) { return std::string_view(Take(count), count); }
    void Skip(std::size_t count) { Take(count); }

    std::size_t Remaining() const { return m_data.size() - m_position; }
    std::string_view Rest() const { return m_data.substr(m_position); }

  private:
    // The next count bytes, which the reader moves past.
    const char* Take(std::size_t count) {
        if (count > Remaining()) [[unlikely]] {
            ThrowTooShort();
        }
        const char* bytes = m_data.data() + m_position;
        m_position += count;
        return bytes;
    }
    [[noreturn]] void ThrowTooShort() const;

    std::string_view m_data;
    std::size_t m_position = 0;
    const char* m_context;
};

struct BiffRecord {
    std::uint16_t id = 0;
    std::string_view data;
    std::size_t offset = 0;  // where the record's header starts in the stream
};

// name, a record's name in the file format's terms, with "an" before it where it is read with a vowel
// sound first ("an RK", "an EOF", "an INDEX") and "a" before the others ("a ROW").
std::string WithArticle(std::string_view name);

// Throws "The workbook is damaged: the <name> record at offset <offset> of the workbook stream has <n>
// bytes; <rule>", for a record whose length cannot be right: rule says what the length should be
// ("an RK record has 10"). name is the record's name in the file format's terms ("RK", "MULBLANK").
[[noreturn]] void ThrowWrongLength(const BiffRecord& record, const char* name, const std::string& rule);

// ThrowWrongLength with the rule "a(n) <name> record has <length>".
[[noreturn]] void ThrowExactLength(const BiffRecord& record, std::size_t length, const char* name);

// Throws as ThrowExactLength does unless record holds exactly length bytes of data. The fixed-size
// records are checked so, so that a damaged length is refused where it is instead of shifting every
// record after it (the reader would take them from the wrong bytes).
inline void RequireLength(const BiffRecord& record, std::size_t length, const char* name) {
    if (record.data.size() != length) [[unlikely]] {
        ThrowExactLength(record, length, name);
    }
}

// Walks the records of stream from begin up to end (end <= stream.size()). Next throws
// "The workbook is damaged: ..." when a record header or its data does not fit before end.
class BiffRecordReader {
  public:
    BiffRecordReader(std::string_view stream, std::size_t begin, std::size_t end);

    bool AtEnd() const { return m_position >= m_end; }
    // The identifier of the next record, or 0 at the end (no record has identifier 0 here).
    std::uint16_t PeekId() const {
        if (AtEnd() || m_end - m_position < 2) {
            return 0;
        }
        return ReadU16LE(m_stream.data() + m_position);
    }
    BiffRecord Next() {
        if (AtEnd() || m_end - m_position < 4) [[unlikely]] {
            ThrowCutOff();
        }
        BiffRecord record;
        record.offset = m_position;
        record.id = ReadU16LE(m_stream.data() + m_position);
        const std::size_t length = ReadU16LE(m_stream.data() + m_position + 2);
        if (length > m_end - m_position - 4) [[unlikely]] {
            ThrowCutOff();
        }
        record.data = std::string_view(m_stream.data() + m_position + 4, length);
        m_position += 4 + length;
        return record;
    }
    // Gives first followed by the data of every CONTINUE record right after the current place, which
    // it moves past: the pieces of one record that BIFF8 split up.
    std::vector<std::string_view> TakeContinues(std::string_view first);
    std::size_t Position() const { return m_position; }

  private:
    [[noreturn]] static void ThrowCutOff();

    std::string_view m_stream;
    std::size_t m_position;
    std::size_t m_end;
};

}  // namespace phonecheck::spreadsheet::xls
