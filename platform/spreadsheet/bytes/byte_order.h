// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading the fixed-size integers and numbers that file formats store with a byte order of their own: the
// little-endian fields of .xls records, compound-file headers and zip records, and the code units of
// UTF-16 text of either order. Every reader copies the bytes first and builds the value from them one
// byte at a time, so that it works on any machine, at any address (no alignment is assumed), and
// compiles to a plain load where the machine's order matches.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace phonecheck::spreadsheet {
namespace byte_order_detail {

// The value of the sizeof(T) bytes at bytes, byte i weighing 256^i (little endian) or 256^(n-1-i).
template <typename T, bool kLittleEndian, std::size_t... kIndex>
T Assemble(const char* bytes, std::index_sequence<kIndex...>) {
    unsigned char copy[sizeof(T)];
    std::memcpy(copy, bytes, sizeof(T));
    constexpr std::size_t kLast = sizeof(T) - 1;
    return static_cast<T>(
        ((static_cast<T>(copy[kIndex]) << (8 * (kLittleEndian ? kIndex : kLast - kIndex))) | ...));
}

template <typename T, bool kLittleEndian>
T Read(const char* bytes) {
    return Assemble<T, kLittleEndian>(bytes, std::make_index_sequence<sizeof(T)>());
}

}  // namespace byte_order_detail

// The unsigned integer stored little endian in the 2, 4 or 8 bytes at bytes, which must all be readable.
inline std::uint16_t ReadU16LE(const char* bytes) {
    return byte_order_detail::Read<std::uint16_t, true>(bytes);
}
inline std::uint32_t ReadU32LE(const char* bytes) {
    return byte_order_detail::Read<std::uint32_t, true>(bytes);
}
inline std::uint64_t ReadU64LE(const char* bytes) {
    return byte_order_detail::Read<std::uint64_t, true>(bytes);
}

// The IEEE 754 double stored little endian in the 8 bytes at bytes.
inline double ReadF64LE(const char* bytes) {
    return std::bit_cast<double>(ReadU64LE(bytes));
}

// A little-endian field at a fixed place of a record that a format lays out field by field (a zip
// record, say): at counts from the record's first byte, and the field is as wide as T (an unsigned
// integer type), so that a field is never read with another width than its own.
template <typename T>
struct LittleEndianField {
    std::size_t at;
};

// The value of field in the record whose first byte is at record; all of the field's bytes must be
// readable.
template <typename T>
T ReadField(const char* record, LittleEndianField<T> field) {
    return byte_order_detail::Read<T, true>(record + field.at);
}

// The unsigned integer stored big endian in the 2 bytes at bytes (UTF-16 text with the mark FE FF).
inline std::uint16_t ReadU16BE(const char* bytes) {
    return byte_order_detail::Read<std::uint16_t, false>(bytes);
}

}  // namespace phonecheck::spreadsheet
