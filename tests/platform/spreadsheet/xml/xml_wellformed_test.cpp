// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML reader's well-formedness: a table of malformed documents, each refused with the line where it
// breaks, and a table of valid but tricky ones with the nodes they give (line ends, attribute value
// normalisation, references, CDATA, namespaces, markup around the root element).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/spreadsheet/xml/xml_nodes.h"

namespace phonecheck::spreadsheet::xml::testing {
namespace {

// Runs two tables of documents through the shared helpers: malformed ones through Failure, whose
// whole message is compared, and valid ones through Nodes, whose whole list is compared. Every
// document is read both a byte at a time and in large pieces, and must give the same result.
// Documents too long to write out come from Nested and ManyAttributes, and NestedNodes and
// ManyAttributeNodes build the lists expected of them, so the two of a pair must change together.
// The expected lists also depend on the exact text form that Nodes writes.
struct MalformedCase {
    const char* name;
    std::string xml;
    std::string why;  // "line <n>: <why>"
};

// Gives depth elements, one inside the other: 2 gives "<e><e></e></e>". The root is at depth 0, so
// the innermost element is at depth - 1, which matters for the two cases that sit on either side
// of the reader's limit.
std::string Nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) {
        xml += "<e>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</e>";
    }
    return xml;
}

// Writes count attributes, n0 up to n(count - 1), and then last, so the element has count + 1 in
// all. A last that repeats one of the numbered names makes the document malformed: 2 and "n0" give
// <a n0="" n1="" n0=""/>.
std::string ManyAttributes(int count, const std::string& last) {
    std::string xml = "<a";
    for (int i = 0; i < count; ++i) {
        xml += " n" + std::to_string(i) + "=\"\"";
    }
    return xml + " " + last + "=\"\"/>";
}

// What Nodes gives for Nested(depth): the starts with their depths counting up, then the ends
// counting back down.
std::vector<std::string> NestedNodes(int depth) {
    std::vector<std::string> nodes;
    for (int i = 0; i < depth; ++i) {
        nodes.push_back("<{}e " + std::to_string(i) + ">");
    }
    // The test compares i before lowering it, so the body sees depth - 1 down to 0, and a depth of
    // 0 gives no ends.
    for (int i = depth; i-- > 0;) {
        nodes.push_back("</e " + std::to_string(i) + ">");
    }
    return nodes;
}

// What Nodes gives for ManyAttributes with the same arguments, when last is a new name. The values
// are empty, so nothing follows each equals sign: 1 and "z" give "<{}a 0 {}n0= {}z=>" and "</a
// 0>".
std::vector<std::string> ManyAttributeNodes(int count, const std::string& last) {
    std::string start = "<{}a 0";
    for (int i = 0; i < count; ++i) {
        start += " {}n" + std::to_string(i) + "=";
    }
    return {start + " {}" + last + "=>", "</a 0>"};
}

