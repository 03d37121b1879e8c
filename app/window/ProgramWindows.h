#pragma once

#include "app/ProgramState.h"
#include "app/window/ProgramDialogs.h"
#include "app/window/URuzovuredueFirmWare.h"
#include "gui/Services.h"
#include "options/VersionCheck.h"
#include "platform/IcmpEcho.h"
#include "platform/NetworkInterfaces.h"
#include "platform/QtTranslations.h"

#include <memory>
#include <string>

namespace ruz {

// Every window of the program: the main window, built (and started up) at once, and its dialogs,
// each built on first use and kept until exit.
class ProgramWindows final : public ProgramDialogs {
public:
    ProgramWindows(ProgramState& state, Services services, HttpClient& http, EchoClient& echo,
                   const NetworkInterfaces& interfaces, const std::string& exeDir);
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TFRuzovuredueFirmWare& mainWindow() { return *main_; }

    TFNew_Project& newProject() override;
    TFOpenConf& openConf() override;
    TFAbout& about() override;
    TFSoftOptions& softOptions() override;
    TFParGen& parGen() override;
    TFBoot& boot() override;
    void Set_Lang() override;

private:
    ProgramState& state_;
    Services services_;
    EchoClient& echo_;
    const NetworkInterfaces& interfaces_;
    VersionChecker checker_;
    QtTranslations translations_;                 // Qt's standard buttons in the language in use
    std::unique_ptr<TFRuzovuredueFirmWare> main_; // parent, and so owner, of every dialog
    TFNew_Project* newProject_ = nullptr;
    TFOpenConf* openConf_ = nullptr;
    TFAbout* about_ = nullptr;
    TFSoftOptions* softOptions_ = nullptr;
    TFParGen* parGen_ = nullptr;
    TFBoot* boot_ = nullptr;
};

} // namespace ruz
