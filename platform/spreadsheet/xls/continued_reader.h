// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading a BIFF8 record together with the CONTINUE records that carry the rest of its data (the shared
// string table, long strings), including the unicode strings stored in it. Where a string's characters
// cross into a CONTINUE record, that record starts with a fresh options byte saying whether the
// characters from there on are stored in 8 or 16 bits; everything else simply runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/xls/utf16.h"

namespace phonecheck::spreadsheet::xls {

// Reads little-endian values and BIFF8 strings across the data of a record and its continuations
// (segments, in stream order). Reading past the last segment throws
// "The workbook is damaged: <context> is too short".
class ContinuedReader {
  public:
    ContinuedReader(std::vector<std::string_view> segments, const char* context);

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    void Skip(std::uint64_t count);
    // True when every byte of every segment has been read.
    bool AtEnd() {
        return (m_segment >= m_segments.size() || m_offset >= m_segments[m_segment].size()) && !HasByte();
    }

    // Reads a BIFF8 unicode string at the current place: a character count of countBytes (1 or 2) bytes,
    // an options byte (bit 0: 16-bit characters, bit 2: extended data follows, bit 3: formatting runs
    // follow), the run count and extended-data size when present, the characters, then the runs and the
    // extended data, which are skipped. Gives the characters as UTF-8.
    std::string UnicodeString(int countBytes);
    // The same, the characters appended to out.
    void AppendUnicodeString(int countBytes, TextBytes& out) {
        // Plain compressed characters, count and options included in the record at hand: the text of
        // most cells, read here in one step. Anything else takes the general way.
        if (m_segment < m_segments.size()) {
            const std::string_view segment = m_segments[m_segment];
            const auto headerBytes = static_cast<std::size_t>(countBytes) + 1;
            if (segment.size() - m_offset >= headerBytes) {
                const char* header = segment.data() + m_offset;
                const std::size_t count =
                    countBytes == 1 ? static_cast<std::uint8_t>(header[0]) : ReadU16LE(header);
                const auto options = static_cast<std::uint8_t>(header[countBytes]);
                if ((options & kNotPlain) == 0 && segment.size() - m_offset - headerBytes >= count) {
                    AppendCompressedAsUtf8(segment.data() + m_offset + headerBytes, count, out);
                    m_offset += headerBytes + count;
                    return;
                }
            }
        }
        AppendAnyUnicodeString(countBytes, out);
    }

  private:
    // Moves past exhausted segments; false when nothing is left.
    bool HasByte();
    // Copies the next count bytes to bytes, wherever segments end among them.
    void Gather(char* bytes, std::size_t count);
    // AppendUnicodeString for every form of string.
    void AppendAnyUnicodeString(int countBytes, TextBytes& out);

    // The options bits of a string: 16-bit characters, extended data, formatting runs; a string with
    // none of them is plain compressed text.
    static constexpr std::uint8_t kHighByte = 0x01;
    static constexpr std::uint8_t kExtended = 0x04;
    static constexpr std::uint8_t kRichText = 0x08;
    static constexpr std::uint8_t kNotPlain = kHighByte | kExtended | kRichText;
    [[noreturn]] void ThrowTooShort() const;

    std::vector<std::string_view> m_segments;
    std::size_t m_segment = 0;
    std::size_t m_offset = 0;
    const char* m_context;
    std::vector<std::uint16_t> m_units;  // 16-bit characters waiting to be converted, for surrogate pairs
                                         // split between two records; the room is reused
};

}  // namespace phonecheck::spreadsheet::xls
