// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/text_lines.h"

#include <algorithm>

#include "common/whole_file.h"

namespace phonecheck {
namespace {

// A text file's text up to its first NUL, and how many of the file's bytes follow that NUL (0 when there
// is none, or nothing after it).
struct TextBeforeNul {
    bool utf16 = false;
    std::string decoded;        // a UTF-16 file's text, one byte per character
    std::string_view eightBit;  // any other file's text, in its bytes
    std::size_t bytesAfterNul = 0;
    bool nul = false;

    std::string_view Text() const { return utf16 ? std::string_view(decoded) : eightBit; }
};

// The UTF-16 text after a byte-order mark, one byte per character (see SplitTextFile), up to the first
// character 0.
void DecodeUtf16(std::string_view units, bool bigEndian, TextBeforeNul& out) {
    out.decoded.reserve(units.size() / 2 + 1);
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(units[at]);
        const auto second = static_cast<unsigned char>(units[at + 1]);
        return bigEndian ? static_cast<unsigned>(first << 8 | second)
                         : static_cast<unsigned>(second << 8 | first);
    };
    std::size_t at = 0;
    for (; at + 1 < units.size(); at += 2) {
        const unsigned unit = unitAt(at);
        if (unit == 0) {
            out.nul = true;
            out.bytesAfterNul = units.size() - at - 2;
            break;
        }
        if (unit < 0x80) {
            out.decoded.push_back(static_cast<char>(unit));
            continue;
        }
        // A high surrogate followed by a low one is one character.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < units.size()) {
            const unsigned next = unitAt(at + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                at += 2;
            }
        }
        out.decoded.push_back('?');
    }
    if (!out.nul && at < units.size()) {
        out.decoded.push_back('?');
    }
}

// The text of a file's bytes before its first NUL, as its byte-order mark says it was saved.
TextBeforeNul TextOfFile(std::string_view bytes) {
    TextBeforeNul file;
    const auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        file.utf16 = true;
        DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE', file);
        return file;
    }
    const std::string_view text = startsWith("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    const std::size_t nul = text.find('\0');
    file.eightBit = text.substr(0, nul);
    file.nul = nul != std::string_view::npos;
    file.bytesAfterNul = file.nul ? text.size() - nul - 1 : 0;
    return file;
}

// Where the NUL at the end of text (the text before it) stands: a NUL right after a line break, or at the
// very start, begins a line of its own.
std::size_t LineOfNulAfter(std::string_view before, std::size_t linesBefore) {
    return before.empty() || before.back() == '\r' || before.back() == '\n' ? linesBefore + 1 : linesBefore;
}

}  // namespace

TextLines SplitTextLines(std::string_view bytes) {
    TextLines lines;
    // Room for every line at once: the lines end at the first NUL, and there is at most one more of
    // them than there are breaks before it; growing the list line by line would move every line kept
    // so far each time.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                           std::count(text.begin(), text.end(), '\r')) +
                  1);
    std::size_t pos = 0;
    const std::size_t end = text.size();
    while (pos < end) {
        const std::size_t start = pos;
        while (pos < end && text[pos] != '\r' && text[pos] != '\n') {
            ++pos;
        }
        lines.emplace_back(text.substr(start, pos - start));
        if (pos < end && text[pos] == '\r') {
            ++pos;
        }
        if (pos < end && text[pos] == '\n') {
            ++pos;
        }
    }
    return lines;
}

TextFileLines SplitTextFile(std::string_view bytes) {
    const TextBeforeNul text = TextOfFile(bytes);
    TextFileLines file;
    file.lines = SplitTextLines(text.Text());
    // What follows the NUL is told, unless it is nothing or only more NULs (a padded file loses nothing).
    const std::string_view after = bytes.substr(bytes.size() - text.bytesAfterNul);
    if (text.nul && after.find_first_not_of('\0') != std::string_view::npos) {
        file.nulStop = NulByteStop{LineOfNulAfter(text.Text(), file.lines.size()), text.bytesAfterNul};
    }
    return file;
}

TextFileLines ReadTextFile(const std::string& fileName, StreamInputs streams) {
    return SplitTextFile(ReadWholeFile(fileName, streams, kMaxTextFileBytes));
}

TextLines ReadTextLines(const std::string& fileName, StreamInputs streams) {
    return ReadTextFile(fileName, streams).lines;
}

}  // namespace phonecheck
