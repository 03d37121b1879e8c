// A stub in place of the maker's updater, for tests only: it never sends anything. It checks the
// job the configurator wrote beside it, says what the real updater would send, appends the job's
// device address to Ethernet_Update.jobs beside it, and then ends as Ethernet_Update.stub beside
// it asks, one instruction a line, carried out in this order:
//   sleep_ms N   run N milliseconds before ending
//   signal N     end by signal N
//   exit N       end with code N
// Without an instruction to end it exits 0 for a sound job and 1 otherwise.

#include "app/ProgramPaths.h"
#include "platform/FileSystem.h"
#include "platform/Xml.h"
#include "update/JobCheck.h"
#include "update/UpdateJob.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

struct Behaviour {
    long sleepMs = 0;
    std::optional<int> signal;
    std::optional<int> exitCode;
};

Behaviour ReadBehaviour(const std::string& path) {
    Behaviour behaviour;
    std::ifstream in(path);
    std::string word;
    long value = 0;
    while (in >> word >> value) {
        if (word == "sleep_ms")
            behaviour.sleepMs = value;
        else if (word == "signal")
            behaviour.signal = static_cast<int>(value);
        else if (word == "exit")
            behaviour.exitCode = static_cast<int>(value);
    }
    return behaviour;
}

void RecordAddress(const ruz::FileSystem& fs, const std::string& job, const std::string& record) {
    ruz::XmlDocument doc;
    std::string address = "(no job)";
    if (fs.isFile(job) && ruz::LoadXmlFile(fs, job, doc).ok())
        address = doc.firstTopLevelNode().child("IP_Address_Dev").text();
    std::ofstream(record, std::ios::app) << address << '\n';
}

} // namespace

int main() {
    const ruz::PosixFileSystem fs;
    const std::string here = ruz::ExecutableDir();
    const std::string job = ruz::UpdateJobPath(here);
    RecordAddress(fs, job, ruz::JoinPath(here, "Ethernet_Update.jobs"));
    const ruz::JobCheck check = ruz::CheckUpdateJob(fs, job);
    std::cout << "Ethernet_Update (test stub): job \"" << job << "\"\n";
    for (const std::string& line : check.plan)
        std::cout << line << '\n';
    for (const std::string& problem : check.problems)
        std::cerr << "Ethernet_Update: " << problem << '\n';
    std::cout << (check.ok() ? "Nothing was sent: this stub only checks the job.\n"
                             : "The job is not sound; nothing would be sent.\n");
    std::cout.flush();

    const Behaviour behaviour = ReadBehaviour(ruz::JoinPath(here, "Ethernet_Update.stub"));
    std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.sleepMs));
    if (behaviour.signal) {
        std::signal(*behaviour.signal, SIG_DFL);
        std::raise(*behaviour.signal);
    }
    if (behaviour.exitCode)
        return *behaviour.exitCode;
    return check.ok() ? 0 : 1;
}
