#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace ruz::test {

// Puts the stub updater into a program folder as Ethernet_Update, with the instructions that make
// it run for a while and end by a chosen code or signal ("sleep_ms 300\nexit 3\n"; see
// tests/support/StubUpdater.cpp). Returns its path.
inline std::string PlaceStubUpdater(const std::string& programDir, const std::string& instructions = {}) {
    const std::filesystem::path program = std::filesystem::path(programDir) / "Ethernet_Update";
    std::filesystem::copy_file(STUB_UPDATER, program, std::filesystem::copy_options::overwrite_existing);
    if (!instructions.empty())
        std::ofstream(std::filesystem::path(programDir) / "Ethernet_Update.stub") << instructions;
    return program.string();
}

// The device addresses of the jobs the stub in this program folder was started for, a line each.
inline std::string StubUpdaterJobs(const std::string& programDir) {
    std::ifstream in(std::filesystem::path(programDir) / "Ethernet_Update.jobs");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace ruz::test
