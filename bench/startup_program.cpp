// The configurator's real start-up, quitting as soon as the event loop is first idle.
#include "app/window/Program.h"

int main(int argc, char** argv) {
    return ruz::RunProgram(argc, argv, ruz::RunMode::QuitWhenIdle);
}
