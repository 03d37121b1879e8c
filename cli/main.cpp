#include "cli/ImageCommands.h"
#include "cli/LangCheck.h"
#include "cli/UpdateCommands.h"

#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Usage = "usage: ruzovuredu-cli COMMAND ARGS...\n"
                              "  lang-check FILE [--json]\n"
                              "  compile CONFIG_DIR [--out FILE]\n"
                              "  inspect FILE [--json]\n"
                              "  settings CONFIG_DIR [--json]\n"
                              "  job CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back] [--out FILE]\n"
                              "  update CONFIG_DIR --ip TEXT --option 0|1|2 [--read-back]";

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct NamedCommand {
    std::string_view name;
    Command run;
};

constexpr NamedCommand Commands[] = {
    {"lang-check", ruz::cli::RunLangCheck},
    {"compile", ruz::cli::RunCompile},
    {"inspect", ruz::cli::RunInspect},
    {"settings", ruz::cli::RunSettings},
    {"job", ruz::cli::RunJob},
    {"update", ruz::cli::RunUpdate},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << Usage << '\n';
        return 2;
    }
    const std::string_view name = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const NamedCommand& command : Commands) {
        if (command.name != name)
            continue;
        // Whatever a command did not foresee still ends in a report and exit code 1, never an abort.
        try {
            return command.run(args, std::cout, std::cerr);
        } catch (const std::exception& error) {
            std::cerr << "ruzovuredu-cli " << name << ": " << error.what() << '\n';
            return 1;
        }
    }
    std::cerr << "ruzovuredu-cli: unknown command \"" << name << "\"\n" << Usage << '\n';
    return 2;
}
