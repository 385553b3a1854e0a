// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Turning the 8-bit strings of a BIFF5 workbook into UTF-8. BIFF5 stores text in the code page its
// CODEPAGE record names (Windows-1252 when there is none); BIFF8 stores UTF-16 and needs none of this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/spreadsheet/xls/code_page_tables.h"

namespace phonecheck::spreadsheet::xls {

// Converts text of one code page to UTF-8, by the tool's own tables (code_page_tables.h), alike on every
// system. A code page without a table is read as Windows-1252; bytes that have no character in the code
// page become U+FFFD, one for each byte (a lead byte whose pair is cut short or has no character is
// one). Never throws for any bytes.
class CodePageConverter {
  public:
    // codePage is the value of a CODEPAGE record (1252, 1251, 932, 10000 or 0x8000 for Mac Roman, 65001
    // for UTF-8, ...).
    explicit CodePageConverter(std::uint16_t codePage);

    std::string ToUtf8(std::string_view bytes) const;

  private:
    const CodePageTable* m_table;  // nothing for UTF-8
};

}  // namespace phonecheck::spreadsheet::xls
