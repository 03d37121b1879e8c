/*
 * Runs the batch command. Batch checks the plan and stops there on errors or with --check.
 * Otherwise Commissioning writes every row's configuration, sweeps the addresses of all written
 * rows in one call, and updates the rows that answered, in plan order. The outcomes then become a
 * printed table and, with --report, an HTML page. RowOutcome is the state the stages share, one
 * per plan row by index: write sets its paths, and the sweep and update set its text and success.
 * A row that fails a stage keeps that stage's text and is skipped by the later stages.
 */
#include "cli/BatchCommand.h"

#include "cli/UpdateCommands.h"
#include "platform/Clock.h"
#include "platform/EchoSweep.h"
#include "platform/FileSystem.h"
#include "platform/IcmpEcho.h"
#include "platform/NetworkInterfaces.h"
#include "platform/Process.h"
#include "platform/Xml.h"
#include "update/BatchPlan.h"
#include "update/CommissioningReport.h"
#include "update/PingCheck.h"
#include "update/ReachSweep.h"
#include "update/UComon.h"
#include "update/UpdateAttempt.h"
#include "update/UpdateHistory.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <optional>

namespace ruz::cli {

namespace {

// Fail starts every failure message of this command with its name, and a usage error of this
// command prints its usage line.
constexpr CommandSyntax BatchSyntax{
    "batch", "batch PLAN.csv [--check] [--quiet] [--report FILE]",
    "Commissions the devices of a plan (a CSV row each): checks it, writes each configuration, checks every "
    "address at once and updates each device that answered; --check only checks."};

// Filled by the options that DescribeBatch adds; reportFile stays empty unless --report is given.
struct Arguments {
    std::string plan;
    bool check = false;
    bool quiet = false;
    std::optional<std::string> reportFile;
};

void DescribeBatch(CLI::App& app, Arguments& arguments) {
    AddOperand(app, "PLAN.csv", arguments.plan,
               "the plan: a header row naming the columns, then a row per device");
    // The option is kept so that --report can exclude it, which makes giving both a usage error.
    CLI::Option* check = app.add_flag("--check", arguments.check,
                                      "check the plan and tell what it would change; write and send nothing");
    app.add_flag("--quiet", arguments.quiet, "no progress lines on stderr");
    app.add_option("--report", arguments.reportFile,
                   "also write every row's outcome and each configuration's report as one HTML page to FILE")
        ->type_name("FILE")
        ->excludes(check);
}

// A count of one gets the singular and every other count, zero included, gets the plural: 1 error,
// 0 errors, 3 errors.
std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// For each row whose configuration already exists (existing.row is its index in the plan's rows),
// this prints a heading line, then one column: before -> after line per setting it would change; a
// row with no changes still gets its no change heading.
void PrintChanges(const PlanCheck& check, std::ostream& out) {
    for (const ExistingConfiguration& existing : check.existing) {
        const PlanRow& row = check.plan.rows[existing.row];
        out << "line " << row.line << ", configuration \"" << row.name
            << "\": " << (existing.changes.empty() ? "no change" : "changes") << '\n';
        for (const SettingChange& change : existing.changes)
            out << "  " << change.column << ": " << change.before << " -> " << change.after << '\n';
    }
}

// What became of one row.
struct RowOutcome {
    std::optional<ProgramPaths> paths; // once its configuration was written
    std::string text;
    bool succeeded = false;
};

class Commissioning {
public:
    // outcomes_ starts with one empty outcome per row, so every stage can index it by row; rows
    // and setup are held by reference and must outlive the object.
    Commissioning(const BatchCommandSetup& setup, const std::vector<PlanRow>& rows, bool quiet,
                  std::ostream& err)
        : setup_(setup), rows_(rows), outcomes_(rows.size()), quiet_(quiet), err_(err) {}

    // Every row must be written before the sweep, because the sweep takes only rows that have
    // paths; the updates then follow in plan order, and the outcomes are handed over by moving
    // them out.
    std::vector<RowOutcome> run() {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            write(i);
        sweep();
        // Once an update reports that its updater is still running, no later row starts one. For
        // example, if rows 1 to 3 answered and row 2's updater is still running, row 3 gets the
        // not started text and stays unsucceeded.
        bool updaterRunning = false;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!answered_[i])
                continue;
            if (updaterRunning) {
                outcomes_[i].text = "not started: an updater is still running";
                continue;
            }
            updaterRunning = update(i);
        }
        return std::move(outcomes_);
    }

private:
    // Progress goes to err with std::endl so that each line shows at once, and rows are counted
    // from 1.
    void progress(std::size_t i, const std::string& stage) {
        if (!quiet_)
            err_ << "row " << i + 1 << " of " << rows_.size() << ", " << rows_[i].name << ": " << stage
                 << std::endl;
    }

