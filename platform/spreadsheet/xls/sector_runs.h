// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the bytes of a stream kept in a chain of sectors lie: the chain cut into runs of sectors that
// follow one another where they are kept, so that a reader takes each run in one read instead of one
// read per sector.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace phonecheck::spreadsheet::xls {

// For the bytes [offset, offset + count) of the stream whose sectors of 2^shift bytes are chain (sector s
// kept at origin + s * 2^shift), calls read(place, done, length) once per run: length bytes kept from place
// on are the stream's bytes from offset + done on. Stops and gives false when read gives false or the
// range passes the chain's end; true when every byte was read.
template <typename Read>
bool ForEachRun(std::span<const std::uint32_t> chain, unsigned shift, std::uint64_t origin,
                std::uint64_t offset, std::uint64_t count, Read&& read) {
    const std::uint64_t held = std::uint64_t{chain.size()} << shift;
    if (offset > held || count > held - offset) {
        return false;
    }
    const std::uint64_t sectorSize = std::uint64_t{1} << shift;
    std::uint64_t done = 0;
    while (done < count) {
        std::size_t index = static_cast<std::size_t>((offset + done) >> shift);
        const std::uint64_t within = (offset + done) & (sectorSize - 1);
        const std::uint64_t place = origin + (std::uint64_t{chain[index]} << shift) + within;
        std::uint64_t length = std::min(sectorSize - within, count - done);
        // While bytes remain, the next sector of the chain exists; the run goes on where it follows.
        while (done + length < count && chain[index + 1] == chain[index] + std::uint64_t{1}) {
            ++index;
            length += std::min(sectorSize, count - done - length);
        }
        if (!read(place, done, length)) {
            return false;
        }
        done += length;
    }
    return true;
}

}  // namespace phonecheck::spreadsheet::xls
