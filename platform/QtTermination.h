#pragma once

class QWidget;

namespace ruz {

// Closes the window (running its close handler) when the process gets SIGTERM, SIGINT or SIGHUP,
// so a session logout or Ctrl+C still saves the program settings.
void CloseOnTerminationSignal(QWidget* window);

} // namespace ruz
