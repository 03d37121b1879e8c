#pragma once

#include "platform/Result.h"

#include <memory>
#include <string>
#include <vector>

namespace ruz {

// A started program; destroying the handle neither waits for nor stops the program.
class RunningProcess {
public:
    virtual ~RunningProcess() = default;
    // True once the program has ended (its exit status is collected).
    virtual bool hasEnded() = 0;
};

// Starts programs directly, without a shell.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // `hidden` asks for no visible window where the platform has such a notion.
    virtual Result<std::unique_ptr<RunningProcess>>
    start(const std::string& program, const std::vector<std::string>& args, bool hidden) = 0;
};

class PosixProcessLauncher final : public ProcessLauncher {
public:
    Result<std::unique_ptr<RunningProcess>> start(const std::string& program,
                                                  const std::vector<std::string>& args, bool hidden) override;
};

} // namespace ruz
