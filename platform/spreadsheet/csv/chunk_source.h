// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the delimited-text loader takes its bytes from, piece by piece: a file read through its open
// descriptor, so that a large file is never held in memory whole, or bytes already in memory (tests,
// fuzzing), read in the same pieces along the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::csv {

class ChunkSource {
  public:
    virtual ~ChunkSource() = default;

    // Copies the bytes from offset on, at most size of them, to buffer and gives their number; 0 only at
    // the end. Any offset may be read again. Throws WorkbookLoadError when the bytes cannot be read.
    virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

// The bytes of a string, which must outlive the source.
class MemoryChunks final : public ChunkSource {
  public:
    explicit MemoryChunks(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;

  private:
    std::string_view m_bytes;
};

// The regular file open as descriptor (not owned, must stay open), read with pread so that the
// descriptor's own position is left alone. Throws "The file cannot be read" when a read fails and "The
// file is larger than <maxBytes>" (as SizeText words it) when the file holds more than maxBytes, for
// example because it grew after it was checked.
class FileChunks final : public ChunkSource {
  public:
    FileChunks(int descriptor, std::uint64_t maxBytes) : m_descriptor(descriptor), m_maxBytes(maxBytes) {}

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;

  private:
    int m_descriptor;
    std::uint64_t m_maxBytes;
};

}  // namespace phonecheck::spreadsheet::csv
