#include "app/window/ProgramWindows.h"

#include "comm/UParGen.h"
#include "configurations/UNew_Project.h"
#include "configurations/UOpenConf.h"
#include "options/UAbout.h"
#include "options/USoftOptions.h"
#include "update/UBoot.h"

namespace ruz {

ProgramWindows::ProgramWindows(ProgramState& state, Services services, HttpClient& http, EchoClient& echo,
                               const std::string& exeDir)
    : checker_(http), translations_(services.fs),
      main_(std::make_unique<TFRuzovuredueFirmWare>(state, services, checker_, translations_, exeDir)) {
    // Each dialog finds the language and the identity in place when its creation handler runs.
    dialogs_.newProject = new TFNew_Project(state, services, main_.get());
    dialogs_.openConf = new TFOpenConf(state, services, main_.get());
    dialogs_.about = new TFAbout(state.languageTable, services, main_.get());
    TFRuzovuredueFirmWare* main = main_.get();
    dialogs_.softOptions = new TFSoftOptions(
        state, services, checker_, [main] { main->Change_Language(); }, main);
    dialogs_.parGen = new TFParGen(state, services, main_.get());
    dialogs_.boot = new TFBoot(state, services, echo, main_.get());
    main_->setDialogs(dialogs_);
}

} // namespace ruz
