// The loader of delimited text (.csv): one worksheet whose cells are the file's fields, each a text cell
// exactly as written, so that a number written 0815 stays 0815 (nothing guesses numbers or dates). The
// separator is the comma, the semicolon or the tab, whichever the first line uses most (outside quotes);
// fields follow RFC 4180 quoting; the text is UTF-8, with or without a byte-order mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/spreadsheet/workbook.h"

namespace phonecheck::spreadsheet {

// The largest sheet a text file may make; beyond it loading fails.
inline constexpr std::uint32_t kCsvMaxRows = 1'048'576;
inline constexpr std::uint32_t kCsvMaxColumns = 16'384;
// The most non-empty fields a text file may hold (each becomes a cell of some 80 bytes in memory).
inline constexpr std::size_t kCsvMaxCells = 8'388'608;

// True when bytes can be delimited text: no NUL byte and valid UTF-8 (a byte-order mark allowed).
bool LooksLikeText(std::string_view bytes);

// Decodes delimited text into a Workbook of one worksheet named "Sheet1". Lines end with CR LF, LF or CR
// (also inside quoted fields, where they are kept as written). A quoted field ("...") may hold separators,
// line ends and doubled quotes (""), which stand for one quote; a quote elsewhere is an ordinary
// character. Empty fields hold no cell. Throws WorkbookLoadError when the bytes are not text
// (LooksLikeText), a quoted field never ends, or the sheet would exceed kCsvMaxRows, kCsvMaxColumns or
// kCsvMaxCells.
Workbook LoadCsvBytes(std::string_view bytes);

}  // namespace phonecheck::spreadsheet
