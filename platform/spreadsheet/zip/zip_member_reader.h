// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Unpacking one member of a zip archive, stored or deflated, and checking it against the size and CRC-32
// the directory states. A deflated member of at most kWholeInflateBytes (the sheet of a directory of tens
// of thousands of rows) is inflated whole, with libdeflate, which is several times faster than inflating
// piece by piece; a larger one, and any whose whole inflation does not give exactly the stated size, is
// read front to back in pieces: the compressed bytes where they lie (in buffered pieces from a file),
// inflated with zlib straight into the reader's buffer, so that it is never held whole in either form.
// Both ways give the same bytes and the same failures at the same point of the reading.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/large_block.h"
#include "platform/spreadsheet/zip/zip_directory.h"
#include "platform/spreadsheet/zip/zip_source.h"

namespace phonecheck::spreadsheet::zip {

class ZipMemberReader {
  public:
    static constexpr std::uint64_t kWholeInflateBytes = 32u * 1024 * 1024;

    // Prepares to unpack entry of source, which must outlive the reader; partName names the member in the
    // failures. Throws WorkbookLoadError "The workbook is damaged: the part <partName> cannot be
    // unpacked" when the member is encrypted, packed by a method other than stored or deflate, stored
    // with a compressed size other than its size, or when its local header or data lie outside the
    // archive; "The file cannot be read" when the source cannot be read.
    ZipMemberReader(const ZipSource& source, const ZipEntry& entry, std::string partName);
    ~ZipMemberReader();
    ZipMemberReader(const ZipMemberReader&) = delete;
    ZipMemberReader& operator=(const ZipMemberReader&) = delete;

    // Copies the next unpacked bytes, at most size of them, to buffer and gives their number; 0 only
    // once the size the directory states has been given (a member that unpacks further ends there).
    // Throws WorkbookLoadError "... the part <partName> cannot be unpacked" when the compressed data is
    // damaged or ends early, unpacks to fewer bytes than stated, or its CRC-32 differs from the stated
    // one (checked as the last byte is given); "The file cannot be read" when the source cannot be read.
    std::size_t Read(char* buffer, std::size_t size);

  private:
    [[noreturn]] void ThrowCannotUnpack() const;
    bool Refill();
    std::size_t ReadStored(char* buffer, std::size_t size);
    std::size_t Inflate(char* buffer, std::size_t size);
    void InflateWhole();
    void CheckWhole() const;

    const ZipSource& m_source;
    std::string m_partName;
    std::uint16_t m_method = 0;
    std::uint64_t m_size = 0;
    std::uint32_t m_statedCrc = 0;

    std::uint64_t m_nextOffset = 0;  // of the compressed bytes not yet fetched
    std::uint64_t m_unfetched = 0;   // their number
    std::string_view m_input;        // fetched bytes not yet used (stored members)
    std::unique_ptr<char[]> m_buffer;

    z_stream m_zlib{};
    bool m_zlibReady = false;
    bool m_streamEnded = false;
    std::uint64_t m_produced = 0;
    std::uint32_t m_crc = 0;

    bool m_wholeTried = false;
    std::vector<char, UnclearedLargeBlockAllocator<char>> m_whole;  // the member inflated whole, or empty
};

}  // namespace phonecheck::spreadsheet::zip
