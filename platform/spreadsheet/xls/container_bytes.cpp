#include "platform/spreadsheet/xls/container_bytes.h"

#include <cstring>
#include <optional>

#include "platform/spreadsheet/file_piece.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {

bool ContainerBytes::ReadAt(std::uint64_t offset, char* destination, std::size_t count) const {
    if (offset > m_size || count > m_size - offset) {
        return false;
    }
    return count == 0 || ReadInside(offset, destination, count);
}

bool ContainerBytes::AppendTo(std::string& text, std::uint64_t offset, std::size_t count) const {
    if (offset > m_size || count > m_size - offset) {
        return false;
    }
    return count == 0 || AppendInside(text, offset, count);
}

bool ContainerBytes::AppendInside(std::string& text, std::uint64_t offset, std::size_t count) const {
    const std::size_t held = text.size();
    text.resize(held + count);
    return ReadInside(offset, text.data() + held, count);
}

bool MemoryBytes::AppendInside(std::string& text, std::uint64_t offset, std::size_t count) const {
    text.append(m_bytes.data() + offset, count);
    return true;
}

bool MemoryBytes::ReadInside(std::uint64_t offset, char* destination, std::size_t count) const {
    std::memcpy(destination, m_bytes.data() + offset, count);
    return true;
}

bool FileBytes::ReadInside(std::uint64_t offset, char* destination, std::size_t count) const {
    return ReadFilePieceInto(m_descriptor, offset, destination, count) == count;
}

}  // namespace phonecheck::spreadsheet::xls
