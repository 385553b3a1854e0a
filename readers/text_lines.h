// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Text files as lists of lines: the one way the tool splits the Cos.dat and Tab files into lines.
// Bytes are taken as they stand (no code page); CR, LF, CR LF each end a line; the first NUL ends the
// text. A byte-order mark says how the file was saved: a UTF-8 mark is dropped, a UTF-16 file is read one
// character to a byte. What the first NUL leaves unread is reported, so that the check can say so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/stream_inputs.h"

namespace phonecheck {

using TextLines = std::vector<std::string>;

// Splits text into lines. Each line runs up to the next CR, LF or NUL or to the end; after a line a CR
// and then an LF are stepped over, so CR LF, CR and LF each end one line and LF CR ends a line and then an
// empty one. Empty lines stay. A break at the very end adds no empty line; no bytes give no lines. The
// first NUL ends the text: the bytes before it on its line still make a line, everything after is ignored.
TextLines SplitTextLines(std::string_view text);

// Where the first NUL of a text file ended its text.
struct NulByteStop {
    std::size_t line = 0;        // the line the NUL stands on, counted from 1 as SplitTextLines counts
    std::size_t bytesAfter = 0;  // the file's bytes after the NUL, none of them read
    bool operator==(const NulByteStop&) const = default;
};

// A text file's lines, and what its first NUL left unread.
struct TextFileLines {
    TextLines lines;
    std::optional<NulByteStop> nulStop;
};

// The text of a text file's bytes, as the file's byte-order mark says it was saved:
//  - EF BB BF (UTF-8): the mark is dropped, the rest taken byte for byte;
//  - FF FE or FE FF (UTF-16, little- or big-endian): each character after the mark becomes one byte, an
//    ASCII character itself and any other character (a surrogate pair is one) '?', which is no digit, so
//    that columns count characters as the file shows them; a last odd byte is a character too ('?');
//  - no mark: the bytes unchanged.
// Then split with SplitTextLines; a NUL (the byte, or the UTF-16 character 0) ends the text and is
// reported with the line it stands on and how many of the file's bytes follow it, unless nothing but NULs
// follows it (a file padded with NULs loses nothing).
TextFileLines SplitTextFile(std::string_view bytes);

// The largest text file ReadTextLines reads: far beyond any Cos.dat or Tab file, small enough that its
// lines always fit in memory.
inline constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t{16} << 20;

// Reads the whole file fileName and splits it with SplitTextFile. Throws FileOpenError ("Cannot open file
// <fileName>") when the file cannot be read (see ReadWholeFile), FileTooLargeError ("File too large:
// <fileName> (the limit is 16 MB)") when it holds more than kMaxTextFileBytes. Where streams are accepted,
// fileName may name a pipe, or "-" standard input (stream_inputs.h).
TextFileLines ReadTextFile(const std::string& fileName, StreamInputs streams);

// The lines of ReadTextFile alone.
TextLines ReadTextLines(const std::string& fileName, StreamInputs streams);

}  // namespace phonecheck
