// Runs the configurator's start-up, the fair floor (a label and a button, linked with the
// configurator's libraries) and the plain label and button in turn, and prints the median wall
// time, processor time and peak memory of each, with the configurator's ratios to both floors.
// Usage: bench_startup [runs]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double TimeTarget = 1.15;   // at most, times the fair floor's
constexpr double MemoryTarget = 1.10; // at most, times the fair floor's

struct Program {
    const char* name;
    const char* path;
    std::vector<double> wallMs, cpuMs;
    std::vector<long> peakKiB;
};

double milliseconds(const timeval& t) {
    return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
}

void runOnce(Program& program) {
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program.path), nullptr};
    if (posix_spawn(&pid, program.path, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.path);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly\n", program.path);
        std::exit(1);
    }
    program.wallMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    program.cpuMs.push_back(milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime));
    program.peakKiB.push_back(usage.ru_maxrss);
}

template <class T> double median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]);
}

void printFigures(const Program& p) {
    std::printf("  %-24s %8.1f ms %8.1f ms %9.0f KiB\n", p.name, median(p.wallMs), median(p.cpuMs),
                median(p.peakKiB));
}

void printRatios(const char* label, const Program& p, const Program& floor, const char* targets) {
    std::printf("  %-24s %8.2fx    %8.2fx    %8.2fx    %s\n", label, median(p.wallMs) / median(floor.wallMs),
                median(p.cpuMs) / median(floor.cpuMs), median(p.peakKiB) / median(floor.peakKiB), targets);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt warns on every start without one; a private folder of our own keeps the output readable.
    static char runtimeDir[] = "/tmp/ruz-bench-XXXXXX";
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtimeDir)) {
        setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
        std::atexit([] { rmdir(runtimeDir); });
    }

    std::array<Program, 3> programs{{{"configurator", PROGRAM_PATH, {}, {}, {}},
                                     {"fair floor", FAIR_FLOOR_PATH, {}, {}, {}},
                                     {"plain label and button", MINIMAL_PATH, {}, {}, {}}}};
    for (Program& p : programs) { // warms the file cache; not counted
        runOnce(p);
        p = Program{p.name, p.path, {}, {}, {}};
    }
    // In turn, so that a change in the machine's load falls on all three alike.
    for (int i = 0; i < runs; ++i)
        for (Program& p : programs)
            runOnce(p);

    const auto& [program, fair, plain] = programs;
    std::printf("start-up, median of %d runs      wall       processor  peak memory\n", runs);
    for (const Program& p : programs)
        printFigures(p);
    char targets[64];
    std::snprintf(targets, sizeof targets, "(targets: %.2fx time, %.2fx memory)", TimeTarget, MemoryTarget);
    printRatios("configurator/fair floor", program, fair, targets);
    printRatios("configurator/plain", program, plain, "");
    printRatios("fair floor/plain", fair, plain, "");
    return 0;
}
