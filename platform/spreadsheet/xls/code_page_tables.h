// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The characters of the code pages a BIFF5 workbook may be written in, as tables of the tool's own
// (code_page_tables.cpp, written by scripts/make-code-page-tables.py), so that every system reads a
// workbook's text alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace phonecheck::spreadsheet::xls {

// In a table of single bytes: the byte has no character ...
inline constexpr std::uint16_t kNoCharacter = 0xFFFD;
// ... or starts a character of two bytes.
inline constexpr std::uint16_t kLeadByte = 0xFFFF;

// The characters of the pairs a lead byte starts, for trail bytes firstTrail to lastTrail, at offset in
// the table's pairs (kNoCharacter for a trail byte that makes no pair).
struct LeadByteRow {
    std::uint8_t lead;
    std::uint8_t firstTrail;
    std::uint8_t lastTrail;
    std::uint32_t offset;
};

struct CodePageTable {
    std::uint16_t codePage;
    const std::uint16_t* single;  // 256 characters, one a byte
    const LeadByteRow* rows;      // by lead byte; none in a single-byte code page
    std::size_t rowCount;
    const std::uint16_t* pairs;
};

// Every code page with a table, by code page.
std::span<const CodePageTable> CodePageTables();

}  // namespace phonecheck::spreadsheet::xls
