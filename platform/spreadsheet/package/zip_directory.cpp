// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/package/zip_directory.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::package {
namespace {

// Reads the central directory of a zip archive into a list of ZipEntry, working on the raw bytes
// that a ZipSource gives. ReadZipDirectory has ReadExtent search the archive's tail for the end
// record and, if a locator stands before it, follow that to the Zip64 end record. The extent found
// is checked against the archive before the directory itself is read. The entries are then walked
// one after another by the lengths each one states, and ApplyZip64 fills in values too large for
// 32 bits. Bytes that do not fit together end in ThrowUnreadable, so a caller gets the whole list
// or an exception.
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kZip64EndSignature = 0x06064B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint32_t kEntrySignature = 0x02014B50;
constexpr std::size_t kEndBytes = 22;
// The comment's length is a 16-bit field, so the end record of an archive with nothing after it
// starts at most 22 + 65535 = 65557 bytes before the end.
constexpr std::size_t kMaxCommentBytes = 0xFFFF;
constexpr std::size_t kZip64LocatorBytes = 20;
constexpr std::size_t kZip64EndBytes = 56;
constexpr std::size_t kEntryBytes = 46;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint32_t kZip64Marker32 = 0xFFFFFFFF;

[[noreturn]] void ThrowUnreadable() {
    ThrowDamaged("its zip container cannot be read");
}

// Little-endian fields; the caller has checked that they lie inside bytes.
std::uint16_t U16(std::string_view bytes, std::size_t at) {
    // A plain char may be signed: without the casts the byte 0xFF would widen to -1 and set all
    // the higher bits.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}
std::uint32_t U32(std::string_view bytes, std::size_t at) {
    // The upper half is widened before the shift, as U16's result would be promoted to int, which
    // cannot hold 0xFFFF shifted by 16.
    return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}
std::uint64_t U64(std::string_view bytes, std::size_t at) {
    return U32(bytes, at) | static_cast<std::uint64_t>(U32(bytes, at + 4)) << 32;
}

// Exactly count bytes at offset, or the archive is damaged.
std::string_view ReadExactly(const ZipSource& source, std::uint64_t offset, std::size_t count,
                             std::unique_ptr<char[]>& buffer) {
    // The returned view may point into buffer, so the caller keeps buffer alive for as long as it
    // uses the view. A source in memory needs no buffer, and the pointer passed on is then null,
    // as the callers here start with an empty one.
    if (!source.InMemory()) {
        buffer = std::make_unique_for_overwrite<char[]>(count);
    }
    const std::string_view bytes = source.Read(offset, count, buffer.get());
    if (bytes.size() != count) {
        ThrowUnreadable();
    }
    return bytes;
}

// Where the directory lies and how many entries it states.
struct DirectoryExtent {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t entries = 0;
    std::uint64_t end = 0;  // the first byte of the end records: the directory lies before it
};

// The place of the end record inside tail, the archive's last bytes: the last one whose comment ends
// where the archive ends, else the last complete one (bytes may follow an archive).
std::size_t FindEndRecord(std::string_view tail) {
    if (tail.size() < kEndBytes) {
        ThrowUnreadable();
    }
    std::size_t complete = std::string_view::npos;
    // Searches backwards from the last place where 22 bytes still fit. The index is unsigned, so
    // it is tested before it is lowered: for a tail of 22 bytes it starts at 1, looks at place 0
    // and stops.
    for (std::size_t at = tail.size() - kEndBytes + 1; at-- > 0;) {
        if (U32(tail, at) != kEndSignature) {
            continue;
        }
        // In a tail of 100 bytes, a signature at 70 with a comment of 8 bytes gives 70 + 22 + 8 =
        // 100 and is taken at once; with a comment of 3 bytes it ends at 95 and is only
        // remembered.
        const std::size_t recordEnd = at + kEndBytes + U16(tail, at + 20);
        if (recordEnd == tail.size()) {
            return at;
        }
        // The search runs backwards, so the first one remembered is the last in the archive. A
        // record whose comment would run past the tail is passed over, since the four signature
        // bytes can also turn up inside other data.
        if (recordEnd < tail.size() && complete == std::string_view::npos) {
            complete = at;
        }
    }
    if (complete == std::string_view::npos) {
        ThrowUnreadable();
    }
    return complete;
}

DirectoryExtent ReadExtent(const ZipSource& source) {
    const std::uint64_t size = source.Size();
    // An archive shorter than 65557 bytes is read whole, which keeps size - tailBytes from
    // wrapping below zero.
    const std::size_t tailBytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndBytes + kMaxCommentBytes));
    std::unique_ptr<char[]> buffer;
    const std::string_view tail = ReadExactly(source, size - tailBytes, tailBytes, buffer);
    const std::size_t at = FindEndRecord(tail);
    const std::uint64_t endAt = size - tailBytes + at;

