/*
 * Tests XmlDocument and XmlNode: parsing with the source name in errors, finding the first
 * top-level node and named children, reading text, building and serializing documents, and saving
 * and loading through PosixFileSystem. Parsed() parses a string and records any failure without
 * stopping the test. Utf16Le() builds little-endian UTF-16 input with a byte order mark from ASCII
 * text. Lookups on a missing node yield a null node with empty text and name, which lets readers
 * fall back to defaults.
 */
#include "platform/FileSystem.h"
#include "platform/Xml.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace ruz {
namespace {

XmlDocument Parsed(std::string_view text) {
    XmlDocument doc;
    const auto parsed = doc.parse(text, "test.xml");
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void.
    // The document is returned even when parsing failed.
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return doc;
}

std::string Utf16Le(std::string_view ascii) {
    // Starts with the little-endian byte order mark, then writes each ASCII byte followed by a
    // zero byte as its 16-bit unit.
    std::string out = "\xFF\xFE";
    for (const char c : ascii)
        out.append({c, '\0'});
    return out;
}

TEST(Xml, firstTopLevelNode_isWhateverComesFirstExceptTheDeclaration) {
    struct Case {
        const char* text;
        bool isElement;
    };
    // The declaration is skipped, but a leading comment or processing instruction counts as the
    // first node itself.
    for (const Case& c : {
             Case{"<root><a>1</a></root>", true},
             Case{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><a>1</a></root>", true},
             Case{"<!-- saved --><root><a>1</a></root>", false},
             Case{"<?style sheet?><root><a>1</a></root>", false},
         }) {
        SCOPED_TRACE(c.text);
        const XmlDocument doc = Parsed(c.text);
        const XmlNode first = doc.firstTopLevelNode();
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.isElement(), c.isElement);
        // Values below a comment or instruction are not found, so readers fall back to defaults.
        EXPECT_EQ(first.child("a").text(), c.isElement ? "1" : "");
    }
}

TEST(Xml, child_findsTheFirstElementOfExactlyThatName) {
    // The processing instruction and the comment, both named a, are skipped, and A does not match
    // a. Lookup is exact and case-sensitive, and it stops at the first of the two a elements.
    const XmlDocument doc = Parsed("<r><?a target?><!--a--><A>upper</A><a>first</a><a>second</a></r>");
    const XmlNode root = doc.firstTopLevelNode();
    EXPECT_EQ(root.child("a").text(), "first");
    EXPECT_EQ(root.child("A").text(), "upper");
    EXPECT_TRUE(root.child("b").isNull());
    // A missing link anywhere in a chain answers emptily instead of failing.
    EXPECT_EQ(root.child("b").child("c").text(), "");
    EXPECT_EQ(root.child("b").name(), "");
}

TEST(Xml, text_isReturnedAsStored) {
    // Text is neither trimmed nor normalized. CDATA is unwrapped, entities are decoded, and an
    // element holding only another element has no text of its own.
    const XmlDocument doc = Parsed("<r><blank>  </blank><padded> 1 </padded><cdata><![CDATA[a <b>]]></cdata>"
                                   "<escaped>x &amp; y</escaped><empty/><nested><b>inner</b></nested></r>");
    const XmlNode root = doc.firstTopLevelNode();
    EXPECT_EQ(root.child("blank").text(), "  ");
    EXPECT_EQ(root.child("padded").text(), " 1 ");
    EXPECT_EQ(root.child("cdata").text(), "a <b>");
    EXPECT_EQ(root.child("escaped").text(), "x & y");
    EXPECT_EQ(root.child("empty").text(), "");
    EXPECT_EQ(root.child("nested").text(), "");
}

TEST(Xml, soleText_isTheContentOnlyWhenItIsOnePieceOfText) {
    const XmlDocument doc =
        Parsed("<r><plain> 7 </plain><cdata><![CDATA[<x>]]></cdata><empty/><open></open>"
               "<element><b/></element><mixed>3<b/></mixed><split>a<!--c-->b</split></r>");
    const XmlNode root = doc.firstTopLevelNode();
    EXPECT_EQ(root.child("plain").soleText(), " 7 ");
    EXPECT_EQ(root.child("cdata").soleText(), "<x>");
    EXPECT_EQ(root.child("empty").soleText(), "");
    EXPECT_EQ(root.child("open").soleText(), "");
    for (const char* name : {"element", "mixed", "split", "missing"})
        EXPECT_EQ(root.child(name).soleText(), std::nullopt) << name;
}

TEST(Xml, parseError_namesTheSourceLineAndColumn) {
    struct Case {
        const char* label;
        std::string text;
        std::string position;
    };
    const std::string mismatch = "<a>\n<b></c></a>"; // the parser stops at "c"
    // Columns count characters from 1, so in "<b></c>" the c is sixth. A CR LF pair is one line
    // break and a byte order mark takes no column. In the multi-byte case each two-byte character
    // counts once, putting c at 11 rather than 13. The Latin-1 case counts one column per byte and
    // also reaches 11.
    for (const Case& c : {
             Case{"LF", mismatch, "line 2, column 6"},
             Case{"CR LF", "<a>\r\n<b></c></a>", "line 2, column 6"},
             Case{"multi-byte characters count once", "<a>\xC3\xA9\xC3\xA9<b></c></a>", "line 1, column 11"},
             Case{"UTF-8 byte order mark", "\xEF\xBB\xBF" + mismatch, "line 2, column 6"},
             Case{"UTF-16 with byte order mark", Utf16Le(mismatch), "line 2, column 6"},
             Case{"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xE9\xE9<b></c></a>",
                  "line 2, column 11"},
         }) {
        SCOPED_TRACE(c.label);
        XmlDocument doc;
        const auto parsed = doc.parse(c.text, "dir/ParGen.xml");
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error(), "dir/ParGen.xml: " + c.position + ": Start-end tags mismatch");
    }
}

