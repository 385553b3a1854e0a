/*
 * Opens a zip archive through libgsf, from memory or from an open file, and hands out its parts as
 * streams of unpacked bytes under size limits. A constructor makes the source input and
 * OpenArchive reads the directory from it; OpenPart then looks a name up folder by folder with
 * Find and wraps the member in a PartStream. Such a stream points at the limits and the running
 * total inside ZipPackage::State, so it must not be read after the package is gone, and what it
 * reads counts against the package's other streams too.
 */
#include "platform/spreadsheet/package/zip_package.h"

#include <glib-object.h>
#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/ascii.h"
#include "platform/spreadsheet/load_errors.h"
#include "platform/spreadsheet/package/gsf_library.h"

namespace phonecheck::spreadsheet::package {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Splits at slashes and drops empty segments: "/a//b.xml" gives "a" and "b.xml", while "" and "/"
// give none. The views point into the text of name, which must outlive them.
std::vector<std::string_view> Segments(std::string_view name) {
    std::vector<std::string_view> segments;
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        const std::string_view segment = name.substr(0, slash);
        if (!segment.empty()) {
            segments.push_back(segment);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        name.remove_prefix(slash + 1);
    }
    return segments;
}

// A zip member is a folder when it has a member list; a file answers -1.
bool IsFolder(GsfInput* member) {
    return GSF_IS_INFILE(member) && gsf_infile_num_children(GSF_INFILE(member)) >= 0;
}

// The index of the member of folder named segment: the exact name first, else one that differs in ASCII
// case only; -1 when there is none.
int MemberIndex(GsfInfile* folder, std::string_view segment) {
    const int count = gsf_infile_num_children(folder);
    int caseless = -1;
    for (int i = 0; i < count; ++i) {
        const char* memberName = gsf_infile_name_by_index(folder, i);
        if (memberName == nullptr) {
            continue;
        }
        if (segment == memberName) {
            return i;
        }
        // Only remembered, as an exact match may still follow: among "A.xml" and "a.xml", looking
        // for "a.xml" must give index 1.
        if (caseless < 0 && EqualIgnoringAsciiCase(segment, memberName)) {
            caseless = i;
        }
    }
    return caseless;
}

}  // namespace

struct ZipPackage::State {
    PackageLimits limits;
    // Counts the bytes taken by all streams of this package; a part that is read twice counts
    // twice.
    std::uint64_t totalRead = 0;
    // Members are destroyed in reverse order, so archive goes before the source it reads from.
    GsfInputPtr source;
    GsfInfilePtr archive;

    // Reads the archive's directory from source.
    void OpenArchive() {
        GError* error = nullptr;
        archive.reset(gsf_infile_zip_new(source.get(), &error));
        if (error != nullptr) {
            g_error_free(error);
        }
        if (!archive) {
            ThrowDamaged("its zip container cannot be read");
        }
    }

    // The file member named name, or nullptr when there is none. unreadable is set when a member of that
    // name exists but cannot be opened.
    GsfInputPtr Find(std::string_view name, bool& unreadable) const {
        unreadable = false;
        const std::vector<std::string_view> segments = Segments(name);
        if (segments.empty()) {
            return nullptr;
        }
        GsfInputPtr folderRef;  // keeps the current folder alive below the archive
        GsfInfile* folder = archive.get();
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const int index = MemberIndex(folder, segments[i]);
            if (index < 0) {
                return nullptr;
            }
            GsfInputPtr member(OpenGsfChild(folder, index));
            if (!member) {
                unreadable = true;
                return nullptr;
            }
            const bool last = i + 1 == segments.size();
            if (IsFolder(member.get()) == last) {
                return nullptr;  // a folder where a file is wanted, or a file where the path goes on
            }
            if (last) {
                return member;
            }
            // The raw pointer is taken before the move empties member. The assignment then
            // releases the previous folder, which is no longer needed now that its child is open.
            folder = GSF_INFILE(member.get());
            folderRef = std::move(member);
        }
        return nullptr;
    }
};

struct PartStream::State {
    GsfInputPtr input;
    std::string name;
    const PackageLimits* limits = nullptr;
    std::uint64_t* totalRead = nullptr;
    std::uint64_t partRead = 0;
};

