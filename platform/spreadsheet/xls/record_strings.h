// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading the strings that records hold, in the form of the workbook's BIFF version: BIFF8 stores
// UTF-16 (8 or 16 bits a character, possibly continued in CONTINUE records), BIFF5 stores 8-bit text in
// the workbook's code page. Both come out as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/xls/biff_version.h"
#include "platform/spreadsheet/xls/code_page.h"

namespace phonecheck::spreadsheet::xls {

class RecordStrings {
  public:
    RecordStrings(BiffVersion version, const CodePageConverter& codePage)
        : m_version(version), m_codePage(codePage) {}

    BiffVersion Version() const { return m_version; }

    // Reads the string at the start of pieces[0] (the rest of a record after its fixed fields; BIFF8 text
    // may go on in the CONTINUE data of pieces[1..]). countBytes (1 or 2) is the size of the character
    // count in front of it. Throws "The workbook is damaged: <context> is too short" when the text is cut.
    // When filled is given, it is set to whether the string took every byte of pieces (a record that holds
    // nothing but the string must end with it).
    std::string Read(std::vector<std::string_view> pieces, int countBytes, const char* context,
                     bool* filled = nullptr) const;

  private:
    BiffVersion m_version;
    const CodePageConverter& m_codePage;
};

}  // namespace phonecheck::spreadsheet::xls
