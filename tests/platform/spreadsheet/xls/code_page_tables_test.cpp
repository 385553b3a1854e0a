// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The code page tables against the converter they were written from (GNU libc's iconv): every single
// byte, and every pair a lead byte starts, gives the same character or none. Built on Linux only.
#include "platform/spreadsheet/xls/code_page_tables.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

namespace phonecheck::spreadsheet::xls {
namespace {

// A number without a case of its own becomes "CP" plus its decimal digits, so 1252 gives "CP1252".
// A table whose page iconv knows under another name needs a case here, or the test stops at its
// Opened() check.
std::string IconvNameOf(std::uint16_t codePage) {
    switch (codePage) {
        case 10000:
            return "MACINTOSH";
        case 10001:
            return "SHIFT_JIS";
        case 10007:
            return "MAC-CYRILLIC";
        case 1361:
            return "JOHAB";
        default:
            return "CP" + std::to_string(codePage);
    }
}

class Iconv {
  public:
    explicit Iconv(const std::string& name) : m_handle(::iconv_open("UTF-32LE", name.c_str())) {}
    ~Iconv() {
        if (Opened()) {
            ::iconv_close(m_handle);
        }
    }
    // iconv_open reports failure as -1 cast to the handle type, not as null, so the destructor
    // must make this same check before closing.
    bool Opened() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // The one character of BMP iconv makes of all of bytes; nothing when it makes none or more.
    std::optional<std::uint16_t> CharacterOf(std::string bytes) const {
        ::iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        // Room for 16 UTF-32 characters, so a result of several characters is counted below
        // instead of failing for lack of space.
        char out[64];
        char* in = bytes.data();
        std::size_t inLeft = bytes.size();
        char* outPos = out;
        std::size_t outLeft = sizeof out;
        if (::iconv(m_handle, &in, &inLeft, &outPos, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return std::nullopt;
        }
        ::iconv(m_handle, nullptr, nullptr, &outPos, &outLeft);
        // The flush above writes out any character iconv was still holding back, so the length is
        // only final here. Four bytes mean exactly one character, and zero upper bytes mean it
        // fits in 16 bits.
        if (outPos - out != 4 || static_cast<unsigned char>(out[2]) != 0 || out[3] != 0) {
            return std::nullopt;
        }
        // Low byte first: AC 20 gives 0x20AC. The unsigned casts keep bytes from 0x80 up from
        // sign-extending into the other half.
        return static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) |
                                          static_cast<unsigned char>(out[1]) << 8);
    }

  private:
    iconv_t m_handle;
};

// An absent second byte differs from a zero one, since 0 is also tried as a trail.
std::string Bytes(int first, std::optional<int> second = std::nullopt) {
    std::string bytes(1, static_cast<char>(first));
    if (second) {
        bytes += static_cast<char>(*second);
    }
    return bytes;
}

TEST(CodePageTablesTest, AgreeWithIconv) {
    for (const CodePageTable& table : CodePageTables()) {
        SCOPED_TRACE("code page " + std::to_string(table.codePage));
        const Iconv converter(IconvNameOf(table.codePage));
        ASSERT_TRUE(converter.Opened());
        for (int byte = 1; byte < 256; ++byte) {
            const std::uint16_t single = table.single[byte];
            if (single != kLeadByte) {
                EXPECT_EQ(converter.CharacterOf(Bytes(byte)).value_or(kNoCharacter), single)
                    << "byte " << byte;
                continue;
            }
            // The search may end one past the last row, so the assertion must come before row is
            // read.
            const LeadByteRow* row = table.rows;
            while (row != table.rows + table.rowCount && row->lead != byte) {
                ++row;
            }
            ASSERT_NE(row, table.rows + table.rowCount) << "lead byte " << byte << " without its row";
            for (int trail = 0; trail < 256; ++trail) {
                const bool inRow = trail >= row->firstTrail && trail <= row->lastTrail;
                // With offset 100 and firstTrail 64, trail 66 reads pairs[102]. Trails outside the
                // row must have no character in iconv either.
                const std::uint16_t pair =
                    inRow ? table.pairs[row->offset + (trail - row->firstTrail)] : kNoCharacter;
                EXPECT_EQ(converter.CharacterOf(Bytes(byte, trail)).value_or(kNoCharacter), pair)
                    << "bytes " << byte << " " << trail;
            }
        }
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet::xls
