#include "cli/Program.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // argv[0] is the program's name, when there is one at all.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    // Whatever a command did not foresee still ends in a report and exit code 1, never an abort.
    try {
        return ruz::cli::RunProgram(args, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "ruzovuredu-cli: " << error.what() << '\n';
        return 1;
    }
}
