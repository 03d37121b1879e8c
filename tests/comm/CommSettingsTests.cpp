/*
 * Checks how communication settings are written to and read from a ParGen.xml file through
 * SaveCommSettings and LoadCommSettings on the real file system. Saving writes the whole file anew
 * from the settings, in a fixed element order followed by a version comment. Loading reads each
 * known element on its own and keeps that field's default when the element is absent or its text
 * cannot be used. The ParGenFile fixture gives each test a temporary folder and path, and its
 * load() helper writes the given contents there and returns what loading yields.
 */
#include "comm/CommSettings.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace ruz {
namespace {

struct ParGenFile : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem fs;
    std::string path = dir.file("ParGen.xml");

    // A failed load is recorded as a test failure yet still returns the defaults, so the caller's
    // comparison still runs and prints its case name.
    CommSettings load(const std::string& contents) {
        dir.write("ParGen.xml", contents);
        Result<CommSettings> loaded = LoadCommSettings(fs, path);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded ? loaded.value() : CommSettings{};
    }
};

// The old file's unknown element and its baud value both vanish. The output has no declaration and
// no line breaks: seventeen elements in a fixed order, then the version comment after the closing
// root tag.
TEST_F(ParGenFile, WritesTheSeventeenDefaultsInOrderThenTheVersionCommentAndNothingOfTheOldFile) {
    dir.write("ParGen.xml", "<Par_Gen><Extra>1</Extra><RS232_Baud>3</RS232_Baud></Par_Gen>");

    ASSERT_TRUE(SaveCommSettings(fs, path, CommSettings{}).ok());

    EXPECT_EQ(test::TempDir::read(path),
              "<Par_Gen><RS232_Baud>7</RS232_Baud><RS232_Parity>0</RS232_Parity><RS422_Baud>7</RS422_Baud>"
              "<RS422_Parity>0</RS422_Parity><Ethernet_IP1>192</Ethernet_IP1><Ethernet_IP2>168</Ethernet_IP2>"
              "<Ethernet_IP3>0</Ethernet_IP3><Ethernet_IP4>10</Ethernet_IP4><Ethernet_SM1>255</Ethernet_SM1>"
              "<Ethernet_SM2>255</Ethernet_SM2><Ethernet_SM3>255</Ethernet_SM3><Ethernet_SM4>0</Ethernet_SM4>"
              "<Ethernet_GAT1>192</Ethernet_GAT1><Ethernet_GAT2>168</Ethernet_GAT2>"
              "<Ethernet_GAT3>0</Ethernet_GAT3><Ethernet_GAT4>1</Ethernet_GAT4>"
              "<Ethernet_En_GAT>0</Ethernet_En_GAT></Par_Gen><!--SW_VERSION = 1.002-->");
}

// A missing file is not an error; it loads as the defaults.
TEST_F(ParGenFile, NoFileGivesTheDefaults) {
    const Result<CommSettings> loaded = LoadCommSettings(fs, path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value(), CommSettings{});
}

struct ReadCase {
    const char* what;
    std::string contents;
    std::function<void(CommSettings&)> change; // applied to the defaults to give the expected result
};

