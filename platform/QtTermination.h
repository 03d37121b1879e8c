#pragma once

#include <functional>

class QObject;

namespace ruz {

// SIGTERM, SIGINT and SIGHUP end the program cleanly whenever they come.
//
// InstallTerminationHandlers runs first thing in the program. Until the stops are handed to the
// event loop, a stop ends the process at once, as the signal's default action would: during
// start-up the program holds nothing worth saving, and it must never write defaults over the
// user's files. The three signals are also unblocked, in case the launcher left them blocked.
void InstallTerminationHandlers();

// From now on each stop signal received calls onStop once, queued on the event loop, so a stop
// that comes while onStop is still running (in a modal box it opened) is delivered there too.
// `context` owns the watch on the signals and needs the application object.
void DeliverTerminationSignals(QObject* context, std::function<void()> onStop);

} // namespace ruz
