#pragma once

#include "platform/Process.h"

#include <string>
#include <vector>

namespace ruz {

class TickClock;

inline constexpr unsigned StartProgramLimitMs = 150000;
inline constexpr unsigned StartProgramPollMs = 10;

struct StartProgramOutcome {
    enum class Status {
        Ended,        // the program ran and ended within the limit
        StillRunning, // the limit passed; the program was left running
        NotStarted,   // it could not be started; `error` says why
    };
    Status status = Status::NotStarted;
    std::string error;
    ProcessEnd end; // how it ended, when the status is Ended
};

// Splits a parameter text into arguments at blanks; double quotes group blanks into one argument.
std::vector<std::string> SplitParameters(const std::string& parameter);

// Launches programs and waits for them, polling every 10 ms.
class ProgramStarter {
public:
    ProgramStarter(ProcessLauncher& launcher, TickClock& clock) : launcher_(launcher), clock_(clock) {}

    // Starts NomeSW with Parameter (hidden when tipo is true) and waits until it ends or
    // limitMs have passed, whichever comes first. The program also inherits inheritedFds.
    StartProgramOutcome Start_Program(const std::string& NomeSW, const std::string& Parameter, bool tipo,
                                      unsigned limitMs = StartProgramLimitMs,
                                      const std::vector<int>& inheritedFds = {});

private:
    ProcessLauncher& launcher_;
    TickClock& clock_;
};

} // namespace ruz
