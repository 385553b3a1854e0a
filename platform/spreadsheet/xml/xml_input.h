// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The bytes of an XML part as UTF-8, whatever encoding it is written in: the XML reader scans only UTF-8.
// The first bytes tell the encoding (a byte-order mark, or UTF-16 by the look of "<?"); UTF-16 text, and
// 8-bit text whose XML declaration names ISO-8859-1, US-ASCII or Windows-1252, is converted to UTF-8 as it
// is read, piece by piece. UTF-8 is handed on as it comes (its validity is the reader's check).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/spreadsheet/bytes/byte_source.h"

namespace phonecheck::spreadsheet::xml {

enum class XmlEncoding : std::uint8_t {
    Utf8,
    Utf16Le,
    Utf16Be,
    Latin1,       // ISO-8859-1
    Ascii,        // US-ASCII: a byte past 7F is refused
    Windows1252,  // the five bytes it leaves undefined are refused
    Unreadable,   // UCS-4 and EBCDIC: announced by the first bytes, never read
};

class XmlInput {
  public:
    // Reads from source, which must outlive the input.
    explicit XmlInput(ByteSource& source) : m_source(source) {}

    // Reads the first bytes and gives the encoding they announce (UTF-8 when they announce none); a
    // byte-order mark is dropped. Call once, before Read. Throws what the source throws.
    XmlEncoding Start();

    // Copies the next UTF-8 bytes to buffer, at most size (at least 4) of them, and gives their number; 0
    // at the end of the part, and also where text cannot be converted: then Failure() says why. Throws
    // what the source throws.
    std::size_t Read(char* buffer, std::size_t size);

    // From now on reads 8-bit text in encoding (Latin1, Ascii or Windows1252): for an XML declaration
    // that names it. unread: the bytes after the declaration that Read already gave as they were, which
    // are converted again. Only while the input is UTF-8.
    void SwitchTo(XmlEncoding encoding, std::string_view unread);

    XmlEncoding Encoding() const { return m_encoding; }
    // Why text could not be converted; empty while it could.
    const std::string& Failure() const { return m_failure; }
    // The bytes the source has given, before any conversion.
    std::uint64_t BytesRead() const { return m_bytesRead; }

  private:
    // Gets more raw bytes into m_raw (keeping those not yet converted); false at the end of the source.
    bool ReadRaw();
    std::size_t ConvertUtf16(char* buffer, std::size_t size);
    std::size_t ConvertByte(char* buffer, std::size_t size);

    ByteSource& m_source;
    XmlEncoding m_encoding = XmlEncoding::Utf8;
    std::string m_raw;     // bytes read from the source, not yet converted or handed on
    std::size_t m_at = 0;  // the first of them in m_raw
    bool m_sourceEnded = false;
    std::uint64_t m_bytesRead = 0;
    std::string m_failure;
};

}  // namespace phonecheck::spreadsheet::xml
