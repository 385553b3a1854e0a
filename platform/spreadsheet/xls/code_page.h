// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Turning the 8-bit strings of a BIFF5 workbook into UTF-8. BIFF5 stores text in the code page its
// CODEPAGE record names (Windows-1252 when there is none); BIFF8 stores UTF-16 and needs none of this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace phonecheck::spreadsheet::xls {

// Converts text of one code page to UTF-8. A code page the system cannot convert is read as
// Windows-1252; bytes that have no character in the code page become U+FFFD. Never throws for any bytes.
// The system's converter is opened when the first text is converted: a BIFF8 workbook, whose text is
// UTF-16, never loads one.
class CodePageConverter {
  public:
    // codePage is the value of a CODEPAGE record (1252, 1251, 932, 10000 or 0x8000 for Mac Roman, ...).
    explicit CodePageConverter(std::uint16_t codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    std::string ToUtf8(std::string_view bytes) const;

  private:
    void Open() const;

    std::uint16_t m_codePage;
    mutable bool m_opened = false;
    mutable void* m_iconv;  // iconv_t, (iconv_t)-1 when none could be opened
};

}  // namespace phonecheck::spreadsheet::xls
