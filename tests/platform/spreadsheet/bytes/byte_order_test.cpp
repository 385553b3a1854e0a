// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Fixed-size values in a stated byte order: the bytes with their high bit set (where a signed char would
// spread its sign), each order, and any address.
#include "platform/spreadsheet/bytes/byte_order.h"

#include <gtest/gtest.h>

#include <string>

namespace phonecheck::spreadsheet {
namespace {

struct ByteOrderCase {
    const char* name;
    std::string bytes;  // eight bytes
    std::uint16_t u16le;
    std::uint16_t u16be;
    std::uint32_t u32le;
    std::uint64_t u64le;
};

TEST(ByteOrderTest, ReadsEachOrderAtAnyAddress) {
    const ByteOrderCase cases[] = {
        {"ascending", std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8), 0x0201, 0x0102, 0x04030201,
         0x0807060504030201},
        {"high bits set", std::string("\xFF\x80\xFE\x7F\x81\x00\xC0\x90", 8), 0x80FF, 0xFF80, 0x7FFE80FF,
         0x90C000817FFE80FF},
        {"all ones", std::string(8, '\xFF'), 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFF},
        {"zeros", std::string(8, '\0'), 0, 0, 0, 0},
    };
    for (const ByteOrderCase& c : cases) {
        // Behind 0 to 7 bytes of padding, so that most reads are from an address no wider type may be read
        // from directly.
        for (std::size_t offset = 0; offset < 8; ++offset) {
            const std::string buffer = std::string(offset, '\x55') + c.bytes;
            const char* at = buffer.data() + offset;
            EXPECT_EQ(ReadU16LE(at), c.u16le) << c.name << " at " << offset;
            EXPECT_EQ(ReadU16BE(at), c.u16be) << c.name << " at " << offset;
            EXPECT_EQ(ReadU32LE(at), c.u32le) << c.name << " at " << offset;
            EXPECT_EQ(ReadU64LE(at), c.u64le) << c.name << " at " << offset;
        }
    }
}

TEST(ByteOrderTest, ReadsDoublesLittleEndian) {
    const struct {
        std::string bytes;
        double value;
    } cases[] = {
        {std::string("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8), 1.5},
        {std::string("\x00\x00\x00\x00\x00\x00\x00\xC0", 8), -2.0},
        {std::string("\x00\x00\x00\x00\x80\x84\x2E\x41", 8), 1e6},
        {std::string(8, '\0'), 0.0},
    };
    for (const auto& c : cases) {
        const std::string unaligned = "x" + c.bytes;
        EXPECT_EQ(ReadF64LE(c.bytes.data()), c.value);
        EXPECT_EQ(ReadF64LE(unaligned.data() + 1), c.value);
    }
}

// A record's field is read at its place and with its own width, whatever lies beside it.
TEST(ByteOrderTest, ReadsARecordsFieldsAtTheirPlacesWithTheirWidths) {
    const std::string record("\xAA\x01\x02\x03\x04\x05\x06\x07\x08\x09\xBB", 11);
    EXPECT_EQ(ReadField(record.data(), LittleEndianField<std::uint16_t>{1}), 0x0201);
    EXPECT_EQ(ReadField(record.data(), LittleEndianField<std::uint32_t>{2}), 0x05040302u);
    EXPECT_EQ(ReadField(record.data(), LittleEndianField<std::uint64_t>{3}), 0xBB09080706050403u);
    EXPECT_EQ(ReadField(record.data() + 9, LittleEndianField<std::uint16_t>{0}), 0xBB09);
}

}  // namespace
}  // namespace phonecheck::spreadsheet
