#include "platform/Shell.h"

#include "platform/PosixSupport.h"
#include "platform/Spawn.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace ruz {

// The opener is started from a short-lived intermediate child that exits as soon as the opener is
// running; the opener is then adopted by init, so it never becomes our zombie however long it runs,
// and the intermediate's exit code carries posix_spawnp's error back to us.
Result<void> DesktopShell::open(const std::string& target) {
    // Prepared before fork: the child of a threaded program may only make async-signal-safe calls.
    const std::vector<std::string> args{target};
    const std::vector<char*> argv = ArgumentVector(opener_, args);
    const SpawnAttributes attributes;
    const pid_t intermediate = ::fork();
    if (intermediate < 0)
        return SystemError("cannot start", opener_, errno);
    if (intermediate == 0) {
        pid_t opener = 0;
        ::_exit(::posix_spawnp(&opener, opener_.c_str(), nullptr, attributes.get(), argv.data(), environ));
    }
    int status = 0;
    while (::waitpid(intermediate, &status, 0) < 0) {
        if (errno != EINTR)
            return {}; // collected elsewhere (SIGCHLD ignored): the outcome cannot be known
    }
    if (!WIFEXITED(status))
        return Error{"cannot start \"" + opener_ + "\": the process starting it ended on a signal"};
    if (WEXITSTATUS(status) != 0)
        return SystemError("cannot start", opener_, WEXITSTATUS(status));
    return {};
}

} // namespace ruz
