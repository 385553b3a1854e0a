// Decoding delimited text to UTF-8 piece by piece, whatever its encoding: UTF-16 (little or big endian)
// when a byte-order mark says so, otherwise UTF-8 or, when the bytes are no valid UTF-8, Windows-1252.
// The loader never holds the whole file: it pulls pieces of at most a few hundred KiB from a ChunkSource.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/spreadsheet/byte_order.h"
#include "platform/spreadsheet/csv/chunk_source.h"
#include "platform/spreadsheet/workbook.h"

namespace phonecheck::spreadsheet::csv {

// What text holding a NUL character (a NUL byte, or U+0000 in UTF-16) is refused with.
inline constexpr const char* kNotText = "The file is not a workbook and not text: it holds a NUL character";
inline constexpr const char* kUnpairedSurrogate =
    "The text file is not valid UTF-16: it holds an unpaired surrogate";
inline constexpr const char* kCutUtf16 =
    "The text file is not valid UTF-16: it ends in the middle of a character";

enum class TextEncoding : std::uint8_t { Utf8, Windows1252, Utf16Le, Utf16Be };

struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Utf8;
    std::size_t length = 0;  // 0 when the text has no mark
};

// The mark at the start of a text (its first three bytes are enough): EF BB BF UTF-8, FF FE UTF-16 little
// endian, FE FF UTF-16 big endian. Without a mark the text is taken for UTF-8, length 0.
inline ByteOrderMark ReadByteOrderMark(std::string_view start) {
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

// Thrown by TextDecoder reading UTF-8 at the first byte sequence that is no well-formed UTF-8 (RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut by the end): the caller reads
// the text again as Windows-1252.
struct NotUtf8 {};

// The length of the UTF-8 sequence at the start of text when it is well-formed; 0 when it is not; -1 when
// text ends before the sequence does but what there is of it is well-formed so far.
inline int Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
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

// Appends code point (at most U+10FFFF, no surrogate) to out as UTF-8.
inline void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character of a Windows-1252 byte from 80 to 9F; the five bytes the code page leaves undefined (81,
// 8D, 8F, 90, 9D) stand for the C1 control characters of the same number, so that every byte reads as
// some character and nothing is refused. Bytes from A0 on are the characters of the same number.
inline char32_t Windows1252HighCharacter(unsigned char byte) {
    static constexpr std::array<char16_t, 32> kFrom80 = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return byte < 0xA0 ? kFrom80[byte - 0x80] : byte;
}

// Reads a text from a ChunkSource, from a given offset (just past its byte-order mark) to the end, and
// gives it as UTF-8 in pieces. Every piece ends on a whole character.
class TextDecoder {
  public:
    static constexpr std::size_t kChunkBytes = 256 * 1024;

    // source must outlive the decoder.
    TextDecoder(ChunkSource& source, TextEncoding encoding, std::uint64_t offset)
        : m_source(source),
          m_encoding(encoding),
          m_offset(offset),
          m_raw(std::make_unique_for_overwrite<char[]>(kChunkBytes + 4)) {}

    // The next piece of the text, never empty but at the end; valid until the next call. Throws
    // WorkbookLoadError kNotText at a NUL character, kUnpairedSurrogate and kCutUtf16 for broken UTF-16,
    // NotUtf8 when text read as UTF-8 is not, and the failures of the source.
    std::string_view Next() {
        for (;;) {
            // What an earlier chunk left unfinished (part of a character) starts the next one.
            std::memmove(m_raw.get(), m_raw.get() + m_taken, m_kept);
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
            if (!piece.empty()) {
                return piece;
            }
        }
    }

  private:
    // Keeps bytes from at on for the next chunk; the piece is what comes before.
    void KeepFrom(std::string_view bytes, std::size_t at) {
        m_taken = at;
        m_kept = bytes.size() - at;
    }

    std::string_view CheckUtf8(std::string_view bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            // Eight bytes at a time while they are ASCII and none is NUL.
            constexpr std::uint64_t kOnes = 0x0101010101010101;
            constexpr std::uint64_t kHighBits = 0x8080808080808080;
            std::uint64_t word = 0;
            while (at + sizeof word <= bytes.size() &&
                   (std::memcpy(&word, bytes.data() + at, sizeof word),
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

    std::string_view FromWindows1252(std::string_view bytes) {
        m_text.clear();
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80) {
                AppendUtf8(m_text, Windows1252HighCharacter(byte));
            } else if (byte == 0) {
                throw WorkbookLoadError(kNotText);
            } else {
                m_text += c;
            }
        }
        KeepFrom(bytes, bytes.size());
        return m_text;
    }

    std::string_view FromUtf16(std::string_view bytes) {
        m_text.clear();
        const bool littleEndian = m_encoding == TextEncoding::Utf16Le;
        std::size_t at = 0;
        for (; at + 2 <= bytes.size(); at += 2) {
            const char32_t unit = littleEndian ? ReadU16LE(bytes.data() + at) : ReadU16BE(bytes.data() + at);
            if (m_highSurrogate != 0) {
                if (unit < 0xDC00 || unit > 0xDFFF) {
                    throw WorkbookLoadError(kUnpairedSurrogate);
                }
                AppendUtf8(m_text, 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
                m_highSurrogate = 0;
            } else if (unit >= 0xD800 && unit <= 0xDBFF) {
                m_highSurrogate = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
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

    // At the end, nothing may be left unfinished.
    void EndOfText(std::string_view rest) const {
        if (m_encoding == TextEncoding::Utf8 && !rest.empty()) {
            throw NotUtf8{};
        }
        if (m_encoding == TextEncoding::Utf16Le || m_encoding == TextEncoding::Utf16Be) {
            if (m_highSurrogate != 0) {
                throw WorkbookLoadError(kUnpairedSurrogate);
            }
            if (!rest.empty()) {
                throw WorkbookLoadError(kCutUtf16);
            }
        }
    }

    ChunkSource& m_source;
    TextEncoding m_encoding;
    std::uint64_t m_offset;         // where the next chunk is read
    std::unique_ptr<char[]> m_raw;  // the bytes of the chunk read last, after what was kept of the one before
    std::size_t m_taken = 0;        // of m_raw, the bytes given as the last piece ...
    std::size_t m_kept = 0;         // ... and the bytes after them that start the next chunk
    std::string m_text;             // the last piece, when it had to be converted
    char32_t m_highSurrogate = 0;   // UTF-16: a high surrogate whose low one is still to come
};

}  // namespace phonecheck::spreadsheet::csv
