// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/zip/zip_source.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/spreadsheet/workbook/file_piece.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::zip {

ZipSource::ZipSource(std::string_view bytes) : m_bytes(bytes), m_size(bytes.size()) {}

ZipSource::ZipSource(OpenFile file) : m_file(::fcntl(file.descriptor, F_DUPFD_CLOEXEC, 0)) {
    struct stat status {};
    if (m_file.get() < 0 || ::fstat(m_file.get(), &status) != 0 || status.st_size < 0) {
        throw WorkbookLoadError(kCannotRead);
    }
    m_size = static_cast<std::uint64_t>(status.st_size);
}

std::string_view ZipSource::Read(std::uint64_t offset, std::size_t count, char* buffer) const {
    if (offset >= m_size) {
        return {};
    }
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - offset));
    if (InMemory()) {
        return m_bytes.substr(static_cast<std::size_t>(offset), count);
    }
    // Fewer bytes only when the file was cut short while it was read.
    return std::string_view(buffer, ReadFilePieceInto(m_file.get(), offset, buffer, count));
}

}  // namespace phonecheck::spreadsheet::zip
