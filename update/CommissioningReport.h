#pragma once

#include "platform/HtmlText.h"

#include "platform/Result.h"
#include "update/UpdateHistory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ruz {

class FileSystem;

// One configuration as it will be or was commissioned: its settings, its image and its updates.
struct CommissioningReport {
    struct Row {
        std::string label;
        std::string value;
    };
    enum class Settings {
        FromFile,      // ParGen.xml, shown as Set Communication shows it
        ImageDefaults, // no ParGen.xml: the image's built-in values apply
        Unreadable,    // ParGen.xml cannot be read; settingsProblem says why
    };
    struct Image {
        std::string path;
        bool present = false;
        bool read = false; // sum and sha256 are known
        bool valid = false;
        std::string problem; // why it is not valid
        std::uint32_t sum = 0;
        std::string sha256;
    };

    std::string name; // the configuration's folder name
    std::string folder;
    std::string settingsFile;
    Settings settingsSource = Settings::FromFile;
    std::string settingsProblem;
    std::vector<Row> settings;
    Image image;
    std::string historyFile;
    std::vector<UpdateHistoryRow> history;
    std::string historyProblem; // the history could not be read
};

// Reads the configuration folder. Fails only when it is not a folder; a file that cannot be read
// is told in its part of the report.
Result<CommissioningReport> BuildCommissioningReport(const FileSystem& fs, const std::string& configDir);

// The report as plain text, and as one self-contained HTML page (inline style, no scripts, nothing
// fetched from elsewhere, laid out for A4 paper) with every value escaped.
std::string CommissioningReportText(const CommissioningReport& report);
std::string CommissioningReportHtml(const CommissioningReport& report);

// A plan of many devices on one such page: each row's outcome, then each configuration's report.
struct PlanReportRow {
    std::string line; // in the plan's file
    std::string name;
    std::string address;
    std::string outcome;
    bool succeeded = false;
};
std::string PlanReportHtml(const std::string& title, const std::vector<PlanReportRow>& rows,
                           const std::vector<CommissioningReport>& reports);

} // namespace ruz
