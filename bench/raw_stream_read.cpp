// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/raw_stream_read.h"

#include <glib-object.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "bench/gsf_start.h"

namespace phonecheck::bench {
namespace {

// Gives back the one reference its holder owns; unique_ptr doesn't call it for null, so a failed
// open never reaches g_object_unref.
struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
using InputPtr = std::unique_ptr<GsfInput, Unref>;
using InfilePtr = std::unique_ptr<GsfInfile, Unref>;

// Borrows source, which stays the caller's to release. A null source is turned into an exception
// here, so the two openers below pass their result on unchecked.
std::string WorkbookStreamOf(GsfInput* source) {
    if (source == nullptr) {
        throw std::runtime_error("the file cannot be opened");
    }
    GError* error = nullptr;
    const InfilePtr storage(gsf_infile_msole_new(source, &error));
    // The null check on storage decides whether the open failed; the GError is only freed, its
    // text unused.
    if (error != nullptr) {
        g_error_free(error);
    }
    if (!storage) {
        throw std::runtime_error("not a compound file");
    }
    const InputPtr stream(gsf_infile_child_by_name(storage.get(), "Workbook"));
    if (!stream) {
        throw std::runtime_error("no stream \"Workbook\"");
    }
    // Chunks that libgsf hands out from its own buffers (no buffer of ours): where the stream's sectors
    // lie one after the other, that is a pointer into the file's bytes, the quickest way libgsf reads.
    constexpr gsf_off_t kChunk = 64 * 1024;
    std::string bytes;
    // One allocation for the whole stream spares the loop repeated regrowing and copying.
    bytes.reserve(static_cast<std::size_t>(gsf_input_size(stream.get())));
    while (gsf_input_remaining(stream.get()) > 0) {
        // A read past the end fails as a whole, so the last step shrinks to what is left: 150,000
        // bytes go as 65,536, 65,536 and 18,928.
        const gsf_off_t step = std::min(kChunk, gsf_input_remaining(stream.get()));
        // The returned pointer is libgsf's and holds only until the next read, so its bytes are
        // appended before the loop goes round.
        const guint8* data = gsf_input_read(stream.get(), static_cast<std::size_t>(step), nullptr);
        if (data == nullptr) {
            throw std::runtime_error("the stream \"Workbook\" cannot be read");
        }
        bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(step));
    }
    return bytes;
}

}  // namespace

std::string RawWorkbookStreamOfFile(const std::string& path) {
    StartGsf();
    GError* error = nullptr;
    const InputPtr source(gsf_input_stdio_new(path.c_str(), &error));
    if (error != nullptr) {
        g_error_free(error);
    }
    return WorkbookStreamOf(source.get());
}

std::string RawWorkbookStreamOfBytes(std::string_view bytes) {
    StartGsf();
    // FALSE leaves ownership of the bytes with the caller; they need to last only for this call,
    // since the result is a copy.
    const InputPtr source(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                               static_cast<gsf_off_t>(bytes.size()), FALSE));
    return WorkbookStreamOf(source.get());
}

}  // namespace phonecheck::bench
