// ruz-docshots OUT_DIR: builds the program's windows in a scratch program folder with a sample
// configuration, shows each one and saves it as a PNG for the user guide.
#include "app/ProgramState.h"
#include "app/window/ProgramWindows.h"
#include "comm/UParGen.h"
#include "configurations/UNew_Project.h"
#include "configurations/UOpenConf.h"
#include "options/UAbout.h"
#include "options/USoftOptions.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/MessageBoxes.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "update/UBoot.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Nothing may block or reach out while the pictures are taken.
class SilentMessages final : public ruz::MessageBoxes {
public:
    // Every error and warning is dropped and every question is answered no, so no dialog waits for
    // a click.
    void error(const std::string&) override {}
    void warning(const std::string&) override {}
    bool question(const std::string&) override { return false; }
    bool warningQuestion(const std::string&) override { return false; }
};
// Opening anything does nothing and reports success.
class NoShell final : public ruz::Shell {
public:
    ruz::Result<void> open(const std::string&) override { return {}; }
};
// Every request fails with "offline", so no window fetches anything while it is drawn.
class NoHttp final : public ruz::HttpClient {
public:
    ruz::Result<std::string> get(const ruz::HttpGet&, std::stop_token) override {
        return ruz::Error{"offline"};
    }
};

// Shows the window and lets Qt handle pending events so it is laid out and painted, then grabs it
// into a PNG and hides it again. Prints whether the file was written.
bool save(QWidget& window, const QString& path) {
    window.show();
    QApplication::processEvents();
    const bool saved = window.grab().save(path, "PNG");
    window.hide();
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    // Expects exactly two arguments: the program folder that the LANGUAGE folder is copied from,
    // and the folder for the pictures.
    if (argc != 3) {
        std::fprintf(stderr, "usage: ruz-docshots PROGRAM_DIR OUT_DIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / "ruz-docshots";
    // The scratch folder is wiped first, so nothing left from an earlier run shows in the
    // pictures, and it is wiped again at the end.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "PROJECTS" / "Line 3" / "bin");
    fs::create_directories(scratch / "PROJECTS" / "Warehouse" / "bin");
    fs::copy(fs::path(argv[1]) / "LANGUAGE", scratch / "LANGUAGE", fs::copy_options::recursive);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    ruz::PosixFileSystem files;
    SilentMessages messages;
    NoShell shell;
    ruz::PosixProcessLauncher launcher;
    ruz::SystemClock clock;
    NoHttp http;
    ruz::IcmpEchoClient echo; // never used: no update is started
    ruz::SystemNetworkInterfaces interfaces;
    ruz::ProgramSettings sample;
    sample.projectname = "Line 3"; // the pictures show an active configuration
    // Without it every picture would show no configuration open.
    if (const auto saved = ruz::Save_Setting(files, (scratch / "Ruzovuredu.xml").string(), sample); !saved) {
        std::fprintf(stderr, "ruz-docshots: %s\n", saved.error().c_str());
        return 1;
    }
    ruz::ProgramState state;
    // The windows work on the scratch folder, whose settings file was saved just above.
    ruz::ProgramWindows windows(state, ruz::Services{files, messages, shell, launcher, clock}, http, echo,
                                interfaces, scratch.string());
    // The dialogs are reached through their ProgramDialogs interface.
    ruz::ProgramDialogs& d = windows;

    // Results are combined with &=, so every picture is still taken after a failure, and the exit
    // code is 1 if any of them failed.
    bool ok = save(windows.mainWindow(), out + "/main-window.png");
    // The new-configuration dialog is prepared with FormShow and a sample name before it is
    // grabbed.
    d.newProject().FormShow();
    d.newProject().E_New_Proj->setText("Line 4");
    ok &= save(d.newProject(), out + "/new-configuration.png");
    ok &= save(d.openConf(), out + "/open-configuration.png");
    d.parGen().FormShow();
    ok &= save(d.parGen(), out + "/set-communication.png");
    // The update dialog is grabbed with Form_Type set to 1.
    d.boot().Form_Type = 1;
    ok &= save(d.boot(), out + "/update-device.png");
    ok &= save(d.softOptions(), out + "/software-options.png");
    ok &= save(d.about(), out + "/about.png");
    fs::remove_all(scratch);
    return ok ? 0 : 1;
}
