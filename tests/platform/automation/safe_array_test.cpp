// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Arrays of variants: held elements, and elements made from a source only when they are read.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "platform/automation/variant.h"

namespace phonecheck::automation {
namespace {

// Gives row * 10 + column as a number, and counts every value it makes.
class CountingSource : public ArrayElementSource {
  public:
    Variant ValueAt(std::size_t row, std::size_t column) const override {
        // operator[] starts a place not read before at 0, so its first read leaves 1 and a second
        // read would show as 2.
        ++made[{row, column}];
        return Variant::FromInt32(static_cast<std::int32_t>(row * 10 + column));
    }
    // Mutable because ValueAt is const. Its size counts distinct places, not calls.
    mutable std::map<std::pair<std::size_t, std::size_t>, int> made;
};

TEST(SafeArrayTest, HeldElementsAreWrittenAndReadInBounds) {
    SafeArray array(2, 3);
    ASSERT_NE(array.Element(2, 3), nullptr);
    *array.Element(2, 3) = Variant::FromText("x");
    EXPECT_EQ(array.ValueAt(2, 3)->Text(), "x");
    EXPECT_EQ(array.ValueAt(1, 1)->Type(), VT_EMPTY);
    // Places count from 1. Each pair leaves the 2 by 3 bounds on one side only: row 0, column 0,
    // row 3, column 4. Such a place gives nullptr or no value, unlike an unwritten one inside,
    // which gives an empty variant.
    for (const auto& [row, column] : {std::pair<std::size_t, std::size_t>{0, 1}, {1, 0}, {3, 1}, {1, 4}}) {
        EXPECT_EQ(array.Element(row, column), nullptr) << row << "," << column;
        EXPECT_FALSE(array.ValueAt(row, column).has_value()) << row << "," << column;
    }
}

TEST(SafeArrayTest, ASourcedArrayMakesOnlyTheValuesRead) {
    // The test keeps its own share of the source, so that it can look at the counts after the
    // array has read from it.
    auto source = std::make_shared<CountingSource>();
    const SafeArray array(1000, 2, source);
    EXPECT_EQ(array.Rows(), 1000u);
    EXPECT_EQ(array.Columns(), 2u);
    for (std::size_t row = 1; row <= 1000; ++row) {
        EXPECT_EQ(array.ValueAt(row, 2)->Int32(), static_cast<std::int32_t>(row * 10 + 2));
    }
    EXPECT_EQ(source->made.size(), 1000u);  // column 1 was never made
    EXPECT_EQ(source->made.count({1, 1}), 0u);
    EXPECT_FALSE(array.ValueAt(1001, 1).has_value());
    EXPECT_FALSE(array.ValueAt(1, 3).has_value());
}

TEST(SafeArrayTest, WritingToASourcedArrayTakesEveryValueOnceAndKeepsTheWrite) {
    auto source = std::make_shared<CountingSource>();
    SafeArray array(3, 2, source);
    *array.Element(2, 1) = Variant::FromText("written");
    *array.Element(3, 2) = Variant::FromBool(true);
    EXPECT_EQ(array.ValueAt(2, 1)->Text(), "written");
    EXPECT_TRUE(array.ValueAt(3, 2)->Bool());
    EXPECT_EQ(array.ValueAt(1, 2)->Int32(), 12);
    // All 3 * 2 places were made, the two overwritten ones included. A count of 2 below would mean
    // that a later write or read had gone back to the source.
    EXPECT_EQ(source->made.size(), 6u);
    for (const auto& [place, times] : source->made) {
        EXPECT_EQ(times, 1) << place.first << "," << place.second;
    }
}

}  // namespace
}  // namespace phonecheck::automation
