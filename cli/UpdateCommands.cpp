#include "cli/UpdateCommands.h"

#include "app/ProgramPaths.h"
#include "app/ProgramSettings.h"
#include "app/StartProgram.h"
#include "image/BankFile.h"
#include "lang/LanguageTable.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/IcmpEcho.h"
#include "platform/Process.h"
#include "platform/Xml.h"
#include "update/PingCheck.h"
#include "update/UpdateAttempt.h"
#include "update/UpdateJob.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace ruz::cli {

namespace {

struct Syntax {
    std::string_view command;
    std::string_view usage;
    bool acceptsOut = false;
};

constexpr Syntax JobSyntax{
    "job", "usage: ruzovuredu-cli job CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back] [--out FILE]", true};
constexpr Syntax UpdateSyntax{
    "update", "usage: ruzovuredu-cli update CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back]"};

struct Arguments {
    std::string configDir;
    UpdateRequest request;
    std::optional<std::string> outFile;
};

// The value after an option into `value`; the problem when it is missing or given twice.
std::string TakeValue(const std::vector<std::string>& args, std::size_t& i,
                      std::optional<std::string>& value) {
    if (value)
        return args[i] + " given twice";
    if (i + 1 >= args.size())
        return args[i] + " needs a value";
    value = args[++i];
    return {};
}

std::string Check(const std::optional<std::string>& ip, const std::optional<std::string>& option,
                  const std::string& configDir) {
    if (configDir.empty())
        return "missing CONFIG_DIR";
    if (!ip)
        return "missing --ip";
    if (!option)
        return "missing --option";
    if (*option != "0" && *option != "1" && *option != "2")
        return "--option must be 0, 1 or 2, not \"" + *option + "\"";
    return {};
}

// The arguments, or nothing after the problem and the usage line went to err.
std::optional<Arguments> Parse(const Syntax& syntax, const std::vector<std::string>& args,
                               std::ostream& err) {
    Arguments parsed;
    std::optional<std::string> ip, option;
    std::string problem;
    for (std::size_t i = 0; i < args.size() && problem.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--ip")
            problem = TakeValue(args, i, ip);
        else if (arg == "--option")
            problem = TakeValue(args, i, option);
        else if (arg == "--out" && syntax.acceptsOut)
            problem = TakeValue(args, i, parsed.outFile);
        else if (arg == "--read-back")
            parsed.request.readBack = true;
        else if (arg.size() > 1 && arg.front() == '-')
            problem = "unknown option \"" + arg + "\"";
        else if (parsed.configDir.empty())
            parsed.configDir = arg;
        else
            problem = "unexpected argument \"" + arg + "\"";
    }
    if (problem.empty())
        problem = Check(ip, option, parsed.configDir);
    if (!problem.empty()) {
        err << "ruzovuredu-cli " << syntax.command << ": " << problem << '\n' << syntax.usage << '\n';
        return std::nullopt;
    }
    parsed.request.host = *ip;
    parsed.request.updateOption = std::stoi(*option);
    return parsed;
}

int Fail(const Syntax& syntax, std::string_view reason, std::ostream& err) {
    err << "ruzovuredu-cli " << syntax.command << ": " << reason << '\n';
    return 1;
}

// The job names files by full path, as the dialog's does. A relative folder needs the working
// folder, which may have been deleted while we were in it.
Result<std::string> AbsoluteFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error)
        return Error{"cannot make \"" + folder +
                     "\" a full path, as the working folder cannot be found: " + error.message()};
    std::string path = absolute.lexically_normal().string();
    while (path.size() > 1 && path.back() == PathSeparator)
        path.pop_back();
    return path;
}

Result<ProgramPaths> PathsFor(const std::string& programDir, const std::string& configDir) {
    Result<std::string> configFolder = AbsoluteFolder(configDir);
    if (!configFolder)
        return Error{configFolder.error()};
    ProgramPaths paths;
    paths.Exe_Dir = programDir;
    paths.Master_Dir = JoinPath(programDir, "MASTER");
    paths.Projects_Dir = JoinPath(programDir, "PROJECTS");
    paths.Language_Dir = JoinPath(programDir, "LANGUAGE");
    paths.Active_Conf_Dir = std::move(configFolder).value();
    Set_Files(paths);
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
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at))
        text.replace(at, 2, " - ");
    return text;
}

