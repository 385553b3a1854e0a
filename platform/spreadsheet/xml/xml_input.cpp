// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xml/xml_input.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/spreadsheet/bytes/unicode.h"
#include "platform/spreadsheet/bytes/windows_1252.h"

namespace phonecheck::spreadsheet::xml {
namespace {

// Turns the bytes of a source into UTF-8, piece by piece. Start looks at the first bytes and sets
// m_encoding and m_at; Read then follows m_encoding, handing UTF-8 on unchanged or passing the
// work to ConvertUtf16 or ConvertByte. They share m_raw, where the bytes before m_at are used up
// and those after it still wait; ReadRaw drops the former and appends more. SwitchTo can change
// the encoding midway by putting bytes back into m_raw.
constexpr std::size_t kRawPiece = 64 * 1024;

std::string HexByte(unsigned char byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // The high four bits pick the first digit and the low four the second: 8D gives 8 and 13, so
    // "0x8D".
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

XmlEncoding XmlInput::Start() {
    // The source may give fewer bytes than asked for, so this repeats until the longest pattern
    // below can be compared or the source ends.
    while (m_raw.size() < 4 && ReadRaw()) {
    }
    const std::string_view first(m_raw);
    using namespace std::string_view_literals;
    // These four-byte patterns must come first: FF FE 00 00 also begins with FF FE and would
    // otherwise pass for UTF-16. The sv suffix keeps the zero bytes, at which a plain C string
    // would end.
    if (StartsWith(first, "\x00\x00\xFE\xFF"sv) || StartsWith(first, "\xFF\xFE\x00\x00"sv) ||
        StartsWith(first, "\x00\x00\x00\x3C"sv) || StartsWith(first, "\x3C\x00\x00\x00"sv) ||
        StartsWith(first, "\x00\x00\x3C\x00"sv) || StartsWith(first, "\x00\x3C\x00\x00"sv) ||
        StartsWith(first, "\x4C\x6F\xA7\x94"sv)) {
        m_encoding = XmlEncoding::Unreadable;
    } else if (StartsWith(first, "\xEF\xBB\xBF"sv)) {
        m_at = 3;
    } else if (StartsWith(first, "\xFF\xFE"sv)) {
        m_encoding = XmlEncoding::Utf16Le;
        m_at = 2;
    } else if (StartsWith(first, "\xFE\xFF"sv)) {
        m_encoding = XmlEncoding::Utf16Be;
        m_at = 2;
    } else if (StartsWith(first, "\x3C\x00\x3F\x00"sv)) {
        // No mark stands here, so m_at stays 0 and the "<?" is itself converted as text.
        m_encoding = XmlEncoding::Utf16Le;
    } else if (StartsWith(first, "\x00\x3C\x00\x3F"sv)) {
        m_encoding = XmlEncoding::Utf16Be;
    }
    return m_encoding;
}

bool XmlInput::ReadRaw() {
    if (m_sourceEnded) {
        return false;
    }
    // Dropping the used bytes keeps m_raw from growing with the part. Pointers into m_raw are
    // stale after this call.
    if (m_at > 0) {
        m_raw.erase(0, m_at);
        m_at = 0;
    }
    const std::size_t kept = m_raw.size();
    m_raw.resize(kept + kRawPiece);
    const std::size_t count = m_source.Read(m_raw.data() + kept, kRawPiece);
    m_raw.resize(kept + count);
    m_bytesRead += count;
    m_sourceEnded = count == 0;
    return count != 0;
}

void XmlInput::SwitchTo(XmlEncoding encoding, std::string_view unread) {
    // The bytes put back come before those still waiting in m_raw, which keeps the text in order.
    // m_bytesRead stays as it is, since they were counted when first read.
    m_raw.insert(m_at, unread);
    m_encoding = encoding;
}

std::size_t XmlInput::Read(char* buffer, std::size_t size) {
    // The call that meets a bad character still gives what it converted before it; the calls after
    // that give 0.
    if (!m_failure.empty()) {
        return 0;
    }
    switch (m_encoding) {
        case XmlEncoding::Unreadable:
            return 0;
        case XmlEncoding::Utf16Le:
        case XmlEncoding::Utf16Be:
            return ConvertUtf16(buffer, size);
        case XmlEncoding::Latin1:
        case XmlEncoding::Ascii:
        case XmlEncoding::Windows1252:
            return ConvertByte(buffer, size);
        case XmlEncoding::Utf8:
            break;
    }
    // What Start read ahead goes out first; after that the source fills the caller's buffer
    // directly, without a copy through m_raw.
    if (m_at < m_raw.size()) {
        const std::size_t count = std::min(size, m_raw.size() - m_at);
        std::memcpy(buffer, m_raw.data() + m_at, count);
        m_at += count;
        return count;
    }
    if (m_sourceEnded) {
        return 0;
    }
    const std::size_t count = m_source.Read(buffer, size);
    m_bytesRead += count;
    m_sourceEnded = count == 0;
    return count;
}

std::size_t XmlInput::ConvertUtf16(char* buffer, std::size_t size) {
    const bool littleEndian = m_encoding == XmlEncoding::Utf16Le;
    char* out = buffer;
    char* const last = buffer + size - 4;  // room for one more character
    while (out <= last) {
        // Four bytes are wanted so that a surrogate pair cut by the end of a piece is seen whole.
        // At the end of the source two are enough.
        if (m_raw.size() - m_at < 4 && !m_sourceEnded) {
            ReadRaw();
            continue;
        }
        const std::size_t left = m_raw.size() - m_at;
        if (left < 2) {
            if (left == 1) {
                m_failure = "the UTF-16 text ends in the middle of a character";
            }
            break;
        }
        const auto* unit = reinterpret_cast<const unsigned char*>(m_raw.data() + m_at);
        const auto Unit = [&](std::size_t i) {
            return littleEndian ? static_cast<char32_t>(unit[i] | (unit[i + 1] << 8))
                                : static_cast<char32_t>((unit[i] << 8) | unit[i + 1]);
        };
        char32_t code = Unit(0);
        std::size_t used = 2;
        // For example D83D followed by DE00 becomes the one character 1F600 and uses four bytes.
        if (IsHighSurrogate(code) && left >= 4 && IsLowSurrogate(Unit(2))) {
            code = FromSurrogates(code, Unit(2));
            used = 4;
        } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
            m_failure = "the UTF-16 text holds an unpaired surrogate";
            break;
        }
        out = PutUtf8(out, code);
        m_at += used;
    }
    return static_cast<std::size_t>(out - buffer);
}

std::size_t XmlInput::ConvertByte(char* buffer, std::size_t size) {
    char* out = buffer;
    // Three bytes are enough here: 80 in Windows-1252 is the euro sign, 20AC, which takes three in
    // UTF-8.
    char* const last = buffer + size - 3;  // room for one more character
    while (out <= last) {
        if (m_at == m_raw.size() && !ReadRaw()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(m_raw[m_at]);
        // In Latin1 the byte is already the code point: E9 stays E9 and is written as C3 A9.
        char32_t code = byte;
        if (byte >= 0x80 && m_encoding == XmlEncoding::Ascii) {
            m_failure = "the byte " + HexByte(byte) + " is not US-ASCII";
            break;
        }
        if (m_encoding == XmlEncoding::Windows1252) {
            // The bytes the code page leaves undefined are refused.
            const std::optional<char32_t> character = Windows1252Character(byte);
            if (!character) {
                m_failure = "the byte " + HexByte(byte) + " is not Windows-1252";
                break;
            }
            code = *character;
        }
        out = PutUtf8(out, code);
        ++m_at;
    }
    return static_cast<std::size_t>(out - buffer);
}

}  // namespace phonecheck::spreadsheet::xml
