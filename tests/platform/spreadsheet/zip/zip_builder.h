// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Test helper: zip archives written byte by byte, so that tests can make any package, well-formed or
// not: members stored or deflated (zlib), sizes and checksums that lie, flags, Zip64 records, comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace phonecheck::testsupport::zip {

struct Member {
    Member(std::string memberName, std::string memberData, bool deflated = true)
        : name(std::move(memberName)), data(std::move(memberData)), deflate(deflated) {}

    std::string name;
    std::string data;  // the member's bytes before compression (or, with rawDeflate, its deflate stream)
    bool deflate = true;
    // When set, the uncompressed size the headers state instead of the true one.
    std::optional<std::uint32_t> statedSize;
    // When true, data is already a raw deflate stream; statedSize must then be set.
    bool rawDeflate = false;
    // When set, the compression method the headers state (8 deflate, 0 stored, anything else unknown).
    std::optional<std::uint16_t> method;
    // When set, the CRC-32 the headers state instead of the true one: that of the first statedSize bytes
    // the member unpacks to (a raw deflate stream is inflated to learn them).
    std::optional<std::uint32_t> crc;
    // The general purpose flags of both headers (bit 0: encrypted).
    std::uint16_t flags = 0;
};

// How the archive around the members is written.
struct ArchiveForm {
    // Sizes and offsets in Zip64 fields (the 32-bit fields say 0xFFFFFFFF), a Zip64 end record and its
    // locator before the end record, whose counts and directory place say 0xFFFF and 0xFFFFFFFF.
    bool zip64 = false;
    // The archive's comment, after the end record.
    std::string comment;
};

// The bytes of a zip archive holding members in order: local headers with their data, the central
// directory and its end record. No data descriptors.
std::string MakeZip(const std::vector<Member>& members, const ArchiveForm& form = {});

// data compressed as a raw deflate stream (no zlib header), at the best compression.
std::string Deflate(std::string_view data);

// A raw deflate stream of prefix, then count copies of unit, then suffix, made piece by piece so that the
// unpacked bytes are never held in memory: a few kilobytes for hundreds of megabytes.
std::string DeflateRepeated(std::string_view prefix, std::string_view unit, std::uint64_t count,
                            std::string_view suffix);

}  // namespace phonecheck::testsupport::zip
