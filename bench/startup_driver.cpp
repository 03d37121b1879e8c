// Runs the configurator's start-up and the minimal Qt program alternately and prints the median
// wall time and peak memory of each, with their ratios. Usage: bench_startup [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double wallMs;
    long peakKiB;
};

Sample runOnce(const char* path) {
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(path), nullptr};
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", path);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly\n", path);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - begin).count(), usage.ru_maxrss};
}

template <class T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    runOnce(PROGRAM_PATH); // warm the file cache for both
    runOnce(MINIMAL_PATH);
    std::vector<double> programMs, minimalMs;
    std::vector<long> programKiB, minimalKiB;
    for (int i = 0; i < runs; ++i) {
        const Sample program = runOnce(PROGRAM_PATH);
        const Sample minimal = runOnce(MINIMAL_PATH);
        programMs.push_back(program.wallMs);
        programKiB.push_back(program.peakKiB);
        minimalMs.push_back(minimal.wallMs);
        minimalKiB.push_back(minimal.peakKiB);
    }
    const double pMs = median(programMs), mMs = median(minimalMs);
    const long pKiB = median(programKiB), mKiB = median(minimalKiB);
    std::printf("start-up, median of %d runs\n", runs);
    std::printf("  configurator     %8.1f ms  %8ld KiB peak\n", pMs, pKiB);
    std::printf("  minimal Qt app   %8.1f ms  %8ld KiB peak\n", mMs, mKiB);
    std::printf("  ratio            %8.2fx     %8.2fx   (targets: 1.3x time, 1.2x memory)\n", pMs / mMs,
                double(pKiB) / double(mKiB));
    return 0;
}
