/*
 * Builds the platform services, the program state and the windows as locals, shows the main window
 * and runs the Qt event loop. Every object the windows hold by reference is a local here, so each
 * outlives app.exec().
 */
#include "app/Program.h"

#include "app/ProgramWindows.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/IcmpEcho.h"
#include "platform/Process.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtTermination.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QTimer>

namespace ruz {

int RunProgram(int argc, char** argv, RunMode mode) {
    // QApplication must exist before any widget is built. Qt keeps a reference to argc, which
    // stays valid because it is a parameter of this function.
    QApplication app(argc, argv);
    PosixFileSystem fs;
    QtMessageBoxes messages;
    DesktopShell shell;
    PosixProcessLauncher launcher;
    SystemClock clock;
    ProgramState state;
    CurlHttpClient http;
    IcmpEchoClient echo;
    ProgramWindows windows(state, Services{fs, messages, shell, launcher, clock}, http, echo,
                           ExecutableDir());

    TFRuzovuredueFirmWare& main = windows.mainWindow();
    CloseOnTerminationSignal(&main);
    main.show();
    if (mode == RunMode::QuitWhenIdle)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}

} // namespace ruz
