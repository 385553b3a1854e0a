// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the compound-file reader takes its bytes from: a whole file already in memory, or a file open as a
// descriptor and read with pread piece by piece where each piece lies. The reader asks only for the bytes
// it uses (header, table entries, directory entries, the workbook stream), so a file is never read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/spreadsheet/xls/stream_bytes.h"

namespace phonecheck::spreadsheet::xls {

class ContainerBytes {
  public:
    explicit ContainerBytes(std::uint64_t size) : m_size(size) {}
    virtual ~ContainerBytes() = default;
    ContainerBytes(const ContainerBytes&) = delete;
    ContainerBytes& operator=(const ContainerBytes&) = delete;

    // The size of the file, as its owner states it.
    std::uint64_t Size() const { return m_size; }

    // Copies the count bytes from offset on to destination; false when any of them lies past the end of
    // the file (destination then holds nothing useful). Throws WorkbookLoadError("The file cannot be
    // read") when reading the file fails.
    bool ReadAt(std::uint64_t offset, char* destination, std::size_t count) const;

    // Appends the count bytes from offset on to stream, with the same outcomes as ReadAt (stream keeps
    // what it held and may have grown when it gives false).
    bool AppendTo(StreamBytes& stream, std::uint64_t offset, std::size_t count) const;

  private:
    // Reads count bytes that lie inside Size(); false when the file turns out shorter.
    virtual bool ReadInside(std::uint64_t offset, char* destination, std::size_t count) const = 0;
    // Appends count bytes that lie inside Size() to stream; by default grown first, then read in place.
    virtual bool AppendInside(StreamBytes& stream, std::uint64_t offset, std::size_t count) const;

    std::uint64_t m_size;
};

// The bytes of a whole file in memory (not owned; they must outlive this object).
class MemoryBytes final : public ContainerBytes {
  public:
    explicit MemoryBytes(std::string_view bytes) : ContainerBytes(bytes.size()), m_bytes(bytes) {}

  private:
    bool ReadInside(std::uint64_t offset, char* destination, std::size_t count) const override;
    bool AppendInside(StreamBytes& stream, std::uint64_t offset, std::size_t count) const override;
    std::string_view m_bytes;
};

// The file open as descriptor (not owned), of size bytes, read with pread so that the descriptor's own
// position is left alone.
class FileBytes final : public ContainerBytes {
  public:
    FileBytes(int descriptor, std::uint64_t size) : ContainerBytes(size), m_descriptor(descriptor) {}

  private:
    bool ReadInside(std::uint64_t offset, char* destination, std::size_t count) const override;
    int m_descriptor;
};

}  // namespace phonecheck::spreadsheet::xls
