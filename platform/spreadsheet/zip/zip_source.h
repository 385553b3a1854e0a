// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The bytes of a zip archive, wherever they lie: in memory, or in a file read with pread where the
// directory and the parts lie, so that an archive is never held whole. The zip directory and the part
// streams read through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/file_descriptor.h"

namespace phonecheck::spreadsheet::zip {

class ZipSource {
  public:
    // The archive held as bytes, which must outlive the source.
    explicit ZipSource(std::string_view bytes);

    // The archive in the regular file open as descriptor (not owned). The source reads through a copy of
    // the descriptor, so the file stays the one that was opened whatever its name points to by now.
    // Throws WorkbookLoadError("The file cannot be read") when the descriptor cannot be copied or its
    // size cannot be learnt.
    struct OpenFile {
        int descriptor;
    };
    explicit ZipSource(OpenFile file);

    ZipSource(const ZipSource&) = delete;
    ZipSource& operator=(const ZipSource&) = delete;

    // The archive's size in bytes.
    std::uint64_t Size() const { return m_size; }

    // True when the bytes are in memory: Read then gives them in place and never copies.
    bool InMemory() const { return m_file.get() < 0; }

    // The bytes from offset on, at most count of them; fewer only where the archive ends. From memory the
    // view points into the archive's bytes; from a file they are read into buffer (count bytes at least)
    // and the view points there. Throws WorkbookLoadError("The file cannot be read") when reading fails.
    std::string_view Read(std::uint64_t offset, std::size_t count, char* buffer) const;

  private:
    std::string_view m_bytes;
    FileDescriptor m_file{-1};
    std::uint64_t m_size = 0;
};

}  // namespace phonecheck::spreadsheet::zip
