// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// BIFF5 text in the code pages workbooks name, and bytes a code page has no character for.
#include "platform/spreadsheet/xls/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace phonecheck::spreadsheet::xls {
namespace {

// Checks the conversion of code-page bytes to UTF-8 with a table of cases: a row holds a code page
// number, the input bytes and the UTF-8 they must become. One test body runs over the rows and
// builds a fresh converter for each, so rows share no state and their order does not matter.
// PrintTo lets googletest show a failing row by its name instead of dumping the struct's memory.
struct CodePageCase {
    std::string name;
    std::uint16_t codePage;
    std::string bytes;
    std::string utf8;
    friend void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }
};

class CodePageConverterTest : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageConverterTest, GivesUtf8) {
    const CodePageCase& c = GetParam();
    const CodePageConverter converter(c.codePage);
    EXPECT_EQ(converter.ToUtf8(c.bytes), c.utf8);
}

// A hex escape swallows every hex digit behind it, so literal text right after one must not start
// with 0-9, a-f or A-F; the z in several rows is fine. The fields are built from C strings, so a
// zero byte would end them early. In Utf8StrayBytesReplaced, C3 lacks its continuation byte and
// becomes one EF BF BD while the bracket stays; ED A0 80 would encode a surrogate and becomes
// three, one per byte.
INSTANTIATE_TEST_SUITE_P(
    Pages, CodePageConverterTest,
    ::testing::Values(CodePageCase{"Windows1252", 1252, "\x80 \xFC\xDF", "\xE2\x82\xAC \xC3\xBC\xC3\x9F"},
                      CodePageCase{"Windows1251", 1251, "\xCC\xE8\xF0", "\xD0\x9C\xD0\xB8\xD1\x80"},
                      CodePageCase{"Windows1250", 1250, "\x8A\xB9", "\xC5\xA0\xC4\x85"},
                      CodePageCase{"Dos850", 850, "\x81\x9B", "\xC3\xBC\xC3\xB8"},
                      CodePageCase{"MacRoman", 0x8000, "\x8A", "\xC3\xA4"},
                      CodePageCase{"ShiftJis", 932, "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
                      CodePageCase{"Ascii", 367, "abc", "abc"},
                      CodePageCase{"UnknownPageReadsAsWindows1252", 4711, "\xE9", "\xC3\xA9"},
                      CodePageCase{"ByteWithoutCharacterIsReplaced", 1252, "a\x81z", "a\xEF\xBF\xBDz"},
                      CodePageCase{"CutMultibyteCharacterIsReplaced", 932, "a\x93", "a\xEF\xBF\xBD"},
                      // The lead byte alone is replaced; the byte after it is a character of its own.
                      CodePageCase{"LeadByteWithoutItsPair", 932, "\x81\x20z", "\xEF\xBF\xBD z"},
                      CodePageCase{"Big5", 950, "\xA4\xA4", "\xE4\xB8\xAD"},
                      CodePageCase{"MacRomanByNumber", 10000, "\x8A", "\xC3\xA4"},
                      CodePageCase{"Dos866", 866, "\x8F", "\xD0\x9F"},
                      CodePageCase{"Utf8KeptWhenWellFormed", 65001, "a\xC3\xA9\xE2\x82\xAC",
                                   "a\xC3\xA9\xE2\x82\xAC"},
                      CodePageCase{"Utf8StrayBytesReplaced", 65001, "\xC3(\xED\xA0\x80",
                                   "\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      CodePageCase{"Empty", 1252, "", ""}),
    testsupport::CaseName());

}  // namespace
}  // namespace phonecheck::spreadsheet::xls
