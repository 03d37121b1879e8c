#pragma once

namespace ruz {

enum class RunMode {
    UntilClosed,  // the normal run: until the main window closes
    QuitWhenIdle, // start up, show, and quit as soon as the event loop is first idle (measurements)
};

// Builds the main window (each dialog comes when first opened), shows it and runs the event loop.
int RunProgram(int argc, char** argv, RunMode mode = RunMode::UntilClosed);

} // namespace ruz
