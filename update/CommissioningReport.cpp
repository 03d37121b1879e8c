/*
 * Builds a commissioning report for one configuration folder (its communication settings, the
 * state and digests of its compiled image, and its update history) and renders it as plain text or
 * as a printable HTML page. BuildCommissioningReport fills the report by reading the settings
 * file, checking the bank file and reading the history file. A failure in any of these parts is
 * recorded in the report instead of being returned, so only a missing folder fails the build. The
 * renderers only read a finished report. PlanReportHtml places a table of plan outcomes before
 * several reports, each report's headings one level lower than in a single report.
 */
#include "update/CommissioningReport.h"

#include "app/ProgramPaths.h"
#include "comm/CommSettings.h"
#include "comm/CommValidation.h"
#include "image/BankFile.h"
#include "image/ConfigurationImage.h"
#include "image/ImageLoader.h"
#include "platform/FileSystem.h"
#include "platform/HtmlText.h"
#include "update/Preflight.h"
#include "update/UComon.h"

#include <array>
#include <span>

namespace ruz {
namespace {

using Row = CommissioningReport::Row;

// Positional: entry i labels row.fields[i]. The HTML table marks columns 5 and 6 as digests, and
// CommissioningReportText reads fields 0 to 8 by these same positions.
constexpr const char* HistoryLabels[UpdateHistoryColumns] = {
    "Time",          "Address",          "Choice", "Read back", "Image sum",
    "Image SHA-256", "Firmware SHA-256", "Echo",   "Updater"};

// What the dialog's list shows for a code.
std::string ListValue(std::span<const std::string_view> list, std::int32_t code, std::string_view unit) {
    // A negative code, or one at or past the list's end, means nothing was selected. With a
    // three-entry list, code 3 gives "none selected" and code 1 gives the second text plus the
    // unit.
    if (code < 0 || static_cast<std::size_t>(code) >= list.size())
        return "none selected";
    return std::string(list[static_cast<std::size_t>(code)]) + std::string(unit);
}

// The row's four byte texts (0 address, 1 mask, 2 gateway) in dotted form as the image takes them;
// as typed when one of them is not a byte, which the dialog would not have saved.
std::string AddressValue(const CommSettings& settings, std::size_t row,
                         const std::array<std::uint8_t, 4>& bytes) {
    std::string typed;
    bool valid = true;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& text = settings.*ByteTextElements[row * 4 + i].member;
        valid = valid && IsByteText(text);
        // The separator is added only from the second field on, so no leading dot appears.
        typed += (i ? "." : "") + text;
    }
    return valid ? DottedAddress(bytes) : typed + " (not a valid address)";
}

std::vector<Row> SettingsRows(const CommSettings& settings) {
    // The gateway's bytes too, which the image replaces while the gateway is off.
    CommSettings withGateway = settings;
    // Only the copy is switched on. The "Default gateway" row below still reports the saved flag.
    withGateway.Ethernet_En_GAT = true;
    ConfigurationImage image;
    InitImageDefaults(image);
    ApplyCommSettings(withGateway, image);
    return {
        {"RS232 baud rate", ListValue(BaudListTexts, settings.RS232_Baud, " bit/s")},
        {"RS232 parity", ListValue(ParityListTexts, settings.RS232_Parity, "")},
        {"RS422 baud rate", ListValue(BaudListTexts, settings.RS422_Baud, " bit/s")},
        {"RS422 parity", ListValue(ParityListTexts, settings.RS422_Parity, "")},
        {"IP address", AddressValue(settings, 0, image.Ethernet_IP)},
        {"Subnet mask", AddressValue(settings, 1, image.Ethernet_SM)},
        {"Default gateway", settings.Ethernet_En_GAT ? "on" : "off"},
        {"Gateway address",
         AddressValue(settings, 2, image.Ethernet_GAT) + (settings.Ethernet_En_GAT ? "" : " (not used)")},
    };
}

// The values the image holds by itself. Baud rates are printed as numbers rather than looked up as
// list codes.
std::vector<Row> ImageDefaultRows() {
    ConfigurationImage image;
    InitImageDefaults(image);
    // An all-255 gateway counts as switched off in the image.
    const bool gatewayOn = image.Ethernet_GAT != std::array<std::uint8_t, 4>{255, 255, 255, 255};
    return {
        {"RS232 baud rate", std::to_string(image.RS232_Baud) + " bit/s"},
        {"RS232 parity", ListValue(ParityListTexts, image.RS232_Parity, "")},
        {"RS422 baud rate", std::to_string(image.RS422_Baud) + " bit/s"},
        {"RS422 parity", ListValue(ParityListTexts, image.RS422_Parity, "")},
        {"IP address", DottedAddress(image.Ethernet_IP)},
        {"Subnet mask", DottedAddress(image.Ethernet_SM)},
        {"Default gateway", gatewayOn ? "on, " + DottedAddress(image.Ethernet_GAT) : "off"},
    };
}

void ReadSettings(const FileSystem& fs, CommissioningReport& report) {
    // A missing file gives the image's built-in rows. An unreadable one leaves settings empty, so
    // the HTML shows no settings table, only the problem text.
    if (!fs.exists(report.settingsFile)) { // as the image loader decides
        report.settingsSource = CommissioningReport::Settings::ImageDefaults;
        report.settings = ImageDefaultRows();
        return;
    }
    const Result<CommSettings> settings = LoadCommSettings(fs, report.settingsFile);
    if (!settings) {
        report.settingsSource = CommissioningReport::Settings::Unreadable;
        report.settingsProblem = settings.error();
        return;
    }
    report.settings = SettingsRows(settings.value());
}

void ReadImage(const FileSystem& fs, CommissioningReport::Image& image) {
    const ImageFileCheck check = CheckImageFile(fs, image.path);
    // The file counts as present unless the failure is specifically Missing. A file that exists
    // but is bad is present and not valid.
    image.present = !check.failure || check.failure->problem != PreflightFailure::Problem::Missing;
    // `read` controls whether sum and sha256 are shown at all, in both the text and the HTML.
    image.read = check.read;
    image.valid = !check.failure;
    image.sum = check.sum;
    image.sha256 = check.sha256;
    if (check.failure)
        image.problem = PreflightProblemText(*check.failure);
}

// BuildCommissioningReport strips trailing separators first, so a folder ending in a separator
// still yields its last name instead of an empty one.
std::string FolderName(const std::string& folder) {
    const std::size_t slash = folder.rfind(PathSeparator);
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

// Where the settings come from, in words that follow "Communication settings: ".
std::string SettingsNote(const CommissioningReport& report) {
    // Any source other than the two named ones is treated as a settings file that was read.
    switch (report.settingsSource) {
    case CommissioningReport::Settings::ImageDefaults:
        return "there is no " + report.settingsFile + ", so the image's built-in values apply";
    case CommissioningReport::Settings::Unreadable:
        return report.settingsProblem;
    default:
        return "from " + report.settingsFile;
    }
}

std::string ImageState(const CommissioningReport::Image& image) {
    if (!image.present)
        return "not compiled yet";
    return image.valid ? "valid" : "not valid: " + image.problem;
}

// The same for "Update history: ".
std::string HistoryNote(const CommissioningReport& report) {
    // A history read error takes precedence. An empty but readable history is reported as not yet
    // recorded.
    if (!report.historyProblem.empty())
        return report.historyProblem;
    return (report.history.empty() ? "no update recorded yet in " : "from ") + report.historyFile;
}

std::string Capitalised(std::string text) {
    // Only an ASCII lowercase first letter is raised. The notes start lowercase because the text
    // report continues a sentence with them, while the HTML shows them as paragraphs of their own.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

// Laid out for printing on A4. Rows are kept whole across page breaks.
const char* PageStyle = R"(@page { size: A4; margin: 15mm; }
body { font: 10pt/1.4 "DejaVu Sans", sans-serif; color: #000; margin: 0 auto; max-width: 180mm; }
h1 { font-size: 16pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 6mm 0 2mm; border-bottom: 0.3mm solid #444; }
h3 { font-size: 11pt; margin: 4mm 0 2mm; }
p { margin: 1mm 0; }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; vertical-align: top; padding: 1mm 2mm; border: 0.2mm solid #999; }
th { background: #eee; }
.settings th { width: 40%; }
.digest { font-family: "DejaVu Sans Mono", monospace; font-size: 7pt; word-break: break-all; }
.history { font-size: 8pt; }
.bad { font-weight: bold; }
tr { page-break-inside: avoid; }
)";

// Only the text is escaped. The tag and class come from constants in this file.
std::string Cell(const char* tag, std::string_view text, const char* cssClass = nullptr) {
    std::string cell = std::string("<") + tag;
    if (cssClass)
        cell += std::string(" class=\"") + cssClass + "\"";
    return cell + ">" + HtmlEscaped(text) + "</" + tag + ">";
}

// The report's sections, its title a heading of the level given and its parts one level below.
std::string ReportSections(const CommissioningReport& report, int level) {
    // For level 1 the title is h1 and the parts h2. PlanReportHtml passes 2, giving h2 and h3.
    const std::string title = "h" + std::to_string(level);
    const std::string part = "h" + std::to_string(level + 1);
    // Points into `part`, which lives until the function returns.
    const char* h2 = part.c_str();
    std::string page = Cell(title.c_str(), "Commissioning report: " + report.name) + "\n" +
                       Cell("p", "Folder: " + report.folder) + "\n";

    page += Cell(h2, "Communication settings") + "\n" + Cell("p", Capitalised(SettingsNote(report))) + "\n";
    if (!report.settings.empty()) {
        page += "<table class=\"settings\">\n";
        for (const Row& row : report.settings)
            page += "<tr>" + Cell("th", row.label) + Cell("td", row.value) + "</tr>\n";
        page += "</table>\n";
    }

    page += Cell(h2, "Configuration image") + "\n<table class=\"settings\">\n";
    page += "<tr>" + Cell("th", "File") + Cell("td", report.image.path) + "</tr>\n";
    // An image that is absent is also not valid, so it too gets the bold "bad" style.
    page += "<tr>" + Cell("th", "State") +
            Cell("td", ImageState(report.image), report.image.valid ? nullptr : "bad") + "</tr>\n";
    if (report.image.read) {
        page += "<tr>" + Cell("th", "Sum") + Cell("td", std::to_string(report.image.sum)) + "</tr>\n";
        page += "<tr>" + Cell("th", "SHA-256") + Cell("td", report.image.sha256, "digest") + "</tr>\n";
    }
    page += "</table>\n";

    page += Cell(h2, "Update history") + "\n" + Cell("p", Capitalised(HistoryNote(report))) + "\n";
    if (!report.history.empty()) {
        page += "<table class=\"history\">\n<tr>";
        for (const char* label : HistoryLabels)
            page += Cell("th", label);
        page += "</tr>\n";
        for (const UpdateHistoryRow& row : report.history) {
            page += "<tr>";
            for (std::size_t i = 0; i < UpdateHistoryColumns; ++i)
                page += Cell("td", row.fields[i], i == 5 || i == 6 ? "digest" : nullptr);
            page += "</tr>\n";
        }
        page += "</table>\n";
    }
    return page;
}

std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           HtmlEscaped(title) + "</title>\n<style>\n" + PageStyle + "</style>\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

} // namespace

Result<CommissioningReport> BuildCommissioningReport(const FileSystem& fs, const std::string& configDir) {
    std::string folder = configDir;
    // Keeps at least one character, so a folder given as a single separator is not reduced to an
    // empty string.
    while (folder.size() > 1 && folder.back() == PathSeparator)
        folder.pop_back();
    // The only failure returned. Every later problem becomes part of the report.
    if (!fs.isDirectory(folder))
        return Error{"\"" + folder + "\" is not a configuration folder"};
    CommissioningReport report;
    report.folder = folder;
    report.name = FolderName(folder);
    report.settingsFile = ConfFilePath(folder);
    ReadSettings(fs, report);
    report.image.path = BankFilePath(folder);
    ReadImage(fs, report.image);
    report.historyFile = UpdateHistoryPath(folder);
    // A history that cannot be read leaves history empty and stores the message for HistoryNote.
    Result<std::vector<UpdateHistoryRow>> history = ReadUpdateHistory(fs, report.historyFile);
    if (history)
        report.history = std::move(history).value();
    else
        report.historyProblem = history.error();
    return report;
}

std::string CommissioningReportText(const CommissioningReport& report) {
    std::string text = "Commissioning report: " + report.name + "\nFolder: " + report.folder + "\n\n";
    text += "Communication settings: " + SettingsNote(report) + "\n";
    for (const Row& row : report.settings)
        text += "  " + row.label + ": " + row.value + "\n";
    text += "\nConfiguration image (" + report.image.path + "): " + ImageState(report.image) + "\n";
    if (report.image.read)
        text += "  Sum: " + std::to_string(report.image.sum) + "\n  SHA-256: " + report.image.sha256 + "\n";
    text += "\nUpdate history: " + HistoryNote(report) + "\n";
    for (const UpdateHistoryRow& row : report.history) {
        // Each entry spans several lines. The firmware digest line is left out when fields[6] is
        // empty, and an empty fields[8] reads "not run".
        text += "  " + row.fields[0] + "  " + row.fields[1] + "  " + row.fields[2] + ", read back " +
                row.fields[3] + "\n    image sum " + row.fields[4] + ", SHA-256 " + row.fields[5] + "\n";
        if (!row.fields[6].empty())
            text += "    firmware SHA-256 " + row.fields[6] + "\n";
        text += "    echo: " + row.fields[7] +
                "; updater: " + (row.fields[8].empty() ? "not run" : row.fields[8]) + "\n";
    }
    return text;
}

std::string CommissioningReportHtml(const CommissioningReport& report) {
    return Page("Commissioning report: " + report.name, ReportSections(report, 1));
}

// A plan's outcome table, followed by the full report of each configuration passed in.
std::string PlanReportHtml(const std::string& title, const std::vector<PlanReportRow>& rows,
                           const std::vector<CommissioningReport>& reports) {
    std::string body = Cell("h1", title) + "\n<table class=\"history\">\n<tr>" + Cell("th", "Line") +
                       Cell("th", "Configuration") + Cell("th", "Address") + Cell("th", "Outcome") +
                       "</tr>\n";
    for (const PlanReportRow& row : rows)
        body += "<tr>" + Cell("td", row.line) + Cell("td", row.name) + Cell("td", row.address) +
                Cell("td", row.outcome, row.succeeded ? nullptr : "bad") + "</tr>\n";
    body += "</table>\n";
    // Each report's title becomes an h2 under the page's single h1.
    for (const CommissioningReport& report : reports)
        body += ReportSections(report, 2);
    return Page(title, body);
}

} // namespace ruz