TEST(Xml, failedParse_leavesTheDocumentEmpty) {
    XmlDocument doc = Parsed("<old><a>1</a></old>");
    // A failed parse also drops whatever the earlier successful parse held.
    ASSERT_FALSE(doc.parse("<new><a>2</a>", "x").ok());
    EXPECT_TRUE(doc.firstTopLevelNode().isNull());
    EXPECT_FALSE(doc.parse("", "x").ok()); // no root element at all
}

TEST(Xml, utf16Input_isReadAsUtf8Text) {
    std::string text = Utf16Le("<r><a>");
    text.append("\xE9\x00", 2); // é
    // substr(2) drops the second byte order mark, so the pieces join into one UTF-16 stream.
    text += Utf16Le("</a></r>").substr(2);
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(text, "x").ok());
    // The single UTF-16 unit comes back as its two-byte UTF-8 sequence.
    EXPECT_EQ(doc.firstTopLevelNode().child("a").text(), "\xC3\xA9");
}

TEST(Xml, builtDocument_serializesIndentedWithoutDeclarationAndParsesBack) {
    XmlDocument doc = Parsed("<stale/>");
    // clear() removes the parsed <stale/>, so only the built nodes are serialized.
    doc.clear();
    doc.appendComment(" settings ");
    XmlNode root = doc.appendElement("Conf_Settings");
    XmlNode group = root.appendElement("lastproj");
    group.appendElement("projectname").setText("A & <B>");
    root.appendElement("lastipadd").appendElement("ipaddress").setText("  ");
    root.appendElement("lastlang").appendElement("language").setText("");

    const std::string text = doc.serialize();
    // The default layout uses a two-space indent, one node per line and no declaration. &, < and >
    // are escaped, whitespace-only text is kept, and empty text still gives an opening and a
    // closing tag.
    EXPECT_EQ(text, "<!-- settings -->\n"
                    "<Conf_Settings>\n"
                    "  <lastproj>\n"
                    "    <projectname>A &amp; &lt;B&gt;</projectname>\n"
                    "  </lastproj>\n"
                    "  <lastipadd>\n"
                    "    <ipaddress>  </ipaddress>\n"
                    "  </lastipadd>\n"
                    "  <lastlang>\n"
                    "    <language></language>\n"
                    "  </lastlang>\n"
                    "</Conf_Settings>\n");

    const XmlDocument back = Parsed(text);
    // The leading comment is the first top-level node, so the text from the second line on is
    // parsed separately to put the root first.
    EXPECT_FALSE(back.firstTopLevelNode().isElement());
    XmlDocument elementsOnly = Parsed(text.substr(text.find('\n') + 1));
    const XmlNode parsedRoot = elementsOnly.firstTopLevelNode();
    EXPECT_EQ(parsedRoot.name(), "Conf_Settings");
    EXPECT_EQ(parsedRoot.child("lastproj").child("projectname").text(), "A & <B>");
    EXPECT_EQ(parsedRoot.child("lastipadd").child("ipaddress").text(), "  ");
    EXPECT_EQ(parsedRoot.child("lastlang").child("language").text(), "");
}

TEST(Xml, compactLayout_putsNoWhitespaceBetweenNodes) {
    XmlDocument doc;
    XmlNode root = doc.appendElement("Par_Gen");
    root.appendElement("A").setText("1");
    root.appendElement("B").setText("");
    doc.appendComment("v");
    // Nodes keep their order, so the comment appended after the root follows it, with no
    // whitespace anywhere.
    EXPECT_EQ(doc.serialize(XmlLayout::Compact), "<Par_Gen><A>1</A><B></B></Par_Gen><!--v-->");
}

TEST(Xml, nonElementNodes_takeNoChildrenOrText) {
    XmlDocument doc = Parsed("<!--c--><r/>");
    XmlNode comment = doc.firstTopLevelNode();
    // A comment takes no children: appendElement answers a null node and setText does nothing, so
    // the output is unchanged. A childless element serializes as <r />.
    EXPECT_TRUE(comment.appendElement("x").isNull());
    comment.setText("ignored");
    EXPECT_EQ(doc.serialize(), "<!--c-->\n<r />\n");
    // A default-constructed node is null, and so is anything appended to it.
    EXPECT_TRUE(XmlNode().appendElement("x").isNull());
}

TEST(Xml, saveAndLoad_goThroughTheFileSystem) {
    test::TempDir dir;
    PosixFileSystem fs;
    const std::string path = dir.file("Ruzovuredu.xml");
    XmlDocument doc;
    doc.appendElement("r").appendElement("v").setText("1");
    ASSERT_TRUE(SaveXmlFile(fs, path, doc).ok());

    XmlDocument loaded;
    ASSERT_TRUE(LoadXmlFile(fs, path, loaded).ok());
    EXPECT_EQ(loaded.firstTopLevelNode().child("v").text(), "1");

    const auto missing = LoadXmlFile(fs, dir.file("gone.xml"), loaded);
    ASSERT_FALSE(missing.ok());
    // The error names the path of the missing file.
    EXPECT_NE(missing.error().find(dir.file("gone.xml")), std::string::npos) << missing.error();

    dir.write("broken.xml", "<r>");
    const auto broken = LoadXmlFile(fs, dir.file("broken.xml"), loaded);
    ASSERT_FALSE(broken.ok());
    // rfind at position 0 is a starts-with check: the message must begin with the path followed by
    // the parse position.
    EXPECT_EQ(broken.error().rfind(dir.file("broken.xml") + ": line 1, column ", 0), 0u) << broken.error();
}

} // namespace
} // namespace ruz
