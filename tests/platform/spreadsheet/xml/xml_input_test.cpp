// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML reader's input: the encodings it reads (UTF-8 with or without its byte-order mark, UTF-16 either
// way round, the 8-bit encodings a declaration may name) and those it refuses; documents whose every kind
// of token straddles a refill of the reader's buffer; and the limits of text and markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_reader.h"
#include "platform/spreadsheet/xml/xml_reader_state.h"
#include "tests/platform/spreadsheet/xml/xml_nodes.h"

namespace phonecheck::spreadsheet::xml::testing {
namespace {

// text (ASCII or UTF-8 of BMP characters and pairs given as 4-byte sequences) as UTF-16 code units.
std::string Utf16(const std::u16string& text, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

struct EncodingCase {
    const char* name;
    std::string xml;
    std::string failure;  // "" when it reads
};

TEST(XmlInputTest, ReadsTheEncodingsOfWorkbookParts) {
    const std::string kDamaged = "The workbook is damaged: test.xml is not well-formed XML (";
    const std::vector<std::string> eAcute = {"<{}a 0 {}b=\xC3\xA9>", "'\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80'",
                                             "</a 0>"};
    const std::u16string text = u"<a b=\"\u00E9\">\u00E9\u20AC\U0001F600</a>";
    const std::u16string declared = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + text;
    const std::vector<EncodingCase> cases = {
        {"Utf8", "<a b=\"\xC3\xA9\">\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>", ""},
        {"Utf8WithMark", "\xEF\xBB\xBF<a b=\"\xC3\xA9\">\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>", ""},
        {"Utf16LittleEndianWithMark", Utf16(u"\uFEFF" + declared, true), ""},
        {"Utf16BigEndianWithMark", Utf16(u"\uFEFF" + text, false), ""},
        {"Utf16LittleEndianDeclaredOnly", Utf16(declared, true), ""},
        {"Utf16BigEndianDeclaredOnly", Utf16(declared, false), ""},
        {"Utf16LoneSurrogate", Utf16(u"\uFEFF<a>", true) + std::string("\x3D\xD8", 2) + Utf16(u"</a>", true),
         kDamaged + "line 1: the UTF-16 text holds an unpaired surrogate)"},
        {"Utf16OddLength", Utf16(u"\uFEFF<a/>", true) + "\n",
         kDamaged + "line 1: the UTF-16 text ends in the middle of a character)"},
        {"Utf16DeclaringLatin1", Utf16(u"\uFEFF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", true),
         kDamaged + "line 1: the text is UTF-16, but the declaration names the encoding ISO-8859-1)"},
        {"Utf16WithoutMarkOrDeclaration", Utf16(u"<a/>", true),
         kDamaged + "line 1: StartTag: invalid element name)"},
        {"Ucs4", std::string("\0\0\0<\0\0\0a\0\0\0/\0\0\0>", 16), kDamaged + "it cannot be parsed)"},
        {"Latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xE9\">\xE9\xFF</a>", ""},
        {"Latin1ByAnotherName", "<?xml version='1.0' encoding='latin1'?><a b=\"\xE9\">\xE9\xFF</a>", ""},
        {"Latin1AfterUtf8Mark",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a b=\"\xE9\">\xE9\xFF</a>", ""},
        {"Windows1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a b=\"\xE9\">\xE9\x80\x9F</a>",
         ""},
        {"Windows1252Undefined", "<?xml version=\"1.0\" encoding=\"Windows-1252\"?><a>\n\x81</a>",
         kDamaged + "line 2: the byte 0x81 is not Windows-1252)"},
        {"Ascii", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a b=\"x\">x</a>", ""},
        {"AsciiPast7F", "<?xml version=\"1.0\" encoding=\"ASCII\"?><a>\xE9</a>",
         kDamaged + "line 1: the byte 0xE9 is not US-ASCII)"},
        {"OtherEncoding", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>",
         kDamaged + "line 1: Unsupported encoding SHIFT_JIS)"},
    };
    for (const EncodingCase& c : cases) {
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{4096}}) {
            if (!c.failure.empty()) {
                EXPECT_EQ(Failure(c.xml, pieceSize), c.failure) << c.name;
                continue;
            }
            const std::string name = c.name;
            std::vector<std::string> nodes = eAcute;
            if (name.starts_with("Latin1")) {
                nodes[1] = "'\xC3\xA9\xC3\xBF'";
            } else if (name == "Windows1252") {
                nodes[1] = "'\xC3\xA9\xE2\x82\xAC\xC5\xB8'";
            } else if (name == "Ascii") {
                nodes = {"<{}a 0 {}b=x>", "'x'", "</a 0>"};
            }
            EXPECT_EQ(Nodes(c.xml, pieceSize), nodes) << c.name << ", pieces of " << pieceSize;
        }
    }
}

// Each fragment placed so that it starts at every place around the end of the first buffer's bytes: the
// nodes stay those of the fragment read on its own.
TEST(XmlInputTest, GivesTheSameNodesWhereverARefillFalls) {
    const std::vector<std::string> fragments = {
        "<e a=\"x&amp;y&#x1F600;\r\n\t\" b='2'/>",
        "t&#233;&lt;\xF0\x9F\x98\x80\xC3\xA9\r\n\r]]x",
        "<![CDATA[a]]b]\r\n]]>",
        "<!-- a - b --><?pi some data?>",
        "<p:e xmlns:p=\"urn:p\" p:a=\"1\">x</p:e   >",
    };
    for (const std::string& fragment : fragments) {
        const std::vector<std::string> alone = Nodes("<r>" + fragment + "</r>");
        for (std::size_t shift = 0; shift <= fragment.size(); ++shift) {
            // The first buffer ends shift bytes into the fragment. The padding is an element of its own,
            // so that the fragment's text is not joined to it.
            const std::string padding(kXmlBufferBytes - 10 - shift, ' ');
            const std::string xml = "<r><s>" + padding + "</s>" + fragment + "</r>";
            for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, std::size_t{100000}}) {
                std::vector<std::string> nodes = Nodes(xml, pieceSize);
                ASSERT_GE(nodes.size(), 4U);
                nodes.erase(nodes.begin() + 1, nodes.begin() + 4);  // <s>, its text, </s>
                ASSERT_EQ(nodes, alone) << fragment << ", shifted " << shift << ", pieces of " << pieceSize;
            }
        }
    }
}

