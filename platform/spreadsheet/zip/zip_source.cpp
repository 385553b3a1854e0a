// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/zip/zip_source.h"

#include <algorithm>
#include <optional>

#include "common/platform.h"
#include "platform/spreadsheet/workbook/file_piece.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::zip {

// Serves pieces of an archive through one Read, from memory or from a file, within a size fixed at
// construction. A memory archive leaves m_file at -1, which is how InMemory tells the two apart.
ZipSource::ZipSource(std::string_view bytes) : m_bytes(bytes), m_size(bytes.size()) {}

ZipSource::ZipSource(OpenFile file) : m_file(DuplicateDescriptor(file.descriptor)) {
    const std::optional<FileStatus> status = m_file.get() < 0 ? std::nullopt : StatusOfOpenFile(m_file.get());
    if (!status) {
        throw WorkbookLoadError(kCannotRead);
    }
    m_size = status->size;
}

std::string_view ZipSource::Read(std::uint64_t offset, std::size_t count, char* buffer) const {
    if (offset >= m_size) {
        return {};
    }
    // The check above keeps the subtraction from wrapping. In an archive of 100 bytes, offset 90
    // and count 30 give 10.
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - offset));
    if (InMemory()) {
        return m_bytes.substr(static_cast<std::size_t>(offset), count);
    }
    // Fewer bytes only when the file was cut short while it was read.
    return std::string_view(buffer, ReadFilePieceInto(m_file.get(), offset, buffer, count));
}

}  // namespace phonecheck::spreadsheet::zip
