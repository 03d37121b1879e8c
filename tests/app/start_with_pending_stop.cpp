// Runs a program with SIGTERM already pending and blocked (both survive exec), so the program gets
// the stop the moment it unblocks the signal, before its start-up has read anything.
// Usage: start_with_pending_stop PROGRAM [ARGS...]
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: start_with_pending_stop PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    raise(SIGTERM);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
