/*
 * Builds the pieces posix_spawn needs: a null-terminated argument vector pointing into the
 * caller's strings, attributes that reset the child's signal mask and handlers, and file actions
 * that keep chosen descriptors open across exec. Each class records whether its init succeeded,
 * destroys only what was initialised, and returns null from get() when it holds nothing usable.
 */
#include "platform/Spawn.h"

#include <csignal>

namespace ruz {

std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // One extra slot for the program name and one for the terminating null pointer.
    argv.reserve(args.size() + 2);
    // posix_spawn takes char* const[] for C compatibility; it does not write through the pointers.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

SpawnAttributes::SpawnAttributes() {
    // On failure valid_ stays false, so the destructor skips destroy and get() returns null.
    if (::posix_spawnattr_init(&attributes_) != 0)
        return;
    valid_ = true;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // The flags are required: without them posix_spawn ignores the mask and defaults set here. Any
    // failing step undoes the init.
    if (::posix_spawnattr_setsigmask(&attributes_, &none) != 0 ||
        ::posix_spawnattr_setsigdefault(&attributes_, &all) != 0 ||
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) != 0) {
        ::posix_spawnattr_destroy(&attributes_);
        valid_ = false;
    }
}

SpawnAttributes::~SpawnAttributes() {
    if (valid_)
        ::posix_spawnattr_destroy(&attributes_);
}

SpawnFileActions::SpawnFileActions(const std::vector<int>& inheritedFds) {
    // No descriptors means no init, so used_ stays false, get() is null and ok() is true.
    if (inheritedFds.empty())
        return;
    error_ = ::posix_spawn_file_actions_init(&actions_);
    if (error_ != 0)
        return;
    used_ = true;
    for (const int fd : inheritedFds) {
        // On failure error_ keeps that code and the remaining descriptors are skipped; used_ stays
        // true, so the destructor still destroys the actions.
        error_ = ::posix_spawn_file_actions_adddup2(&actions_, fd, fd);
        if (error_ != 0)
            return;
    }
}

SpawnFileActions::~SpawnFileActions() {
    if (used_)
        ::posix_spawn_file_actions_destroy(&actions_);
}

} // namespace ruz
