// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading a piece of a workbook file through its open descriptor, for the loaders that look at the parts
// of a file they need (its start, a compound file's header and directory entry) instead of reading it
// whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace phonecheck::spreadsheet {

// Up to count bytes of the file open as descriptor (not owned), from offset on, read with pread so that
// the descriptor's own position is left alone; fewer only where the file ends. Throws
// WorkbookLoadError("The file cannot be read") when reading fails.
std::string ReadFilePiece(int descriptor, std::uint64_t offset, std::size_t count);

// The same into buffer, which holds count bytes: the number of bytes read, fewer only where the file ends.
std::size_t ReadFilePieceInto(int descriptor, std::uint64_t offset, char* buffer, std::size_t count);

}  // namespace phonecheck::spreadsheet