    // The configuration folder is PROJECTS/<row name> under the program folder; on success only
    // paths is set, and text stays empty until a later stage sets it.
    void write(std::size_t i) {
        progress(i, "writing the configuration");
        const Result<ProgramPaths> paths =
            UpdatePaths(setup_.programDir, JoinPath(JoinPath(setup_.programDir, "PROJECTS"), rows_[i].name));
        // A failure to work out the paths becomes the same kind of Result as a failed write, so
        // both end in one not written text.
        Result<void> written = paths ? WritePlannedConfiguration(fs_, paths.value(), rows_[i])
                                     : Result<void>(Error{paths.error()});
        if (!written) {
            outcomes_[i].text = "not written: " + written.error();
            return;
        }
        outcomes_[i].paths = paths.value();
    }

    // Every written row's device at once; each address once, however many rows name it.
    void sweep() {
        // addresses and rowOf run in step: the k-th address belongs to row rowOf[k].
        std::vector<Ipv4Bytes> addresses;
        std::vector<std::size_t> rowOf;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (outcomes_[i].paths) {
                addresses.push_back(ReadIpAddress(rows_[i].address).value()); // canonical since the check
                rowOf.push_back(i);
            }
        }
        // Sized for every row before the early return, since run reads answered_ for each row even
        // when nothing was written.
        answered_.assign(rows_.size(), false);
        if (addresses.empty())
            return;
        if (!quiet_)
            err_ << "checking " << Count(addresses.size(), "address", "addresses") << " at once" << std::endl;
        // The loop relies on one outcome per address, in the order given, so that reach[k] maps
        // back to its row through rowOf[k].
        const std::vector<ReachOutcome> reach = SweepReach(setup_.sweep, addresses);
        for (std::size_t k = 0; k < reach.size(); ++k) {
            const std::size_t i = rowOf[k];
            switch (reach[k].status) {
            case ReachOutcome::Status::Answered:
                answered_[i] = true;
                break;
            case ReachOutcome::Status::NoAnswer:
                outcomes_[i].text = "no answer at " + rows_[i].address;
                break;
            case ReachOutcome::Status::Error:
                outcomes_[i].text = "not checked: " + reach[k].error;
                break;
            }
        }
    }

    // The update as `update` runs it; true when its updater is still running.
    bool update(std::size_t i) {
        const PlanRow& row = rows_[i];
        const ProgramPaths& paths = *outcomes_[i].paths;
        progress(i, "updating the device at " + row.address);
        // The language table is loaded from the first updated row's paths, and its texts are
        // reused for every later row.
        if (!table_) {
            table_ = ProgramTexts(fs_, paths);
            texts_ = TableTexts(*table_);
        }
        // A new ping check, starter and job document are made for each row's update.
        PingCheck check(setup_.echo, setup_.clock);
        ProgramStarter starter(setup_.launcher, setup_.clock);
        XmlDocument job;
        // Every row has its ParGen.xml by now: the image defaults are never sent.
        const auto noDefaults = [](const ImageDefaultsNotice&) { return false; };
        UpdateTools tools{
            fs_, check, job, starter, setup_.interfaces, texts_, noDefaults, setup_.updaterLimitMs};
        // Passed to RunUpdateAttempt and not read afterwards.
        std::string ipaddress;
        const UpdateOutcome outcome = RunUpdateAttempt(
            tools, UpdateRequest{row.address, row.updateOption, row.readBack}, paths, ipaddress);
        RowOutcome& result = outcomes_[i];
        // The text prefers the updater's own result, then the attempt's first message on one line,
        // and says cancelled only when neither exists.
        result.succeeded = outcome.updaterSucceeded();
        if (outcome.updater)
            result.text = "the updater: " + UpdaterWords(*outcome.updater);
        else if (!outcome.messages.empty())
            result.text = OneLine(outcome.messages.front().text);
        else
            result.text = "cancelled";
        // Any other status lets the next row that answered start its update.
        return outcome.status == UpdateOutcome::Status::UpdaterStillRunning;
    }

    const BatchCommandSetup& setup_;
    const std::vector<PlanRow>& rows_;
    std::vector<RowOutcome> outcomes_;
    std::vector<bool> answered_;
    bool quiet_;
    std::ostream& err_;
    PosixFileSystem fs_;
    std::optional<LanguageTable> table_;
    SlotTexts texts_;
};

// Line, name, address and outcome of every row, in columns.
void PrintTable(const std::vector<PlanRow>& rows, const std::vector<RowOutcome>& outcomes,
                std::ostream& out) {
    // The header is the first line, so it counts toward the column widths.
    std::vector<std::array<std::string, 4>> lines{{"line", "name", "address", "outcome"}};
    for (std::size_t i = 0; i < rows.size(); ++i)
        lines.push_back({std::to_string(rows[i].line), rows[i].name, rows[i].address, outcomes[i].text});
    // Only the first three columns are padded; the outcome comes last and is written as it is.
    std::array<std::size_t, 3> widths{};
    for (const auto& line : lines)
        for (std::size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], line[column].size());
    for (const auto& line : lines) {
        // Each cell is padded to its column's width plus two blanks. With the header and line
        // numbers such as 12, the line column is 4 wide, so 12 gets 4 - 2 + 2 = 4 blanks after it.
        for (std::size_t column = 0; column < widths.size(); ++column)
            out << line[column] << std::string(widths[column] - line[column].size() + 2, ' ');
        out << line[3] << '\n';
    }
}

