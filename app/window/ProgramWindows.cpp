/*
 * Builds the main window, whose constructor runs the whole start-up, then gives it this object as
 * the source of its dialogs. Each dialog is made on its first request, and that same instance is
 * returned on every later request. A language change reaches only the dialogs made so far.
 */
#include "app/window/ProgramWindows.h"

#include "comm/UParGen.h"
#include "configurations/UNew_Project.h"
#include "configurations/UOpenConf.h"
#include "options/UAbout.h"
#include "options/USoftOptions.h"
#include "update/UBoot.h"

#include <utility>

namespace ruz {

ProgramWindows::ProgramWindows(ProgramState& state, Services services, HttpClient& http, EchoClient& echo,
                               const NetworkInterfaces& interfaces, const std::string& exeDir)
    : state_(state), services_(services), echo_(echo), interfaces_(interfaces), checker_(http),
      translations_(services.fs),
      main_(std::make_unique<TFRuzovuredueFirmWare>(state, services, checker_, translations_, exeDir)) {
    // Set only once the main window is fully built, so nothing in its start-up may ask for a
    // dialog.
    main_->setDialogs(*this);
}

namespace {

// Each dialog finds the language and the identity in place, as start-up left them or as the user
// changed them since. The main window, the dialog's parent, owns it.
template <class Dialog, class... Args> Dialog& BuiltOnce(Dialog*& dialog, Args&&... args) {
    // On later calls the arguments are ignored and the dialog made first is returned.
    if (!dialog)
        dialog = new Dialog(std::forward<Args>(args)...);
    return *dialog;
}

} // namespace

TFNew_Project& ProgramWindows::newProject() {
    return BuiltOnce(newProject_, state_, services_, main_.get());
}

TFOpenConf& ProgramWindows::openConf() {
    return BuiltOnce(openConf_, state_, services_, main_.get());
}

TFAbout& ProgramWindows::about() {
    return BuiltOnce(about_, state_.languageTable, services_, main_.get());
}

TFSoftOptions& ProgramWindows::softOptions() {
    TFRuzovuredueFirmWare* main = main_.get();
    return BuiltOnce(
        softOptions_, state_, services_, checker_, [main] { main->Change_Language(); }, main);
}

TFParGen& ProgramWindows::parGen() {
    return BuiltOnce(parGen_, state_, services_, main_.get());
}

TFBoot& ProgramWindows::boot() {
    return BuiltOnce(boot_, state_, services_, echo_, interfaces_, main_.get());
}

void ProgramWindows::Set_Lang() {
    // The About box has fixed texts.
    if (boot_)
        boot_->Set_Lang();
    if (newProject_)
        newProject_->Set_Lang();
    if (openConf_)
        openConf_->Set_Lang();
    if (softOptions_)
        softOptions_->Set_Lang();
    if (parGen_)
        parGen_->Set_Lang();
}

} // namespace ruz