int Report(const UpdateOutcome& outcome, const std::string& host, const ProgramPaths& paths,
           const LanguageTable& texts, std::ostream& out, std::ostream& err) {
    using Status = UpdateOutcome::Status;
    if (outcome.deviceAnswered())
        out << "the device answered at " << host << '\n';
    if (outcome.status == Status::UpdaterEnded) {
        out << "wrote " << UpdateJobPath(paths.Exe_Dir) << "\nthe updater " << UpdaterPath(paths.Exe_Dir)
            << " ended\n";
        return 0;
    }
    if (outcome.status == Status::UpdaterStillRunning)
        return Fail(UpdateSyntax,
                    "the updater " + UpdaterPath(paths.Exe_Dir) + " was still running after " +
                        std::to_string(StartProgramLimitMs / 1000) + " s; no longer waiting for it",
                    err);
    if (const std::optional<UserMessage> message = UpdateMessage(outcome, texts))
        return Fail(UpdateSyntax, OneLine(message->text), err);
    return Fail(UpdateSyntax, "cancelled", err);
}

} // namespace

int RunJobIn(const std::string& programDir, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    const std::optional<Arguments> arguments = Parse(JobSyntax, args, err);
    if (!arguments)
        return 2;
    PosixFileSystem fs;
    if (!fs.isDirectory(arguments->configDir))
        return Fail(JobSyntax, "\"" + arguments->configDir + "\" is not a folder", err);
    const Result<ProgramPaths> folders = PathsFor(programDir, arguments->configDir);
    if (!folders)
        return Fail(JobSyntax, folders.error(), err);
    const ProgramPaths& paths = folders.value();
    const std::string target = arguments->outFile.value_or(UpdateJobPath(programDir));
    XmlDocument doc;
    if (Result<void> written = WriteUpdateJob(fs, doc, target, arguments->request, paths); !written)
        return Fail(JobSyntax, written.error(), err);
    out << "wrote " << target << '\n';
    return 0;
}

int RunUpdateWith(const UpdateCommandSetup& setup, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
    const std::optional<Arguments> arguments = Parse(UpdateSyntax, args, err);
    if (!arguments)
        return 2;
    PosixFileSystem fs;
    if (!fs.isDirectory(arguments->configDir))
        return Fail(UpdateSyntax, "\"" + arguments->configDir + "\" is not a folder", err);
    const Result<ProgramPaths> folders = PathsFor(setup.programDir, arguments->configDir);
    if (!folders)
        return Fail(UpdateSyntax, folders.error(), err);
    const ProgramPaths& paths = folders.value();
    if (Result<void> compiled = CompileImage(fs, paths); !compiled)
        return Fail(UpdateSyntax, compiled.error(), err);
    if (Result<void> written = WriteBankFile(fs, paths); !written)
        return Fail(UpdateSyntax, written.error(), err);
    out << "wrote " << BankFilePath(paths.Active_Conf_Dir) << '\n';
    const LanguageTable texts = ProgramTexts(fs, paths);
    PingCheck check(setup.echo, setup.clock);
    ProgramStarter starter(setup.launcher, setup.clock);
    XmlDocument job;
    UpdateTools tools{fs, check, job, starter};
    std::string ipaddress;
    const UpdateOutcome outcome = RunUpdateAttempt(tools, arguments->request, paths, ipaddress);
    return Report(outcome, arguments->request.host, paths, texts, out, err);
}

int RunJob(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunJobIn(ExecutableDir(), args, out, err);
}

int RunUpdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    IcmpEchoClient echo;
    PosixProcessLauncher launcher;
    SystemClock clock;
    return RunUpdateWith({ExecutableDir(), echo, launcher, clock}, args, out, err);
}

} // namespace ruz::cli
