// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/zip/zip_directory.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::zip {
namespace {

// The records of the archive's end and directory, each named by its signature and its size (the fixed
// part, before any name, extra field or comment), with the fields read at their places from its start.

// The end of central directory record, followed by its comment.
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::size_t kEndBytes = 22;
constexpr LittleEndianField<std::uint16_t> kEndEntryCount{10};  // the entries of the whole directory
constexpr LittleEndianField<std::uint32_t> kEndDirectorySize{12};
constexpr LittleEndianField<std::uint32_t> kEndDirectoryOffset{16};
constexpr LittleEndianField<std::uint16_t> kEndCommentLength{20};
constexpr std::size_t kMaxCommentBytes = 0xFFFF;

// The Zip64 end of central directory locator, just before the end record.
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::size_t kZip64LocatorBytes = 20;
constexpr LittleEndianField<std::uint64_t> kZip64LocatorEndOffset{8};  // where the Zip64 end record lies

// The Zip64 end of central directory record: the fields of the end record, 64 bits wide.
constexpr std::uint32_t kZip64EndSignature = 0x06064B50;
constexpr std::size_t kZip64EndBytes = 56;
constexpr LittleEndianField<std::uint64_t> kZip64EndEntryCount{32};
constexpr LittleEndianField<std::uint64_t> kZip64EndDirectorySize{40};
constexpr LittleEndianField<std::uint64_t> kZip64EndDirectoryOffset{48};

// A central directory entry, followed by its name, extra field and comment.
constexpr std::uint32_t kEntrySignature = 0x02014B50;
constexpr std::size_t kEntryBytes = 46;
constexpr LittleEndianField<std::uint16_t> kEntryFlags{8};
constexpr LittleEndianField<std::uint16_t> kEntryMethod{10};
constexpr LittleEndianField<std::uint32_t> kEntryCrc{16};
constexpr LittleEndianField<std::uint32_t> kEntryCompressedSize{20};
constexpr LittleEndianField<std::uint32_t> kEntrySize{24};
constexpr LittleEndianField<std::uint16_t> kEntryNameLength{28};
constexpr LittleEndianField<std::uint16_t> kEntryExtraLength{30};
constexpr LittleEndianField<std::uint16_t> kEntryCommentLength{32};
constexpr LittleEndianField<std::uint32_t> kEntryLocalHeaderOffset{42};

// A field of an entry's extra field: its id and the length of its data, then the data.
constexpr std::size_t kExtraFieldBytes = 4;
constexpr LittleEndianField<std::uint16_t> kExtraFieldId{0};
constexpr LittleEndianField<std::uint16_t> kExtraFieldLength{2};
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint32_t kZip64Marker32 = 0xFFFFFFFF;

[[noreturn]] void ThrowUnreadable() {
    ThrowDamaged("its zip container cannot be read");
}

// Exactly count bytes at offset, or the archive is damaged.
std::string_view ReadExactly(const ZipSource& source, std::uint64_t offset, std::size_t count,
                             std::unique_ptr<char[]>& buffer) {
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
    for (std::size_t at = tail.size() - kEndBytes + 1; at-- > 0;) {
        const char* record = tail.data() + at;
        if (ReadU32LE(record) != kEndSignature) {
            continue;
        }
        const std::size_t recordEnd = at + kEndBytes + ReadField(record, kEndCommentLength);
        if (recordEnd == tail.size()) {
            return at;
        }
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
    const std::size_t tailBytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndBytes + kMaxCommentBytes));
    std::unique_ptr<char[]> buffer;
    const std::string_view tail = ReadExactly(source, size - tailBytes, tailBytes, buffer);
    const std::size_t at = FindEndRecord(tail);
    const std::uint64_t endAt = size - tailBytes + at;

    const char* endRecord = tail.data() + at;
    DirectoryExtent extent;
    extent.entries = ReadField(endRecord, kEndEntryCount);
    extent.size = ReadField(endRecord, kEndDirectorySize);
    extent.offset = ReadField(endRecord, kEndDirectoryOffset);
    extent.end = endAt;
    if (endAt >= kZip64LocatorBytes) {
        std::unique_ptr<char[]> locatorBuffer;
        const std::string_view locator =
            ReadExactly(source, endAt - kZip64LocatorBytes, kZip64LocatorBytes, locatorBuffer);
        if (ReadU32LE(locator.data()) == kZip64LocatorSignature) {
            const std::uint64_t recordAt = ReadField(locator.data(), kZip64LocatorEndOffset);
            const std::uint64_t locatorAt = endAt - kZip64LocatorBytes;
            if (recordAt > locatorAt || locatorAt - recordAt < kZip64EndBytes) {
                ThrowUnreadable();
            }
            std::unique_ptr<char[]> recordBuffer;
            const std::string_view record = ReadExactly(source, recordAt, kZip64EndBytes, recordBuffer);
            if (ReadU32LE(record.data()) != kZip64EndSignature) {
                ThrowUnreadable();
            }
            extent.entries = ReadField(record.data(), kZip64EndEntryCount);
            extent.size = ReadField(record.data(), kZip64EndDirectorySize);
            extent.offset = ReadField(record.data(), kZip64EndDirectoryOffset);
            extent.end = recordAt;
        }
    }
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
    while (extra.size() - at >= kExtraFieldBytes) {
        const std::uint16_t id = ReadField(extra.data() + at, kExtraFieldId);
        const std::size_t length = ReadField(extra.data() + at, kExtraFieldLength);
        at += kExtraFieldBytes;
        if (length > extra.size() - at) {
            break;
        }
        if (id == kZip64ExtraId) {
            const std::string_view field = extra.substr(at, length);
            std::size_t next = 0;
            auto take = [&](std::uint64_t& value) {
                if (field.size() - next < 8) {
                    ThrowUnreadable();
                }
                value = ReadU64LE(field.data() + next);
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
    for (std::uint64_t i = 0; i < extent.entries; ++i) {
        if (directory.size() - at < kEntryBytes || ReadU32LE(directory.data() + at) != kEntrySignature) {
            ThrowUnreadable();
        }
        const char* record = directory.data() + at;
        const std::size_t nameBytes = ReadField(record, kEntryNameLength);
        const std::size_t extraBytes = ReadField(record, kEntryExtraLength);
        const std::size_t commentBytes = ReadField(record, kEntryCommentLength);
        if (directory.size() - at - kEntryBytes < nameBytes + extraBytes + commentBytes) {
            ThrowUnreadable();
        }
        ZipEntry entry;
        entry.flags = ReadField(record, kEntryFlags);
        entry.method = ReadField(record, kEntryMethod);
        entry.crc = ReadField(record, kEntryCrc);
        const std::uint32_t compressed32 = ReadField(record, kEntryCompressedSize);
        const std::uint32_t size32 = ReadField(record, kEntrySize);
        const std::uint32_t offset32 = ReadField(record, kEntryLocalHeaderOffset);
        entry.compressedSize = compressed32;
        entry.size = size32;
        entry.localHeaderOffset = offset32;
        entry.name.assign(directory.substr(at + kEntryBytes, nameBytes));
        ApplyZip64(directory.substr(at + kEntryBytes + nameBytes, extraBytes), size32, compressed32, offset32,
                   entry);
        entries.push_back(std::move(entry));
        at += kEntryBytes + nameBytes + extraBytes + commentBytes;
    }
    return entries;
}

}  // namespace phonecheck::spreadsheet::zip
