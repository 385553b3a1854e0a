#include "readers/text_lines.h"

#include <algorithm>

#include "common/whole_file.h"

namespace phonecheck {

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

TextLines ReadTextLines(const std::string& fileName) {
    return SplitTextLines(ReadWholeFile(fileName, kMaxTextFileBytes));
}

}  // namespace phonecheck
