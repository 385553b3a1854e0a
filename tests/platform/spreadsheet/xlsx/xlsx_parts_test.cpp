// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The pieces of the .xlsx loader that work on names and text alone: relationship targets and escapes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/spreadsheet/xlsx/escaped_text.h"
#include "platform/spreadsheet/xlsx/relationships.h"

namespace phonecheck::spreadsheet::xlsx {
namespace {

// Runs three string functions over fixed inputs and compares their results with literal
// expectations; each table row prints its input on failure.
TEST(RelationshipsTest, ResolvesTargetsAgainstTheirPart) {
    EXPECT_EQ(RelationshipsPartName("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(RelationshipsPartName("workbook.xml"), "_rels/workbook.xml.rels");

    // The base part's folder is xl, so "../customXml/item1.xml" drops xl, while
    // "../../outside.xml" climbs above the package root and gives nullopt. A leading slash starts
    // at the root instead.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"./worksheets/./sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"/xl/worksheets/sheet2.xml", "xl/worksheets/sheet2.xml"},
        {"../customXml/item1.xml", "customXml/item1.xml"},
        {"worksheets/sheet%201.xml", "xl/worksheets/sheet 1.xml"},
        {"worksheets//sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"../../outside.xml", std::nullopt},
        {"/../outside.xml", std::nullopt},
        {"", std::nullopt},
        {"..", std::nullopt},
    };
    for (const auto& [target, part] : cases) {
        EXPECT_EQ(ResolveTarget("xl/workbook.xml", target), part) << target;
    }
    // A base part at the root has no folder to prepend, so no leading slash may appear.
    EXPECT_EQ(ResolveTarget("workbook.xml", "sheet.xml"), "sheet.xml");
}

TEST(EscapedTextTest, DecodesEscapesOnly) {
    // Decoded output is not scanned again: "_x005F_" gives an underscore, and the "x0041_" after
    // it stays text instead of becoming "A". The surrogates D83D and DE00 join into one four-byte
    // character; a lone half or a zero becomes U+FFFD (EF BF BD).
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a_x000D__x000A_b", "a\r\nb"},
        {"_x0041__x00e9__x20AC_", "A\xC3\xA9\xE2\x82\xAC"},
        {"_x005F_x0041_", "_x0041_"},
        {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
        {"_xD83D_x", "\xEF\xBF\xBDx"},
        {"_xDE00_", "\xEF\xBF\xBD"},
        {"_x0000_", "\xEF\xBF\xBD"},
        {"_X0041_ _x041_ _x00411_ _xGGGG_ _x0041", "_X0041_ _x041_ _x00411_ _xGGGG_ _x0041"},
        {"snake_case_x", "snake_case_x"},
        {"", ""},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(DecodeEscapes(text), decoded) << text;
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet::xlsx
