// A stand-in for the maker's updater: it checks the job the configurator wrote beside it and says
// what the real updater would send, without sending anything. Exit 0 for a sound job, 1 otherwise.

#include "platform/FileSystem.h"
#include "update/JobCheck.h"
#include "update/UpdateJob.h"

#include <iostream>

int main() {
    const ruz::PosixFileSystem fs;
    const std::string job = ruz::UpdateJobPath(ruz::ExecutableDir());
    const ruz::JobCheck check = ruz::CheckUpdateJob(fs, job);
    std::cout << "Ethernet_Update (stand-in): job \"" << job << "\"\n";
    for (const std::string& line : check.plan)
        std::cout << line << '\n';
    for (const std::string& problem : check.problems)
        std::cerr << "Ethernet_Update: " << problem << '\n';
    if (!check.ok()) {
        std::cout << "The job is not sound; nothing would be sent.\n";
        return 1;
    }
    std::cout << "Nothing was sent: this stand-in only checks the job. Put the maker's updater in its place "
                 "to update a device.\n";
    return 0;
}
