// The three-step workflow from the main window, with every dialog the program creates.
#include "app/ProgramState.h"
#include "app/window/ProgramWindows.h"
#include "comm/CommSettings.h"
#include "comm/UParGen.h"
#include "configurations/UNew_Project.h"
#include "configurations/UOpenConf.h"
#include "options/USoftOptions.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "update/UBoot.h"

#include "NoEcho.h"
#include "RecordingShell.h"
#include "RunningProgram.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "TestServices.h"
#include "UnreachableHttp.h"
#include "WhileModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

using namespace ruz;

namespace {

// Used as whileModal(button, action): the action receives the dialog that the button opens.
constexpr auto& whileModal = test::WhileModal;

QString text(const QLabel* label) {
    return label->text();
}

using Program = test::RunningProgram;

} // namespace

class WorkflowTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // OK in the new-project dialog creates PROJECTS/<name>/bin, makes it active, and splits the
    // frame text over two labels: a fixed caption and the name.
    void newConfiguration_becomesActiveAndNamedInTheFrame() {
        Program p;
        p.main().show();
        whileModal(p.main().Btn_New, [&](QDialog&) {
            p.dialogs().newProject().E_New_Proj->setText("Line 3");
            p.dialogs().newProject().Btn_OKClick();
        });
        QVERIFY(std::filesystem::is_directory(p.dir.file("PROJECTS/Line 3/bin")));
        QCOMPARE(p.state.paths.Active_Conf_Dir, p.dir.file("PROJECTS/Line 3"));
        QCOMPARE(text(p.main().L_Name_Conf), QString("Opened Configuration of the Converter : "));
        QCOMPARE(text(p.main().L_Name_Conf_L2), QString("Line 3"));
    }

    // Rejecting either dialog leaves no active configuration and the no-configuration caption.
    void cancelledDialogs_changeNothing() {
        Program p;
        p.main().show();
        whileModal(p.main().Btn_New, [](QDialog& d) { d.reject(); });
        whileModal(p.main().Btn_Open, [](QDialog& d) { d.reject(); });
        QCOMPARE(p.state.paths.Active_Conf_Dir, std::string());
        QCOMPARE(text(p.main().L_Name_Conf), QString("None Configuration Opened "));
    }

    // With two configurations listed, selecting West by exact match and accepting makes it the
    // project name and points Conf_File into its folder.
    void openConfiguration_switchesTheActiveOne() {
        Program p;
        for (const char* name : {"East", "West"})
            std::filesystem::create_directories(p.dir.file(std::string("PROJECTS/") + name + "/bin"));
        p.main().show();
        whileModal(p.main().Btn_Open, [&](QDialog& d) {
            QListWidget* list = p.dialogs().openConf().ListBox1;
            const auto rows = list->findItems("West", Qt::MatchExactly);
            QCOMPARE(rows.size(), 1);
            list->setCurrentItem(rows.first());
            d.accept();
        });
        QCOMPARE(p.state.settings.projectname, std::string("West"));
        QCOMPARE(p.state.paths.Conf_File, p.dir.file("PROJECTS/West/ParGen.xml"));
        QCOMPARE(text(p.main().L_Name_Conf_L2), QString("West"));
    }

    // Accepting with nothing listed activates nothing, so the communication button then shows
    // exactly one error message.
    void openOnEmptyList_leavesNoConfigurationActive() {
        Program p;
        p.main().show();
        whileModal(p.main().Btn_Open, [](QDialog& d) { d.accept(); });
        QCOMPARE(p.state.paths.Active_Conf_Dir, std::string());
        QCOMPARE(text(p.main().L_Name_Conf_L2), QString("Use Step1 to open or create new configuration"));
        p.main().Btn_Prm_Gen->click();
        QCOMPARE(p.messages.shown.size(), size_t(1));
        QCOMPARE(p.messages.shown[0].text, std::string("Error! Project not Valid"));
    }

    void setCommunication_savesForTheActiveConfigurationAndUpdateCompilesIt() {
        Program p;
        p.main().show();
        whileModal(p.main().Btn_New, [&](QDialog&) {
            p.dialogs().newProject().E_New_Proj->setText("Line 3");
            p.dialogs().newProject().Btn_OKClick();
        });
        whileModal(p.main().Btn_Prm_Gen, [&](QDialog&) {
            // The saved file keeps the combo index, so selecting position 3 reads back as
            // RS232_Baud 3.
            p.dialogs().parGen().CB_RS232_Baud->setCurrentIndex(3);
            p.dialogs().parGen().Btn_OKClick();
        });
        const Result<CommSettings> saved = LoadCommSettings(p.fs, p.dir.file("PROJECTS/Line 3/ParGen.xml"));
        QVERIFY(saved.ok());
        QCOMPARE(saved.value().RS232_Baud, 3);

        // The image is written before the update dialog opens, and stays when it is cancelled.
        whileModal(p.main().Btn_CreateBin, [&](QDialog& d) {
            // The dialog opened is the kept boot dialog, set to Form_Type 1.
            QCOMPARE(&d, static_cast<QDialog*>(&p.dialogs().boot()));
            QCOMPARE(p.dialogs().boot().Form_Type, 1);
            d.reject();
        });
        // Cancelling the dialog reaches no host.
        QVERIFY(p.echo.hosts.empty());
        const std::string image = test::TempDir::read(p.dir.file("PROJECTS/Line 3/bin/bank.bin"));
        // The image is 2048 bytes here and also in the default and stored-settings rows below.
        QCOMPARE(image.size(), size_t(2048));
        QVERIFY(p.messages.shown.empty());
    }

    // Four rows: defaults with no file, stored settings, a ParGen.xml cut off mid-tag, and a file
    // named bin where the folder should be. The error column holds text the message must contain.
    void updateDevice_writesAFreshImageOrSaysWhyNot_data() {
        QTest::addColumn<QString>("settingsFile"); // empty: no ParGen.xml
        QTest::addColumn<bool>("binIsAFile");
        QTest::addColumn<QString>("error"); // empty: bank.bin is written
        QTest::newRow("defaults") << "" << false << "";
        QTest::newRow("settings") << "<Par_Gen><RS232_Baud>3</RS232_Baud></Par_Gen>" << false << "";
        QTest::newRow("malformed") << "<Par_Gen><RS232_Baud>3</RS23" << false << "ParGen.xml: line 1";
        QTest::newRow("bin blocked") << "" << true << "bin";
    }

    void updateDevice_writesAFreshImageOrSaysWhyNot() {
        QFETCH(QString, settingsFile);
        QFETCH(bool, binIsAFile);
        QFETCH(QString, error);
        Program f;
        std::filesystem::create_directories(f.dir.file("PROJECTS/Line 3"));
        if (!settingsFile.isEmpty())
            f.dir.write("PROJECTS/Line 3/ParGen.xml", settingsFile.toStdString());
        if (binIsAFile)
            f.dir.write("PROJECTS/Line 3/bin", "not a folder");
        else
            f.dir.write("PROJECTS/Line 3/bin/bank.bin", "old image");
        f.openConfiguration("Line 3");
        TFRuzovuredueFirmWare& w = f.main();

        // On success the dialog has to be handled as modal or the click would not return; on error
        // no dialog opens, so a plain click does.
        if (error.isEmpty()) // the update dialog opens once the image is written
            whileModal(w.Btn_CreateBin, [](QDialog& d) { d.reject(); });
        else
            w.Btn_CreateBin->click();

        const std::string bank = test::TempDir::read(f.dir.file("PROJECTS/Line 3/bin/bank.bin"));
        if (error.isEmpty()) {
            QVERIFY(f.messages.shown.empty());
            QCOMPARE(bank.size(), size_t(2048));
        } else {
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QCOMPARE(f.messages.shown[0].kind, std::string("error"));
            QVERIFY2(f.messages.shown[0].text.find(error.toStdString()) != std::string::npos,
                     f.messages.shown[0].text.c_str());
            // With bin blocked there is no bank.bin to read, so the kept image is checked only for
            // the malformed row.
            if (!binIsAFile)
                QCOMPARE(bank, std::string("old image"));
        }
    }

    // Confirming the options saves the settings file at once and starts the timer with a
    // one-minute interval.
    void options_confirmedSavesAtOnceAndTheTimerFollows() {
        Program p;
        p.main().show();
        whileModal(p.main().Btn_Opz, [&](QDialog&) {
            p.dialogs().softOptions().CB_En_Con->setChecked(true);
            p.dialogs().softOptions().CB_Update->setChecked(true);
            p.dialogs().softOptions().Btn_OKClick();
        });
        const ProgramSettings saved = LoadProgramSettings(p.fs, p.dir.file("Ruzovuredu.xml"));
        QVERIFY(saved.enable_internet && saved.enable_update);
        QVERIFY(p.main().Timer_Update->isActive());
        QCOMPARE(p.main().Timer_Update->interval(), 60000);

        // A check that cannot reach the server shows no notice and waits two hours for the next.
        p.main().Timer_UpdateTimer();
        QTRY_VERIFY(p.main().Timer_Update->isActive()); // again once the check has ended
        // Exactly one request reached the server object, and no notice or message followed the
        // failure.
        QCOMPARE(p.http.requests.load(), 1);
        QVERIFY(!p.main().LL_Update->isVisible());
        QCOMPARE(p.main().Timer_Update->interval(), 7200000);
        QVERIFY(p.messages.shown.empty());
    }

    // When the broken settings file cannot be renamed aside, neither the options dialog nor
    // closing the window writes over it, and no message beyond the one at start-up appears.
    void settingsThatCannotBeSetAside_areSavedNeitherByOptionsNorAtClose() {
        const std::string broken = "<Conf_Settings><lastlang>";
        // The callback receives the program folder and prepares its files.
        Program p([&](const test::TempDir& dir) {
            dir.write("Ruzovuredu.xml", broken);
            dir.write("Ruzovuredu.xml.bad/keep", ""); // a folder, which the file cannot replace
        });
        QCOMPARE(p.messages.shown.size(), size_t(1)); // told at start
        p.main().show();
        whileModal(p.main().Btn_Opz, [&](QDialog&) {
            p.dialogs().softOptions().CB_En_Con->setChecked(true);
            p.dialogs().softOptions().Btn_OKClick();
        });
        // The option still changes the settings held in memory, even though nothing is written.
        QVERIFY(p.state.settings.enable_internet);
        QVERIFY(p.main().close());
        QCOMPARE(test::TempDir::read(p.dir.file("Ruzovuredu.xml")), broken);
        QCOMPARE(p.messages.shown.size(), size_t(1));
    }

    // Rejecting the options dialog discards the ticked box: no file is written, the flag stays off
    // and the timer stays stopped.
    void options_cancelledSavesNothing() {
        Program p;
        p.main().show();
        whileModal(p.main().Btn_Opz, [&](QDialog& d) {
            p.dialogs().softOptions().CB_En_Con->setChecked(true);
            d.reject();
        });
        QVERIFY(!std::filesystem::exists(p.dir.file("Ruzovuredu.xml")));
        QVERIFY(!p.state.settings.enable_internet);
        QVERIFY(!p.main().Timer_Update->isActive());
    }

    // Deutsch.lng supplies four slots. The change must reach the main window and every dialog,
    // while the configuration caption keeps its English text.
    void languageChange_rewritesEveryWindowButNotTheConfigurationLabels() {
        Program p;
        p.dir.write("LANGUAGE/Deutsch.lng",
                    "STR15 = Neue Konfiguration\nSTR101 = Neue Konfiguration anlegen\n"
                    "STR202 = Vorhandene Konfigurationen\nSTR402 = Speichern\n");
        p.main().show();
        // The next yes/no question is answered yes, so the language change asked about on the
        // click goes ahead.
        p.messages.setNextAnswer(true); // "Do you want to change the Language ...?"
        whileModal(p.main().Btn_Opz, [&](QDialog&) {
            TFSoftOptions& options = p.dialogs().softOptions();
            // Deutsch.lng is the only file in LANGUAGE, so it is the only entry listed.
            QCOMPARE(options.SL_Languages, std::vector<std::string>{"Deutsch.lng"});
            options.LangClick(options.L_L[0]);
            options.Btn_OKClick();
        });
        QCOMPARE(p.state.settings.language, std::string("Deutsch"));
        QCOMPARE(p.main().Btn_New->text(), QString("Neue Konfiguration"));
        QCOMPARE(text(p.dialogs().newProject().L_SW_Desc), QString("Neue Konfiguration anlegen"));
        QCOMPARE(text(p.dialogs().openConf().Label1), QString("Vorhandene Konfigurationen"));
        QCOMPARE(p.dialogs().parGen().findChild<QPushButton*>("Btn_OK")->text(), QString("Speichern"));
        QCOMPARE(text(p.main().L_Name_Conf), QString("None Configuration Opened "));
        // The new language is already in the settings file, before any close.
        QCOMPARE(LoadProgramSettings(p.fs, p.dir.file("Ruzovuredu.xml")).language, std::string("Deutsch"));
    }

    // Start-up builds the main window alone; a dialog is built when first opened and then kept. A
    // language change reaches the dialogs built so far; those built later take the language in use.
    void dialogs_builtWhenFirstOpened_followTheLanguageChanges() {
        Program p;
        p.dir.write("LANGUAGE/Deutsch.lng", "STR101 = Neue Konfiguration anlegen\n");
        // No dialog exists as a child before the first click.
        QVERIFY(p.main().findChildren<QDialog*>().isEmpty());
        p.main().show();
        QDialog* opened = nullptr;
        whileModal(p.main().Btn_New, [&](QDialog& d) {
            opened = &d;
            d.reject();
        });
        QCOMPARE(p.main().findChildren<QDialog*>(), QList<QDialog*>{opened});
        QCOMPARE(opened, static_cast<QDialog*>(&p.dialogs().newProject()));
        // Before the change the dialog shows its built-in English text.
        QCOMPARE(text(p.dialogs().newProject().L_SW_Desc), QString("Create New Configuration"));

        p.messages.setNextAnswer(true); // "Do you want to change the Language ...?"
        whileModal(p.main().Btn_Opz, [&](QDialog&) {
            TFSoftOptions& options = p.dialogs().softOptions();
            options.LangClick(options.L_L[0]);
            options.Btn_OKClick();
        });
        // Only the two dialogs opened so far exist; the rest are still unbuilt.
        QCOMPARE(p.main().findChildren<QDialog*>().size(), 2); // New and the options
        QCOMPARE(text(p.dialogs().newProject().L_SW_Desc), QString("Neue Konfiguration anlegen"));
        whileModal(p.main().Btn_New, [&](QDialog& d) {
            // Reopening shows the same dialog object, not a new one.
            QCOMPARE(&d, opened);
            d.reject();
        });
        QCOMPARE(p.main().findChildren<QDialog*>().size(), 2);
    }
};

QTEST_MAIN(WorkflowTests)
#include "WorkflowTests.moc"
