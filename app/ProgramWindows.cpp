#include "app/ProgramWindows.h"

namespace ruz {

ProgramWindows::ProgramWindows(ProgramState& state, Services services, const std::string& exeDir)
    : main_(std::make_unique<TFRuzovuredueFirmWare>(state, services, exeDir)) {}

} // namespace ruz