// An archive begins with a local file header or, when it has no members, directly with the end
// record. Only these four bytes are looked at, so true does not promise that the archive opens.
bool IsZipFile(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
           bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

PartStream::PartStream(std::unique_ptr<State> state) : m_state(std::move(state)) {}
// The destructor is defined here because destroying the state needs the complete type.
PartStream::~PartStream() = default;
PartStream::PartStream(PartStream&&) noexcept = default;

const std::string& PartStream::Name() const {
    return m_state->name;
}

// Returns how many bytes were put into buffer; 0 means the end of the part or a size of 0. One
// call gives at most 64 KiB, so callers loop: a part of 150 KiB read into a large buffer comes as
// 64, 64 and 22 KiB.
std::size_t PartStream::Read(char* buffer, std::size_t size) {
    State& s = *m_state;
    const gsf_off_t remaining = gsf_input_remaining(s.input.get());
    if (remaining <= 0 || size == 0) {
        return 0;
    }
    const std::size_t step = static_cast<std::size_t>(
        std::min<std::uint64_t>({static_cast<std::uint64_t>(remaining), size, kReadChunk}));
    // Counted before unpacking, so a step that would cross a limit throws without being unpacked.
    // Reaching a limit exactly is allowed.
    s.partRead += step;
    *s.totalRead += step;
    if (s.partRead > s.limits->partBytes) {
        ThrowTooLarge("the part " + s.name + " unpacks to more than " + MebibyteText(s.limits->partBytes));
    }
    if (*s.totalRead > s.limits->totalBytes) {
        ThrowTooLarge("its parts together unpack to more than " + MebibyteText(s.limits->totalBytes));
    }
    const GsfConsoleSilence quiet;
    // Given no buffer, libgsf returns a pointer to memory of its own that holds only until the
    // next read, hence the copy below.
    const guint8* data = gsf_input_read(s.input.get(), step, nullptr);
    if (data == nullptr) {
        ThrowDamaged("the part " + s.name + " cannot be unpacked");
    }
    std::memcpy(buffer, data, step);
    return step;
}

ZipPackage::ZipPackage(std::string_view bytes, PackageLimits limits) : m_state(std::make_unique<State>()) {
    InitGsf();
    const GsfConsoleSilence quiet;
    m_state->limits = limits;
    // FALSE leaves the bytes with the caller, and libgsf reads them in place, so they must stay
    // valid while the package or its streams are in use.
    m_state->source.reset(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                               static_cast<gsf_off_t>(bytes.size()), FALSE));
    if (!m_state->source) {
        throw WorkbookLoadError(kCannotRead);
    }
    m_state->OpenArchive();
}

ZipPackage::ZipPackage(OpenFile file, PackageLimits limits) : m_state(std::make_unique<State>()) {
    InitGsf();
    const GsfConsoleSilence quiet;
    m_state->limits = limits;
    // A duplicate lets the stream be closed without closing the caller's descriptor. Both share
    // one file position, so the rewind below and later reads move the caller's position as well.
    const int copy = ::dup(file.descriptor);
    FILE* stream = copy >= 0 ? ::fdopen(copy, "rb") : nullptr;
    if (stream == nullptr) {
        // When fdopen fails, the duplicate still belongs to this code; when dup failed, there is
        // nothing to close.
        if (copy >= 0) {
            ::close(copy);
        }
        throw WorkbookLoadError(kCannotRead);
    }
    std::rewind(stream);
    // The input closes the stream when it goes.
    m_state->source.reset(gsf_input_stdio_new_FILE("package", stream, FALSE));
    if (!m_state->source) {
        std::fclose(stream);
        throw WorkbookLoadError(kCannotRead);
    }
    m_state->OpenArchive();
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::HasPart(std::string_view name) const {
    const GsfConsoleSilence quiet;
    bool unreadable = false;
    // A member that exists but cannot be opened counts as present, so that OpenPart can report it
    // as damaged and not as missing.
    return m_state->Find(name, unreadable) != nullptr || unreadable;
}

PartStream ZipPackage::OpenPart(std::string_view name) {
    const std::string partName(name.starts_with('/') ? name.substr(1) : name);
    const GsfConsoleSilence quiet;
    bool unreadable = false;
    GsfInputPtr input = m_state->Find(name, unreadable);
    if (unreadable) {
        ThrowDamaged("the part " + partName + " cannot be unpacked");
    }
    if (!input) {
        ThrowDamaged("the part " + partName + " is missing");
    }
    const gsf_off_t size = gsf_input_size(input.get());
    if (size < 0) {
        ThrowDamaged("the part " + partName + " cannot be unpacked");
    }
    // Refuses a part by its stated size before anything is unpacked. The total is not looked at
    // here; Read checks it as bytes are taken.
    if (static_cast<std::uint64_t>(size) > m_state->limits.partBytes) {
        ThrowTooLarge("the part " + partName + " unpacks to more than " +
                      MebibyteText(m_state->limits.partBytes));
    }
    auto state = std::make_unique<PartStream::State>();
    state->input = std::move(input);
    state->name = partName;
    state->limits = &m_state->limits;
    state->totalRead = &m_state->totalRead;
    return PartStream(std::move(state));
}

// Gives the first maxBytes bytes, or the whole part if it is shorter. Read has to be called
// repeatedly: 100000 bytes come as 65536 and then 34464. They count towards the package's total
// like any others.
std::string ZipPackage::ReadPartStart(std::string_view name, std::size_t maxBytes) {
    PartStream part = OpenPart(name);
    std::string bytes(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const std::size_t count = part.Read(bytes.data() + filled, maxBytes - filled);
        if (count == 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace phonecheck::spreadsheet::package
