// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML pull reader: the nodes it gives, fed in pieces of any size, and its refusal of malformed XML,
// document type declarations and entity bombs.
#include "platform/spreadsheet/xml/xml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet::xml {
namespace {

// Gives its bytes at most pieceSize at a time, and may fail after failAfter bytes.
class PieceSource final : public ByteSource {
  public:
    // Without failAfter the limit is npos, which m_at cannot reach, so the source never fails.
    PieceSource(std::string bytes, std::size_t pieceSize, std::size_t failAfter = std::string::npos)
        : m_bytes(std::move(bytes)), m_pieceSize(pieceSize), m_failAfter(failAfter) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        // The limit is compared with the bytes already given, before the next piece is cut. A read
        // that starts below it still gives its whole piece, so with pieces of 1000 and a limit of
        // 1500 the source gives 2000 bytes and then throws.
        if (m_at >= m_failAfter) {
            ThrowDamaged("the part test.xml cannot be unpacked");
        }
        // At the end the remaining length is 0, so the count is 0 and nothing is copied.
        const std::size_t count = std::min({size, m_pieceSize, m_bytes.size() - m_at});
        m_bytes.copy(buffer, count, m_at);
        m_at += count;
        return count;
    }
    const std::string& Name() const override { return m_name; }

  private:
    std::string m_bytes;
    std::size_t m_pieceSize;
    std::size_t m_failAfter;
    std::size_t m_at = 0;
    std::string m_name = "test.xml";
};

// The nodes as text: "<ns|name depth attr>", "</name>", "'text'".
std::vector<std::string> Nodes(const std::string& xml, std::size_t pieceSize) {
    PieceSource source(xml, pieceSize);
    XmlReader reader(source);
    std::vector<std::string> nodes;
    while (reader.Next()) {
        switch (reader.Node()) {
            case XmlNode::StartElement:
                // Attributes are looked up by name and namespace, with "-" for an absent one: a
                // must have no namespace and b must be in urn:x. An element with both x:b and a
                // plain b therefore shows the value of x:b.
                nodes.push_back("<" + std::string(reader.NamespaceUri()) + "|" +
                                std::string(reader.LocalName()) + " " + std::to_string(reader.Depth()) + " " +
                                reader.Attribute("a").value_or("-") + " " +
                                reader.Attribute("b", "urn:x").value_or("-") + ">");
                break;
            case XmlNode::EndElement:
                nodes.push_back("</" + std::string(reader.LocalName()) + ">");
                break;
            case XmlNode::Text:
                // Text nodes are not joined here, so the list also shows where the reader splits
                // text.
                nodes.push_back("'" + std::string(reader.Text()) + "'");
                break;
        }
    }
    return nodes;
}

// Runs Nodes for its error alone; "" means that no WorkbookLoadError was thrown.
std::string Failure(const std::string& xml, std::size_t pieceSize = 4096) {
    try {
        Nodes(xml, pieceSize);
    } catch (const WorkbookLoadError& e) {
        return e.what();
    }
    return "";
}

// The byte order mark, the declaration, the comment and the instruction give no nodes, while the
// CDATA section comes out as plain text. The end of an empty element is still a node of its own.
TEST(XmlReaderTest, GivesElementsTextAndAttributesWhateverThePieces) {
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- a comment --><r xmlns=\"urn:main\" xmlns:x=\"urn:x\" a=\"1 &amp; 2\">"
        "<x:e a=\"&#x41;\" x:b=\"in x\" b=\"no ns\"/><?pi data?>"
        "<t xml:space=\"preserve\"> M\xC3\xBCller &lt;&gt; </t><c><![CDATA[<raw>]]></c></r>";
    const std::vector<std::string> expected = {
        "<urn:main|r 0 1 & 2 ->",
        "<urn:x|e 1 A in x>",
        "</e>",
        "<urn:main|t 1 - ->",
        "' M\xC3\xBCller <> '",
        "</t>",
        "<urn:main|c 1 - ->",
        "'<raw>'",
        "</c>",
        "</r>",
    };
    // Pieces of one byte split the byte order mark, the two bytes of the u umlaut and every
    // reference; the nodes must not change.
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
        EXPECT_EQ(Nodes(xml, pieceSize), expected) << "pieces of " << pieceSize;
    }
}

TEST(XmlReaderTest, SkipsWholeElements) {
    PieceSource source("<r><skip><a><b/>text</a><a/></skip><keep/></r>", 5);
    XmlReader reader(source);
    ASSERT_TRUE(reader.Next());  // <r>
    ASSERT_TRUE(reader.Next());  // <skip>
    ASSERT_EQ(reader.LocalName(), "skip");
    // Called on a start element, this must pass the ends of the nested b and a elements and stop
    // on the end of skip itself, not step past it.
    reader.SkipElement();
    EXPECT_EQ(reader.Node(), XmlNode::EndElement);
    EXPECT_EQ(reader.LocalName(), "skip");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.LocalName(), "keep");
    reader.SkipElement();  // an empty element: its end is next
    EXPECT_EQ(reader.Node(), XmlNode::EndElement);
    EXPECT_EQ(reader.LocalName(), "keep");
    // The end of r is still a node; the call after it is the one that returns false.
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Node(), XmlNode::EndElement);
    EXPECT_FALSE(reader.Next());
}

