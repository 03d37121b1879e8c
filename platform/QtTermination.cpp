#include "platform/QtTermination.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <utility>

namespace ruz {
namespace {

constexpr int StopSignals[] = {SIGTERM, SIGINT, SIGHUP};

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t delivering = 0;

extern "C" void onTerminationSignal(int signal) {
    if (!delivering) {
        // Both calls are safe in a handler; the signal, blocked while it is handled, then ends the
        // process as soon as the handler returns.
        struct sigaction defaultAction = {};
        defaultAction.sa_handler = SIG_DFL;
        ::sigaction(signal, &defaultAction, nullptr);
        ::raise(signal);
        return;
    }
    // The handler only writes to a pipe; the event loop does the rest.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void InstallTerminationHandlers() {
    // Without the pipe a stop could not reach the event loop: the default actions stay.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : StopSignals) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&stops, signal);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

void DeliverTerminationSignals(QObject* context, std::function<void()> onStop) {
    if (signalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [context, onStop = std::move(onStop)] {
        // One byte per signal, so that a second stop counts while the first is still handled.
        char byte = 0;
        if (::read(signalPipe[0], &byte, 1) == 1)
            QMetaObject::invokeMethod(context, onStop, Qt::QueuedConnection);
    });
    delivering = 1;
}

} // namespace ruz
