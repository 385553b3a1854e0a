// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Windows-1252 code page, written once for its two readers: the XML input of a part that declares it
// and the decoder of delimited text that is no UTF-8. Both read the defined bytes alike; of the five the
// code page leaves undefined, the XML input refuses each and the text decoder keeps each as the C1
// control character of the same number.
#include "platform/spreadsheet/bytes/windows_1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/spreadsheet/bytes/byte_source.h"
#include "platform/spreadsheet/csv/chunk_source.h"
#include "platform/spreadsheet/csv/text_decoding.h"
#include "platform/spreadsheet/xml/xml_input.h"

namespace phonecheck::spreadsheet {
namespace {

// The one byte read by the XML input as Windows-1252: its UTF-8, or "refused: <why>".
std::string ThroughXmlInput(unsigned char byte) {
    const std::string bytes(1, static_cast<char>(byte));
    MemorySource source(bytes, "test.xml");
    xml::XmlInput input(source);
    input.Start();
    input.SwitchTo(xml::XmlEncoding::Windows1252, "");
    char buffer[16];
    const std::size_t count = input.Read(buffer, sizeof buffer);
    return input.Failure().empty() ? std::string(buffer, count) : "refused: " + input.Failure();
}

// The one byte read by the text decoder as Windows-1252, as UTF-8.
std::string ThroughTextDecoder(unsigned char byte) {
    const std::string bytes(1, static_cast<char>(byte));
    csv::MemoryChunks source(bytes);
    csv::TextDecoder decoder(source, csv::TextEncoding::Windows1252, 0);
    return std::string(decoder.Next());
}

struct ByteCase {
    unsigned char byte;
    std::string utf8;  // the character of the byte; "" for a byte the code page leaves undefined
};

TEST(Windows1252Test, BothReadersReadTheDefinedBytesAndKeepTheirOwnRuleForTheOthers) {
    const ByteCase cases[] = {
        {0x41, "A"},
        {0x80, "\xE2\x82\xAC"},  // the euro sign
        {0x8A, "\xC5\xA0"},      // S with caron
        {0x99, "\xE2\x84\xA2"},  // the trade mark sign
        {0x9F, "\xC5\xB8"},      // Y with diaeresis
        {0xA0, "\xC2\xA0"},      // from A0 on, the character of the same number
        {0xFF, "\xC3\xBF"},
        {0x81, ""},
        {0x8D, ""},
        {0x8F, ""},
        {0x90, ""},
        {0x9D, ""},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        if (c.utf8.empty()) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c.byte);
            EXPECT_EQ(ThroughXmlInput(c.byte),
                      "refused: the byte " + std::string(hex) + " is not Windows-1252");
            const std::string c1Control = {static_cast<char>(0xC2), static_cast<char>(c.byte)};
            EXPECT_EQ(ThroughTextDecoder(c.byte), c1Control);
        } else {
            EXPECT_EQ(ThroughXmlInput(c.byte), c.utf8);
            EXPECT_EQ(ThroughTextDecoder(c.byte), c.utf8);
        }
    }
}

TEST(Windows1252Test, TheReadersAgreeOnEveryByteFrom80To9FButTheFiveUndefined) {
    std::set<int> refused;
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        const std::string xml = ThroughXmlInput(static_cast<unsigned char>(byte));
        if (xml.starts_with("refused: ")) {
            refused.insert(byte);
        } else {
            EXPECT_EQ(xml, ThroughTextDecoder(static_cast<unsigned char>(byte))) << byte;
        }
    }
    EXPECT_EQ(refused, (std::set<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
}

}  // namespace
}  // namespace phonecheck::spreadsheet
