// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/csv/text_decoding.h"

#include <cstring>

#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/bytes/unicode.h"
#include "platform/spreadsheet/bytes/windows_1252.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::csv {

// substr cuts off at the end of start, so a text of fewer than three bytes, even an empty one, is
// compared as it is and falls through to the default: UTF-8 with length 0.
ByteOrderMark ReadByteOrderMark(std::string_view start) {
    if (start.substr(0, 3) == "\xEF\xBB\xBF") {
        return {TextEncoding::Utf8, 3};
    }
    if (start.substr(0, 2) == "\xFF\xFE") {
        return {TextEncoding::Utf16Le, 2};
    }
    if (start.substr(0, 2) == "\xFE\xFF") {
        return {TextEncoding::Utf16Be, 2};
    }
    return {};
}

int Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 80 to BF cannot begin a sequence, and C0 or C1 could only spell a character below 0x80 in
    // two bytes, so the two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range depends on the lead: E0 A0 80 is U+0800, the first character
        // that needs three bytes, and ED 9F BF is U+D7FF, the last before the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // In the same way F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the two ends of what
        // four bytes may spell.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Tested before byte(i) is read. The bytes before it have passed by then, so E2 82 gives
        // -1 (more may follow), while E0 80 already gives 0 at its second byte.
        if (i == text.size()) {
            return -1;
        }
        const bool inRange = i == 1 ? byte(1) >= low && byte(1) <= high : byte(i) >= 0x80 && byte(i) <= 0xBF;
        if (!inRange) {
            return 0;
        }
    }
    return static_cast<int>(length);
}

// The four bytes beyond a chunk make room for what KeepFrom leaves: at most three bytes of a cut
// UTF-8 sequence or one odd byte of UTF-16. The buffer starts uninitialized; with m_taken and
// m_kept at 0 the first move in Next copies nothing.
TextDecoder::TextDecoder(ChunkSource& source, TextEncoding encoding, std::uint64_t offset)
    : m_source(source),
      m_encoding(encoding),
      m_offset(offset),
      m_raw(std::make_unique_for_overwrite<char[]>(kChunkBytes + 4)) {}

std::string_view TextDecoder::Next() {
    for (;;) {
        // What an earlier chunk left unfinished (part of a character) starts the next one.
        std::memmove(m_raw.get(), m_raw.get() + m_taken, m_kept);
        // Read behind the kept bytes, so that a character split between two chunks lies in one
        // run. The offset then grows by what was read only, as the kept bytes were counted before.
        const std::size_t got = m_source.ReadAt(m_offset, m_raw.get() + m_kept, kChunkBytes);
        m_offset += got;
        const std::string_view bytes(m_raw.get(), m_kept + got);
        if (got == 0) {
            EndOfText(bytes);
            return {};
        }
        std::string_view piece;
        switch (m_encoding) {
            case TextEncoding::Utf8:
                piece = CheckUtf8(bytes);
                break;
            case TextEncoding::Windows1252:
                piece = FromWindows1252(bytes);
                break;
            case TextEncoding::Utf16Le:
            case TextEncoding::Utf16Be:
                piece = FromUtf16(bytes);
                break;
        }
        // A short read may hold no whole character, such as the first byte of a longer sequence.
        // An empty piece would tell the caller that the text has ended, so read on instead.
        if (!piece.empty()) {
            return piece;
        }
    }
}

// Only notes the positions. The bytes are moved at the next call of Next, because a UTF-8 piece is
// a view into m_raw and must stay intact until then.
void TextDecoder::KeepFrom(std::string_view bytes, std::size_t at) {
    m_taken = at;
    m_kept = bytes.size() - at;
}

std::string_view TextDecoder::CheckUtf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Eight bytes at a time while they are ASCII and none is NUL.
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        std::uint64_t word = 0;
        // A set high bit in word is a byte that is not ASCII; one in (word - kOnes) & ~word
        // betrays a NUL, since 00 - 01 gives FF whereas 41 - 01 gives 40. Either one ends the fast
        // loop, and the code below takes a single character before it is tried again. memcpy is
        // used as the position need not be aligned.
        while (at + sizeof word <= bytes.size() && (std::memcpy(&word, bytes.data() + at, sizeof word),
                                                    ((word | ((word - kOnes) & ~word)) & kHighBits) == 0)) {
            at += sizeof word;
        }
        if (at == bytes.size()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 0x80) {
            const int length = Utf8SequenceLength(bytes.substr(at));
            if (length < 0) {
                // The sequence is cut by the end of the chunk: it is kept for the next one, or
                // refused by EndOfText if no more bytes come.
                break;
            }
            if (length == 0) {
                throw NotUtf8{};
            }
            at += static_cast<std::size_t>(length);
        } else if (byte == 0) {
            throw WorkbookLoadError(kNotText);
        } else {
            ++at;
        }
    }
    KeepFrom(bytes, at);
    return bytes.substr(0, at);
}

std::string_view TextDecoder::FromWindows1252(std::string_view bytes) {
    m_text.clear();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // The five bytes the code page leaves undefined stand for the C1 control characters of the
            // same number, so that every byte reads as some character and nothing is refused.
            AppendUtf8(m_text, Windows1252Character(byte).value_or(byte));
        } else if (byte == 0) {
            throw WorkbookLoadError(kNotText);
        } else {
            m_text += c;
        }
    }
    KeepFrom(bytes, bytes.size());
    return m_text;
}

std::string_view TextDecoder::FromUtf16(std::string_view bytes) {
    m_text.clear();
    const bool littleEndian = m_encoding == TextEncoding::Utf16Le;
    std::size_t at = 0;
    for (; at + 2 <= bytes.size(); at += 2) {
        const char32_t unit = littleEndian ? ReadU16LE(bytes.data() + at) : ReadU16BE(bytes.data() + at);
        // A waiting high surrogate is dealt with first, so that anything but a low one after it,
        // even another high one or U+0000, is reported as unpaired. It waits in m_highSurrogate,
        // not in the kept bytes, and so outlasts a chunk: D83D at the end of one and DE00 at the
        // start of the next give U+1F600.
        if (m_highSurrogate != 0) {
            if (!IsLowSurrogate(unit)) {
                throw WorkbookLoadError(kUnpairedSurrogate);
            }
            AppendUtf8(m_text, FromSurrogates(m_highSurrogate, unit));
            m_highSurrogate = 0;
        } else if (IsHighSurrogate(unit)) {
            m_highSurrogate = unit;
        } else if (IsLowSurrogate(unit)) {
            throw WorkbookLoadError(kUnpairedSurrogate);
        } else if (unit == 0) {
            throw WorkbookLoadError(kNotText);
        } else {
            AppendUtf8(m_text, unit);
        }
    }
    KeepFrom(bytes, at);
    return m_text;
}

void TextDecoder::EndOfText(std::string_view rest) const {
    if (m_encoding == TextEncoding::Utf8 && !rest.empty()) {
        throw NotUtf8{};
    }
    if (m_encoding == TextEncoding::Utf16Le || m_encoding == TextEncoding::Utf16Be) {
        // Asked before the odd byte, so that a text ending in a high surrogate and half a unit is
        // called unpaired, not cut. Windows-1252 needs no check, as each of its bytes is a whole
        // character.
        if (m_highSurrogate != 0) {
            throw WorkbookLoadError(kUnpairedSurrogate);
        }
        if (!rest.empty()) {
            throw WorkbookLoadError(kCutUtf16);
        }
    }
}

}  // namespace phonecheck::spreadsheet::csv
