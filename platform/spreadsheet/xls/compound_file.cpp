#include "platform/spreadsheet/xls/compound_file.h"

#include <glib-object.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/spreadsheet/package/gsf_library.h"
#include "platform/spreadsheet/xls/load_errors.h"
#include "platform/spreadsheet/xls/xls_loader.h"

namespace phonecheck::spreadsheet::xls {
namespace {

struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
using InputPtr = std::unique_ptr<GsfInput, Unref>;
using InfilePtr = std::unique_ptr<GsfInfile, Unref>;

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// The directory's first entry must be the root storage, which has no siblings. libgsf reads whatever
// stands there as the root and loses the memory of any siblings it finds, so such a file is refused
// before libgsf sees it. Places outside the file are left to libgsf, which refuses them cleanly.
bool RootEntryIsSound(std::string_view bytes) {
    constexpr std::size_t kHeaderSize = 512;
    constexpr std::size_t kSectorShiftAt = 0x1E;
    constexpr std::size_t kDirectoryStartAt = 0x30;
    constexpr std::size_t kEntrySize = 128;
    constexpr std::size_t kTypeAt = 0x42;
    constexpr std::size_t kLeftSiblingAt = 0x44;
    constexpr std::size_t kRightSiblingAt = 0x48;
    constexpr std::uint8_t kRootStorage = 5;
    constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
    if (bytes.size() < kHeaderSize) {
        return true;
    }
    const unsigned shift = static_cast<std::uint8_t>(bytes[kSectorShiftAt]) |
                           (static_cast<unsigned>(static_cast<std::uint8_t>(bytes[kSectorShiftAt + 1])) << 8);
    if (shift < 6 || shift >= 31) {
        return true;
    }
    const std::uint64_t root =
        kHeaderSize + (static_cast<std::uint64_t>(LittleEndian32(bytes, kDirectoryStartAt)) << shift);
    if (root + kEntrySize > bytes.size()) {
        return true;
    }
    const auto at = static_cast<std::size_t>(root);
    return static_cast<std::uint8_t>(bytes[at + kTypeAt]) == kRootStorage &&
           LittleEndian32(bytes, at + kLeftSiblingAt) == kNoEntry &&
           LittleEndian32(bytes, at + kRightSiblingAt) == kNoEntry;
}

// The index of the child named name (regardless of case), or -1.
int ChildNamed(GsfInfile* storage, std::string_view name) {
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        const char* childName = gsf_infile_name_by_index(storage, i);
        if (childName != nullptr && SameNameIgnoringCase(childName, name)) {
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

}  // namespace

std::string ReadWorkbookStream(std::string_view bytes) {
    if (!IsCompoundFile(bytes)) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    if (!RootEntryIsSound(bytes)) {
        ThrowDamaged("its compound-file structure cannot be read");
    }
    InitGsf();
    const GsfConsoleSilence quiet;
    const InputPtr source(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                               static_cast<gsf_off_t>(bytes.size()), FALSE));
    if (!source) {
        throw WorkbookLoadError(kCannotRead);
    }
    GError* error = nullptr;
    const InfilePtr storage(gsf_infile_msole_new(source.get(), &error));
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
    const InputPtr stream(OpenGsfChild(storage.get(), child));
    if (!stream) {
        ThrowDamaged("the workbook stream cannot be read");
    }
    return ReadAll(stream.get(), bytes.size());
}

}  // namespace phonecheck::spreadsheet::xls
