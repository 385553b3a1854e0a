// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/code_page.h"

#include <algorithm>
#include <string>

#include "common/utf8_char.h"

namespace phonecheck::spreadsheet::xls {
namespace {

constexpr std::uint16_t kWindowsLatin1 = 1252;
constexpr std::uint16_t kUtf8 = 65001;
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The code page whose table reads codePage: the other names of Windows-1252 and Mac Roman.
std::uint16_t TableCodePageOf(std::uint16_t codePage) {
    switch (codePage) {
        case 367:     // US-ASCII; Windows-1252 is a superset
        case 0x8001:  // Windows-1252 as Excel 2 and 3 named it
            return kWindowsLatin1;
        case 0x8000:  // Mac Roman as Excel 2 and 3 named it
            return 10000;
        default:
            return codePage;
    }
}

const CodePageTable* TableOf(std::uint16_t codePage) {
    const std::span<const CodePageTable> tables = CodePageTables();
    const auto found = std::find_if(tables.begin(), tables.end(), [codePage](const CodePageTable& table) {
        return table.codePage == codePage;
    });
    return found == tables.end() ? nullptr : &*found;
}

// The character of the pair lead, trail; kNoCharacter when they make none.
std::uint16_t PairOf(const CodePageTable& table, unsigned char lead, unsigned char trail) {
    const LeadByteRow* rowsEnd = table.rows + table.rowCount;
    const LeadByteRow* row = std::lower_bound(
        table.rows, rowsEnd, lead, [](const LeadByteRow& r, unsigned char l) { return r.lead < l; });
    if (row == rowsEnd || row->lead != lead || trail < row->firstTrail || trail > row->lastTrail) {
        return kNoCharacter;
    }
    return table.pairs[row->offset + (trail - row->firstTrail)];
}

std::string CheckedUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const char* end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); p != end;) {
        const Utf8Char read = ReadUtf8Char(p, end);
        if (read.result != Utf8Read::Valid || IsSurrogate(read.code)) {
            out += kReplacement;
            ++p;
        } else {
            out.append(p, read.length);
            p += read.length;
        }
    }
    return out;
}

}  // namespace

CodePageConverter::CodePageConverter(std::uint16_t codePage) {
    const std::uint16_t tableCodePage = TableCodePageOf(codePage);
    m_table = tableCodePage == kUtf8 ? nullptr : TableOf(tableCodePage);
    if (m_table == nullptr && tableCodePage != kUtf8) {
        m_table = TableOf(kWindowsLatin1);
    }
}

std::string CodePageConverter::ToUtf8(std::string_view bytes) const {
    if (m_table == nullptr) {
        return CheckedUtf8(bytes);
    }
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        std::uint16_t character = m_table->single[byte];
        if (character == kLeadByte) {
            // A pair, or U+FFFD for the lead byte alone; the byte after it is then read on its own.
            character = i + 1 < bytes.size()
                            ? PairOf(*m_table, byte, static_cast<unsigned char>(bytes[i + 1]))
                            : kNoCharacter;
            if (character != kNoCharacter) {
                ++i;
            }
        }
        AppendUtf8(out, character);
    }
    return out;
}

}  // namespace phonecheck::spreadsheet::xls
