// Turning the text of a BIFF8 workbook into UTF-8: UTF-16, or its compressed form, which stores
// characters up to U+00FF in one byte each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace phonecheck::spreadsheet::xls {

// Encodes UTF-16 code units as UTF-8. Surrogate pairs become one character; a lone surrogate becomes
// U+FFFD. Never throws for any input.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units);
// The same, appended to out.
void AppendUtf16AsUtf8(const std::uint16_t* units, std::size_t count, std::string& out);

// Appends count compressed characters (U+0000 to U+00FF, one byte each) to out as UTF-8.
void AppendCompressedAsUtf8(const char* bytes, std::size_t count, std::string& out);

}  // namespace phonecheck::spreadsheet::xls