// Lines are counted over every buffer, each kind of line end once, also for the line of an element
// whose start tag left the buffer long before its end tag turned out not to match.
TEST(XmlInputTest, CountsLinesAcrossRefills) {
    std::string text;
    const std::size_t threeLines = kXmlBufferBytes / 4;
    for (std::size_t i = 0; i < threeLines; ++i) {
        text += "x\r\ny\rz\n";
    }
    const std::string line = std::to_string(2 + 3 * threeLines);
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{4096}}) {
        EXPECT_EQ(Failure("<a>\n<b>" + text + "</a>", pieceSize),
                  "The workbook is damaged: test.xml is not well-formed XML (line " + line +
                      ": Opening and ending tag mismatch: b line 2 and a)");
        EXPECT_EQ(Failure("<a>\n<b>" + text + "</b>\x01", pieceSize),
                  "The workbook is damaged: test.xml is not well-formed XML (line " + line +
                      ": PCDATA invalid Char value 1)");
    }
}

// Text longer than a buffer comes whole through ReadElementText, which keeps its limit; one tag longer
// than the markup limit is refused as too large.
TEST(XmlInputTest, KeepsTheLimitsOfTextAndMarkup) {
    const std::string longText(3 * kTextPieceBytes + 12345, 'x');
    {
        PieceSource source("<a><b>" + longText + "&amp;</b></a>", 65536);
        XmlReader reader(source);
        ASSERT_TRUE(reader.Next());
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(ReadElementText(reader, longText.size() + 1), longText + "&");
        EXPECT_EQ(reader.Node(), XmlNode::EndElement);
        EXPECT_EQ(reader.LocalName(), "b");
    }
    {
        PieceSource source("<a><b>" + longText + "</b></a>", 65536);
        XmlReader reader(source);
        ASSERT_TRUE(reader.Next());
        ASSERT_TRUE(reader.Next());
        const std::size_t limit = 2 * 1024 * 1024;
        EXPECT_THROW(
            try { ReadElementText(reader, limit); } catch (const WorkbookLoadError& e) {
                EXPECT_STREQ(e.what(),
                             "The workbook is too large to load: a cell holds more than 2 MiB of text");
                throw;
            },
            WorkbookLoadError);
    }
    const std::string hugeValue(kMaxMarkupBytes, 'v');
    EXPECT_EQ(Failure("<a b=\"" + hugeValue + "\"/>", 1 << 20),
              "The workbook is too large to load: test.xml holds markup of more than 16 MiB in one piece");
    const std::string bigValue(kMaxMarkupBytes / 2, 'v');
    EXPECT_EQ(Nodes("<a b=\"" + bigValue + "\"/>", 1 << 20),
              (std::vector<std::string>{"<{}a 0 {}b=" + bigValue + ">", "</a 0>"}));
}

}  // namespace
}  // namespace phonecheck::spreadsheet::xml::testing
