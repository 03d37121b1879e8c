/*
 * Implements the job and update commands over one Arguments type. DescribeRequest binds the shared
 * operand and options, and DescribeJob or DescribeUpdate adds the option each command alone takes.
 * Both commands resolve the configuration folder through UpdatePaths first. Job then only writes
 * the job file, while Update compiles bank.bin, loads the configurator's texts and hands the echo
 * check, starter, interfaces and a defaults confirmation to RunUpdateAttempt, whose outcome Report
 * prints. The system services either come from an UpdateCommandSetup or, in UpdateCommand, are
 * made inside the run.
 */
#include "cli/UpdateCommands.h"

#include "app/ActiveConfiguration.h"
#include "app/ProgramPaths.h"
#include "app/ProgramSettings.h"
#include "app/StartProgram.h"
#include "cli/CommandLine.h"
#include "image/BankFile.h"
#include "lang/LanguageTable.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/IcmpEcho.h"
#include "platform/NetworkInterfaces.h"
#include "platform/Process.h"
#include "platform/Xml.h"
#include "update/PingCheck.h"
#include "update/UpdateAttempt.h"
#include "update/UpdateHistory.h"
#include "update/UpdateJob.h"

#include <CLI/CLI.hpp>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace ruz::cli {

namespace {

constexpr CommandSyntax JobSyntax{
    "job", "job CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back] [--out FILE]",
    "Writes the update job for the address as given, without checking the device or starting anything."};
constexpr CommandSyntax UpdateSyntax{
    "update", "update CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back] [--allow-defaults]",
    "The whole update without windows: bank.bin, the checks, the echo check, the job, the updater and the "
    "wait for it, recorded in the configuration's update history. Exit 0 only when the updater ended with "
    "code 0."};

struct Arguments {
    std::string configDir;
    UpdateRequest request;
    std::optional<std::string> outFile;
    // Set only by the update command; it decides the defaults confirmation without asking anyone.
    bool allowDefaults = false;
};

// --option takes a choice's number or name and hands on the number; nothing else, not even "01".
CLI::Validator UpdateOptionNumber() {
    return CLI::Validator(
        [](std::string& value) {
            // A match on either the decimal text or the name rewrites value to that index's
            // digits, so the option's own conversion sees only an index. Text such as "01" matches
            // neither form and is refused.
            for (std::size_t number = 0; number < UpdateOptionNames.size(); ++number) {
                if (value == std::to_string(number) || value == UpdateOptionNames[number]) {
                    value = std::to_string(number);
                    return std::string();
                }
            }
            return "must be 0, 1 or 2 (firmware+configuration, firmware or configuration), not \"" + value +
                   "\"";
        },
        "");
}

void DescribeRequest(CLI::App& app, Arguments& arguments, const std::string& ipHelp) {
    AddOperand(app, "CONFIG_DIR", arguments.configDir, "the configuration's folder");
    // Both commands take --ip as plain text; only the help differs, because job writes the address
    // exactly as given.
    app.add_option("--ip", arguments.request.host, ipHelp)->required()->type_name("TEXT");
    app.add_option("--option", arguments.request.updateOption,
                   "what to update: 0 or firmware+configuration, 1 or firmware, 2 or configuration")
        ->required()
        ->type_name("0|1|2")
        ->transform(UpdateOptionNumber());
    app.add_flag("--read-back", arguments.request.readBack, "have the updater read back what it wrote");
}

void DescribeUpdate(CLI::App& app, Arguments& arguments) {
    DescribeRequest(app, arguments,
                    "the device's address: four numbers from 0 to 255, blanks and leading zeros allowed");
    app.add_flag("--allow-defaults", arguments.allowDefaults,
                 "send the image's built-in settings when the configuration has no ParGen.xml");
}

void DescribeJob(CLI::App& app, Arguments& arguments) {
    DescribeRequest(app, arguments, "the device's address, written exactly as given");
    app.add_option("--out", arguments.outFile, "write the job to FILE instead of the program folder's")
        ->type_name("FILE");
}

// What became of the attempt on out; every message on err. Only an updater that ended with code 0
// counts as done: the maker's updater reports any other end in its own words.
int Report(const UpdateOutcome& outcome, const ProgramPaths& paths, const SlotTexts& texts, std::ostream& out,
           std::ostream& err) {
    // Each line appears only for a stage the attempt reached, so an attempt stopped early prints
    // fewer lines before its messages.
    if (outcome.deviceAnswered())
        out << "the device answered at " << outcome.address << '\n';
    if (outcome.updater)
        out << "wrote " << UpdateJobPath(paths.Exe_Dir) << "\nthe updater " << UpdaterPath(paths.Exe_Dir)
            << ": " << UpdaterWords(*outcome.updater) << '\n';
    if (outcome.recorded)
        out << "recorded in " << UpdateHistoryPath(paths.Active_Conf_Dir) << '\n';
    // Every message goes to err through Fail as its own line, with blank-line breaks turned into "
    // - " by OneLine.
    for (const UserMessage& message : outcome.messages)
        Fail(UpdateSyntax, OneLine(message.text), err);
    // A refused defaults notice takes the place of the cancellation line: when both apply, only
    // the refusal is printed.
    if (outcome.defaults)
        Fail(UpdateSyntax, DefaultsRefusal(*outcome.defaults, texts), err);
    else if (outcome.status == UpdateOutcome::Status::Cancelled)
        Fail(UpdateSyntax, "cancelled", err);
    // Status alone does not decide the exit: an attempt whose updater ended with a nonzero code
    // still returns ExitFailed.
    return outcome.updaterSucceeded() ? ExitDone : ExitFailed;
}

int Job(const std::string& programDir, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    PosixFileSystem fs;
    // The folder is checked here, so a missing folder is reported in these words before any path
    // is built.
    if (!fs.isDirectory(arguments.configDir))
        return Fail(JobSyntax, "\"" + arguments.configDir + "\" is not a folder", err);
    const Result<ProgramPaths> folders = UpdatePaths(programDir, arguments.configDir);
    if (!folders)
        return Fail(JobSyntax, folders.error(), err);
    const ProgramPaths& paths = folders.value();
    // Without --out, the job goes to the program folder's job file, the same path Report names
    // after an update.
    const std::string target = arguments.outFile.value_or(UpdateJobPath(programDir));
    XmlDocument doc;
    if (Result<void> written = WriteUpdateJob(fs, doc, target, arguments.request, paths); !written)
        return Fail(JobSyntax, written.error(), err);
    out << "wrote " << target << '\n';
    return ExitDone;
}

int Update(const UpdateCommandSetup& setup, const Arguments& arguments, std::ostream& out,
           std::ostream& err) {
    PosixFileSystem fs;
    if (!fs.isDirectory(arguments.configDir))
        return Fail(UpdateSyntax, "\"" + arguments.configDir + "\" is not a folder", err);
    const Result<ProgramPaths> folders = UpdatePaths(setup.programDir, arguments.configDir);
    if (!folders)
        return Fail(UpdateSyntax, folders.error(), err);
    const ProgramPaths& paths = folders.value();
    // bank.bin is compiled before anything else, so an attempt that fails later still leaves the
    // freshly compiled image in the configuration.
    if (Result<void> written = BankImage().compileBankFile(fs, paths.Active_Conf_Dir); !written)
        return Fail(UpdateSyntax, written.error(), err);
    out << "wrote " << BankFilePath(paths.Active_Conf_Dir) << '\n';
    const LanguageTable table = ProgramTexts(fs, paths);
    const SlotTexts texts = TableTexts(table);
    PingCheck check(setup.echo, setup.clock);
    ProgramStarter starter(setup.launcher, setup.clock);
    XmlDocument job;
    // Nobody can be asked here: the image defaults go only where --allow-defaults says so.
    const auto confirmDefaults = [&arguments](const ImageDefaultsNotice&) { return arguments.allowDefaults; };
    UpdateTools tools{
        fs, check, job, starter, setup.interfaces, texts, confirmDefaults, setup.updaterLimitMs};
    // ipaddress is passed to RunUpdateAttempt but not read afterwards; Report prints
    // outcome.address instead.
    std::string ipaddress;
    const UpdateOutcome outcome = RunUpdateAttempt(tools, arguments.request, paths, ipaddress);
    return Report(outcome, paths, texts, out, err);
}

Command JobCommandIn(const std::string& programDir) {
    return MakeCommand<Arguments>(
        JobSyntax, DescribeJob,
        [programDir](const Arguments& arguments, std::ostream& out, std::ostream& err) {
            return Job(programDir, arguments, out, err);
        });
}

Command UpdateCommandWith(const UpdateCommandSetup& setup) {
    return MakeCommand<Arguments>(UpdateSyntax, DescribeUpdate,
                                  [setup](const Arguments& arguments, std::ostream& out, std::ostream& err) {
                                      return Update(setup, arguments, out, err);
                                  });
}

} // namespace