TEST(XmlWellFormedTest, RefusesMalformedDocumentsWithTheirLine) {
    // Some cases turn on a computed value. The prefixes p and q are both bound to "u", so p:x and
    // q:x are the same attribute. The bytes E0 9F BF would decode to 0x7FF, which fits in two
    // bytes, so they are refused as overlong; ED A0 80 has a valid pattern but decodes to the
    // surrogate 0xD800, and so gets the range message instead. Up to four bytes are listed from
    // the bad one on, fewer when the input ends first. In Nested(258) the innermost element is at
    // depth 257, one more than the limit of 256.
    const std::vector<MalformedCase> cases = {
        {"TagMismatch", "<a>\n<b>\n</a>", "line 3: Opening and ending tag mismatch: b line 2 and a"},
        {"EndTagOfAnother", "<p:a xmlns:p=\"u\"></a>",
         "line 1: Opening and ending tag mismatch: a line 1 and a"},
        {"SpaceBeforeEndName", "<a></ a>", "line 1: StartTag: invalid element name"},
        {"UnquotedValue", "<a b=1/>", "line 1: AttValue: \" or ' expected"},
        {"NoValue", "<a b/>", "line 1: the attribute b has no value"},
        {"NoSpaceBetweenAttributes", "<a b=\"1\"c=\"2\"/>", "line 1: attributes construct error"},
        {"LessThanInValue", "<a\nb=\"<\"/>", "line 2: Unescaped '<' not allowed in attributes values"},
        {"ControlInValue", "<a b=\"\x02\"/>", "line 1: invalid character in attribute value"},
        {"SameAttributeTwice", "<a x=\"1\" x=\"2\"/>", "line 1: Attribute x redefined"},
        {"SameAttributeByNamespace", "<a xmlns:p=\"u\" xmlns:q=\"u\" p:x=\"1\" q:x=\"2\"/>",
         "line 1: Attribute q:x redefined"},
        {"SameAttributeAmongMany", ManyAttributes(40, "n17"), "line 1: Attribute n17 redefined"},
        // Up to sixteen attributes are told apart by a bit per name first: names alike in length and ends
        // must still be compared, and the first repeat named.
        {"SameAttributeAmongAlikeNames", "<a ab=\"1\" ba=\"2\" axb=\"3\" ayb=\"4\" ayb=\"5\" ab=\"6\"/>",
         "line 1: Attribute ayb redefined"},
        {"SameAttributeAsTheSixteenth", ManyAttributes(15, "n0"), "line 1: Attribute n0 redefined"},
        {"SameAttributeAsTheSeventeenth", ManyAttributes(16, "n15"), "line 1: Attribute n15 redefined"},
        {"SameNamespaceTwice", "<a xmlns:p=\"u\" xmlns:p=\"v\"/>", "line 1: Attribute xmlns:p redefined"},
        {"UndeclaredElementPrefix", "<a>\n<p:b/></a>", "line 2: Namespace prefix p on p:b is not defined"},
        {"UndeclaredAttributePrefix", "<a p:b=\"1\"/>", "line 1: Namespace prefix p on p:b is not defined"},
        {"PrefixOutOfScope", "<a><b xmlns:p=\"u\"/><p:c/></a>",
         "line 1: Namespace prefix p on p:c is not defined"},
        {"PrefixUndeclared", "<a xmlns:p=\"u\"><b xmlns:p=\"\"><p:c/></b></a>",
         "line 1: Namespace prefix p on p:c is not defined"},
        {"CdataEndInText", "<a>\n\nx]]>y</a>", "line 3: Sequence ']]>' not allowed in content"},
        {"DoubleHyphenInComment", "<a><!-- x -- y --></a>", "line 1: Double hyphen within comment"},
        {"CommentEndingInThreeHyphens", "<a><!-- x ---></a>", "line 1: Double hyphen within comment"},
        {"DeclarationNotFirst", " <?xml version=\"1.0\"?><a/>",
         "line 1: XML declaration allowed only at the start of the document"},
        {"DeclarationInside", "<a>\n<?xml version=\"1.0\"?></a>",
         "line 2: XML declaration allowed only at the start of the document"},
        {"ReservedTarget", "<a><?XmL x?></a>", "line 1: Invalid PI name"},
        {"DeclarationWithoutVersion", "<?xml encoding=\"UTF-8\"?><a/>",
         "line 1: Malformed declaration expecting version"},
        {"VersionTwo", "<?xml version=\"2.0\"?><a/>", "line 1: Unsupported version '2.0'"},
        {"TwoRoots", "<a/>\n<b/>", "line 2: Extra content at the end of the document"},
        {"TextBeforeRoot", "x<a/>", "line 1: Start tag expected, '<' not found"},
        {"TextAfterRoot", "<a/>\nx", "line 2: Extra content at the end of the document"},
        {"DoctypeAfterRoot", "<a/><!DOCTYPE a>", "line 1: Extra content at the end of the document"},
        {"CdataOutsideRoot", "<![CDATA[x]]><a/>", "line 1: Extra content at the end of the document"},
        {"NameStartsWithDigit", "<1a/>", "line 1: StartTag: invalid element name"},
        {"UndefinedEntityInValue", "<a b=\"&nbsp;\"/>", "line 1: Entity 'nbsp' not defined"},
        {"AmpersandAlone", "<a>fish & chips</a>", "line 1: xmlParseEntityRef: no name"},
        {"ReferenceWithoutSemicolon", "<a>&amp </a>", "line 1: EntityRef: expecting ';'"},
        {"CharacterZero", "<a>&#0;</a>", "line 1: xmlParseCharRef: invalid xmlChar value 0"},
        {"CharacterSurrogate", "<a>&#xD800;</a>", "line 1: xmlParseCharRef: invalid xmlChar value 55296"},
        {"CharacterFFFE", "<a b=\"&#xFFFE;\"/>", "line 1: xmlParseCharRef: invalid xmlChar value 65534"},
        {"CharacterPastUnicode", "<a>&#x110000;</a>",
         "line 1: xmlParseCharRef: character reference out of bounds"},
        {"CharacterHugeNumber", "<a>&#99999999999999999999;</a>",
         "line 1: xmlParseCharRef: character reference out of bounds"},
        {"CharacterWithoutDigits", "<a>&#x;</a>", "line 1: CharRef: invalid hexadecimal value"},
        {"Utf8Overlong", "<a>\n\xC0\x80</a>",
         "line 2: Input is not proper UTF-8, indicate encoding !\nBytes: 0xC0 0x80 0x3C 0x2F"},
        {"Utf8OverlongThreeBytes", "<a>\xE0\x9F\xBF</a>",
         "line 1: Input is not proper UTF-8, indicate encoding !\nBytes: 0xE0 0x9F 0xBF 0x3C"},
        {"Utf8OverlongFourBytes", "<a>\xF0\x8F\xBF\xBF</a>",
         "line 1: Input is not proper UTF-8, indicate encoding !\nBytes: 0xF0 0x8F 0xBF 0xBF"},
        {"Utf8StrayContinuation", "<a b=\"\x80\"/>",
         "line 1: Input is not proper UTF-8, indicate encoding !\nBytes: 0x80 0x22 0x2F 0x3E"},
        {"Utf8PastUnicode", "<a>\xF4\x90\x80\x80</a>",
         "line 1: Input is not proper UTF-8, indicate encoding !\nBytes: 0xF4 0x90 0x80 0x80"},
        {"Utf8CutAtTheEnd", "<a>\xE2\x82",
         "line 1: Input is not proper UTF-8, indicate encoding !\nBytes: 0xE2 0x82"},
        {"Utf8InName", "<a\xFF/>",
         "line 1: Input is not proper UTF-8, indicate encoding !\nBytes: 0xFF 0x2F 0x3E"},
        {"Utf8Surrogate", "<a>\xED\xA0\x80</a>", "line 1: Char 0xD800 out of allowed range"},
        {"Utf8NotACharacter", "<!-- \xEF\xBF\xBF --><a/>", "line 1: Char 0xFFFF out of allowed range"},
        {"ControlInText", "<a>\n\x1F</a>", "line 2: PCDATA invalid Char value 31"},
        {"ControlInComment", "<a><!-- \x08 --></a>", "line 1: Char 0x8 out of allowed range"},
        {"TooDeep", Nested(258), "line 1: Excessive depth in document: 256"},
        {"CutInComment", "<a><!-- x", "line 1: Comment not terminated"},
        {"CutInCdata", "<a><![CDATA[x]]", "line 1: CData section not finished"},
        {"CutInInstruction", "<a><?p x?", "line 1: PI not terminated"},
        {"CutInTag", "<a><b c=\"1\"\n", "line 2: Couldn't find end of Start Tag"},
        {"CutInEndTag", "<a></a", "line 1: Couldn't find end of End Tag"},
        {"CutInContent", "<a>\n<b/>\n", "line 3: Extra content at the end of the document"},
        {"UnsupportedEncoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><a/>",
         "line 1: Unsupported encoding KOI8-R"},
        {"Utf16DeclaredInUtf8", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
         "line 1: Document labelled UTF-16 but has UTF-8 content"},
        {"CarriageReturnsCountAsLines", "<a>\r\r\n\r<b></a>",
         "line 4: Opening and ending tag mismatch: b line 4 and a"},
    };
    const std::string kDamaged = "The workbook is damaged: test.xml is not well-formed XML (";
    for (const MalformedCase& c : cases) {
        // One-byte pieces put a read boundary inside every tag, reference and multi-byte
        // character. The longest document here, Nested(258), has 258 * 7 = 1806 bytes, so a piece
        // of 4096 has room for any of them whole. Messages that list several bytes must come out
        // the same both ways.
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{4096}}) {
            // A mismatch does not stop the loop, so the case and the piece size are printed to
            // tell which run failed.
            EXPECT_EQ(Failure(c.xml, pieceSize), kDamaged + c.why + ")")
                << c.name << ", pieces of " << pieceSize;
        }
    }
}

