/*
 * Entry point of the command-line tool: takes the first argument as the command and passes the
 * remaining arguments to it.
 */
#include "app/cli/LangCheck.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage = "usage: ruzovuredu-cli lang-check FILE [--json]";

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << Usage << '\n';
        // Exit status 2 marks a usage error, both for a missing command and for an unknown one.
        return 2;
    }
    const std::string command = argv[1];
    // The command itself is left out, so for "lang-check FILE" args holds only FILE.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "lang-check")
        return ruz::cli::RunLangCheck(args, std::cout, std::cerr);
    std::cerr << "ruzovuredu-cli: unknown command \"" << command << "\"\n" << Usage << '\n';
    return 2;
}
