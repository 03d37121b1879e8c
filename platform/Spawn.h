#pragma once

#include <spawn.h>

#include <string>
#include <vector>

namespace ruz {

// The argument vector for posix_spawn: the program first, then its arguments, then a null pointer.
// It points into the given strings, which must outlive it.
std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& args);
std::vector<char*> ArgumentVector(const std::string& program, std::vector<std::string>&& args) = delete;

// Spawn attributes that give the child an empty signal mask and default signal handling, whatever
// this program has blocked or ignored for itself.
class SpawnAttributes {
public:
    SpawnAttributes();
    ~SpawnAttributes();
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    // Null when the attributes could not be set up; the child then inherits the defaults as they are.
    const posix_spawnattr_t* get() const { return valid_ ? &attributes_ : nullptr; }

private:
    posix_spawnattr_t attributes_{};
    bool valid_ = false;
};

// File actions that keep the given descriptors open in the child although they are close-on-exec
// here: each is duplicated onto itself, which clears the flag in the child only (glibc 2.29 on).
class SpawnFileActions {
public:
    explicit SpawnFileActions(const std::vector<int>& inheritedFds);
    ~SpawnFileActions();
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    bool ok() const { return error_ == 0; }
    int error() const { return error_; } // the errno value of the step that failed
    // Null when there is nothing to do, so the child inherits the descriptors as they are.
    const posix_spawn_file_actions_t* get() const { return used_ ? &actions_ : nullptr; }

private:
    posix_spawn_file_actions_t actions_{};
    bool used_ = false;
    int error_ = 0;
};

} // namespace ruz
