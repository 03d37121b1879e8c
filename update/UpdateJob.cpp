/*
 * Builds the XML job that describes one device update and saves it as a file. BuildUpdateJob
 * clears the document, writes fixed device, port and protection values plus the typed host, then
 * adds one Operation for each chosen part: the firmware file from Master_Dir and the configuration
 * bank file from Active_Conf_Dir. AddOperation writes the fields both operations share and takes
 * the differing ones from OperationValues. WriteUpdateJob builds the document and saves it to a
 * given path, and Compile_XML_Parameter fixes that path under Exe_Dir.
 */
#include "update/UpdateJob.h"

#include "app/ProgramPaths.h"
#include "image/BankFile.h"
#include "platform/FileSystem.h"
#include "platform/Xml.h"

namespace ruz {
namespace {

// The values in which the firmware and the configuration operation differ.
struct OperationValues {
    std::string fileName;
    const char* startAddress;
    const char* bankType;
    const char* writeCss;
    const char* addressCss;
};

// With empty text the element is still added but holds no text, as for Ope_IP_Address or
// Ope_WID_Data.
void Add(XmlNode& parent, const char* name, const std::string& text = {}) {
    XmlNode element = parent.appendElement(name);
    if (!text.empty())
        element.setText(text);
}

void AddOperation(XmlNode& operations, const OperationValues& values, bool readBack, bool last) {
    XmlNode operation = operations.appendElement("Operation");
    Add(operation, "Ope_Protection_Enabled");
    Add(operation, "Ope_GoToBoot_Before", "0");
    Add(operation, "Ope_GoToApp_Before", "0");
    Add(operation, "Ope_IP_Address");
    Add(operation, "Ope_Port", "2008");
    Add(operation, "Ope_Port_Sec", "2007");
    Add(operation, "Ope_Erase_Memory", "0");
    Add(operation, "Ope_FileName", values.fileName);
    Add(operation, "Ope_Start_Address", values.startAddress);
    Add(operation, "Ope_Memory_Type", "0");
    Add(operation, "Ope_Bank_Type", values.bankType);
    Add(operation, "Ope_Read_Back", readBack ? "1" : "0");
    Add(operation, "Ope_Write_CSS", values.writeCss);
    Add(operation, "Ope_Address_CSS", values.addressCss);
    Add(operation, "Ope_Command_CSS", "0x0B");
    Add(operation, "Ope_Write_Internal_Data", "0");
    Add(operation, "Ope_WID_Address", "0x78200");
    Add(operation, "Ope_WID_Command", "0x0B");
    Add(operation, "Ope_WID_Data");
    // Only the final operation sets this to 1. Option 0 writes firmware with 0 and then
    // configuration with 1, while options 1 and 2 each write their single operation with 1.
    Add(operation, "Ope_GoToApp_After", last ? "1" : "0");
}

} // namespace

void BuildUpdateJob(XmlDocument& doc, const UpdateRequest& request, const ProgramPaths& paths) {
    // Clearing first keeps a reused document from carrying elements of an earlier job.
    doc.clear();
    XmlNode root = doc.appendElement("Ethernet_Update");
    Add(root, "Version", "1000");
    Add(root, "Title", "Norvanet - KT40820 Ethernet Update");
    Add(root, "IP_Address_Dev", request.host);
    Add(root, "Application_Port", "10000");
    Add(root, "Boot_Port", "2008");
    Add(root, "Boot_Port_Sec", "2007");
    Add(root, "Address_Protection", "0x78000");
    XmlNode protections = root.appendElement("Protections");
    Add(protections, "Protection", "0x192");
    XmlNode operations = root.appendElement("Operations");
    const int option = request.updateOption;
    // An option outside 0 to 2 leaves Operations as an empty element.
    if (option == 0 || option == 1)
        AddOperation(operations, {FirmwareFilePath(paths.Master_Dir), "0x8000", "1", "1", "0x78100"},
                     request.readBack, option == 1);
    if (option == 0 || option == 2)
        AddOperation(operations, {BankFilePath(paths.Active_Conf_Dir), "0x68000", "2", "0", "0x50100"},
                     request.readBack, true);
}

Result<void> WriteUpdateJob(FileSystem& fs, XmlDocument& doc, const std::string& path,
                            const UpdateRequest& request, const ProgramPaths& paths) {
    BuildUpdateJob(doc, request, paths);
    return SaveXmlFile(fs, path, doc);
}

Result<void> Compile_XML_Parameter(FileSystem& fs, XmlDocument& doc, const UpdateRequest& request,
                                   const ProgramPaths& paths) {
    return WriteUpdateJob(fs, doc, UpdateJobPath(paths.Exe_Dir), request, paths);
}

} // namespace ruz
