/*
 * Entry point: hands the arguments to RunProgram and returns its status.
 */
#include "app/window/Program.h"

int main(int argc, char** argv) {
    return ruz::RunProgram(argc, argv);
}
