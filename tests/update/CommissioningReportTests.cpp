/*
 * GoogleTest checks of BuildCommissioningReport and of its text and HTML renderings. The Report
 * fixture makes a configuration folder with a bin subfolder in a temporary directory. Each test
 * then saves ParGen.xml, compiles the bank image and appends history entries as it needs, and
 * finally builds the report and searches its output for expected substrings. The cases cover
 * escaping of markup, the values shown for the settings, image and history, defaults when files
 * are missing, and damaged or non-folder input.
 */
#include "update/CommissioningReport.h"

#include "comm/CommSettings.h"
#include "image/BankFile.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruz {
namespace {

// Substring search: every check below tests whether a rendered line is present, not an exact match
// of the whole output.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Report : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem fs;

    // A configuration folder with its image compiled from whatever settings it holds.
    std::string configuration(const std::string& name) {
        const std::string folder = dir.file(name);
        // create_directories also makes the folder itself, and an existing folder is not an error.
        std::filesystem::create_directories(JoinPath(folder, "bin"));
        return folder;
    }
    // A failed ASSERT here returns only from this helper, not from the calling test.
    void compile(const std::string& folder) { ASSERT_TRUE(BankImage().compileBankFile(fs, folder).ok()); }
};

// Markup characters in the name, the settings and the history are shown, never run.
TEST_F(Report, htmlEscapesEveryValueAndFetchesNothing) {
    const std::string folder = configuration("Line <3> & \"North\" 'B'");
    CommSettings settings;
    // The report shows these codes as values: baud 7 appears as 115200 bit/s and parity 2 as EVEN
    // in the text below.
    settings.RS232_Baud = 7;
    settings.RS422_Parity = 2;
    settings.Ethernet_IP1 = "<b>";
    // An already escaped entity is escaped again (to &amp;amp;), which shows that values are not
    // decoded before output.
    settings.Ethernet_IP2 = "&amp;";
    settings.Ethernet_En_GAT = true;
    ASSERT_TRUE(SaveCommSettings(fs, JoinPath(folder, "ParGen.xml"), settings).ok());
    compile(folder);
    UpdateHistoryEntry entry{
        "2025-03-01T14:05:09+01:00", "127.0.0.1", 2, false, 7, "a", "", {}, std::nullopt};
    entry.echo = {EchoRecord::Kind::Error, "<script>alert(\"x\")</script> & more"};
    // AppendUpdateHistory returns a value that is false when the append worked.
    ASSERT_FALSE(AppendUpdateHistory(fs, UpdateHistoryPath(folder), entry));

    // The trailing slash on the folder does not leak into the report's name.
    const Result<CommissioningReport> report = BuildCommissioningReport(fs, folder + "/");
    ASSERT_TRUE(report.ok()) << report.error();
    EXPECT_EQ(report.value().name, "Line <3> & \"North\" 'B'");
    const std::string html = CommissioningReportHtml(report.value());
    EXPECT_TRUE(
        Has(html, "<h1>Commissioning report: Line &lt;3&gt; &amp; &quot;North&quot; &#39;B&#39;</h1>"));
    EXPECT_TRUE(Has(html, "<td>&lt;b&gt;.&amp;amp;.0.10 (not a valid address)</td>"));
    EXPECT_TRUE(Has(html, "<td>error: &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; more</td>"));
    EXPECT_FALSE(Has(html, "<script"));
    // None of these tags or attributes is present, so opening the report loads nothing from
    // elsewhere.
    for (const char* fetch : {"src=", "href=", "url(", "@import", "<link", "<img", "<iframe", "<object"})
        EXPECT_FALSE(Has(html, fetch)) << fetch;
    EXPECT_TRUE(Has(html, "@page { size: A4;"));
    EXPECT_TRUE(Has(html, "<meta charset=\"utf-8\">"));

    const std::string text = CommissioningReportText(report.value());
    EXPECT_TRUE(Has(text, "Commissioning report: Line <3> & \"North\" 'B'\n"));
    EXPECT_TRUE(Has(text, "  RS232 baud rate: 115200 bit/s\n  RS232 parity: NONE\n"));
    EXPECT_TRUE(Has(text, "  RS422 parity: EVEN\n"));
    EXPECT_TRUE(Has(text, "  Default gateway: on\n  Gateway address: 192.168.0.1\n"));
}

