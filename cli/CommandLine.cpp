/*
 * Builds one CLI11 parser with a subcommand for each Command, parses the words and runs the chosen
 * command's bound run. Help, version and usage errors become the output and exit codes that the
 * header promises. Each command's bind is called once while the parser is built, so its options
 * are attached before parsing. BoundCommand keeps the app, syntax and run together so that a parse
 * error can be matched back to the command that failed. UsageFormatter gives usage errors and help
 * the same heading.
 */
#include "cli/CommandLine.h"

#include "options/VersionCheck.h"
#include "platform/FileSystem.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace ruz::cli {

namespace {

constexpr std::string_view ProgramName = "ruzovuredu-cli";
constexpr std::string_view ProgramSummary =
    "Works on the configurator's files without its windows: language "
    "files, configurations, images, update jobs and commissioning reports.";

// CLI11's help under the usage line the usage errors print, so that both read the same.
class UsageFormatter final : public CLI::Formatter {
public:
    // The heading is the usage text, a blank line and the summary. It replaces CLI11's usage, and
    // the description is left empty so that the summary is not printed twice.
    UsageFormatter(std::string usage, std::string_view summary)
        : head_(std::move(usage) + "\n\n" + std::string(summary) + "\n") {}

    std::string make_usage(const CLI::App*, std::string) const override { return head_; }
    std::string make_description(const CLI::App*) const override { return {}; }

private:
    std::string head_;
};

std::string UsageLine(const CommandSyntax& syntax) {
    return "usage: " + std::string(ProgramName) + " " + std::string(syntax.usage);
}

// Lists the usage of each command, one indented line each, under the program's own usage line.
std::string ProgramUsage(std::span<const Command> commands) {
    std::string usage = "usage: " + std::string(ProgramName) + " COMMAND ARGS...";
    for (const Command& command : commands)
        usage += "\n  " + std::string(command.syntax.usage);
    return usage;
}

// The words nobody took, in the order given (CLI11's own message lists them last first).
std::string Unexpected(const CLI::App& program) {
    std::string problem = "not expected:";
    for (const std::string& word : program.remaining(true))
        problem += " \"" + word + "\"";
    return problem;
}

// CLI11 takes a word it does not know for a missing command; name the word instead.
std::string ProgramProblem(const CLI::App& program, const CLI::ParseError& error) {
    // Only a RequiredError, which require_subcommand raises when no command was taken, is
    // reworded. Any leftover word was then meant as a command: "frobnicate" gives unknown command
    // "frobnicate", and no words at all give missing COMMAND.
    if (dynamic_cast<const CLI::RequiredError*>(&error) == nullptr)
        return error.what();
    const std::vector<std::string> unknown = program.remaining();
    return unknown.empty() ? "missing COMMAND" : "unknown command \"" + unknown.front() + "\"";
}

int UsageError(std::string_view who, std::string_view problem, std::string_view usage, std::ostream& err) {
    err << who << ": " << problem << '\n' << usage << '\n';
    return ExitUsage;
}

struct BoundCommand {
    const CLI::App* app;
    const CommandSyntax* syntax;
    CommandRun run;
};

} // namespace

int RunCommandLine(std::span<const Command> commands, const std::vector<std::string>& words,
                   std::ostream& out, std::ostream& err) {
    CLI::App program;
    program.name(std::string(ProgramName));
    program.formatter(std::make_shared<UsageFormatter>(ProgramUsage(commands), ProgramSummary));
    program.set_version_flag("--version", std::string(ProgramName) + " " + OwnVersion);
    // Exactly one command must be given; giving none raises the RequiredError that ProgramProblem
    // rewords.
    program.require_subcommand(1);
    // A flag takes no value, so "--json=false" is a usage error rather than a quiet "no".
    program.option_defaults()->disable_flag_override();
    std::vector<BoundCommand> bound;
    for (const Command& command : commands) {
        const CommandSyntax& syntax = command.syntax;
        CLI::App* app = program.add_subcommand(std::string(syntax.name), std::string(syntax.summary));
        app->group("Commands");
        app->formatter(std::make_shared<UsageFormatter>(UsageLine(syntax), syntax.summary));
        // bind adds the command's options to its subcommand now, before parsing, and the run it
        // returns reads what those options receive.
        bound.push_back({app, &syntax, command.bind(*app)});
    }

    try {
        // CLI11 takes the words last first.
        program.parse(std::vector<std::string>(words.rbegin(), words.rend()));
    } catch (const CLI::CallForHelp&) {
        out << program.help();
        return ExitDone;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return ExitDone;
    } catch (const CLI::ParseError& error) {
        // When a command was taken before the error, the error is reported under its name and
        // usage line; otherwise it is reported under the program's.
        const std::vector<CLI::App*> chosen = program.get_subcommands();
        const auto failed = std::ranges::find_if(bound, [&](const BoundCommand& command) {
            return !chosen.empty() && command.app == chosen.front();
        });
        if (failed == bound.end())
            return UsageError(ProgramName, ProgramProblem(program, error), ProgramUsage(commands), err);
        // Leftover words get the Unexpected wording, and any other error keeps CLI11's message.
        const bool extras = dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr;
        return UsageError(std::string(ProgramName) + " " + std::string(failed->syntax->name),
                          extras ? Unexpected(program) : error.what(), UsageLine(*failed->syntax), err);
    }
    // The parsed subcommand is the one to run; if none was parsed, the result is treated as a
    // usage error.
    const auto chosen =
        std::ranges::find_if(bound, [](const BoundCommand& command) { return command.app->parsed(); });
    return chosen == bound.end() ? ExitUsage : chosen->run(out, err);
}

int RunCommand(const Command& command, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
    // The command's own name goes first, so that the one-command parser takes it as the
    // subcommand.
    std::vector<std::string> words{std::string(command.syntax.name)};
    words.insert(words.end(), args.begin(), args.end());
    return RunCommandLine({&command, 1}, words, out, err);
}

int Fail(const CommandSyntax& command, std::string_view reason, std::ostream& err) {
    err << ProgramName << ' ' << command.name << ": " << reason << '\n';
    return ExitFailed;
}

CLI::Option* AddOperand(CLI::App& app, const std::string& name, std::string& value,
                        const std::string& description) {
    // CLI11 treats an empty string from a validator as a pass and any other text as the reason for
    // the failure.
    const CLI::Validator notEmpty(
        [](const std::string& text) {
            return text.empty() ? std::string("must not be empty") : std::string();
        },
        "");
    // type_name("") keeps a type name out of the operand's help line.
    return app.add_option(name, value, description)->required()->type_name("")->check(notEmpty);
}

CLI::Option* AddJsonFlag(CLI::App& app, bool& json) {
    return app.add_flag("--json", json, "print JSON instead of lines of text");
}

Result<std::string> AbsoluteFolder(const std::string& folder) {
    std::error_code error;
    // absolute needs the working folder only for a relative path, and the error-code form reports
    // a missing working folder instead of throwing.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error)
        return Error{"cannot make \"" + folder +
                     "\" a full path, as the working folder cannot be found: " + error.message()};
    // lexically_normal can keep a trailing separator, as in /data/conf/, so separators are
    // stripped afterwards, but never the last character, which leaves / as it is.
    std::string path = absolute.lexically_normal().string();
    while (path.size() > 1 && path.back() == PathSeparator)
        path.pop_back();
    return path;
}

} // namespace ruz::cli
