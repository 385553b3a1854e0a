// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The tallest Directory workbooks of the XML formats, written when the benchmarks start (some tens of
// megabytes each, too large to keep in the repository): one sheet of 1,048,576 rows, row 1 the headings
// "Name" and "Phone", each further row a name "Teilnehmer <row> Müller" in column A and the number
// (row × 7919) mod 10000 in column B. The .xlsx is laid out as LibreOffice Calc writes it (names in the
// shared string table, the same row and cell attributes), the .ods as well (one row element per row, a
// paragraph in every cell), so the loaders see the XML a user's file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace phonecheck::bench {

inline constexpr std::uint32_t kTallRows = 1048576;
inline constexpr std::size_t kTallCells = 2 * static_cast<std::size_t>(kTallRows);

// Writes the .xlsx or the .ods to path with libgsf's zip writer, parts deflated. Gives the bytes its XML
// parts take unpacked. Throws std::runtime_error when the file cannot be written.
std::uint64_t WriteTallXlsx(const std::string& path);
std::uint64_t WriteTallOds(const std::string& path);

}  // namespace phonecheck::bench
