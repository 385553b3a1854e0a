// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/text_lines.h"

#include <algorithm>

#include "common/whole_file.h"

namespace phonecheck {
namespace {

// The UTF-16 text after a byte-order mark, one byte per character (see SplitTextFile); it ends at the
// first character 0, which is kept as a NUL byte so that the split sees it, with the file's bytes after it.
struct Utf16Text {
    std::string text;
    std::size_t bytesAfterNul = 0;
};

Utf16Text DecodeUtf16(std::string_view units, bool bigEndian) {
    Utf16Text decoded;
    decoded.text.reserve(units.size() / 2 + 1);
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
            decoded.text.push_back('\0');
            decoded.bytesAfterNul = units.size() - at - 2;
            return decoded;
        }
        if (unit < 0x80) {
            decoded.text.push_back(static_cast<char>(unit));
            continue;
        }
        // A high surrogate followed by a low one is one character.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < units.size()) {
            const unsigned next = unitAt(at + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                at += 2;
            }
        }
        decoded.text.push_back('?');
    }
    if (at < units.size()) {
        decoded.text.push_back('?');
    }
    return decoded;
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
    const auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    std::string decoded;
    std::string_view text = bytes;
    std::optional<std::size_t> bytesAfterNul;
    if (startsWith("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    } else if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        Utf16Text utf16 = DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE');
        decoded = std::move(utf16.text);
        text = decoded;
        if (!text.empty() && text.back() == '\0') {
            bytesAfterNul = utf16.bytesAfterNul;
        }
    }
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos && !bytesAfterNul) {
        bytesAfterNul = text.size() - nul - 1;
    }

    // A file padded with NULs loses nothing at its first one.
    if (bytesAfterNul &&
        bytes.substr(bytes.size() - *bytesAfterNul).find_first_not_of('\0') == std::string_view::npos) {
        bytesAfterNul.reset();
    }

    TextFileLines file;
    file.lines = SplitTextLines(text);
    if (bytesAfterNul) {
        file.nulStop = NulByteStop{LineOfNulAfter(text.substr(0, nul), file.lines.size()), *bytesAfterNul};
    }
    return file;
}

TextFileLines ReadTextFile(const std::string& fileName) {
    return SplitTextFile(ReadWholeFile(fileName, kMaxTextFileBytes));
}

TextLines ReadTextLines(const std::string& fileName) {
    return ReadTextFile(fileName).lines;
}

}  // namespace phonecheck
