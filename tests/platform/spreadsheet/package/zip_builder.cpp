/*
 * Builds zip archives in memory, byte by byte, so that tests can also produce archives whose
 * headers disagree with their contents. MakeZip writes each member's local header and data while
 * it collects the matching central directory entries in a second string, then appends that
 * directory and the end record. Members are packed through Deflate, stored as they are, or taken
 * as already packed data, which DeflateRepeated can make from a very long repetition without
 * holding it in memory.
 */
#include "tests/platform/spreadsheet/package/zip_builder.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace phonecheck::testsupport::zip {
namespace {

// Writes the low byte first, as zip requires, and drops whatever lies above 16 bits.
void Put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The low half goes first: 0x04034B50 becomes the bytes 50 4B 03 04, the "PK" that opens a local
// header.
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// One compression stream that runs on across several Feed calls. The window size of -15 asks zlib
// for raw deflate data without its own header and checksum, which is the form zip members hold.
// Copying is deleted because deflateEnd must release the stream's state just once.
class RawDeflater {
  public:
    RawDeflater() {
        if (deflateInit2(&m_stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("deflateInit2 failed");
        }
    }
    ~RawDeflater() { deflateEnd(&m_stream); }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;

    // The last call, and only that one, passes last as true, and Take follows it. A full output
    // buffer means more output may be waiting, so the loop goes on; the final call also continues
    // until zlib reports the end of the stream.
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
            m_out.append(buffer, sizeof buffer - m_stream.avail_out);
        } while (m_stream.avail_out == 0 || (last && result != Z_STREAM_END));
    }
    std::string Take() { return std::move(m_out); }

  private:
    z_stream m_stream{};
    std::string m_out;
};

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
    // About 1 MiB of units per block: a 16-byte unit gives 65,536, so a count of 100,000 is fed as
    // 65,536 and then 34,464. The inner max avoids dividing by zero for an empty unit, the outer
    // one keeps at least one unit when it is larger than 1 MiB.
    const std::uint64_t perBlock =
        std::max<std::uint64_t>(1, (1u << 20) / std::max<std::size_t>(unit.size(), 1));
    std::string block;
    for (std::uint64_t i = 0; i < perBlock; ++i) {
        block += unit;
    }
    while (count > 0) {
        const std::uint64_t step = std::min<std::uint64_t>(count, perBlock);
        deflater.Feed(std::string_view(block.data(), step * unit.size()), false);
        count -= step;
    }
    deflater.Feed(suffix, true);
    return deflater.Take();
}

std::string MakeZip(const std::vector<Member>& members) {
    std::string out;
    std::string directory;
    for (const Member& member : members) {
        const std::string stored =
            member.rawDeflate ? member.data : (member.deflate ? Deflate(member.data) : member.data);
        // Taken over the data before packing, as zip demands. For rawDeflate members the data is
        // already packed, so this is not the checksum of their contents and the headers get 0
        // instead.
        const auto crc = static_cast<std::uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(member.data.data()), static_cast<uInt>(member.data.size())));
        const std::uint32_t size = member.statedSize.value_or(static_cast<std::uint32_t>(member.data.size()));
        const std::uint32_t method = member.method.value_or(member.deflate || member.rawDeflate ? 8 : 0);
        // Must be read before the local header is appended, because the directory entry points to
        // that header's first byte.
        const auto offset = static_cast<std::uint32_t>(out.size());

        // The fields that both headers share in the same order, so the local header and the
        // directory entry state the same sizes and method, false ones included.
        auto common = [&](std::string& header) {
            Put16(header, 20);  // version needed
            Put16(header, 0);   // flags
            Put16(header, method);
            Put16(header, 0);     // time
            Put16(header, 0x21);  // date: 1980-01-01
            Put32(header, member.rawDeflate ? 0 : crc);
            Put32(header, static_cast<std::uint32_t>(stored.size()));
            Put32(header, size);
            Put16(header, static_cast<std::uint32_t>(member.name.size()));
            Put16(header, 0);  // extra field length
        };
        Put32(out, 0x04034B50);
        common(out);
        out += member.name;
        out += stored;

        Put32(directory, 0x02014B50);
        Put16(directory, 20);  // version made by
        common(directory);
        Put16(directory, 0);  // comment length
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += member.name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(members.size()));
    Put16(out, static_cast<std::uint32_t>(members.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

}  // namespace phonecheck::testsupport::zip
