// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Taking the workbook stream out of its compound-file container (the OLE2 structured storage every .xls
// file since Excel 5 is kept in): the header (compound_header.h), the allocation tables and their chains
// (sector_table.h), the directory (compound_directory.h), then the stream's sectors read where they lie.
// Only the container is read here; the stream's records are decoded by biff_decoder.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/spreadsheet/xls/stream_bytes.h"

namespace phonecheck::spreadsheet::xls {

// Gives the bytes of the workbook stream of the compound file in bytes: "Workbook" (BIFF8) when there
// is one, else "Book" (BIFF5); names are compared regardless of case. Throws WorkbookLoadError:
//   "The file is not a workbook"                 bytes are no compound file, or hold neither stream
//   "The workbook is encrypted with a password"  a password-protected Office Open XML workbook, which
//                                                 is stored as an encrypted package in a compound file
//   "The workbook is damaged: ..."               the container or the stream cannot be read
StreamBytes ReadWorkbookStream(std::string_view bytes);

// The same for the file open as fd, of fileSize bytes, read where the stream lies without taking the
// whole file into memory; "The file cannot be read" when reading it fails.
StreamBytes ReadWorkbookStreamOfFile(int fd, std::uint64_t fileSize);

}  // namespace phonecheck::spreadsheet::xls