// The outcome table and each written configuration's report, on one page.
Result<void> WriteReport(FileSystem& fs, const std::string& file, const std::string& plan,
                         const std::vector<PlanRow>& rows, const std::vector<RowOutcome>& outcomes) {
    // Every row goes into the table, written or not, but only a written row's configuration gets a
    // report, and a report that cannot be built is left out without failing the page.
    std::vector<PlanReportRow> table;
    std::vector<CommissioningReport> reports;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table.push_back({std::to_string(rows[i].line), rows[i].name, rows[i].address, outcomes[i].text,
                         outcomes[i].succeeded});
        if (!outcomes[i].paths)
            continue;
        if (Result<CommissioningReport> report =
                BuildCommissioningReport(fs, outcomes[i].paths->Active_Conf_Dir))
            reports.push_back(std::move(report).value());
    }
    // The whole page replaces FILE in one call, and its title names the plan as given on the
    // command line.
    return fs.replaceFile(file, PlanReportHtml("Commissioning plan " + plan, table, reports));
}

// Plan errors are printed on out before anything else, and with --check the changes the plan would
// make follow even when the plan has errors.
int Batch(const BatchCommandSetup& setup, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    PosixFileSystem fs;
    const PlanCheck check = CheckPlan(fs, arguments.plan, JoinPath(setup.programDir, "PROJECTS"));
    for (const PlanError& error : check.plan.errors)
        out << PlanErrorText(error) << '\n';
    if (arguments.check)
        PrintChanges(check, out);
    // An unsound plan stops here with exit 1; without --check the message adds that nothing was
    // written, since no stage has run yet.
    if (!check.sound())
        return Fail(BatchSyntax,
                    "the plan has " + Count(check.plan.errors.size(), "error", "errors") +
                        (arguments.check ? "" : "; nothing was written"),
                    err);
    const std::vector<PlanRow>& rows = check.plan.rows;
    // With a sound plan, --check ends by counting: a plan of 5 rows with 2 existing configurations
    // reports 3 new ones.
    if (arguments.check) {
        out << "the plan is sound: " << Count(rows.size(), "row", "rows") << ", "
            << Count(check.existing.size(), "existing configuration", "existing configurations") << ", "
            << Count(rows.size() - check.existing.size(), "new one", "new ones") << '\n';
        return ExitDone;
    }
    // The table is printed before the report is written, so it is already on out even when writing
    // the report fails.
    const std::vector<RowOutcome> outcomes = Commissioning(setup, rows, arguments.quiet, err).run();
    PrintTable(rows, outcomes, out);
    if (arguments.reportFile) {
        if (Result<void> written = WriteReport(fs, *arguments.reportFile, arguments.plan, rows, outcomes);
            !written)
            return Fail(BatchSyntax, written.error(), err);
        out << "wrote " << *arguments.reportFile << '\n';
    }
    // Rows that were never written, never answered or never started count as failed too, since
    // only update sets succeeded.
    const auto failed = std::ranges::count_if(outcomes, [](const RowOutcome& row) { return !row.succeeded; });
    if (failed > 0)
        return Fail(BatchSyntax,
                    Count(static_cast<std::size_t>(failed), "row", "rows") + " of " +
                        std::to_string(rows.size()) + " not updated",
                    err);
    return ExitDone;
}

} // namespace

// The setup is copied into the run, but the copy keeps its references, so the services they name
// must stay alive until the command has run.
Command BatchCommandWith(const BatchCommandSetup& setup) {
    return MakeCommand<Arguments>(BatchSyntax, DescribeBatch,
                                  [setup](const Arguments& arguments, std::ostream& out, std::ostream& err) {
                                      return Batch(setup, arguments, out, err);
                                  });
}

// The system services come to life only when a batch runs.
Command BatchCommand() {
    return MakeCommand<Arguments>(
        BatchSyntax, DescribeBatch, [](const Arguments& arguments, std::ostream& out, std::ostream& err) {
            IcmpEchoSweep sweep;
            IcmpEchoClient echo;
            PosixProcessLauncher launcher;
            SystemClock clock;
            SystemNetworkInterfaces interfaces;
            // These services live only for this run, and updaterLimitMs keeps its default.
            return Batch({ExecutableDir(), sweep, echo, launcher, clock, interfaces}, arguments, out, err);
        });
}

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Parses args as if they followed the batch command's name.
    return RunCommand(BatchCommand(), args, out, err);
}

} // namespace ruz::cli