    DirectoryExtent extent;
    extent.entries = U16(tail, at + 10);
    extent.size = U32(tail, at + 12);
    extent.offset = U32(tail, at + 16);
    extent.end = endAt;
    // The locator, if there is one, fills the 20 bytes right before the end record. The Zip64
    // values then replace all three read above, whatever those were.
    if (endAt >= kZip64LocatorBytes) {
        std::unique_ptr<char[]> locatorBuffer;
        const std::string_view locator =
            ReadExactly(source, endAt - kZip64LocatorBytes, kZip64LocatorBytes, locatorBuffer);
        if (U32(locator, 0) == kZip64LocatorSignature) {
            const std::uint64_t recordAt = U64(locator, 8);
            const std::uint64_t locatorAt = endAt - kZip64LocatorBytes;
            // The first test keeps the subtraction in the second from wrapping; together they make
            // the record's 56 bytes lie wholly before the locator.
            if (recordAt > locatorAt || locatorAt - recordAt < kZip64EndBytes) {
                ThrowUnreadable();
            }
            std::unique_ptr<char[]> recordBuffer;
            const std::string_view record = ReadExactly(source, recordAt, kZip64EndBytes, recordBuffer);
            if (U32(record, 0) != kZip64EndSignature) {
                ThrowUnreadable();
            }
            extent.entries = U64(record, 32);
            extent.size = U64(record, 40);
            extent.offset = U64(record, 48);
            extent.end = recordAt;
        }
    }
    // The order matters: end - offset is taken only once offset is known not to exceed end, and no
    // sum is formed that could overflow. An entry takes at least 46 bytes, so a directory of 460
    // bytes may state 10 entries at most, which also bounds what ReadZipDirectory reserves.
    if (extent.offset > extent.end || extent.size > extent.end - extent.offset ||
        extent.size > kMaxDirectoryBytes || extent.entries > extent.size / kEntryBytes) {
        ThrowUnreadable();
    }
    return extent;
}

// Replaces the entry's 32-bit fields that say "see the Zip64 field" with the 64-bit values of that
// field in extra, which come in this order: size, compressed size, local header offset.
void ApplyZip64(std::string_view extra, std::uint32_t size32, std::uint32_t compressed32,
                std::uint32_t offset32, ZipEntry& entry) {
    const bool needSize = size32 == kZip64Marker32;
    const bool needCompressed = compressed32 == kZip64Marker32;
    const bool needOffset = offset32 == kZip64Marker32;
    if (!needSize && !needCompressed && !needOffset) {
        return;
    }
    std::size_t at = 0;
    // Extra data is a row of blocks: a 2-byte id, a 2-byte length, then that many bytes. A block
    // that runs past the end stops the search and so leads to the throw at the bottom.
    while (extra.size() - at >= 4) {
        const std::uint16_t id = U16(extra, at);
        const std::size_t length = U16(extra, at + 2);
        at += 4;
        if (length > extra.size() - at) {
            break;
        }
        if (id == kZip64ExtraId) {
            const std::string_view field = extra.substr(at, length);
            std::size_t next = 0;
            // Takes the field's next 8 bytes. Only marked values are present, so their places
            // shift: the offset is at 0 when it alone is marked, and at 16 when all three are.
            auto take = [&](std::uint64_t& value) {
                if (field.size() - next < 8) {
                    ThrowUnreadable();
                }
                value = U64(field, next);
                next += 8;
            };
            if (needSize) {
                take(entry.size);
            }
            if (needCompressed) {
                take(entry.compressedSize);
            }
            if (needOffset) {
                take(entry.localHeaderOffset);
            }
            return;
        }
        at += length;
    }
    ThrowUnreadable();  // a field says its value is in a Zip64 field that is not there
}

}  // namespace

std::vector<ZipEntry> ReadZipDirectory(const ZipSource& source) {
    const DirectoryExtent extent = ReadExtent(source);
    std::unique_ptr<char[]> buffer;
    const std::string_view directory =
        ReadExactly(source, extent.offset, static_cast<std::size_t>(extent.size), buffer);

    std::vector<ZipEntry> entries;
    entries.reserve(static_cast<std::size_t>(extent.entries));
    std::size_t at = 0;
    // The stated count ends the walk; directory bytes left after that many entries are ignored.
    for (std::uint64_t i = 0; i < extent.entries; ++i) {
        if (directory.size() - at < kEntryBytes || U32(directory, at) != kEntrySignature) {
            ThrowUnreadable();
        }
        const std::size_t nameBytes = U16(directory, at + 28);
        const std::size_t extraBytes = U16(directory, at + 30);
        const std::size_t commentBytes = U16(directory, at + 32);
        // Three 16-bit lengths add up to 196605 at most, so the sum cannot overflow, and the test
        // above has shown that the 46 bytes subtracted are there.
        if (directory.size() - at - kEntryBytes < nameBytes + extraBytes + commentBytes) {
            ThrowUnreadable();
        }
        ZipEntry entry;
        entry.flags = U16(directory, at + 8);
        entry.method = U16(directory, at + 10);
        entry.crc = U32(directory, at + 16);
        const std::uint32_t compressed32 = U32(directory, at + 20);
        const std::uint32_t size32 = U32(directory, at + 24);
        const std::uint32_t offset32 = U32(directory, at + 42);
        entry.compressedSize = compressed32;
        entry.size = size32;
        entry.localHeaderOffset = offset32;
        // The name is copied because the directory's bytes may lie in buffer, which goes when this
        // function returns.
        entry.name.assign(directory.substr(at + kEntryBytes, nameBytes));
        ApplyZip64(directory.substr(at + kEntryBytes + nameBytes, extraBytes), size32, compressed32, offset32,
                   entry);
        entries.push_back(std::move(entry));
        at += kEntryBytes + nameBytes + extraBytes + commentBytes;
    }
    return entries;
}

}  // namespace phonecheck::spreadsheet::package
