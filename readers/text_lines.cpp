#include "readers/text_lines.h"

#include "common/whole_file.h"

namespace phonecheck {

TextLines SplitTextLines(std::string_view bytes) {
    TextLines lines;
    std::size_t pos = 0;
    const std::size_t end = bytes.size();
    while (pos < end && bytes[pos] != '\0') {
        const std::size_t start = pos;
        while (pos < end && bytes[pos] != '\r' && bytes[pos] != '\n' && bytes[pos] != '\0') {
            ++pos;
        }
        lines.emplace_back(bytes.substr(start, pos - start));
        if (pos < end && bytes[pos] == '\r') {
            ++pos;
        }
        if (pos < end && bytes[pos] == '\n') {
            ++pos;
        }
    }
    return lines;
}

TextLines ReadTextLines(const std::string& fileName) {
    return SplitTextLines(ReadWholeFile(fileName, kMaxTextFileBytes));
}

}  // namespace phonecheck
