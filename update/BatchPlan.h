#pragma once

#include "comm/CommSettings.h"
#include "comm/NetworkRules.h"
#include "platform/Result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruz {

class FileSystem;
struct ProgramPaths;

// A plan for commissioning many devices: one CSV row per device, its configuration's name, where it
// answers now, the settings it is to get and what the update sends.
inline constexpr std::array<std::string_view, 11> PlanColumnNames{
    "name",         "address",    "ip",           "mask",   "gateway",  "rs232_baud",
    "rs232_parity", "rs422_baud", "rs422_parity", "choice", "read_back"};

// Plans are small; a larger file is surely something else.
inline constexpr std::size_t PlanReadLimit = std::size_t{4} << 20;

struct PlanRow {
    std::size_t line = 0; // in the file, the header being line 1
    std::string name;     // the configuration's folder in PROJECTS
    std::string address;  // where the device answers now, in canonical dotted form
    NetworkSettings network;
    std::int32_t RS232_Baud = 0; // codes: positions in the Set Communication dialog's lists
    std::int32_t RS232_Parity = 0;
    std::int32_t RS422_Baud = 0;
    std::int32_t RS422_Parity = 0;
    int updateOption = 0; // 0 firmware + configuration, 1 firmware, 2 configuration
    bool readBack = false;
};

// One fault of a plan: where it is, the value found there and what is wrong with it.
struct PlanError {
    std::size_t line = 0; // 0: the file as a whole
    std::string column;   // empty: the line as a whole
    std::string value;
    std::string problem;

    bool operator==(const PlanError&) const = default;
};

// "line 3, column ip, "192.168.0.0": The address 192.168.0.0 is the network address of ..."
std::string PlanErrorText(const PlanError& error);

struct Plan {
    std::vector<PlanRow> rows; // the rows without errors, in file order
    std::vector<PlanError> errors;
};

// Reads a plan's text: UTF-8 with or without a byte-order mark, fields separated by commas or by
// semicolons as the header line shows, quoted by RFC 4180, blanks around a field ignored. The header
// names every column once, in any order. Checks each value on its own (the network rules included)
// and across rows: no name and no new address twice.
Plan ReadPlan(std::string_view text);

// The settings a row gives a configuration that has `current` (the defaults for a new one), as Set
// Communication saves them. A byte text keeps its spelling where its value stays; a gateway that is
// switched off keeps its bytes, as the dialog's fields do.
CommSettings PlannedSettings(const PlanRow& row, const CommSettings& current);

// A value in the plan's terms that a row changes: the column, the value before and after.
struct SettingChange {
    std::string column;
    std::string before;
    std::string after;

    bool operator==(const SettingChange&) const = default;
};
std::vector<SettingChange> SettingChanges(const CommSettings& before, const CommSettings& after);

// A row that changes a configuration already in PROJECTS (its ParGen.xml exists).
struct ExistingConfiguration {
    std::size_t row = 0; // in Plan::rows
    std::vector<SettingChange> changes;
};

// What a plan would do to the program folder's PROJECTS, found without writing anything. A
// configuration whose ParGen.xml cannot be read, or whose name is taken by a file, is an error of
// its row.
struct PlanCheck {
    Plan plan;
    std::vector<ExistingConfiguration> existing;
    bool sound() const { return plan.errors.empty(); }
};
PlanCheck CheckPlan(const FileSystem& fs, const std::string& planPath, const std::string& projectsDir);

// Writes a row's configuration, paths' active one, as Set Communication saves it, making its folder
// and bin when new; a configuration's previous ParGen.xml is kept as ParGen.xml.bak. Then compiles
// its bank.bin as the update does.
Result<void> WritePlannedConfiguration(FileSystem& fs, const ProgramPaths& paths, const PlanRow& row);

// ParGen.xml.bak beside ParGen.xml.
std::string PreviousSettingsPath(const std::string& confFile);

} // namespace ruz
