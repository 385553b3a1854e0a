#include "platform/spreadsheet/xls/compound_file.h"

#include <glib-object.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "common/ascii.h"
#include "platform/spreadsheet/byte_order.h"
#include "platform/spreadsheet/file_piece.h"
#include "platform/spreadsheet/package/gsf_library.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"
#include "platform/spreadsheet/xls/xls_loader.h"

namespace phonecheck::spreadsheet::xls {
namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kEntrySize = 128;

// Where the first directory entry lies, by the file's header; nothing when the header is too short or
// names an impossible sector size.
std::optional<std::uint64_t> RootEntryOffset(std::string_view header) {
    constexpr std::size_t kSectorShiftAt = 0x1E;
    constexpr std::size_t kDirectoryStartAt = 0x30;
    if (header.size() < kHeaderSize) {
        return std::nullopt;
    }
    const unsigned shift = ReadU16LE(header.data() + kSectorShiftAt);
    if (shift < 6 || shift >= 31) {
        return std::nullopt;
    }
    return kHeaderSize + (static_cast<std::uint64_t>(ReadU32LE(header.data() + kDirectoryStartAt)) << shift);
}

// The directory's first entry must be the root storage, which has no siblings. libgsf reads whatever
// stands there as the root and loses the memory of any siblings it finds, so such a file is refused
// before libgsf sees it. Places outside the file are left to libgsf, which refuses them cleanly.
bool RootEntryIsSound(std::string_view entry) {
    constexpr std::size_t kTypeAt = 0x42;
    constexpr std::size_t kLeftSiblingAt = 0x44;
    constexpr std::size_t kRightSiblingAt = 0x48;
    constexpr std::uint8_t kRootStorage = 5;
    constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
    return static_cast<std::uint8_t>(entry[kTypeAt]) == kRootStorage &&
           ReadU32LE(entry.data() + kLeftSiblingAt) == kNoEntry &&
           ReadU32LE(entry.data() + kRightSiblingAt) == kNoEntry;
}

// The index of the child named name (regardless of case), or -1.
int ChildNamed(GsfInfile* storage, std::string_view name) {
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        const char* childName = gsf_infile_name_by_index(storage, i);
        if (childName != nullptr && EqualIgnoringAsciiCase(childName, name)) {
            return i;
        }
    }
    return -1;
}

std::string ReadAll(GsfInput* stream, std::size_t fileSize) {
    const gsf_off_t size = gsf_input_size(stream);
    // A stream's bytes all lie in the file, so it cannot be larger than the file itself.
    if (size < 0 || static_cast<std::uint64_t>(size) > fileSize) {
        ThrowDamaged("the workbook stream is larger than the file");
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    constexpr gsf_off_t kChunk = 64 * 1024;
    while (gsf_input_remaining(stream) > 0) {
        const gsf_off_t step = std::min(kChunk, gsf_input_remaining(stream));
        const guint8* data = gsf_input_read(stream, static_cast<std::size_t>(step), nullptr);
        if (data == nullptr) {
            ThrowDamaged("the workbook stream cannot be read");
        }
        bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(step));
    }
    return bytes;
}

// The workbook stream of the compound file that source reads, of fileSize bytes.
std::string StreamOfContainer(GsfInput* source, std::uint64_t fileSize) {
    GError* error = nullptr;
    const GsfInfilePtr storage(gsf_infile_msole_new(source, &error));
    if (error != nullptr) {
        g_error_free(error);
    }
    if (!storage) {
        ThrowDamaged("its compound-file structure cannot be read");
    }

    int child = ChildNamed(storage.get(), "Workbook");
    if (child < 0) {
        child = ChildNamed(storage.get(), "Book");
    }
    if (child < 0) {
        if (ChildNamed(storage.get(), "EncryptedPackage") >= 0) {
            throw WorkbookLoadError(kEncrypted);
        }
        throw WorkbookLoadError(kNotAWorkbook);
    }
    const GsfInputPtr stream(OpenGsfChild(storage.get(), child));
    if (!stream) {
        ThrowDamaged("the workbook stream cannot be read");
    }
    return ReadAll(stream.get(), fileSize);
}

}  // namespace

std::string ReadWorkbookStream(std::string_view bytes) {
    if (!IsCompoundFile(bytes)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    const std::optional<std::uint64_t> root = RootEntryOffset(bytes);
    if (root && *root + kEntrySize <= bytes.size() &&
        !RootEntryIsSound(bytes.substr(static_cast<std::size_t>(*root), kEntrySize))) {
        ThrowDamaged("its compound-file structure cannot be read");
    }
    InitGsf();
    const GsfConsoleSilence quiet;
    const GsfInputPtr source(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                                  static_cast<gsf_off_t>(bytes.size()), FALSE));
    if (!source) {
        throw WorkbookLoadError(kCannotRead);
    }
    return StreamOfContainer(source.get(), bytes.size());
}

std::string ReadWorkbookStreamOfFile(int fd, std::uint64_t fileSize) {
    const std::string header = ReadFilePiece(fd, 0, kHeaderSize);
    if (!IsCompoundFile(header)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    const std::optional<std::uint64_t> root = RootEntryOffset(header);
    if (root && *root + kEntrySize <= fileSize) {
        const std::string entry = ReadFilePiece(fd, *root, kEntrySize);
        if (entry.size() == kEntrySize && !RootEntryIsSound(entry)) {
            ThrowDamaged("its compound-file structure cannot be read");
        }
    }
    InitGsf();
    const GsfConsoleSilence quiet;
    // libgsf reads the container through a stream of its own on a copy of the descriptor: the same file
    // that was opened and checked, whatever its name points to by now.
    const int copy = ::dup(fd);
    const std::unique_ptr<FILE, int (*)(FILE*)> file(copy >= 0 ? ::fdopen(copy, "rb") : nullptr,
                                                     &std::fclose);
    if (!file) {
        if (copy >= 0) {
            ::close(copy);
        }
        throw WorkbookLoadError(kCannotRead);
    }
    std::rewind(file.get());
    const GsfInputPtr source(gsf_input_stdio_new_FILE("workbook", file.get(), TRUE));
    if (!source) {
        throw WorkbookLoadError(kCannotRead);
    }
    return StreamOfContainer(source.get(), fileSize);
}

}  // namespace phonecheck::spreadsheet::xls
