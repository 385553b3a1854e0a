// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/bytes/byte_source.h"

#include <algorithm>
#include <cstring>

namespace phonecheck::spreadsheet {

std::size_t MemorySource::Read(char* buffer, std::size_t size) {
    const std::size_t count = std::min(size, m_bytes.size());
    std::memcpy(buffer, m_bytes.data(), count);
    // Dropping the copied bytes from the view is what advances the stream; once none are left,
    // each further call gives 0, its end.
    m_bytes.remove_prefix(count);
    return count;
}

}  // namespace phonecheck::spreadsheet
