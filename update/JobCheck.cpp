/*
 * Checks an Ethernet_Update job file read through FileSystem. It parses the file with pugixml,
 * requires the root element Ethernet_Update, reads the device settings and then each Operation,
 * and builds plan lines of what would be sent. Reader wraps one parent element and records a
 * missing or malformed child as a problem prefixed by where it was found. CheckOperation uses one
 * Reader per operation, and CheckFile reads each named file, inspecting it as an image when the
 * operation sends one. Plan lines and problems go into one shared JobCheck in document order.
 */
#include "update/JobCheck.h"

#include "image/ImageReport.h"
#include "platform/FileSystem.h"
#include "platform/IntegerText.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ruz {
namespace {

// The whole text must be decimal digits giving 1 to 65535. from_chars refuses a sign or leading
// space for unsigned. stop == end refuses trailing text such as "80x", a value too large for
// unsigned fails with an error, and "0" fails the lower bound.
bool IsPort(const std::string& text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= 1 && value <= 65535;
}

// Needs a lowercase "0x" and at least one hex digit fitting 32 bits; "0X10" and "0x1G" both fail,
// the latter because parsing stops before the end.
bool IsHex(const std::string& text) {
    if (text.size() < 3 || text.compare(0, 2, "0x") != 0)
        return false;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, value, 16);
    return error == std::errc() && stop == end;
}

bool IsIpv4(const std::string& text) {
    return ParseDottedQuad(text).has_value();
}

// Only exactly "1" reads as yes; an empty value or "true" reads as no.
std::string YesNo(const std::string& flag) {
    return flag == "1" ? "yes" : "no";
}

// The element's content when it is text alone (empty for an empty element).
std::optional<std::string> SoleText(pugi::xml_node element) {
    if (!element)
        return std::nullopt;
    const pugi::xml_node first = element.first_child();
    if (!first)
        return std::string();
    // Two or more children, such as text split by a comment, or a single child element make the
    // content unusable.
    if (first.next_sibling() || (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata))
        return std::nullopt;
    return std::string(first.value());
}

// Reads the text elements of one parent and collects what is missing or malformed.
class Reader {
public:
    Reader(pugi::xml_node parent, std::string where, std::vector<std::string>& problems)
        : parent_(parent), where_(std::move(where)), problems_(problems) {}

    // A missing element and one holding more than text are told apart in the message. Either way
    // the caller gets an empty string, so the plan line can still be built.
    std::string text(const char* name) {
        const std::optional<std::string> text = SoleText(parent_.child(name));
        if (!text)
            problem(std::string(parent_.child(name) ? "has no plain text in " : "has no ") + name);
        return text.value_or("");
    }
    // The format test runs only on non-empty text; an empty element yields no problem from this
    // call.
    std::string checked(const char* name, bool (*valid)(const std::string&), const char* what) {
        std::string value = text(name);
        if (!value.empty() && !valid(value))
            problem(std::string(name) + " \"" + value + "\" is not " + what);
        return value;
    }
    // Prefixes the place, giving for example "operation 2 has no Ope_Port".
    void problem(const std::string& text) { problems_.push_back(where_ + " " + text); }

private:
    pugi::xml_node parent_;
    std::string where_;
    // Refers to the caller's list, which must outlive the Reader.
    std::vector<std::string>& problems_;
};

void CheckFile(const FileSystem& fs, Reader& reader, const std::string& file, bool image) {
    // Images get their own larger read limit; for firmware only readability is checked, and
    // nothing below runs.
    const Result<std::string> contents = fs.readFile(file, image ? ImageFileReadLimit : DefaultReadLimit);
    if (!contents) {
        reader.problem("names a file that cannot be read: " + contents.error());
        return;
    }
    if (!image)
        return;
    const auto& bytes = contents.value();
    const ImageInspection inspection =
        InspectImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!inspection.valid())
        reader.problem("names \"" + file +
                       "\", which is not a valid configuration image: " + inspection.problem());
}

