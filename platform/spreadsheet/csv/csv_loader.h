// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The loader of delimited text (.csv): one worksheet whose cells are the file's fields, each a text cell
// exactly as written, so that a number written 0815 stays 0815 (nothing guesses numbers or dates). The
// separator is the comma, the semicolon or the tab, whichever the first line uses most (outside quotes);
// fields follow RFC 4180 quoting. The text is UTF-16 when it starts with a UTF-16 byte-order mark (little
// or big endian), otherwise UTF-8 (a byte-order mark allowed) when all of it is valid UTF-8, otherwise
// Windows-1252 (text_decoding.h); the cells hold it as UTF-8. A file is read in pieces from its open
// descriptor, never whole, so that its size does not decide the memory the loader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// What text that looks like UTF-16 without its byte-order mark is refused with (LooksLikeUnmarkedUtf16).
inline constexpr const char* kUnmarkedUtf16 =
    "The file looks like UTF-16 text without a byte-order mark; to read it, save it as UTF-8 or as UTF-16 "
    "with a byte-order mark";

// How much of a text's start LooksLikeUnmarkedUtf16 looks at (4 KiB).
inline constexpr std::size_t kUnmarkedUtf16SampleBytes = 4 * 1024;

// True when start (a file's first bytes, any number of them) looks like UTF-16 text that lacks its
// byte-order mark. The rule is kept narrow, so that no text another rule reads is refused by it: it holds
// for text written mostly in ASCII characters. The first kUnmarkedUtf16SampleBytes of start are taken as
// pairs of bytes from the first one (a last odd byte left out); a pair "looks like UTF-16" when it is an
// ASCII character other than NUL beside a NUL byte, the NUL second (little endian) or first (big
// endian). Start looks like UTF-16 of one byte order when, in that order, more than half of the pairs
// look like it and so do at least two of the pairs before the first line end (a pair that is CR or LF).
// A start with a byte-order mark never looks like it, nor one with NUL bytes in fewer than half its
// pairs: UTF-8 and Windows-1252 text, a stray NUL in it or not, is never taken for it. The rule names what
// a text most likely is; a text it holds for holds NUL bytes and would be refused all the same.
bool LooksLikeUnmarkedUtf16(std::string_view start);

// True when a file that starts with start (its first bytes, any number of them) can be delimited text:
// after a UTF-16 byte-order mark, no code unit U+0000 among the whole units of start; otherwise no NUL
// byte in start. Every other byte sequence can be text (as Windows-1252 if nothing else).
bool LooksLikeText(std::string_view start);

// Decodes delimited text into a Workbook of one worksheet named "Sheet1". Lines end with CR LF, LF or CR
// (also inside quoted fields, where they are kept as written). A quoted field ("...") may hold separators,
// line ends and doubled quotes (""), which stand for one quote; a quote elsewhere is an ordinary
// character. Empty fields hold no cell. The limits are those of every workbook: the sheet's grid
// (cell_reference.h) and the workbook's cells (sheet_builder.h) and text (text_store.h). Throws
// WorkbookLoadError when the text looks like UTF-16 without its byte-order mark (kUnmarkedUtf16,
// LooksLikeUnmarkedUtf16 of its start), holds a NUL character ("The file is not a workbook and not text:
// it holds a NUL character"), UTF-16 is broken ("The text file is not valid UTF-16: it holds an unpaired
// surrogate" / "...: it ends in the middle of a character"), a quoted field never ends ("The text file has
// a quoted field that never ends"), the text has more than kMaxRows lines, kMaxColumns fields in a line or
// kMaxWorkbookCells non-empty fields ("The text file has more than 1048576 lines", "... 16384 fields in a
// line", "... 8388608 fields"), or the text of the fields exceeds maxTextBytes ("The workbook is too large
// to load: it holds more than 256 MiB of text"; a single field is stopped as soon as it passes the
// limit). maxTextBytes, whole MiB, lower than the workbook's limit for tests only.
Workbook LoadCsvBytes(std::string_view bytes, std::uint64_t maxTextBytes = TextStore::kMaxTextBytes);

// LoadCsvBytes over the regular file open as descriptor (not owned), read from its start in pieces with
// pread. Throws also "The file cannot be read" when a read fails and "The file is larger than 1 GB" (as
// SizeText words maxFileBytes) when the file holds more than maxFileBytes.
Workbook LoadCsvOfFile(int descriptor, std::uint64_t maxFileBytes);

}  // namespace phonecheck::spreadsheet
