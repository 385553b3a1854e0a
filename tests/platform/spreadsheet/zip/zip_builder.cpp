// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/platform/spreadsheet/zip/zip_builder.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace phonecheck::testsupport::zip {
namespace {

// Builds zip archives in memory, all numbers low byte first, together with the raw deflate streams
// they can hold. RawDeflater wraps one zlib compression: pieces are fed in order, the last one
// marked as such, and the collected output is then taken. MakeZip passes over the members once and
// grows two strings side by side, the local headers with their data and the directory, which is
// appended after the last member. Offsets are read from the length of the output so far, so the
// order of the appends decides what the headers say.
void Put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    // The low half goes first, so 0x04034B50 comes out as the bytes 50 4B 03 04, which begin with
    // "PK".
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Not copyable, because a copy would share zlib's inner state and both destructors would release
// it.
class RawDeflater {
  public:
    RawDeflater() {
        // Negative window bits ask zlib for a bare deflate stream with a 32 KiB window and neither
        // header nor checksum, the form that zip members hold.
        if (deflateInit2(&m_stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("deflateInit2 failed");
        }
    }
    ~RawDeflater() { deflateEnd(&m_stream); }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;

    // Exactly one call, the final one, may pass last as true: it closes the stream, and without it
    // the output has no end mark. An empty piece is allowed and adds no data.
    void Feed(std::string_view data, bool last) {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        m_stream.avail_in = static_cast<uInt>(data.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            char buffer[16384];
            m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
            m_stream.avail_out = sizeof buffer;
            result = deflate(&m_stream, flush);
            // A buffer filled to the brim may mean that more output is waiting, so the loop runs
            // again. The last piece also repeats until zlib reports the end of the stream.
            m_out.append(buffer, sizeof buffer - m_stream.avail_out);
        } while (m_stream.avail_out == 0 || (last && result != Z_STREAM_END));
    }
    std::string Take() { return std::move(m_out); }

  private:
    z_stream m_stream{};
    std::string m_out;
};

// The CRC-32 of the first limit bytes that the raw deflate stream inflates to (fewer where it ends or
// breaks), inflated piece by piece.
std::uint32_t InflatedCrc(std::string_view raw, std::uint64_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) {
        throw std::runtime_error("inflateInit2 failed");
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    uLong crc = crc32(0, nullptr, 0);
    char buffer[65536];
    while (limit > 0) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        // The output room is capped at what is left of limit, so no byte past it enters the
        // checksum: a limit of 100000 takes 65536 bytes and then 34464.
        stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(sizeof buffer, limit));
        const int result = inflate(&stream, Z_NO_FLUSH);
        // Repeats the room given above, which holds only as long as limit is lowered after this
        // line.
        const std::size_t produced =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, limit)) - stream.avail_out;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(produced));
        limit -= produced;
        // Leaves at the end of the stream, on an error or when nothing more comes out. Bytes
        // produced before a break have already been counted.
        if (result != Z_OK || produced == 0) {
            break;
        }
    }
    inflateEnd(&stream);
    return static_cast<std::uint32_t>(crc);
}

}  // namespace

std::string Deflate(std::string_view data) {
    RawDeflater deflater;
    deflater.Feed(data, true);
    return deflater.Take();
}

std::string DeflateRepeated(std::string_view prefix, std::string_view unit, std::uint64_t count,
                            std::string_view suffix) {
    RawDeflater deflater;
    deflater.Feed(prefix, false);
    // About 1 MiB of copies goes into a block: a unit of 3 bytes gives 349525 of them. A unit
    // longer than that still gives one, and an empty unit is counted as one byte to avoid dividing
    // by zero.
    const std::uint64_t perBlock =
        std::max<std::uint64_t>(1, (1u << 20) / std::max<std::size_t>(unit.size(), 1));
    std::string block;
    for (std::uint64_t i = 0; i < perBlock; ++i) {
        block += unit;
    }
    while (count > 0) {
        // The last round may need only the front of the block, cut at a whole number of units.
        const std::uint64_t step = std::min<std::uint64_t>(count, perBlock);
        deflater.Feed(std::string_view(block.data(), step * unit.size()), false);
        count -= step;
    }
    deflater.Feed(suffix, true);
    return deflater.Take();
}

