/*
 * Implements the report command. Report resolves CONFIG_DIR to an absolute folder, builds the
 * commissioning report from it, and prints the text form to out. With --html it also replaces FILE
 * with the HTML form. Each failing step goes to err through Fail and stops the run, so a report
 * that cannot be built prints nothing on out.
 */
#include "cli/ReportCommand.h"

#include "platform/FileSystem.h"
#include "update/CommissioningReport.h"

#include <CLI/CLI.hpp>

#include <optional>

namespace ruz::cli {

namespace {

constexpr CommandSyntax ReportSyntax{
    "report", "report CONFIG_DIR [--html FILE]",
    "Prints a configuration's commissioning report: its settings, its image and its update history; "
    "--html also writes it as one page to print."};

struct Arguments {
    std::string configDir;
    std::optional<std::string> htmlFile;
};

int Report(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    PosixFileSystem fs;
    // The report is named after the folder, which "." or "../x/" would not show.
    const Result<std::string> folder = AbsoluteFolder(arguments.configDir);
    if (!folder)
        return Fail(ReportSyntax, folder.error(), err);
    const Result<CommissioningReport> report = BuildCommissioningReport(fs, folder.value());
    if (!report)
        return Fail(ReportSyntax, report.error(), err);
    out << CommissioningReportText(report.value());
    // The text is printed before the HTML is written, so a failed write still leaves the full text
    // on out while the exit code reports the failure.
    if (!arguments.htmlFile)
        return ExitDone;
    if (Result<void> written = fs.replaceFile(*arguments.htmlFile, CommissioningReportHtml(report.value()));
        !written)
        return Fail(ReportSyntax, written.error(), err);
    out << "\nwrote " << *arguments.htmlFile << '\n';
    return ExitDone;
}

} // namespace

Command ReportCommand() {
    return MakeCommand<Arguments>(
        ReportSyntax,
        [](CLI::App& app, Arguments& arguments) {
            AddOperand(app, "CONFIG_DIR", arguments.configDir, "the configuration's folder");
            app.add_option("--html", arguments.htmlFile, "also write the report as an HTML page to FILE")
                ->type_name("FILE");
        },
        Report);
}

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(ReportCommand(), args, out, err);
}

} // namespace ruz::cli
