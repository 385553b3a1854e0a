#include "platform/spreadsheet/xls/container_bytes.h"

#include <cstring>
#include <optional>

#include "common/whole_file.h"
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
    std::size_t filled = 0;
    while (filled < count) {
        const std::optional<std::size_t> got =
            ReadAtOffset(m_descriptor, offset + filled, destination + filled, count - filled);
        if (!got) {
            throw WorkbookLoadError(kCannotRead);
        }
        if (*got == 0) {
            return false;
        }
        filled += *got;
    }
    return true;
}

}  // namespace phonecheck::spreadsheet::xls