Result<ProgramPaths> UpdatePaths(const std::string& programDir, const std::string& configDir) {
    // The job names files by full path, as the dialog's does.
    Result<std::string> configFolder = AbsoluteFolder(configDir);
    if (!configFolder)
        return Error{configFolder.error()};
    // ProgramFolders gives the program folder's paths; SetActiveFolder then sets the active
    // configuration to the full path, so the relative form never reaches the job.
    ProgramPaths paths = ProgramFolders(programDir);
    SetActiveFolder(paths, std::move(configFolder).value());
    return paths;
}

// The configurator's texts in the language it was last set to.
LanguageTable ProgramTexts(const FileSystem& fs, const ProgramPaths& paths) {
    LanguageTable texts;
    std::string language = LoadProgramSettings(fs, SettingsFilePath(paths)).language;
    // A language file that cannot be read leaves the built-in texts, which serve as well here.
    (void)LoadLanguage(texts, language, paths.Language_Dir, fs);
    return texts;
}

// A message box text on one line.
std::string OneLine(std::string text) {
    // Each "\n\n" becomes " - ", and the search resumes at the start of the replacement, which
    // holds no newline. Single newlines stay: "Error\n\nNo file" gives "Error - No file".
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at))
        text.replace(at, 2, " - ");
    return text;
}

Command JobCommand() {
    // ExecutableDir is read when the command is built, so the job's program folder is fixed from
    // then on.
    return JobCommandIn(ExecutableDir());
}

// The system services come to life only when an update runs.
Command UpdateCommand() {
    return MakeCommand<Arguments>(
        UpdateSyntax, DescribeUpdate, [](const Arguments& arguments, std::ostream& out, std::ostream& err) {
            IcmpEchoClient echo;
            PosixProcessLauncher launcher;
            SystemClock clock;
            SystemNetworkInterfaces interfaces;
            // Only five members are given, so the setup keeps the default updater limit,
            // StartProgramLimitMs.
            return Update({ExecutableDir(), echo, launcher, clock, interfaces}, arguments, out, err);
        });
}

int RunJobIn(const std::string& programDir, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    return RunCommand(JobCommandIn(programDir), args, out, err);
}

int RunUpdateWith(const UpdateCommandSetup& setup, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
    return RunCommand(UpdateCommandWith(setup), args, out, err);
}

int RunJob(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(JobCommand(), args, out, err);
}

int RunUpdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(UpdateCommand(), args, out, err);
}

} // namespace ruz::cli