TEST_F(Report, showsTheSettingsTheImageAndEveryRecordedUpdate) {
    const std::string folder = configuration("Hall 2");
    CommSettings settings;
    // "010" becomes 10 in the address, not octal 8.
    settings.Ethernet_IP3 = "010"; // as the image takes it: decimal
    ASSERT_TRUE(SaveCommSettings(fs, JoinPath(folder, "ParGen.xml"), settings).ok());
    compile(folder);
    UpdateHistoryEntry entry{
        "2025-03-01T14:05:09+01:00",
        "127.0.0.1",
        0,
        true,
        0,
        "i",
        "f",
        {EchoRecord::Kind::Answered, {}},
        StartProgramOutcome{StartProgramOutcome::Status::Ended, {}, {ProcessEnd::Kind::Exited, 3}}};
    ASSERT_FALSE(AppendUpdateHistory(fs, UpdateHistoryPath(folder), entry));
    // The same entry is reused, with no answer and no updater outcome, to produce the "not run"
    // line.
    entry.echo = {EchoRecord::Kind::NoAnswer, {}};
    entry.updater.reset();
    ASSERT_FALSE(AppendUpdateHistory(fs, UpdateHistoryPath(folder), entry));

    const CommissioningReport report = BuildCommissioningReport(fs, folder).value();
    const std::string text = CommissioningReportText(report);
    EXPECT_TRUE(Has(
        text, "Communication settings: from " + folder +
                  "/ParGen.xml\n"
                  "  RS232 baud rate: 115200 bit/s\n  RS232 parity: NONE\n  RS422 baud rate: 115200 bit/s\n"
                  "  RS422 parity: NONE\n  IP address: 192.168.10.10\n  Subnet mask: 255.255.255.0\n"
                  "  Default gateway: off\n  Gateway address: 192.168.0.1 (not used)\n"))
        << text;
    EXPECT_TRUE(report.image.valid);
    EXPECT_TRUE(Has(text, "Configuration image (" + folder +
                              "/bin/bank.bin): valid\n  Sum: " + std::to_string(report.image.sum) +
                              "\n  SHA-256: " + report.image.sha256 + "\n"));
    // A SHA-256 digest in hex is 64 characters.
    EXPECT_EQ(report.image.sha256.size(), 64u);
    EXPECT_TRUE(Has(
        text, "  2025-03-01T14:05:09+01:00  127.0.0.1  firmware+configuration, read back yes\n"
              "    image sum 0, SHA-256 i\n    firmware SHA-256 f\n    echo: answered; updater: exit 3\n"));
    EXPECT_TRUE(Has(text, "    echo: no answer; updater: not run\n"));
    EXPECT_EQ(report.history.size(), 2u);
    EXPECT_TRUE(Has(CommissioningReportHtml(report), "<td>exit 3</td>"));
}

TEST_F(Report, withoutSettingsFileTheImageDefaultsApplyAndAMissingImageIsSaid) {
    const std::string folder = configuration("Fresh");
    const CommissioningReport report = BuildCommissioningReport(fs, folder).value();
    EXPECT_EQ(report.settingsSource, CommissioningReport::Settings::ImageDefaults);
    const std::string text = CommissioningReportText(report);
    EXPECT_TRUE(
        Has(text, "there is no " + folder +
                      "/ParGen.xml, so the image's built-in values apply\n"
                      "  RS232 baud rate: 9600 bit/s\n  RS232 parity: NONE\n  RS422 baud rate: 9600 bit/s\n"
                      "  RS422 parity: NONE\n  IP address: 192.168.2.205\n  Subnet mask: 255.255.255.0\n"
                      "  Default gateway: off\n"))
        << text;
    EXPECT_TRUE(Has(text, "bank.bin): not compiled yet\n"));
    EXPECT_TRUE(Has(text, "Update history: no update recorded yet in " + folder + "/update-history.csv\n"));
}

TEST_F(Report, damagedFilesAreToldInTheirPartAndANonFolderIsRefused) {
    const std::string folder = configuration("Damaged");
    dir.write("Damaged/ParGen.xml", "<Par_Gen>");
    // 2048 bytes of 1: the stored sum reads four 0x01 bytes as 16843009, while the other 2048 − 4
    // = 2044 bytes sum to 2044, so the image is read but invalid.
    dir.write("Damaged/bin/bank.bin", std::string(2048, '\1'));
    // A header that is not the program's own makes the history unreadable, which is reported as
    // historyProblem.
    dir.write("Damaged/update-history.csv", "date,who\n");
    const CommissioningReport report = BuildCommissioningReport(fs, folder).value();
    EXPECT_EQ(report.settingsSource, CommissioningReport::Settings::Unreadable);
    EXPECT_TRUE(report.settings.empty());
    EXPECT_TRUE(Has(report.settingsProblem, "ParGen.xml")) << report.settingsProblem;
    EXPECT_FALSE(report.image.valid);
    EXPECT_TRUE(report.image.read);
    EXPECT_EQ(report.image.problem, "Its stored sum 16843009 differs from the sum of its bytes, 2044.");
    EXPECT_TRUE(Has(report.historyProblem, "is not an update history of this program"));

    // A path that does not exist gets an error naming it, instead of an empty report.
    EXPECT_EQ(BuildCommissioningReport(fs, dir.file("none")).error(),
              "\"" + dir.file("none") + "\" is not a configuration folder");
}

} // namespace
} // namespace ruz
