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

} // namespace ruz
