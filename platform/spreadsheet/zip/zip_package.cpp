// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/zip/zip_package.h"

#include <atomic>
#include <unordered_map>
#include <vector>

#include "common/ascii.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/zip/zip_directory.h"
#include "platform/spreadsheet/zip/zip_member_reader.h"
#include "platform/spreadsheet/zip/zip_source.h"

namespace phonecheck::spreadsheet::zip {
namespace {

// name with its empty segments dropped ("/xl//workbook.xml" is "xl/workbook.xml"), the form in which
// both the members and the names asked for are compared.
std::string PathKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        // For the last segment slash is npos, and substr then takes all that is left.
        const std::string_view segment = name.substr(0, slash);
        if (!segment.empty()) {
            if (!key.empty()) {
                key += '/';
            }
            key += segment;
        }
        // Without this break, npos + 1 would wrap to 0, nothing would be removed from name and the
        // loop would add the last segment forever.
        if (slash == std::string_view::npos) {
            break;
        }
        name.remove_prefix(slash + 1);
    }
    return key;
}

}  // namespace

// What a package and its open streams share. ReadDirectory runs once, from the package's
// constructors, and entries stays unchanged afterwards, so the indexes in both maps and the
// pointers Find gives remain valid as long as the package.
struct ZipPackage::State {
    explicit State(std::string_view bytes) : source(bytes) {}
    explicit State(ZipSource::OpenFile file) : source(file) {}

    ZipSource source;
    PackageLimits limits;
    // Added to by each open stream through a pointer; atomic because two threads may read parts at
    // once.
    std::atomic<std::uint64_t> totalRead = 0;
    std::vector<ZipEntry> entries;
    // The first file member (not folder) of each name as given, and of each name with A-Z lowered.
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::string, std::size_t> byCaselessName;

    void ReadDirectory() {
        entries = ReadZipDirectory(source);
        byName.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name.ends_with('/')) {
                continue;  // a folder
            }
            std::string key = PathKey(entries[i].name);
            if (key.empty()) {
                continue;
            }
            // This map is filled first because the next line moves key away. try_emplace keeps an
            // entry already there: after "xl/A.xml" and "xl/a.xml", byName holds both, while
            // "xl/a.xml" in byCaselessName still leads to the first.
            byCaselessName.try_emplace(LowerAscii(key), i);
            byName.try_emplace(std::move(key), i);
        }
    }

    // The file member named name: the exact name first, else one that differs in ASCII case only.
    const ZipEntry* Find(std::string_view name) const {
        const std::string key = PathKey(name);
        if (const auto exact = byName.find(key); exact != byName.end()) {
            return &entries[exact->second];
        }
        if (const auto caseless = byCaselessName.find(LowerAscii(key)); caseless != byCaselessName.end()) {
            return &entries[caseless->second];
        }
        return nullptr;
    }
};

// limits and totalRead are null until OpenPart points them into the package's state;
// PartStream::Read uses both without a check, so they must be set before the stream is handed out.
struct PartStream::State {
    State(const ZipSource& source, const ZipEntry& entry, const std::string& partName)
        : reader(source, entry, partName), name(partName) {}

    ZipMemberReader reader;
    std::string name;
    const PackageLimits* limits = nullptr;
    std::atomic<std::uint64_t>* totalRead = nullptr;
    std::uint64_t partRead = 0;
};

bool IsZipFile(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
           bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

PartStream::PartStream(std::unique_ptr<State> state) : m_state(std::move(state)) {}
// Defined here, where State is complete, as destroying the unique_ptr requires.
PartStream::~PartStream() = default;
PartStream::PartStream(PartStream&&) noexcept = default;

const std::string& PartStream::Name() const {
    return m_state->name;
}

// Counts what the reader really unpacked, whatever size the directory states, and so checks the
// limits after the bytes are in buffer. Reaching a limit exactly is allowed; one byte more throws,
// and the bytes stay counted.
std::size_t PartStream::Read(char* buffer, std::size_t size) {
    State& s = *m_state;
    const std::size_t count = s.reader.Read(buffer, size);
    s.partRead += count;
    // fetch_add gives the count before this addition, so adding count makes total include this
    // call. With a limit of 100 and 90 read, two threads adding 8 each see 98 and 106, and the
    // second throws. Relaxed order is enough, since the counter guards no other data.
    const std::uint64_t total = s.totalRead->fetch_add(count, std::memory_order_relaxed) + count;
    if (s.partRead > s.limits->partBytes) {
        ThrowTooLarge("the part " + s.name + " unpacks to more than " + MebibyteText(s.limits->partBytes));
    }
    if (total > s.limits->totalBytes) {
        ThrowTooLarge("its parts together unpack to more than " + MebibyteText(s.limits->totalBytes));
    }
    return count;
}

ZipPackage::ZipPackage(std::string_view bytes, PackageLimits limits)
    : m_state(std::make_unique<State>(bytes)) {
    m_state->limits = limits;
    m_state->ReadDirectory();
}

ZipPackage::ZipPackage(OpenFile file, PackageLimits limits)
    : m_state(std::make_unique<State>(ZipSource::OpenFile{file.descriptor})) {
    m_state->limits = limits;
    m_state->ReadDirectory();
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::HasPart(std::string_view name) const {
    return m_state->Find(name) != nullptr;
}

PartStream ZipPackage::OpenPart(std::string_view name) {
    const std::string partName(name.starts_with('/') ? name.substr(1) : name);
    const ZipEntry* entry = m_state->Find(name);
    if (entry == nullptr) {
        ThrowDamaged("the part " + partName + " is missing");
    }
    // The reader is made before the size check, so a part that is both impossible to unpack and
    // too large is reported as damaged.
    auto state = std::make_unique<PartStream::State>(m_state->source, *entry, partName);
    // Refuses by the stated size before anything is unpacked; the package total is checked only
    // while reading.
    if (entry->size > m_state->limits.partBytes) {
        ThrowTooLarge("the part " + partName + " unpacks to more than " +
                      MebibyteText(m_state->limits.partBytes));
    }
    state->limits = &m_state->limits;
    state->totalRead = &m_state->totalRead;
    return PartStream(std::move(state));
}

// Loops because one Read may give fewer bytes than asked for. A shorter part gives a shorter
// string, and the bytes count against the package limit like any others.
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

std::uint64_t ZipPackage::BytesRead() const {
    return m_state->totalRead.load(std::memory_order_relaxed);
}

// Overwrites the count, so bytes another thread adds after count was taken are forgotten: call it
// when no other part is being read. The count each open stream keeps for its own part does not
// change.
void ZipPackage::RewindBytesRead(std::uint64_t count) {
    m_state->totalRead.store(count, std::memory_order_relaxed);
}

}  // namespace phonecheck::spreadsheet::zip
