/*
 * Tests that program settings round-trip through XML. Save_Setting writes a fixed indented layout,
 * and ReadProgramSettings reads a parsed document one value at a time. LoadProgramSettings reads a
 * file and falls back to defaults. readFrom parses a string and reads it, while settingsXml builds
 * a document with the three text groups and lets each test supply its own flags group. A flag
 * counts as on only when its text is exactly 1, each value falls back on its own, and a node ahead
 * of the root gives every default.
 */
#include "app/ProgramSettings.h"
#include "platform/FileSystem.h"
#include "platform/Xml.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace ruz {
namespace {

// EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning void;
// a failed parse is reported and the read still goes ahead.
ProgramSettings readFrom(const std::string& xml) {
    XmlDocument doc;
    EXPECT_TRUE(doc.parse(xml, "test.xml").ok());
    return ReadProgramSettings(doc);
}

std::string settingsXml(const std::string& flagsGroup) {
    return "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
           "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>"
           "<lastlang><language>Deutsch</language></lastlang>" +
           flagsGroup + "</Conf_Settings>";
}

TEST(ProgramSettings, save_writesTheFixedFormatWithDefaults) {
    test::TempDir dir;
    PosixFileSystem fs;
    // Default-constructed settings must give this exact text: two-space indentation, flags written
    // as 0 or 1, and one trailing newline.
    ASSERT_TRUE(Save_Setting(fs, dir.file("Ruzovuredu.xml"), ProgramSettings{}).ok());
    EXPECT_EQ(test::TempDir::read(dir.file("Ruzovuredu.xml")),
              "<Conf_Settings>\n"
              "  <lastproj>\n    <projectname></projectname>\n  </lastproj>\n"
              "  <lastipadd>\n    <ipaddress>192.168.2.205</ipaddress>\n  </lastipadd>\n"
              "  <lastlang>\n    <language>English</language>\n  </lastlang>\n"
              "  <lastinternet>\n"
              "    <enable_internet>0</enable_internet>\n"
              "    <enable_update>0</enable_update>\n"
              "    <enable_jump_field_tables>0</enable_jump_field_tables>\n"
              "    <Double_Click_Auto_Size>0</Double_Click_Auto_Size>\n"
              "  </lastinternet>\n"
              "</Conf_Settings>\n");
}

TEST(ProgramSettings, saveThenLoad_keepsEveryValueExactly) {
    test::TempDir dir;
    PosixFileSystem fs;
    ProgramSettings settings;
    // The leading and trailing spaces plus &, < and > check that saving escapes markup and loading
    // keeps whitespace untrimmed; the empty address checks that empty is kept rather than replaced
    // by the default.
    settings.projectname = " Line 3 & <east> ";
    settings.ipaddress = "";
    // A non-ASCII name checks that the text survives writing and reading unchanged.
    settings.language = "Français";
    settings.enable_internet = true;
    settings.Double_Click_Auto_Size = true;
    ASSERT_TRUE(Save_Setting(fs, dir.file("Ruzovuredu.xml"), settings).ok());
    EXPECT_EQ(LoadProgramSettings(fs, dir.file("Ruzovuredu.xml")), settings);
}

// Only the exact text 1 turns a flag on, so true and 1 with a leading space both read as off.
TEST(ProgramSettings, flags_areOnOnlyForExactlyOne) {
    const ProgramSettings read = readFrom(settingsXml("<lastinternet><enable_internet>true</enable_internet>"
                                                      "<enable_update> 1</enable_update>"
                                                      "<enable_jump_field_tables>1</enable_jump_field_tables>"
                                                      "</lastinternet>"));
    EXPECT_FALSE(read.enable_internet);
    EXPECT_FALSE(read.enable_update);
    EXPECT_TRUE(read.enable_jump_field_tables);
    EXPECT_FALSE(read.Double_Click_Auto_Size); // missing element
}

TEST(ProgramSettings, missingFlagsGroup_turnsFlagsOffAndReadsTexts) {
    const ProgramSettings read = readFrom(settingsXml(""));
    EXPECT_EQ(read.projectname, "Plant A");
    EXPECT_EQ(read.ipaddress, "10.1.2.3");
    EXPECT_EQ(read.language, "Deutsch");
    EXPECT_FALSE(read.enable_internet || read.enable_update || read.enable_jump_field_tables ||
                 read.Double_Click_Auto_Size);
}

TEST(ProgramSettings, eachValueFallsBackOnItsOwn) {
    // The root's name is not checked; a missing group or element takes that value's default only.
    const ProgramSettings read = readFrom("<Other><lastproj><projectname>P</projectname></lastproj>"
                                          "<lastipadd><ipaddress></ipaddress></lastipadd>"
                                          "<lastlang><lang>Deutsch</lang></lastlang>"
                                          "<lastinternet><enable_update>1<x/></enable_update></lastinternet>"
                                          "</Other>");
    EXPECT_EQ(read.projectname, "P");
    EXPECT_EQ(read.ipaddress, ""); // present and empty is not the default
    // Falls back because the element is named lang, not language.
    EXPECT_EQ(read.language, "English");
    EXPECT_FALSE(read.enable_update); // mixed content cannot be read as a flag
}

// A comment or processing instruction ahead of the root makes every value fall back, but the XML
// declaration checked after the loop does not.
TEST(ProgramSettings, nodeBeforeTheRoot_givesEveryDefault) {
    for (const char* prefix : {"<!-- saved by hand -->", "<?editor version=\"2\"?>"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(readFrom(prefix + settingsXml("")), ProgramSettings{});
    }
    // A declaration is not a node, so the root is still found.
    EXPECT_EQ(readFrom("<?xml version=\"1.0\"?>" + settingsXml("")).language, "Deutsch");
}

// A missing file and a file that fails to parse (projectname is never closed) both give defaults
// rather than an error.
TEST(ProgramSettings, missingOrMalformedFile_givesDefaults) {
    test::TempDir dir;
    PosixFileSystem fs;
    EXPECT_EQ(LoadProgramSettings(fs, dir.file("Ruzovuredu.xml")), ProgramSettings{});
    dir.write("Ruzovuredu.xml", "<Conf_Settings><lastproj><projectname>P</lastproj>");
    EXPECT_EQ(LoadProgramSettings(fs, dir.file("Ruzovuredu.xml")), ProgramSettings{});
}

// Saving into a folder that does not exist fails, and the error text must name the file.
TEST(ProgramSettings, saveIntoMissingFolder_reportsTheFile) {
    test::TempDir dir;
    PosixFileSystem fs;
    const auto saved = Save_Setting(fs, dir.file("gone/Ruzovuredu.xml"), ProgramSettings{});
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("Ruzovuredu.xml"), std::string::npos) << saved.error();
}

} // namespace
} // namespace ruz