void CheckOperation(const FileSystem& fs, pugi::xml_node operation, int number, const std::string& address,
                    JobCheck& check) {
    Reader reader(operation, "operation " + std::to_string(number), check.problems);
    // These three need only be present; their content is never read.
    for (const char* name : {"Ope_Protection_Enabled", "Ope_IP_Address", "Ope_WID_Data"})
        if (!operation.child(name))
            reader.problem(std::string("has no ") + name);
    // Read only so that a missing or non-text element is reported; the values are unused.
    for (const char* name : {"Ope_GoToBoot_Before", "Ope_GoToApp_Before", "Ope_Erase_Memory",
                             "Ope_Memory_Type", "Ope_Write_Internal_Data"})
        reader.text(name);
    const std::string port = reader.checked("Ope_Port", IsPort, "a port number");
    reader.checked("Ope_Port_Sec", IsPort, "a port number");
    const std::string file = reader.text("Ope_FileName");
    const std::string start = reader.checked("Ope_Start_Address", IsHex, "a hexadecimal address");
    const std::string bank = reader.text("Ope_Bank_Type");
    const std::string readBack = reader.text("Ope_Read_Back");
    reader.text("Ope_Write_CSS");
    for (const char* name : {"Ope_Address_CSS", "Ope_Command_CSS", "Ope_WID_Address", "Ope_WID_Command"})
        reader.checked(name, IsHex, "a hexadecimal value");
    const std::string goToApp = reader.text("Ope_GoToApp_After");
    // Either test alone marks an image. A file ending in the separator plus "bank.bin" is
    // inspected as an image even with bank "1".
    const bool image = bank == "2" || file.ends_with(std::string(1, PathSeparator) + "bank.bin");
    // An empty file name has already been reported by text() when its element was missing, so
    // there is no file to check.
    if (!file.empty())
        CheckFile(fs, reader, file, image);
    check.plan.push_back("operation " + std::to_string(number) + ": send the " +
                         (image ? "configuration image" : "firmware") + " \"" + file + "\" to " + address +
                         " port " + port + " at " + start + " (bank " + bank + "), read back " +
                         YesNo(readBack) + ", start the application after it " + YesNo(goToApp));
}

} // namespace

JobCheck CheckUpdateJob(const FileSystem& fs, const std::string& jobPath) {
    JobCheck check;
    // An unreadable job gives its read error as the only problem and an empty plan.
    const Result<std::string> contents = fs.readFile(jobPath);
    if (!contents) {
        check.problems.push_back(contents.error());
        return check;
    }
    pugi::xml_document doc;
    // The buffer is always parsed as UTF-8, whatever the document declares.
    const pugi::xml_parse_result parsed = doc.load_buffer(contents.value().data(), contents.value().size(),
                                                          pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        check.problems.push_back("\"" + jobPath + "\" is not well-formed XML: " + parsed.description() +
                                 " at byte " + std::to_string(parsed.offset));
        return check;
    }
    // An empty document yields a null node, which fails the element-type test.
    const pugi::xml_node root = doc.first_child();
    if (root.type() != pugi::node_element || std::string_view(root.name()) != "Ethernet_Update") {
        check.problems.push_back("the job's root element is not Ethernet_Update");
        return check;
    }
    Reader reader(root, "the job", check.problems);
    const std::string version = reader.text("Version");
    const std::string title = reader.text("Title");
    const std::string address = reader.checked("IP_Address_Dev", IsIpv4, "a numeric IPv4 address");
    const std::string application = reader.checked("Application_Port", IsPort, "a port number");
    const std::string boot = reader.checked("Boot_Port", IsPort, "a port number");
    const std::string secondary = reader.checked("Boot_Port_Sec", IsPort, "a port number");
    reader.checked("Address_Protection", IsHex, "a hexadecimal address");
    // When Protections is missing, its null node has no children, so this reports that Protections
    // has no Protection.
    Reader(root.child("Protections"), "Protections", check.problems)
        .checked("Protection", IsHex, "a hexadecimal value");
    check.plan.push_back(title + ", job version " + version);
    check.plan.push_back("device " + address + ": application port " + application + ", boot port " + boot +
                         ", secondary boot port " + secondary);
    // Operations are numbered from 1 in document order, and each one's messages carry its number.
    int number = 0;
    for (const pugi::xml_node operation : root.child("Operations").children("Operation"))
        CheckOperation(fs, operation, ++number, address, check);
    // Iterating a missing Operations element gives zero passes. This test tells a missing element
    // from one that has no Operation children.
    if (!root.child("Operations"))
        reader.problem("has no Operations");
    else if (number == 0)
        check.problems.push_back("the job names no operation");
    return check;
}

} // namespace ruz
