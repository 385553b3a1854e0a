// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Decoding delimited text to UTF-8 in pieces: a character split between two reads is joined, whatever
// the encoding, and what is left unfinished at the end is refused.
#include "platform/spreadsheet/csv/text_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/case_name.h"

namespace phonecheck::spreadsheet::csv {
namespace {

// Gives its bytes one at a time, so that every character is split between reads.
class OneByteAtATime final : public ChunkSource {
  public:
    // The source keeps a view, not a copy, so the bytes passed in must outlive it.
    explicit OneByteAtATime(std::string_view bytes) : m_bytes(bytes) {}

    // Hands over one byte however large the buffer is. A return of 0 marks the end of the input.
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        if (offset >= m_bytes.size() || size == 0) {
            return 0;
        }
        buffer[0] = m_bytes[offset];
        return 1;
    }

  private:
    std::string_view m_bytes;
};

// Joins the pieces until an empty one, which is taken as the end of the text. If Next throws, the
// pieces gathered so far are lost, so a failing case yields no partial text.
std::string DecodeAll(std::string_view bytes, TextEncoding encoding) {
    OneByteAtATime source(bytes);
    TextDecoder decoder(source, encoding, 0);
    std::string text;
    for (std::string_view piece = decoder.Next(); !piece.empty(); piece = decoder.Next()) {
        text += piece;
    }
    return text;
}

struct DecodingCase {
    const char* name;
    TextEncoding encoding;
    std::string bytes;
    std::string utf8;     // the text expected, or "" when what is expected is failure ...
    std::string failure;  // ... with this description ("NotUtf8" for NotUtf8)
};

class DecodingCases : public ::testing::TestWithParam<DecodingCase> {};

// A case that should fail but decodes is caught by the second expectation, because its failure
// text is then not empty. A case that should decode but throws ends in a handler, where the empty
// failure text does not match.
TEST_P(DecodingCases, JoinsSplitCharacters) {
    const DecodingCase& c = GetParam();
    try {
        EXPECT_EQ(DecodeAll(c.bytes, c.encoding), c.utf8);
        EXPECT_EQ(c.failure, "");
    } catch (const NotUtf8&) {
        EXPECT_EQ(c.failure, "NotUtf8");
    } catch (const WorkbookLoadError& error) {
        EXPECT_EQ(error.what(), c.failure);
    }
}

// The text holds characters of one, two, three and four UTF-8 bytes, 12 bytes in all.
const std::string kText = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\x9E;z";  // a é € 📞 ; z

// Inputs with zero bytes give their length, since a plain literal would end at the first zero. In
// UTF-16 the text is 14 bytes: seven units, two of them the surrogate pair D83D DCDE for U+1F4DE.
// In Windows-1252 the byte 8D has no character assigned and is expected as U+008D, C2 8D in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Csv, DecodingCases,
    ::testing::Values(
        DecodingCase{"Utf8", TextEncoding::Utf8, kText, kText, ""},
        DecodingCase{"Windows1252", TextEncoding::Windows1252, "a\xE9\x80\x8D;z",
                     "a\xC3\xA9\xE2\x82\xAC\xC2\x8D;z", ""},
        DecodingCase{"Utf16LittleEndian", TextEncoding::Utf16Le,
                     std::string("a\0\xE9\0\xAC\x20\x3D\xD8\xDE\xDC;\0z\0", 14), kText, ""},
        DecodingCase{"Utf16BigEndian", TextEncoding::Utf16Be,
                     std::string("\0a\0\xE9\x20\xAC\xD8\x3D\xDC\xDE\0;\0z", 14), kText, ""},
        DecodingCase{"Utf8CutAtTheEnd", TextEncoding::Utf8, "a\xF0\x9F\x93", "", "NotUtf8"},
        DecodingCase{"Utf8ContinuationAlone", TextEncoding::Utf8, "a\x9F", "", "NotUtf8"},
        DecodingCase{"Utf16HighSurrogateAtTheEnd", TextEncoding::Utf16Be, std::string("\0a\xD8\x3D", 4), "",
                     kUnpairedSurrogate},
        DecodingCase{"Utf16HalfAUnitAtTheEnd", TextEncoding::Utf16Le, std::string("a\0b", 3), "", kCutUtf16},
        DecodingCase{"Utf16Nul", TextEncoding::Utf16Le, std::string("a\0\0\0", 4), "", kNotText},
        DecodingCase{"Utf8Nul", TextEncoding::Utf8, std::string("a\0", 2), "", kNotText}),
    testsupport::CaseName());

// The literals are split before the "a" because it is a hexadecimal digit and would otherwise be
// read as part of the escape.
TEST(TextDecodingTest, ByteOrderMarks) {
    EXPECT_EQ(ReadByteOrderMark("\xEF\xBB\xBF"
                                "a")
                  .encoding,
              TextEncoding::Utf8);
    EXPECT_EQ(ReadByteOrderMark("\xEF\xBB\xBF"
                                "a")
                  .length,
              3u);
    EXPECT_EQ(ReadByteOrderMark("\xFF\xFE"
                                "a")
                  .encoding,
              TextEncoding::Utf16Le);
    EXPECT_EQ(ReadByteOrderMark("\xFE\xFF").encoding, TextEncoding::Utf16Be);
    EXPECT_EQ(ReadByteOrderMark("\xFE\xFF").length, 2u);
    // Two of the three bytes of the UTF-8 mark are no mark: length 0 means that nothing is to be
    // skipped.
    EXPECT_EQ(ReadByteOrderMark("\xEF\xBB").length, 0u);
    EXPECT_EQ(ReadByteOrderMark("\xFF").length, 0u);
}

}  // namespace
}  // namespace phonecheck::spreadsheet::csv
