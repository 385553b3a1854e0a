// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Decoding delimited text to UTF-8 piece by piece, whatever its encoding: UTF-16 (little or big endian)
// when a byte-order mark says so, otherwise UTF-8 or, when the bytes are no valid UTF-8, Windows-1252.
// The loader never holds the whole file: it pulls pieces of at most a few hundred KiB from a ChunkSource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/spreadsheet/csv/chunk_source.h"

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
ByteOrderMark ReadByteOrderMark(std::string_view start);

// Thrown by TextDecoder reading UTF-8 at the first byte sequence that is no well-formed UTF-8 (RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut by the end): the caller reads
// the text again as Windows-1252.
struct NotUtf8 {};

// The length of the UTF-8 sequence at the start of text (not empty) when it is well-formed; 0 when it is
// not; -1 when text ends before the sequence does but what there is of it is well-formed so far.
int Utf8SequenceLength(std::string_view text);

// Reads a text from a ChunkSource, from a given offset (just past its byte-order mark) to the end, and
// gives it as UTF-8 in pieces. Every piece ends on a whole character.
class TextDecoder {
  public:
    static constexpr std::size_t kChunkBytes = 256 * 1024;

    // source must outlive the decoder.
    TextDecoder(ChunkSource& source, TextEncoding encoding, std::uint64_t offset);

    // The next piece of the text, never empty but at the end; valid until the next call. Throws
    // WorkbookLoadError kNotText at a NUL character, kUnpairedSurrogate and kCutUtf16 for broken UTF-16,
    // NotUtf8 when text read as UTF-8 is not, and the failures of the source.
    std::string_view Next();

  private:
    // Keeps bytes from at on for the next chunk; the piece is what comes before.
    void KeepFrom(std::string_view bytes, std::size_t at);

    // The piece of bytes in each encoding: the whole characters at their start, checked or converted.
    std::string_view CheckUtf8(std::string_view bytes);
    std::string_view FromWindows1252(std::string_view bytes);
    std::string_view FromUtf16(std::string_view bytes);

    // At the end, nothing may be left unfinished.
    void EndOfText(std::string_view rest) const;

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
