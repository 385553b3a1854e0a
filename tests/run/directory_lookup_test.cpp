// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Looking numbers up in the sorted Directory.
#include "run/directory_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace phonecheck {
namespace {

// Positions count from 1 and both ends belong to the range, so a last position below the first
// means an empty range. No element may count then: the first directory has none, and the second
// holds the very number looked for.
TEST(InDirectoryTest, EmptyRangeFindsNothing) {
    std::vector<std::uint16_t> directory;
    EXPECT_FALSE(InDirectory(directory, 42, 1, 0));
    directory = {42};
    EXPECT_FALSE(InDirectory(directory, 42, 2, 1));
}

TEST(InDirectoryTest, FindsExactlyTheEntries) {
    // 1234 stands twice, and 40000 and 65535 lie above 32767, where a signed 16-bit comparison
    // would put them below 0 and lose them.
    std::vector<std::uint16_t> directory = {42, 1234, 1234, 5000, 40000, 65535};
    const std::pair<std::uint16_t, bool> cases[] = {
        {0, false},   {41, false},    {42, true},    {43, false},    {1234, true},  {4999, false},
        {5000, true}, {32767, false}, {40000, true}, {65534, false}, {65535, true},
    };
    for (const auto& [number, found] : cases) {
        EXPECT_EQ(InDirectory(directory, number, 1, directory.size()), found) << number;
    }
}

TEST(InDirectoryTest, SearchesOnlyTheGivenRange) {
    std::vector<std::uint16_t> directory = {10, 20, 30, 40, 50};
    EXPECT_FALSE(InDirectory(directory, 10, 2, 5));
    EXPECT_FALSE(InDirectory(directory, 50, 1, 4));
    EXPECT_TRUE(InDirectory(directory, 30, 3, 3));
    EXPECT_FALSE(InDirectory(directory, 20, 3, 3));
}

TEST(InDirectoryTest, AgreesWithBinarySearchOnRandomDirectories) {
    std::vector<std::uint16_t> directory;
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 0 to 39 and values from 0 to 63, so empty directories and duplicates can
        // occur; the probes 64 and 65 are in none. The seed is fixed, so the rounds repeat.
        std::vector<std::uint16_t> numbers(random() % 40);
        for (auto& n : numbers) {
            n = static_cast<std::uint16_t>(random() % 64);
        }
        std::sort(numbers.begin(), numbers.end());
        directory = numbers;
        for (std::uint16_t probe = 0; probe < 66; ++probe) {
            ASSERT_EQ(InDirectory(directory, probe, 1, numbers.size()),
                      std::binary_search(numbers.begin(), numbers.end(), probe))
                << "round " << round << ", number " << probe;
        }
    }
}

// 70,000 entries of smaller even numbers and 70,000 times 20000 push the last position far above
// 65535, so positions kept in sixteen bits would wrap.
TEST(InDirectoryTest, WorksBeyondSixteenBitPositions) {
    std::vector<std::uint16_t> directory;
    // 140,000 entries: every even number from 0 to 19998, each seven times.
    std::vector<std::uint16_t> numbers;
    for (std::uint16_t n = 0; n < 20000; n += 2) {
        numbers.insert(numbers.end(), 7, n);
    }
    std::vector<std::uint16_t> tail(70000, 20000);
    numbers.insert(numbers.end(), tail.begin(), tail.end());
    directory = numbers;
    const std::size_t count = directory.size();
    for (std::uint16_t n = 0; n <= 20001; ++n) {
        ASSERT_EQ(InDirectory(directory, n, 1, count), n % 2 == 0) << n;
    }
    EXPECT_TRUE(InDirectory(directory, 20000, 100000, count));
    // The last 19998 stands at position 70,000, below the range searched.
    EXPECT_FALSE(InDirectory(directory, 19998, 100000, count));
}

}  // namespace
}  // namespace phonecheck
