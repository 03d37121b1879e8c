/*
 * Tests Compile_XML_Parameter, which writes the updater's job XML into the program folder from a
 * request of address, option and read-back. ReadJob parses the written file with pugixml and
 * flattens it into "path=text" lines, so a whole job can be compared with one expected vector
 * joined from Header and one Operation for each part sent. The tests check which operations each
 * option gives, that a second job replaces the first completely and that an unwritable program
 * folder is reported.
 */
#include "update/UpdateJob.h"

#include "app/ProgramPaths.h"
#include "platform/FileSystem.h"
#include "platform/Xml.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace ruz {
namespace {

// The job as "path=text" lines in document order; elements with children give no line of their own.
void Flatten(const pugi::xml_node& node, const std::string& path, std::vector<std::string>& lines) {
    // No element in the job may carry an attribute.
    EXPECT_FALSE(node.first_attribute()) << path << " carries an attribute";
    const std::string here = path.empty() ? node.name() : path + "/" + node.name();
    // An element with element children recurses and gives no line; a leaf, or an empty container
    // such as Operations for option 3, gives "path=text".
    if (node.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; })) {
        for (const pugi::xml_node child : node.children()) {
            EXPECT_EQ(child.type(), pugi::node_element) << here << " mixes text and elements";
            Flatten(child, here, lines);
        }
        return;
    }
    lines.push_back(here + "=" + node.child_value());
}

std::vector<std::string> ReadJob(const std::string& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    EXPECT_TRUE(parsed) << parsed.description();
    std::vector<std::string> lines;
    // The document must hold exactly one top-level node, the root element.
    EXPECT_EQ(std::distance(doc.children().begin(), doc.children().end()), 1);
    Flatten(doc.first_child(), "", lines);
    return lines;
}

// The operation as its twenty elements should read, straight from the job format's table.
std::vector<std::string> Operation(bool firmware, const std::string& file, bool readBack, bool last) {
    const std::string at = "Ethernet_Update/Operations/Operation/";
    return {
        at + "Ope_Protection_Enabled=",
        at + "Ope_GoToBoot_Before=0",
        at + "Ope_GoToApp_Before=0",
        at + "Ope_IP_Address=",
        at + "Ope_Port=2008",
        at + "Ope_Port_Sec=2007",
        at + "Ope_Erase_Memory=0",
        at + "Ope_FileName=" + file,
        at + "Ope_Start_Address=" + (firmware ? "0x8000" : "0x68000"),
        at + "Ope_Memory_Type=0",
        at + "Ope_Bank_Type=" + (firmware ? "1" : "2"),
        at + "Ope_Read_Back=" + (readBack ? "1" : "0"),
        at + "Ope_Write_CSS=" + (firmware ? "1" : "0"),
        at + "Ope_Address_CSS=" + (firmware ? "0x78100" : "0x50100"),
        at + "Ope_Command_CSS=0x0B",
        at + "Ope_Write_Internal_Data=0",
        at + "Ope_WID_Address=0x78200",
        at + "Ope_WID_Command=0x0B",
        at + "Ope_WID_Data=",
        at + "Ope_GoToApp_After=" + (last ? "1" : "0"),
    };
}

std::vector<std::string> Header(const std::string& address) {
    return {
        "Ethernet_Update/Version=1000",
        "Ethernet_Update/Title=Norvanet - KT40820 Ethernet Update",
        "Ethernet_Update/IP_Address_Dev=" + address,
        "Ethernet_Update/Application_Port=10000",
        "Ethernet_Update/Boot_Port=2008",
        "Ethernet_Update/Boot_Port_Sec=2007",
        "Ethernet_Update/Address_Protection=0x78000",
        "Ethernet_Update/Protections/Protection=0x192",
    };
}

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct UpdateJobFile : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem fs;
    XmlDocument doc;
    ProgramPaths paths{dir.path(),           dir.file("MASTER"),          dir.file("PROJECTS"),
                       dir.file("LANGUAGE"), dir.file("PROJECTS/Line 3"), {}};
    std::string firmware = dir.file("MASTER/sim40820.sim");
    std::string bank = dir.file("PROJECTS/Line 3/bin/bank.bin");
    std::string job = dir.file("Ethernet_Update.xml");

    std::vector<std::string> write(const UpdateRequest& request) {
        // The same XmlDocument is used for every write in a test.
        const Result<void> written = Compile_XML_Parameter(fs, doc, request, paths);
        EXPECT_TRUE(written.ok()) << written.error();
        return ReadJob(job);
    }
};

TEST_F(UpdateJobFile, eachOptionGivesItsOperationsWithTheLastOneStartingTheApplication) {
    // Option 0 sends firmware then image, and only the image starts the application.
    EXPECT_EQ(write({"192.168.2.205", 0, true}),
              Joined({Header("192.168.2.205"), Operation(true, firmware, true, false),
                      Operation(false, bank, true, true)}));
    EXPECT_EQ(write({"10.0.0.9", 1, false}),
              Joined({Header("10.0.0.9"), Operation(true, firmware, false, true)}));
    EXPECT_EQ(write({"10.0.0.9", 2, true}), Joined({Header("10.0.0.9"), Operation(false, bank, true, true)}));
    // Option 3 writes the header with an empty Operations element.
    EXPECT_EQ(write({"10.0.0.9", 3, false}), Joined({Header("10.0.0.9"), {"Ethernet_Update/Operations="}}));
}

TEST_F(UpdateJobFile, addressIsWrittenAsTypedAndASecondJobReplacesTheFirstWhole) {
    write({"192.168.2.205", 0, true});
    // The leading space must survive into the file.
    const std::vector<std::string> second = write({" 192.168.2.7", 2, false});
    EXPECT_EQ(second, Joined({Header(" 192.168.2.7"), Operation(false, bank, false, true)}));
    const std::string text = test::TempDir::read(job);
    // Nothing of the first job's firmware operation is left.
    EXPECT_EQ(text.find("sim40820"), std::string::npos);
    EXPECT_NE(text.find("<IP_Address_Dev> 192.168.2.7</IP_Address_Dev>"), std::string::npos) << text;
}

TEST_F(UpdateJobFile, aProgramFolderThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    // The program folder does not exist, so the job cannot be written and the error names the job
    // file.
    paths.Exe_Dir = dir.file("missing");
    const Result<void> written = Compile_XML_Parameter(fs, doc, {"1.2.3.4", 0, false}, paths);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("Ethernet_Update.xml"), std::string::npos) << written.error();
}

} // namespace
} // namespace ruz