// A document and the full list of nodes expected from it. Nodes joins adjacent text, so a run of
// text broken up by comments, instructions or CDATA sections is written as one entry.
struct ValidCase {
    const char* name;
    std::string xml;
    std::vector<std::string> nodes;
};

// Line ends become "\n" in text and a space in attribute values, and "\r\n" counts as one, so
// "1\r\n2\r3" as a value gives "1 2 3". Characters written as references escape this: &#13; stays
// a carriage return in text, and &#9; stays a tab in a value. Spaces at the ends of a value are
// kept.
TEST(XmlWellFormedTest, GivesTheNodesOfTrickyDocuments) {
    // Namespace declarations take effect but are not listed as attributes, and they hold for the
    // whole start tag, so p:ab may come before the xmlns:p it needs. A default namespace covers
    // elements but not attributes: b stays in "{}". With xmlns="" the elements c and e leave
    // urn:d, and f, after the end of c, is back in it. In Cdata the first section ends at the last
    // two of its four brackets, leaving "<&]]", and the second is empty. Nested(257) has its
    // innermost element at depth 256, the deepest allowed.
    const std::vector<ValidCase> cases = {
        {"LineEnds", "<a b=\"1\r\n2\r3\">x\r\ny\rz\r\n</a>", {"<{}a 0 {}b=1 2 3>", "'x\ny\nz\n'", "</a 0>"}},
        {"ValueWhiteSpace",
         "<a b=\"\t1\n2 \" c='&#9;&#10;&#13;&#x20;'/>",
         {"<{}a 0 {}b= 1 2  {}c=\t\n\r >", "</a 0>"}},
        {"ReferenceForCarriageReturnKept", "<a>1&#13;&#10;2</a>", {"<{}a 0>", "'1\r\n2'", "</a 0>"}},
        {"References",
         "<a b=\"&lt;&gt;&amp;&quot;&apos;\">&#65;&#x42;&#x1F600;&#233;</a>",
         {"<{}a 0 {}b=<>&\"'>", "'AB\xF0\x9F\x98\x80\xC3\xA9'", "</a 0>"}},
        {"QuotesInsideValues",
         "<a b='say \"hi\"' c=\"it's\"/>",
         {"<{}a 0 {}b=say \"hi\" {}c=it's>", "</a 0>"}},
        {"GreaterThanAndBrackets",
         "<a b=\">\">]] > ]]&gt; a]b</a>",
         {"<{}a 0 {}b=>>", "']] > ]]> a]b'", "</a 0>"}},
        {"Cdata", "<a>x<![CDATA[<&]]]]><![CDATA[]]>y</a>", {"<{}a 0>", "'x<&]]y'", "</a 0>"}},
        {"CdataLineEnds", "<a><![CDATA[1\r\n2\r3]]></a>", {"<{}a 0>", "'1\n2\n3'", "</a 0>"}},
        {"EmptyElements",
         "<a><b/><c></c></a>",
         {"<{}a 0>", "<{}b 1>", "</b 1>", "<{}c 1>", "</c 1>", "</a 0>"}},
        {"WhiteSpaceBetweenElements",
         "<a>\n <b/>\t</a>",
         {"<{}a 0>", "'\n '", "<{}b 1>", "</b 1>", "'\t'", "</a 0>"}},
        {"MarkupAroundTheRoot",
         "<?xml version='1.1' encoding='utf-8' standalone='yes' ?>\n<!-- c --> <?pi "
         "data?>\n<a/>\n<!---->\n<?pi?> ",
         {"<{}a 0>", "</a 0>"}},
        {"CommentsAndInstructionsInside",
         "<a>1<!-- <b> - -->2<?p <b>?>3</a>",
         {"<{}a 0>", "'123'", "</a 0>"}},
        {"NamesNotAscii",
         "<\xC3\xA9t\xC3\xA9 \xC3\xA0=\"1\"/>",
         {"<{}\xC3\xA9t\xC3\xA9 0 {}\xC3\xA0=1>", "</\xC3\xA9t\xC3\xA9 0>"}},
        {"EndTagWithSpace", "<a></a \n>", {"<{}a 0>", "</a 0>"}},
        {"DeleteAndC1Allowed", "<a>\x7F\xC2\x85</a>", {"<{}a 0>", "'\x7F\xC2\x85'", "</a 0>"}},
        {"DefaultNamespace",
         "<a xmlns=\"urn:d\" b=\"1\"><c xmlns=\"\"><e/></c><f/></a>",
         {"<{urn:d}a 0 {}b=1>", "<{}c 1>", "<{}e 2>", "</e 2>", "</c 1>", "<{urn:d}f 1>", "</f 1>",
          "</a 0>"}},
        {"PrefixRebound",
         "<p:a xmlns:p=\"urn:1\"><p:b xmlns:p=\"urn:2\" p:x=\"2\"/><p:c p:x=\"1\"/></p:a>",
         {"<{urn:1}a 0>", "<{urn:2}b 1 {urn:2}x=2>", "</b 1>", "<{urn:1}c 1 {urn:1}x=1>", "</c 1>",
          "</a 0>"}},
        {"SameLocalNameInTwoNamespaces",
         "<a xmlns:p=\"urn:p\" x=\"1\" p:x=\"2\" xml:lang=\"en\"/>",
         {"<{}a 0 {}x=1 {urn:p}x=2 {http://www.w3.org/XML/1998/namespace}lang=en>", "</a 0>"}},
        {"ManyAttributes", ManyAttributes(20, "last"), ManyAttributeNodes(20, "last")},
        {"SixteenAttributes", ManyAttributes(15, "n1x"), ManyAttributeNodes(15, "n1x")},
        {"AttributesAlikeInLengthAndEnds",
         "<a ab=\"\" axb=\"\" ayb=\"\" azb=\"\" p:ab=\"\" xmlns:p=\"u\"/>",
         {"<{}a 0 {}ab= {}axb= {}ayb= {}azb= {u}ab=>", "</a 0>"}},
        {"DeepestNesting", Nested(257), NestedNodes(257)},
    };
    for (const ValidCase& c : cases) {
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{4096}}) {
            // Compares the whole list, so an extra, missing or reordered node fails the case as
            // surely as a wrong value.
            EXPECT_EQ(Nodes(c.xml, pieceSize), c.nodes) << c.name << ", pieces of " << pieceSize;
        }
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet::xml::testing
