// Where the delimited-text loader takes its bytes from, piece by piece: a file read through its open
// descriptor, so that a large file is never held in memory whole, or bytes already in memory (tests,
// fuzzing), read in the same pieces along the same code.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/whole_file.h"
#include "platform/spreadsheet/load_errors.h"
#include "platform/spreadsheet/workbook.h"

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

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        if (offset >= m_bytes.size()) {
            return 0;
        }
        const std::size_t count = std::min<std::size_t>(size, m_bytes.size() - offset);
        std::memcpy(buffer, m_bytes.data() + offset, count);
        return count;
    }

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

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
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

  private:
    int m_descriptor;
    std::uint64_t m_maxBytes;
};

}  // namespace phonecheck::spreadsheet::csv
