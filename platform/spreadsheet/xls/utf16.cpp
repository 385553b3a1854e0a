#include "platform/spreadsheet/xls/utf16.h"

#include <algorithm>

namespace phonecheck::spreadsheet::xls {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The UTF-8 length of c.
std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes c as UTF-8 at out, which has room for Utf8Length(c) bytes; gives the place after it.
char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(std::uint16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(std::uint16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Calls put with each character of units: a surrogate pair as one character, a lone surrogate as
// U+FFFD.
template <typename Put>
void ForEachCharacter(const std::vector<std::uint16_t>& units, Put put) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint16_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            const char32_t high = unit - 0xD800u;
            const char32_t low = units[i + 1] - 0xDC00u;
            put(0x10000 + ((high << 10) | low));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            put(kReplacement);
        } else {
            put(unit);
        }
    }
}

}  // namespace

std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units) {
    // Plain ASCII, the text of most cells, comes out unit for unit.
    if (std::all_of(units.begin(), units.end(), [](std::uint16_t unit) { return unit < 0x80; })) {
        std::string out(units.size(), '\0');
        std::transform(units.begin(), units.end(), out.begin(),
                       [](std::uint16_t unit) { return static_cast<char>(unit); });
        return out;
    }
    // Measured first, then written in place with one allocation: a large workbook's shared string table
    // holds tens of thousands of strings, and appending byte by byte would dominate reading it.
    std::size_t length = 0;
    ForEachCharacter(units, [&length](char32_t c) { length += Utf8Length(c); });
    std::string out(length, '\0');
    char* next = out.data();
    ForEachCharacter(units, [&next](char32_t c) { next = PutUtf8(next, c); });
    return out;
}

}  // namespace phonecheck::spreadsheet::xls
