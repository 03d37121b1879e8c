#include "cli/BatchCommand.h"

#include "platform/FileSystem.h"
#include "update/BatchPlan.h"

#include <CLI/CLI.hpp>

namespace ruz::cli {

namespace {

constexpr CommandSyntax BatchSyntax{"batch", "batch PLAN.csv --check",
                                    "Checks a plan of many devices (one CSV row each) against the "
                                    "configurations, writing and sending nothing."};

struct Arguments {
    std::string plan;
    bool check = false;
};

void DescribeBatch(CLI::App& app, Arguments& arguments) {
    AddOperand(app, "PLAN.csv", arguments.plan,
               "the plan: a header row naming the columns, then a row per device");
    app.add_flag("--check", arguments.check,
                 "check the plan and tell what it would change; write and send nothing")
        ->required();
}

std::string Rows(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void PrintChanges(const PlanCheck& check, std::ostream& out) {
    for (const ExistingConfiguration& existing : check.existing) {
        const PlanRow& row = check.plan.rows[existing.row];
        out << "line " << row.line << ", configuration \"" << row.name
            << "\": " << (existing.changes.empty() ? "no change" : "changes") << '\n';
        for (const SettingChange& change : existing.changes)
            out << "  " << change.column << ": " << change.before << " -> " << change.after << '\n';
    }
}

int Batch(const std::string& programDir, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const PosixFileSystem fs;
    const PlanCheck check = CheckPlan(fs, arguments.plan, JoinPath(programDir, "PROJECTS"));
    for (const PlanError& error : check.plan.errors)
        out << PlanErrorText(error) << '\n';
    PrintChanges(check, out);
    if (!check.sound())
        return Fail(BatchSyntax, "the plan has " + Rows(check.plan.errors.size(), "error", "errors"), err);
    const std::size_t rows = check.plan.rows.size();
    out << "the plan is sound: " << Rows(rows, "row", "rows") << ", "
        << Rows(check.existing.size(), "existing configuration", "existing configurations") << ", "
        << Rows(rows - check.existing.size(), "new one", "new ones") << '\n';
    return ExitDone;
}

} // namespace

Command BatchCommandIn(const std::string& programDir) {
    return MakeCommand<Arguments>(
        BatchSyntax, DescribeBatch,
        [programDir](const Arguments& arguments, std::ostream& out, std::ostream& err) {
            return Batch(programDir, arguments, out, err);
        });
}

Command BatchCommand() {
    return BatchCommandIn(ExecutableDir());
}

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(BatchCommand(), args, out, err);
}

} // namespace ruz::cli
