// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/zip/zip_member_reader.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::zip {
namespace {

// A member's local header, followed by its name and extra field, then its data; only its signature and
// its lengths are read.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr LittleEndianField<std::uint16_t> kLocalHeaderNameLength{26};
constexpr LittleEndianField<std::uint16_t> kLocalHeaderExtraLength{28};
// Compressed bytes are read from a file in pieces of this size; from memory they are taken in place, at
// most this many at a time (what zlib takes in one call).
constexpr std::size_t kFilePieceBytes = 256 * 1024;
constexpr std::size_t kMemoryPieceBytes = std::size_t{1} << 30;

}  // namespace

ZipMemberReader::ZipMemberReader(const ZipSource& source, const ZipEntry& entry, std::string partName)
    : m_source(source),
      m_partName(std::move(partName)),
      m_method(entry.method),
      m_size(entry.size),
      m_statedCrc(entry.crc) {
    if ((entry.flags & kEncryptedFlag) != 0 || (m_method != kStoredMethod && m_method != kDeflateMethod) ||
        (m_method == kStoredMethod && entry.compressedSize != entry.size)) {
        ThrowCannotUnpack();
    }
    // The local header repeats the name and may carry other extra fields: only its lengths are taken.
    char header[kLocalHeaderBytes];
    const std::string_view local = source.Read(entry.localHeaderOffset, kLocalHeaderBytes, header);
    if (local.size() != kLocalHeaderBytes || ReadU32LE(local.data()) != kLocalHeaderSignature) {
        ThrowCannotUnpack();
    }
    const std::uint64_t dataOffset = entry.localHeaderOffset + kLocalHeaderBytes +
                                     ReadField(local.data(), kLocalHeaderNameLength) +
                                     ReadField(local.data(), kLocalHeaderExtraLength);
    if (dataOffset > source.Size() || entry.compressedSize > source.Size() - dataOffset) {
        ThrowCannotUnpack();
    }
    m_nextOffset = dataOffset;
    m_unfetched = entry.compressedSize;
    if (!source.InMemory()) {
        m_buffer = std::make_unique_for_overwrite<char[]>(kFilePieceBytes);
    }
    if (m_method == kDeflateMethod) {
        if (inflateInit2(&m_zlib, -MAX_WBITS) != Z_OK) {
            throw std::bad_alloc();
        }
        m_zlibReady = true;
    }
}

ZipMemberReader::~ZipMemberReader() {
    if (m_zlibReady) {
        inflateEnd(&m_zlib);
    }
}

void ZipMemberReader::ThrowCannotUnpack() const {
    ThrowDamaged("the part " + m_partName + " cannot be unpacked");
}

// Fetches the next piece of compressed bytes into m_input; false when every one has been fetched.
bool ZipMemberReader::Refill() {
    if (m_unfetched == 0) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(
        std::min<std::uint64_t>(m_unfetched, m_source.InMemory() ? kMemoryPieceBytes : kFilePieceBytes));
    m_input = m_source.Read(m_nextOffset, count, m_buffer.get());
    if (m_input.size() != count) {
        ThrowCannotUnpack();  // the file was cut short since its directory was read
    }
    m_nextOffset += count;
    m_unfetched -= count;
    return true;
}

std::size_t ZipMemberReader::ReadStored(char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        if (m_input.empty() && !Refill()) {
            ThrowCannotUnpack();
        }
        const std::size_t count = std::min(size - filled, m_input.size());
        std::memcpy(buffer + filled, m_input.data(), count);
        m_input.remove_prefix(count);
        filled += count;
    }
    return filled;
}

std::size_t ZipMemberReader::Inflate(char* buffer, std::size_t size) {
    m_zlib.next_out = reinterpret_cast<Bytef*>(buffer);
    m_zlib.avail_out = static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
    const uInt wanted = m_zlib.avail_out;
    while (m_zlib.avail_out > 0 && !m_streamEnded) {
        if (m_zlib.avail_in == 0) {
            if (!Refill()) {
                ThrowCannotUnpack();  // the deflate stream ends before its data does
            }
            m_zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_input.data()));
            m_zlib.avail_in = static_cast<uInt>(m_input.size());
            m_input = {};
        }
        const uInt inBefore = m_zlib.avail_in;
        const uInt outBefore = m_zlib.avail_out;
        const int result = inflate(&m_zlib, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            m_streamEnded = true;
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            ThrowCannotUnpack();
        } else if (m_zlib.avail_in == inBefore && m_zlib.avail_out == outBefore && m_zlib.avail_in > 0) {
            ThrowCannotUnpack();  // no progress with input and room for output: never loop on it
        }
    }
    const std::size_t produced = wanted - m_zlib.avail_out;
    if (m_streamEnded && m_produced + produced < m_size) {
        ThrowCannotUnpack();  // unpacks to fewer bytes than the directory states
    }
    return produced;
}

// Inflates the whole member into m_whole when it is small enough and its deflate stream gives exactly the
// stated size; otherwise leaves m_whole empty, and Read goes on piece by piece from the start, which then
// meets whatever is wrong with the member where it always did.
void ZipMemberReader::InflateWhole() {
    if (m_size == 0 || m_size > kWholeInflateBytes || m_unfetched > kWholeInflateBytes) {
        return;
    }
    std::unique_ptr<char[]> fetched;
    if (!m_source.InMemory()) {
        fetched = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(m_unfetched));
    }
    const std::string_view input =
        m_source.Read(m_nextOffset, static_cast<std::size_t>(m_unfetched), fetched.get());
    if (input.size() != m_unfetched) {
        return;
    }
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!inflater) {
        throw std::bad_alloc();
    }
    m_whole.resize(static_cast<std::size_t>(m_size));  // not cleared: the inflater writes every byte
    std::size_t produced = 0;
    const libdeflate_result result = libdeflate_deflate_decompress(inflater.get(), input.data(), input.size(),
                                                                   m_whole.data(), m_whole.size(), &produced);
    if (result != LIBDEFLATE_SUCCESS || produced != m_whole.size()) {
        m_whole = {};
        return;
    }
    m_crc = libdeflate_crc32(0, m_whole.data(), m_whole.size());
}

void ZipMemberReader::CheckWhole() const {
    const bool matches = m_crc == m_statedCrc;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Under a fuzzer nearly every mutation of a stored part would end here: they go on to the XML.
    static_cast<void>(matches);
#else
    if (!matches) {
        ThrowCannotUnpack();
    }
#endif
}

std::size_t ZipMemberReader::Read(char* buffer, std::size_t size) {
    if (m_produced == m_size) {
        if (m_size == 0 && size > 0) {
            CheckWhole();
        }
        return 0;
    }
    if (size == 0) {
        return 0;
    }
    if (m_method == kDeflateMethod && !m_wholeTried) {
        m_wholeTried = true;
        InflateWhole();
    }
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_size - m_produced));
    std::size_t produced = 0;
    if (!m_whole.empty()) {
        std::memcpy(buffer, m_whole.data() + m_produced, wanted);
        produced = wanted;
    } else {
        produced = m_method == kStoredMethod ? ReadStored(buffer, wanted) : Inflate(buffer, wanted);
        m_crc = libdeflate_crc32(m_crc, buffer, produced);
    }
    m_produced += produced;
    if (m_produced == m_size) {
        CheckWhole();
    }
    return produced;
}

}  // namespace phonecheck::spreadsheet::zip
