// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Large blocks: small and large requests both give usable, aligned memory, also grown inside a vector.
#include "common/large_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace phonecheck {
namespace {

TEST(LargeBlockTest, BlocksOfEverySizeHoldWhatIsWritten) {
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{4096}, (std::size_t{1} << 20) - 1,
                                    std::size_t{1} << 20, (std::size_t{2} << 20) + 1, std::size_t{5} << 20}) {
        auto* block = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << bytes;
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[0], 0xA5) << bytes;
        EXPECT_EQ(block[bytes - 1], 0xA5) << bytes;
        FreeLargeBlock(block, bytes);
    }
}

TEST(LargeBlockTest, AVectorGrowsAcrossTheThresholdKeepingItsElements) {
    std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> numbers;
    for (std::uint64_t i = 0; i < 1'000'000; ++i) {  // 8 MB at the end, reallocated on the way
        numbers.push_back(i * 7919);
    }
    for (std::uint64_t i = 0; i < numbers.size(); i += 9973) {
        ASSERT_EQ(numbers[i], i * 7919) << i;
    }
    EXPECT_EQ(numbers.back(), std::uint64_t{999'999} * 7919);
}

TEST(LargeBlockTest, AnImpossibleSizeThrowsBadAlloc) {
    LargeBlockAllocator<std::uint64_t> allocator;
    EXPECT_THROW(static_cast<void>(allocator.allocate(static_cast<std::size_t>(-1) / 4)), std::bad_alloc);
}

}  // namespace
}  // namespace phonecheck