std::string MakeZip(const std::vector<Member>& members, const ArchiveForm& form) {
    std::string out;
    std::string directory;
    for (const Member& member : members) {
        const std::string stored =
            member.rawDeflate ? member.data : (member.deflate ? Deflate(member.data) : member.data);
        const std::uint32_t size = member.statedSize.value_or(static_cast<std::uint32_t>(member.data.size()));
        // The checksum covers only the stated size: "<a/>" with a stated size of 3 gets the CRC-32
        // of "<a/". The argument of value_or is computed even when crc is set.
        const std::uint32_t crc = member.crc.value_or(
            member.rawDeflate ? InflatedCrc(member.data, size)
                              : static_cast<std::uint32_t>(crc32(
                                    0, reinterpret_cast<const Bytef*>(member.data.data()),
                                    static_cast<uInt>(std::min<std::size_t>(member.data.size(), size)))));
        // Changes only what the headers say. The bytes stay stored or deflated as the two booleans
        // decide.
        const std::uint32_t method = member.method.value_or(member.deflate || member.rawDeflate ? 8 : 0);
        // Taken before the local header is appended, so that it is the place where that header
        // starts.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t marker = 0xFFFFFFFF;

        // The Zip64 field: size and compressed size, and in the directory the local header's offset.
        auto zip64Field = [&](bool withOffset) {
            std::string field;
            Put16(field, 0x0001);
            // The length leaves out the field's own four bytes of tag and length: two values of 8
            // bytes make 16, three make 24. Each value is written as a low half and a zero high
            // half.
            Put16(field, withOffset ? 24 : 16);
            Put32(field, size);
            Put32(field, 0);
            Put32(field, static_cast<std::uint32_t>(stored.size()));
            Put32(field, 0);
            if (withOffset) {
                Put32(field, offset);
                Put32(field, 0);
            }
            return field;
        };
        // The 26 bytes that both kinds of header share, from the version needed to the length of
        // the extra field. Writing them in one place keeps the two headers of a member in
        // agreement.
        auto common = [&](std::string& header, const std::string& extra) {
            Put16(header, form.zip64 ? 45 : 20);  // version needed
            Put16(header, member.flags);
            Put16(header, method);
            Put16(header, 0);     // time
            Put16(header, 0x21);  // date: 1980-01-01
            Put32(header, crc);
            Put32(header, form.zip64 ? marker : static_cast<std::uint32_t>(stored.size()));
            Put32(header, form.zip64 ? marker : size);
            Put16(header, static_cast<std::uint32_t>(member.name.size()));
            Put16(header, static_cast<std::uint32_t>(extra.size()));
        };
        const std::string localExtra = form.zip64 ? zip64Field(false) : "";
        Put32(out, 0x04034B50);
        common(out, localExtra);
        out += member.name;
        out += localExtra;
        out += stored;

        const std::string directoryExtra = form.zip64 ? zip64Field(true) : "";
        Put32(directory, 0x02014B50);
        Put16(directory, form.zip64 ? 45 : 20);  // version made by
        common(directory, directoryExtra);
        Put16(directory, 0);  // comment length
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, form.zip64 ? marker : offset);
        directory += member.name;
        directory += directoryExtra;
    }
    // Must be read before the directory is appended, since it states where the directory begins.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    const auto count = static_cast<std::uint32_t>(members.size());
    if (form.zip64) {
        const auto recordOffset = static_cast<std::uint32_t>(out.size());
        Put32(out, 0x06064B50);
        // The whole record has 56 bytes, and the signature and this 8-byte size are not counted.
        Put32(out, 44);  // the record's size after this field
        Put32(out, 0);
        Put16(out, 45);  // version made by
        Put16(out, 45);  // version needed
        Put32(out, 0);   // disk
        Put32(out, 0);   // disk of the directory
        Put32(out, count);
        Put32(out, 0);
        Put32(out, count);
        Put32(out, 0);
        Put32(out, static_cast<std::uint32_t>(directory.size()));
        Put32(out, 0);
        Put32(out, directoryOffset);
        Put32(out, 0);
        // These 20 bytes must stand directly before the end record, where a reader looks for them.
        Put32(out, 0x07064B50);  // the locator
        Put32(out, 0);
        Put32(out, recordOffset);
        Put32(out, 0);
        Put32(out, 1);  // disks
    }
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    // Without Zip64 only the low 16 bits of the count are written, so 65536 members would be
    // stated as 0.
    Put16(out, form.zip64 ? 0xFFFF : count);
    Put16(out, form.zip64 ? 0xFFFF : count);
    Put32(out, form.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(directory.size()));
    Put32(out, form.zip64 ? 0xFFFFFFFF : directoryOffset);
    Put16(out, static_cast<std::uint32_t>(form.comment.size()));
    out += form.comment;
    return out;
}

}  // namespace phonecheck::testsupport::zip
