/*
 * Splits a parameter text into arguments and starts a program through the launcher. It then polls
 * the tick clock until the program ends or the time limit passes. On the limit the outcome is
 * StillRunning and the program is no longer waited for.
 */
#include "app/StartProgram.h"

#include "platform/Clock.h"
#include "platform/Process.h"

namespace ruz {

std::vector<std::string> SplitParameters(const std::string& parameter) {
    std::vector<std::string> args;
    std::string current;
    bool inQuotes = false;
    bool started = false; // so that "" gives an empty argument
    for (const char c : parameter) {
        // A quote only toggles grouping and is itself dropped; it marks the argument as started,
        // so "" yields one empty argument and a"b c" yields ab c.
        if (c == '"') {
            inQuotes = !inQuotes;
            started = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            // A run of blanks adds no empty arguments, because started is false after the first
            // blank.
            if (started)
                args.push_back(std::move(current));
            current.clear();
            started = false;
        } else {
            current.push_back(c);
            started = true;
        }
    }
    // Adds the last argument, which has no blank after it.
    if (started)
        args.push_back(std::move(current));
    return args;
}

StartProgramOutcome ProgramStarter::Start_Program(const std::string& NomeSW, const std::string& Parameter,
                                                  bool tipo, unsigned limitMs,
                                                  const std::vector<int>& inheritedFds) {
    using Status = StartProgramOutcome::Status;
    auto started = launcher_.start(NomeSW, SplitParameters(Parameter), LaunchOptions{tipo, inheritedFds});
    if (!started)
        return {Status::NotStarted, started.error(), {}};
    RunningProcess& process = *started.value();
    const std::uint64_t begin = clock_.nowMs();
    for (;;) {
        if (process.hasEnded())
            return {Status::Ended, {}, process.end()};
        // With a limitMs of 0, a program that has not already ended gives StillRunning on the
        // first check.
        if (clock_.nowMs() - begin >= limitMs)
            return {Status::StillRunning, {}, {}};
        clock_.sleepMs(StartProgramPollMs);
    }
}

} // namespace ruz
