#pragma once

#include "platform/Result.h"

#include <memory>
#include <string>
#include <vector>

namespace ruz {

// How a program ended.
struct ProcessEnd {
    enum class Kind {
        Exited,    // number is its exit code
        Signalled, // number is the signal that ended it
        Unknown,   // its status was collected elsewhere (SIGCHLD ignored), so it cannot be told
    };
    Kind kind = Kind::Unknown;
    int number = 0;

    bool operator==(const ProcessEnd&) const = default;
};

// A started program; destroying the handle neither waits for nor stops the program.
class RunningProcess {
public:
    virtual ~RunningProcess() = default;
    // True once the program has ended (its exit status is collected).
    virtual bool hasEnded() = 0;
    // How it ended; meaningful once hasEnded() has returned true.
    virtual ProcessEnd end() const = 0;
};

struct LaunchOptions {
    // No visible window where the platform has such a notion.
    bool hidden = false;
    // Open descriptors the program inherits even though they are marked close-on-exec here, so
    // that what they hold (a lock, say) lives on in the program for as long as it runs.
    std::vector<int> inheritedFds;
};

// Starts programs directly, without a shell.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual Result<std::unique_ptr<RunningProcess>>
    start(const std::string& program, const std::vector<std::string>& args, const LaunchOptions& options) = 0;

    Result<std::unique_ptr<RunningProcess>> start(const std::string& program,
                                                  const std::vector<std::string>& args, bool hidden) {
        return start(program, args, LaunchOptions{hidden, {}});
    }
};

class PosixProcessLauncher final : public ProcessLauncher {
public:
    using ProcessLauncher::start;
    Result<std::unique_ptr<RunningProcess>> start(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  const LaunchOptions& options) override;
};

} // namespace ruz
