#pragma once

#include "app/ProgramState.h"
#include "app/window/ProgramWindows.h"
#include "configurations/UOpenConf.h"

#include "NoEcho.h"
#include "ScriptedInterfaces.h"
#include "TempDir.h"
#include "TestServices.h"
#include "UnreachableHttp.h"
#include "WhileModal.h"

#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

namespace ruz::test {

// The program with every window, built the way the program builds them in a fresh program folder,
// without a network.
struct RunningProgram : TestServices {
    TempDir dir;
    UnreachableHttp http;
    NoEcho echo;
    ScriptedInterfaces interfaces;
    ProgramState state;
    std::unique_ptr<ProgramWindows> windows;

    // `prepare` fills the program folder before the windows start up in it.
    explicit RunningProgram(const std::function<void(const TempDir&)>& prepare = {}) {
        if (prepare)
            prepare(dir);
        restart();
    }
    // A new run of the program on what the program folder holds now.
    TFRuzovuredueFirmWare& restart() {
        windows.reset();
        state = ProgramState();
        windows = std::make_unique<ProgramWindows>(state, services(), http, echo, interfaces, dir.path());
        return main();
    }
    TFRuzovuredueFirmWare& main() { return windows->mainWindow(); }
    ProgramDialogs& dialogs() { return *windows; }
    // Makes an existing configuration folder the active one, as the open dialog does.
    void openConfiguration(const std::string& name) {
        WhileModal(main().Btn_Open, [&](QDialog& d) {
            QListWidget* list = dialogs().openConf().ListBox1;
            const auto rows = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
            QCOMPARE(rows.size(), 1);
            list->setCurrentItem(rows.first());
            d.accept();
        });
    }
};

} // namespace ruz::test
