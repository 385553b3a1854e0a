#include "platform/spreadsheet/xls/shared_strings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/spreadsheet/xls/continued_reader.h"

namespace phonecheck::spreadsheet::xls {

std::vector<std::string> ReadSharedStrings(std::vector<std::string_view> segments) {
    std::size_t bytes = 0;
    for (const std::string_view segment : segments) {
        bytes += segment.size();
    }
    ContinuedReader reader(std::move(segments), "the shared string table");
    reader.U32();  // how many LABELSST cells there are; nothing depends on it
    const std::uint32_t declared = reader.U32();

    std::vector<std::string> strings;
    // Every string takes at least three bytes, so a false count cannot make this reserve much.
    strings.reserve(std::min<std::size_t>(declared, bytes / 3));
    while (strings.size() < declared && !reader.AtEnd()) {
        strings.push_back(reader.UnicodeString(2));
    }
    return strings;
}

}  // namespace phonecheck::spreadsheet::xls
