#include "platform/Process.h"

#include "platform/PosixSupport.h"
#include "platform/Spawn.h"

#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace ruz {
namespace {

class PosixProcess final : public RunningProcess {
public:
    explicit PosixProcess(pid_t pid) : pid_(pid) {}

    // Never waits: a program that has ended is collected now; one still running is left to run,
    // and when it ends later it stays a zombie until this program exits, as nothing waits for it.
    ~PosixProcess() override { hasEnded(); }

    bool hasEnded() override {
        if (ended_)
            return true;
        int status = 0;
        pid_t result = 0;
        do {
            result = ::waitpid(pid_, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        if (result == pid_) {
            ended_ = true;
            if (WIFEXITED(status))
                end_ = {ProcessEnd::Kind::Exited, WEXITSTATUS(status)};
            else if (WIFSIGNALED(status))
                end_ = {ProcessEnd::Kind::Signalled, WTERMSIG(status)};
        }
        // ECHILD: the status was collected elsewhere (SIGCHLD ignored), so the program is gone too.
        if (result < 0 && errno == ECHILD)
            ended_ = true;
        return ended_;
    }

    ProcessEnd end() const override { return end_; }

private:
    pid_t pid_;
    bool ended_ = false;
    ProcessEnd end_;
};

} // namespace

// `hidden` has no meaning here: a program started directly opens whatever windows it opens itself.
Result<std::unique_ptr<RunningProcess>> PosixProcessLauncher::start(const std::string& program,
                                                                    const std::vector<std::string>& args,
                                                                    const LaunchOptions& options) {
    const std::vector<char*> argv = ArgumentVector(program, args);
    const SpawnAttributes attributes;
    const SpawnFileActions actions(options.inheritedFds);
    if (!actions.ok())
        return SystemError("cannot start", program, actions.error());
    pid_t pid = 0;
    // glibc (2.24 on) reports a failed exec, such as a missing or non-executable file, as the
    // result of posix_spawn itself, so no child is left behind to reap in that case.
    const int error =
        ::posix_spawn(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
    if (error != 0)
        return SystemError("cannot start", program, error);
    return std::unique_ptr<RunningProcess>(std::make_unique<PosixProcess>(pid));
}

} // namespace ruz
