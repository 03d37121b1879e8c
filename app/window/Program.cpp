#include "app/window/Program.h"

#include "app/window/ProgramWindows.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/IcmpEcho.h"
#include "platform/MessageBoxes.h"
#include "platform/NetworkInterfaces.h"
#include "platform/Process.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtTermination.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <iostream>
#include <string>
#include <vector>

namespace ruz {
namespace {

// Off unless switched on (QT_LOGGING_RULES="ruzovuredu.startup.info=true"): "ready" once the main
// window is shown and a stop saves the settings, "stopping" for each stop received. Scripts wait
// for these lines instead of sleeping.
Q_LOGGING_CATEGORY(startupLog, "ruzovuredu.startup", QtWarningMsg)

// The program's message boxes, remembering the texts on screen: a box still open when a stop
// ends the program closes unread, so its text then goes to stderr.
class RememberedMessageBoxes final : public MessageBoxes {
public:
    explicit RememberedMessageBoxes(MessageBoxes& boxes) : boxes_(boxes) {}

    void error(const std::string& text) override {
        const Showing showing(open_, text);
        boxes_.error(text);
    }
    void warning(const std::string& text) override {
        const Showing showing(open_, text);
        boxes_.warning(text);
    }
    bool question(const std::string& text) override {
        const Showing showing(open_, text);
        return boxes_.question(text);
    }
    bool warningQuestion(const std::string& text) override {
        const Showing showing(open_, text);
        return boxes_.warningQuestion(text);
    }

    const std::vector<std::string>& open() const { return open_; }

private:
    class Showing {
    public:
        Showing(std::vector<std::string>& open, const std::string& text) : open_(open) {
            open_.push_back(text);
        }
        ~Showing() { open_.pop_back(); }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        std::vector<std::string>& open_;
    };

    MessageBoxes& boxes_;
    std::vector<std::string> open_;
};

// A stop closes the main window, which saves the settings and tells the user when it cannot, then
// ends every event loop, those of open dialogs included. A stop that comes while this is under way
// (a second SIGTERM while the save error is shown) ends the loops at once.
void Stop(QWidget& mainWindow, const RememberedMessageBoxes& messages, bool& underWay) {
    qCInfo(startupLog, "stopping");
    if (!underWay) {
        underWay = true;
        mainWindow.close();
    }
    for (const std::string& text : messages.open())
        std::cerr << "ruzovuredu: " << text << std::endl;
    QCoreApplication::exit(0);
}

} // namespace

int RunProgram(int argc, char** argv, RunMode mode) {
    InstallTerminationHandlers(); // before anything is read, so that a stop never saves defaults
    QApplication app(argc, argv);
    PosixFileSystem fs;
    QtMessageBoxes boxes;
    RememberedMessageBoxes messages(boxes);
    DesktopShell shell;
    PosixProcessLauncher launcher;
    SystemClock clock;
    ProgramState state;
    CurlHttpClient http;
    IcmpEchoClient echo;
    SystemNetworkInterfaces interfaces;
    ProgramWindows windows(state, Services{fs, messages, shell, launcher, clock}, http, echo, interfaces,
                           ExecutableDir());

    // Start-up is over and the settings are in memory: from here a stop saves them.
    TFRuzovuredueFirmWare& main = windows.mainWindow();
    bool stopping = false;
    DeliverTerminationSignals(&app, [&] { Stop(main, messages, stopping); });
    main.show();
    QTimer::singleShot(0, &app, [] { qCInfo(startupLog, "ready"); });
    if (mode == RunMode::QuitWhenIdle)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}

} // namespace ruz
