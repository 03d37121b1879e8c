/*
 * Checks FindInvalidEntry, which looks at the Ethernet byte texts of a CommSettings and reports
 * the first one that is not a byte, giving the element's name and the language slot of its
 * message. Each validation case starts from the defaults, applies its change and states the
 * expected element and slot, or none. A second test checks that the shipped English language file
 * gives text for the three message slots.
 */
#include "comm/CommValidation.h"
#include "lang/LanguageTable.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ruz {
namespace {

// slot is only compared when element is set, so cases that pass leave it at 0.
struct ValidationCase {
    const char* what;
    std::function<void(CommSettings&)> change; // applied to the defaults
    std::optional<std::string> element;        // the byte text reported, nothing when all pass
    int slot = 0;
};

// A byte is decimal text from 0 to 255 and may have leading zeros, but not blanks, a minus,
// letters, 0x or nothing. Address bytes are checked before mask bytes and mask bytes before
// gateway bytes, each from 1 to 4. Gateway bytes are checked only when the gateway is on, and the
// serial codes never. Address bytes report slot 479, mask bytes 488 and gateway bytes 496.
TEST(CommValidation, ReportsTheFirstInvalidByteInRowOrderWithItsRowsMessage) {
    const std::vector<ValidationCase> cases = {
        {"defaults", [](CommSettings&) {}, std::nullopt},
        {"all zero and all 255",
         [](CommSettings& s) {
             // The comma operator chains the assignments into one statement.
             s.Ethernet_IP1 = s.Ethernet_IP2 = s.Ethernet_IP3 = s.Ethernet_IP4 = "0",
             s.Ethernet_SM1 = s.Ethernet_SM4 = "255";
         },
         std::nullopt},
        {"mask 255.0.255.0", [](CommSettings& s) { s.Ethernet_SM2 = "0", s.Ethernet_SM3 = "255"; },
         std::nullopt},
        {"leading zero", [](CommSettings& s) { s.Ethernet_IP4 = "007"; }, std::nullopt},
        {"256", [](CommSettings& s) { s.Ethernet_IP1 = "256"; }, "Ethernet_IP1", 479},
        {"empty", [](CommSettings& s) { s.Ethernet_IP1 = ""; }, "Ethernet_IP1", 479},
        {"letters", [](CommSettings& s) { s.Ethernet_IP1 = "ab"; }, "Ethernet_IP1", 479},
        {"-1", [](CommSettings& s) { s.Ethernet_IP1 = "-1"; }, "Ethernet_IP1", 479},
        {"blank before the number", [](CommSettings& s) { s.Ethernet_IP2 = " 5"; }, "Ethernet_IP2", 479},
        {"hexadecimal", [](CommSettings& s) { s.Ethernet_IP3 = "0x1"; }, "Ethernet_IP3", 479},
        {"beyond 32 bits", [](CommSettings& s) { s.Ethernet_IP4 = "4294967296"; }, "Ethernet_IP4", 479},
        {"earliest address byte first", [](CommSettings& s) { s.Ethernet_IP4 = "x", s.Ethernet_IP2 = "y"; },
         "Ethernet_IP2", 479},
        {"address before mask", [](CommSettings& s) { s.Ethernet_SM1 = "x", s.Ethernet_IP4 = "300"; },
         "Ethernet_IP4", 479},
        {"empty fourth mask byte", [](CommSettings& s) { s.Ethernet_SM4 = ""; }, "Ethernet_SM4", 488},
        {"gateway off: not checked", [](CommSettings& s) { s.Ethernet_GAT1 = "abc"; }, std::nullopt},
        {"gateway on: checked", [](CommSettings& s) { s.Ethernet_En_GAT = true, s.Ethernet_GAT4 = "300"; },
         "Ethernet_GAT4", 496},
        {"mask before gateway",
         [](CommSettings& s) { s.Ethernet_En_GAT = true, s.Ethernet_GAT1 = "x", s.Ethernet_SM2 = "x"; },
         "Ethernet_SM2", 488},
        {"codes are not checked", [](CommSettings& s) { s.RS232_Baud = -1, s.RS422_Parity = 9; },
         std::nullopt},
    };
    for (const ValidationCase& c : cases) {
        CommSettings settings;
        c.change(settings);
        const std::optional<InvalidEntry> invalid = FindInvalidEntry(settings);
        // The ASSERT on has_value stops at the first disagreement, so *c.element is only read when
        // both sides hold a value.
        ASSERT_EQ(invalid.has_value(), c.element.has_value()) << c.what;
        if (invalid) {
            EXPECT_EQ(invalid->element, *c.element) << c.what;
            EXPECT_EQ(invalid->messageSlot, c.slot) << c.what;
        }
    }
}

// The built-in table leaves the three messages blank; the shipped English file words them.
TEST(ShippedEnglishFile, WordsTheThreeValidationMessages) {
    const PosixFileSystem fs;
    // Reads the file from the source tree, in the folder that RUZ_SOURCE_LANGUAGE_DIR names.
    const std::string path = std::string(RUZ_SOURCE_LANGUAGE_DIR) + "/English.lng";
    const Result<std::string> bytes = fs.readFile(path);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    // These three bytes are the UTF-8 encoding of the byte-order mark, which the file must begin
    // with.
    EXPECT_TRUE(bytes.value().starts_with("\xEF\xBB\xBF")) << "UTF-8 byte-order mark";

    LanguageTable builtin;
    LoadDefaultLanguage(builtin);
    // The file is read against the built-in table's slot count, and report.slots maps each slot
    // the file words to its text.
    const Result<LanguageFileReport> report = ReadLanguageFile(fs, path, builtin.LanguageSlotCount);
    ASSERT_TRUE(report.ok()) << report.error();
    for (const int slot : {IpAddressMessageSlot, SubnetMaskMessageSlot, GatewayMessageSlot}) {
        // The built-in text is a single blank, so only the file's wording, which must mention the
        // range 0 to 255, tells the user what is wrong.
        EXPECT_EQ(builtin.text(slot), " ");
        ASSERT_TRUE(report.value().slots.contains(slot)) << slot;
        EXPECT_NE(report.value().slots.at(slot).find("0 to 255"), std::string::npos) << slot;
    }
}

} // namespace
} // namespace ruz
