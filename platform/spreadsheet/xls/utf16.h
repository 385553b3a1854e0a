// Turning the UTF-16 text of a BIFF8 workbook into UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace phonecheck::spreadsheet::xls {

// Encodes UTF-16 code units as UTF-8. Surrogate pairs become one character; a lone surrogate becomes
// U+FFFD. Never throws for any input.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units);

}  // namespace phonecheck::spreadsheet::xls
