#pragma once

#include "platform/Result.h"

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace ruz::cli {

// Exit codes of every command.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// A command's words for people: its name, its usage line after "ruzovuredu-cli " and one line
// saying what it does.
struct CommandSyntax {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
};

// What runs a command once the command line has parsed.
using CommandRun = std::function<int(std::ostream& out, std::ostream& err)>;

// A command: its syntax, and `bind`, which adds its options to the parser and returns the run that
// uses what they received.
struct Command {
    CommandSyntax syntax;
    std::function<CommandRun(CLI::App&)> bind;
};

// A command whose options fill an Arguments value, which `run(arguments, out, err)` then takes.
template <class Arguments, class Describe, class Run>
Command MakeCommand(const CommandSyntax& syntax, Describe describe, Run run) {
    return {syntax, [describe, run](CLI::App& app) -> CommandRun {
                auto arguments = std::make_shared<Arguments>();
                describe(app, *arguments);
                return [arguments, run](std::ostream& out, std::ostream& err) {
                    return run(*arguments, out, err);
                };
            }};
}

// Parses the words after the program name, a command's name first, and runs that command.
// --help prints the help on out and returns 0, --version the program's version; a usage error
// prints the problem and the usage on err and returns 2.
int RunCommandLine(std::span<const Command> commands, const std::vector<std::string>& words,
                   std::ostream& out, std::ostream& err);

// The same for one command; args are the words after its name.
int RunCommand(const Command& command, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err);

// The folder's full path without a trailing separator. A relative folder needs the working folder,
// which may have been deleted while we were in it.
Result<std::string> AbsoluteFolder(const std::string& folder);

// "ruzovuredu-cli NAME: reason" on err; returns 1.
int Fail(const CommandSyntax& command, std::string_view reason, std::ostream& err);

// The command's one operand (CONFIG_DIR, FILE): required, once, not empty.
CLI::Option* AddOperand(CLI::App& app, const std::string& name, std::string& value,
                        const std::string& description);
// --json: print JSON instead of lines of text.
CLI::Option* AddJsonFlag(CLI::App& app, bool& json);

} // namespace ruz::cli
