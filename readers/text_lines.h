// Text files as lists of lines: the one way the tool splits the Cos.dat and Tab files into lines.
// Bytes are taken as they stand (no code page, no byte-order mark); CR, LF, CR LF each end a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace phonecheck {

using TextLines = std::vector<std::string>;

// Splits bytes into lines. Each line runs up to the next CR, LF or NUL or to the end; after a line a CR
// and then an LF are stepped over, so CR LF, CR and LF each end one line and LF CR ends a line and then an
// empty one. Empty lines stay. A break at the very end adds no empty line; no bytes give no lines. The
// first NUL ends the text: the bytes before it on its line still make a line, everything after is ignored.
TextLines SplitTextLines(std::string_view bytes);

// The largest text file ReadTextLines reads: far beyond any Cos.dat or Tab file, small enough that its
// lines always fit in memory.
inline constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t{16} << 20;

// Reads the whole file fileName and splits it with SplitTextLines. Throws FileOpenError ("Cannot open file
// <fileName>") when the file cannot be read (see ReadWholeFile), FileTooLargeError ("File too large:
// <fileName> (the limit is 16 MB)") when it holds more than kMaxTextFileBytes.
TextLines ReadTextLines(const std::string& fileName);

}  // namespace phonecheck
