#pragma once

#include "app/ProgramState.h"
#include "gui/Services.h"
#include "app/window/URuzovuredueFirmWare.h"
#include "options/VersionCheck.h"
#include "platform/IcmpEcho.h"
#include "platform/QtTranslations.h"

#include <memory>
#include <string>

namespace ruz {

// Every window of the program, created once in the fixed order and kept until exit.
class ProgramWindows {
public:
    ProgramWindows(ProgramState& state, Services services, HttpClient& http, EchoClient& echo,
                   const std::string& exeDir);

    TFRuzovuredueFirmWare& mainWindow() { return *main_; }
    const ProgramDialogs& dialogs() const { return dialogs_; }

private:
    VersionChecker checker_;
    QtTranslations translations_;                 // Qt's standard buttons in the language in use
    std::unique_ptr<TFRuzovuredueFirmWare> main_; // parent of every dialog
    ProgramDialogs dialogs_;
};

} // namespace ruz
