// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/csv/chunk_source.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "common/whole_file.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::csv {

std::size_t MemoryChunks::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    if (offset >= m_bytes.size()) {
        return 0;
    }
    const std::size_t count = std::min<std::size_t>(size, m_bytes.size() - offset);
    std::memcpy(buffer, m_bytes.data() + offset, count);
    return count;
}

std::size_t FileChunks::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    // One byte beyond the limit is asked for, to tell a file of exactly maxBytes from a larger one.
    const std::uint64_t room = offset <= m_maxBytes ? m_maxBytes - offset + 1 : 0;
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, room));
    const std::optional<std::size_t> got = ReadAtOffset(m_descriptor, offset, buffer, size);
    if (!got) {
        throw WorkbookLoadError(kCannotRead);
    }
    if (offset + *got > m_maxBytes) {
        throw WorkbookLoadError("The file is larger than " + SizeText(m_maxBytes));
    }
    return *got;
}

}  // namespace phonecheck::spreadsheet::csv