TEST(XmlReaderTest, RefusesMalformedAndCutXml) {
    // Ends in the opening bracket, so each reason below carries the closing one. For invalid UTF-8
    // the reason lists bytes from the bad one on: 0xC3 starts a two-byte character, 0x28 cannot
    // continue it, and the next two bytes follow.
    const std::string kDamaged = "The workbook is damaged: test.xml is not well-formed XML (";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<a><b></a>", "line 1: Opening and ending tag mismatch: b line 1 and a)"},
        {"<a>\n<b>", "line 2: Extra content at the end of the document)"},
        {"<a x=\"1\" x=\"2\"/>", "line 1: Attribute x redefined)"},
        {"<a>&bogus;</a>", "line 1: Entity 'bogus' not defined)"},
        {"<a/><b/>", "line 1: Extra content at the end of the document)"},
        {"<a>\x01</a>", "line 1: PCDATA invalid Char value 1)"},
        {"<a>\xC3(</a>",
         "line 1: Input is not proper UTF-8, indicate encoding !\nBytes: 0xC3 0x28 0x3C 0x2F)"},
    };
    for (const auto& [xml, why] : cases) {
        const std::string failure = Failure(xml);
        EXPECT_EQ(failure.substr(0, kDamaged.size()), kDamaged) << xml;
        // substr throws when its start is past the end, so the start is capped: a short message,
        // or none, then shows up as a plain mismatch.
        EXPECT_EQ(failure.substr(std::min(failure.size(), kDamaged.size())), why) << xml;
    }
    EXPECT_EQ(Failure(""), "The workbook is damaged: test.xml is empty");
    // Cut anywhere, a document fails; it never gives a partial result as if it were whole.
    const std::string whole = "<sheet><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheet>";
    // Runs from 1 to 53 for these 54 bytes: a cut at 0 is the empty document checked above, and a
    // cut at 54 would leave it whole. The reason depends on where the cut falls, so just the
    // prefix is compared.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        EXPECT_EQ(Failure(whole.substr(0, cut)).substr(0, kDamaged.size()), kDamaged) << cut;
    }
}

// Text that cannot be converted from the encoding its first bytes announce (UCS-4 here) fails like any
// malformed XML, and libxml2 writes nothing about it to standard error.
TEST(XmlReaderTest, RefusesUnconvertibleTextQuietly) {
    // The length is given because a string built from the bare literal would stop at the first
    // zero byte. Read as little-endian groups of four bytes, the text starts with '<', then a
    // zero, then 0x78207400, which is far past the last Unicode character, 0x10FFFF.
    const std::string xml = std::string("<\0\0\0\0\0\0\0\0t xmlns=\"urn:x\"><a/></t>", 33);
    ::testing::internal::CaptureStderr();
    const std::string failure = Failure(xml);
    // Ends the capture before the checks, so that it covers the parse alone.
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(failure, "The workbook is damaged: test.xml is not well-formed XML (it cannot be parsed)");
    EXPECT_EQ(written, "");
}

TEST(XmlReaderTest, PassesOnTheFailuresOfItsSource) {
    // The document has 100007 bytes and the source gives up after 50000, in the middle of the
    // text. The reader must pass on that error and not report the cut text as malformed XML.
    PieceSource source("<a>" + std::string(100000, 'x') + "</a>", 1000, 50000);
    XmlReader reader(source);
    try {
        while (reader.Next()) {
        }
        // Reached only when the loop ends without throwing.
        ADD_FAILURE() << "no failure";
    } catch (const WorkbookLoadError& e) {
        EXPECT_STREQ(e.what(), "The workbook is damaged: the part test.xml cannot be unpacked");
    }
}

// Entity bombs and external entities: refused, and no entity is ever expanded or fetched.
TEST(XmlReaderTest, RefusesDocumentTypesAndEntityBombs) {
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
    // Each entity refers ten times to the one before it, so lol9 would expand to 10^9 copies of
    // "lol", or 3,000,000,000 bytes.
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) {
            laughs += "&lol" + std::to_string(i - 1) + ";";
        }
        laughs += "\">\n";
    }
    laughs += "]>\n";
    // No nesting here: 50000 references to an entity of 50000 letters would give 2,500,000,000
    // bytes from a document of about 200,000.
    std::string quadratic = "<!DOCTYPE q [<!ENTITY a \"" + std::string(50000, 'a') + "\">]><q>";
    for (int i = 0; i < 50000; ++i) {
        quadratic += "&a;";
    }
    quadratic += "</q>";
    // LaughsDeclaredOnly uses no entity and BareDoctype declares none, so the refusal cannot
    // depend on a reference being met.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"LaughsInText", laughs + "<lolz>&lol9;</lolz>"},
        {"LaughsInAttribute", laughs + "<lolz a=\"&lol9;\"/>"},
        {"LaughsDeclaredOnly", laughs + "<lolz/>"},
        {"SmallEntity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"QuadraticBlowup", quadratic},
        {"ExternalEntity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
        {"ExternalEntityInAttribute",
         "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a b=\"&e;\"/>"},
        {"ParameterEntity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]><a/>"},
        {"ExternalSubset", "<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>"},
        {"BareDoctype", "<!DOCTYPE a><a/>"},
    };
    for (const auto& [name, xml] : cases) {
        const std::string failure = Failure(xml);
        // Either refusal will do, but an empty string, meaning that the document was read to its
        // end, matches neither.
        EXPECT_TRUE(failure == "The workbook is damaged: test.xml holds a document type declaration" ||
                    failure.starts_with("The workbook is damaged: test.xml is not well-formed XML ("))
            << name << ": " << failure;
        // /etc/passwd normally has a line starting with "root:", so finding it in the message
        // would mean that the file had been read.
        EXPECT_EQ(failure.find("root:"), std::string::npos) << name;
    }
    // An XInclude element is an element like any other: nothing is included.
    EXPECT_EQ(
        Nodes("<a xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"/etc/passwd\"/></a>", 4096),
        (std::vector<std::string>{"<|a 0 - ->", "<http://www.w3.org/2001/XInclude|include 1 - ->",
                                  "</include>", "</a>"}));
}

}  // namespace
}  // namespace phonecheck::spreadsheet::xml
