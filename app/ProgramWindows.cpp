#include "app/ProgramWindows.h"

#include "comm/UParGen.h"
#include "configurations/UNew_Project.h"
#include "configurations/UOpenConf.h"

namespace ruz {

ProgramWindows::ProgramWindows(ProgramState& state, Services services, const std::string& exeDir)
    : main_(std::make_unique<TFRuzovuredueFirmWare>(state, services, exeDir)) {
    // Each dialog finds the language and the identity in place when its creation handler runs.
    dialogs_.newProject = new TFNew_Project(state, services, main_.get());
    dialogs_.openConf = new TFOpenConf(state, services, main_.get());
    dialogs_.parGen = new TFParGen(state, services, main_.get());
    main_->setDialogs(dialogs_);
}

} // namespace ruz