// A code must be decimal with no blank or 0x and must fit 32 signed bits, so 2147483648 is
// refused. Any such value is kept, even 9 or -1. The root's name is not checked, the first of two
// like elements wins, and names are case-sensitive. An element holding a child element keeps its
// default while its siblings are still read. Byte texts are kept as written, blanks, zeros and
// decoded entities included, and may be empty. The gateway is on only for exactly 1.
TEST_F(ParGenFile, ReadsEachValueOnItsOwnWithItsDefault) {
    const auto root = [](const std::string& children) { return "<Par_Gen>" + children + "</Par_Gen>"; };
    const std::vector<ReadCase> cases = {
        {"empty root", "<Par_Gen/>", [](CommSettings&) {}},
        {"root of another name", "<Other><RS232_Baud>3</RS232_Baud><Ethernet_IP1>10</Ethernet_IP1></Other>",
         [](CommSettings& s) { s.RS232_Baud = 3, s.Ethernet_IP1 = "10"; }},
        {"declaration before the root", "<?xml version=\"1.0\"?>" + root("<RS232_Parity>2</RS232_Parity>"),
         [](CommSettings& s) { s.RS232_Parity = 2; }},
        {"comment first", "<!-- x --><Par_Gen><RS232_Baud>3</RS232_Baud></Par_Gen>", [](CommSettings&) {}},
        {"letters as baud", root("<RS232_Baud>abc</RS232_Baud>"), [](CommSettings&) {}},
        {"empty baud", root("<RS232_Baud></RS232_Baud>"), [](CommSettings&) {}},
        {"blank before the number", root("<RS232_Baud> 3</RS232_Baud>"), [](CommSettings&) {}},
        {"hexadecimal", root("<RS232_Baud>0x3</RS232_Baud>"), [](CommSettings&) {}},
        {"beyond 32 bits", root("<RS232_Baud>2147483648</RS232_Baud>"), [](CommSettings&) {}},
        {"code outside the list", root("<RS232_Baud>9</RS232_Baud><RS422_Parity>-1</RS422_Parity>"),
         [](CommSettings& s) { s.RS232_Baud = 9, s.RS422_Parity = -1; }},
        {"first of two", root("<RS422_Parity>1</RS422_Parity><RS422_Parity>2</RS422_Parity>"),
         [](CommSettings& s) { s.RS422_Parity = 1; }},
        {"names are case-sensitive", root("<rs232_baud>3</rs232_baud>"), [](CommSettings&) {}},
        {"child element instead of text", root("<RS232_Baud><x>3</x></RS232_Baud><RS422_Baud>2</RS422_Baud>"),
         [](CommSettings& s) { s.RS422_Baud = 2; }},
        {"code mixed with an element", root("<RS232_Baud>3<x/></RS232_Baud>"), [](CommSettings&) {}},
        {"byte text holding an element", root("<Ethernet_IP4><x/></Ethernet_IP4>"), [](CommSettings&) {}},
        {"byte text mixed with an element", root("<Ethernet_IP3>1<x/>2</Ethernet_IP3>"),
         [](CommSettings&) {}},
        {"empty byte text", root("<Ethernet_IP4></Ethernet_IP4>"),
         [](CommSettings& s) { s.Ethernet_IP4 = ""; }},
        {"byte text as typed",
         root("<Ethernet_SM4> 010</Ethernet_SM4><Ethernet_GAT1>x&amp;y</Ethernet_GAT1>"),
         [](CommSettings& s) { s.Ethernet_SM4 = " 010", s.Ethernet_GAT1 = "x&y"; }},
        {"gateway on", root("<Ethernet_En_GAT>1</Ethernet_En_GAT>"),
         [](CommSettings& s) { s.Ethernet_En_GAT = true; }},
        {"gateway 0", root("<Ethernet_En_GAT>0</Ethernet_En_GAT>"), [](CommSettings&) {}},
        {"gateway word", root("<Ethernet_En_GAT>true</Ethernet_En_GAT>"), [](CommSettings&) {}},
        {"gateway blank 1", root("<Ethernet_En_GAT> 1</Ethernet_En_GAT>"), [](CommSettings&) {}},
        {"gateway 01", root("<Ethernet_En_GAT>01</Ethernet_En_GAT>"), [](CommSettings&) {}},
    };
    for (const ReadCase& c : cases) {
        // Each case starts from fresh defaults, so change only states how its expected result
        // differs from them.
        CommSettings expected;
        c.change(expected);
        EXPECT_EQ(load(c.contents), expected) << c.what;
    }
}

TEST_F(ParGenFile, NotWellFormedFailsWithTheParserPosition) {
    // Cut off inside a closing tag, so parsing must fail; the message must give the path followed
    // by a line and a column.
    dir.write("ParGen.xml", "<Par_Gen><RS232_Baud>3</RS23");

    const Result<CommSettings> loaded = LoadCommSettings(fs, path);

    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(path + ": line 1, column "), std::string::npos) << loaded.error();
}

TEST_F(ParGenFile, WhatIsWrittenReadsBackUnchanged) {
    // Codes outside the usual list, a leading zero, a leading blank, an empty byte and all five
    // XML special characters must survive saving and loading unchanged, so the writer has to
    // escape what the reader decodes. Both gateway states are round-tripped.
    CommSettings gatewayOff;
    gatewayOff.RS232_Baud = 0;
    gatewayOff.RS232_Parity = 2;
    gatewayOff.RS422_Baud = -1;
    gatewayOff.RS422_Parity = -1;
    gatewayOff.Ethernet_IP1 = "010";
    gatewayOff.Ethernet_IP2 = " 5";
    gatewayOff.Ethernet_SM3 = "";
    gatewayOff.Ethernet_GAT1 = "<&>\"'";
    gatewayOff.Ethernet_GAT4 = "254";
    CommSettings gatewayOn = gatewayOff;
    gatewayOn.Ethernet_En_GAT = true;

    for (const CommSettings& settings : {gatewayOff, gatewayOn}) {
        ASSERT_TRUE(SaveCommSettings(fs, path, settings).ok());
        const Result<CommSettings> loaded = LoadCommSettings(fs, path);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        EXPECT_EQ(loaded.value(), settings);
    }
}

TEST_F(ParGenFile, WriteFailureNamesTheFile) {
    // The parent folder does not exist, so the write cannot succeed; the error must contain the
    // full path.
    const std::string missing = dir.file("gone/ParGen.xml");

    const Result<void> saved = SaveCommSettings(fs, missing, CommSettings{});

    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find(missing), std::string::npos) << saved.error();
}

} // namespace
} // namespace ruz
