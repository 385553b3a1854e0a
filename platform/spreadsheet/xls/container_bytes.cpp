// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/container_bytes.h"

#include <cstring>
#include <optional>

#include "platform/spreadsheet/workbook/file_piece.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {

// Checks each request against the file's stated size before passing it to the memory or descriptor
// source, so the ReadInside and AppendInside overrides do no bounds checks of their own. The
// offset is tested first because m_size - offset would otherwise wrap: with 1000 bytes, offset 900
// and count 200, 200 exceeds the 100 left and is refused. An empty request inside the bounds
// succeeds without reaching the source.
bool ContainerBytes::ReadAt(std::uint64_t offset, char* destination, std::size_t count) const {
    if (offset > m_size || count > m_size - offset) {
        return false;
    }
    return count == 0 || ReadInside(offset, destination, count);
}

bool ContainerBytes::AppendTo(StreamBytes& stream, std::uint64_t offset, std::size_t count) const {
    if (offset > m_size || count > m_size - offset) {
        return false;
    }
    return count == 0 || AppendInside(stream, offset, count);
}

bool ContainerBytes::AppendInside(StreamBytes& stream, std::uint64_t offset, std::size_t count) const {
    const std::size_t held = stream.size();
    stream.resize(held + count);  // the new bytes are not cleared (stream_bytes.h)
    // data() is taken after the resize, which may have moved the buffer.
    return ReadInside(offset, stream.data() + held, count);
}

bool MemoryBytes::AppendInside(StreamBytes& stream, std::uint64_t offset, std::size_t count) const {
    stream.insert(stream.end(), m_bytes.data() + offset, m_bytes.data() + offset + count);
    return true;
}

bool MemoryBytes::ReadInside(std::uint64_t offset, char* destination, std::size_t count) const {
    std::memcpy(destination, m_bytes.data() + offset, count);
    return true;
}

bool FileBytes::ReadInside(std::uint64_t offset, char* destination, std::size_t count) const {
    // A short count means the file ended before its stated size.
    return ReadFilePieceInto(m_descriptor, offset, destination, count) == count;
}

}  // namespace phonecheck::spreadsheet::xls
