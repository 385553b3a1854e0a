// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to SplitTextLines and checks the rules every reader of a text file relies on:
// no line holds a CR, LF or NUL; the first NUL ends the text; the lines are the text without its line
// breaks, one line per break (CR LF counted once) plus the unfinished last line; and lines written back
// with CR LF split into the same lines again. Then the same bytes as a text file (SplitTextFile): a file
// without a byte-order mark gives the same lines, a UTF-8 mark is dropped, a UTF-16 file gives ASCII lines,
// and the first NUL is reported on a line that exists or begins right after the last one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "readers/text_lines.h"

namespace {

using phonecheck::fuzz::Check;

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// How many lines the text before the first NUL must give.
std::size_t ExpectedLineCount(std::string_view text) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++breaks;
        }
    }
    const bool unfinished = !text.empty() && !IsBreak(text.back());
    return breaks + (unfinished ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const phonecheck::TextLines lines = phonecheck::SplitTextLines(bytes);

    const std::string_view text = bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
    std::string joined;
    std::string withoutBreaks;
    for (const std::string& line : lines) {
        Check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
              "no line holds a CR, LF or NUL");
        withoutBreaks += line;
        joined += line;
        joined += "\r\n";
    }
    std::string expectedChars;
    std::copy_if(text.begin(), text.end(), std::back_inserter(expectedChars),
                 [](char c) { return !IsBreak(c); });
    Check(withoutBreaks == expectedChars,
          "the lines hold exactly the bytes before the first NUL, breaks left out");
    Check(lines.size() == ExpectedLineCount(text), "one line per line break, plus an unfinished last line");
    Check(phonecheck::SplitTextLines(text) == lines, "the first NUL ends the text");
    Check(phonecheck::SplitTextLines(joined) == lines, "lines written with CR LF split into the same lines");

    const phonecheck::TextFileLines file = phonecheck::SplitTextFile(bytes);
    const bool utf8Mark = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    const bool utf16Mark = bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
    if (utf8Mark) {
        Check(file.lines == phonecheck::SplitTextLines(bytes.substr(3)),
              "a UTF-8 mark is no part of the text");
    } else if (utf16Mark) {
        for (const std::string& line : file.lines) {
            Check(std::all_of(line.begin(), line.end(),
                              [](char c) { return c != 0 && static_cast<unsigned char>(c) < 0x80; }),
                  "a UTF-16 file gives one ASCII byte per character");
        }
    } else {
        Check(file.lines == lines, "a file without a mark is split byte for byte");
        Check(file.nulStop.has_value() ==
                  (text.size() < bytes.size() &&
                   bytes.find_first_not_of('\0', text.size()) != std::string_view::npos),
              "a NUL is reported when something but NULs follows it");
    }
    if (file.nulStop) {
        Check(file.nulStop->line >= 1 && file.nulStop->line <= file.lines.size() + 1,
              "the NUL stands on a line of the text or right after it");
        Check(file.nulStop->bytesAfter > 0 && file.nulStop->bytesAfter < bytes.size(),
              "the bytes after the NUL are some of the file's");
    }
    return 0;
}
