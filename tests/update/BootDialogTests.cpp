#include "app/ActiveConfiguration.h"
#include "app/ProgramState.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "update/UBoot.h"

#include "update/UpdateHistory.h"

#include "PlainTextChecks.h"
#include "RecordingShell.h"
#include "ScriptedInterfaces.h"
#include "ScriptedMessageBoxes.h"
#include "UpdateTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace ruz;

// Each slot runs on its own Fixture, so no widget, file or script carries over between tests
// except the statics the Fixture resets.
class BootDialogTests : public QObject {
    Q_OBJECT

private:
    // A program folder, the program's state and the dialog as the program builds it.
    struct Fixture {
        test::TempDir dir;
        PosixFileSystem fs;
        test::ScriptedMessageBoxes messages;
        test::RecordingShell shell;
        PosixProcessLauncher launcher;
        test::ScriptedClock scriptedClock;
        SystemClock systemClock;
        // By default one check gets one answer, so an update that reaches the echo succeeds unless
        // a test swaps in another script.
        test::ScriptedEcho echo{{test::Reply()}};
        test::ScriptedInterfaces interfaces;
        ProgramState state;
        std::unique_ptr<TFBoot> dialog;

        Fixture() {
            // These statics outlive any dialog, so one test's remembered choice would leak into
            // the next without this reset; expectNothingSent relies on the option being 0.
            TFBoot::Last_Update_Option = 0;
            TFBoot::Last_Read_Back = false;
            LoadDefaultLanguage(state.languageTable);
            state.identity = MakeProgramIdentity();
            // Every file check below looks in dir, because the program's paths come from the same
            // folder.
            state.paths = test::ReadyForUpdate(dir);
        }
        // Real time for waits on real programs, scripted time for checks that would take seconds.
        TFBoot& open(bool realTime = false, EchoClient* client = nullptr) {
            // The cast gives both branches of the conditional the common type TickClock&; without
            // it, the two unrelated clock types would not compile.
            TickClock& clock = realTime ? static_cast<TickClock&>(systemClock) : scriptedClock;
            // Reassigning the unique_ptr destroys any dialog from an earlier open, so a test
            // always works with the newest one.
            dialog = std::make_unique<TFBoot>(state, Services{fs, messages, shell, launcher, clock},
                                              client ? *client : echo, interfaces);
            dialog->Form_Type = 1;
            dialog->show();
            return *dialog;
        }
        // The order E_IP1 to E_IP4 is the address read left to right, as the expected lists are
        // written.
        QStringList fields() const {
            return {dialog->E_IP1->text(), dialog->E_IP2->text(), dialog->E_IP3->text(),
                    dialog->E_IP4->text()};
        }
        // texts must hold at least four entries, because the index is not checked.
        void setFields(const QStringList& texts) {
            QLineEdit* edits[] = {dialog->E_IP1, dialog->E_IP2, dialog->E_IP3, dialog->E_IP4};
            for (int i = 0; i < 4; ++i)
                edits[i]->setText(texts[i]);
        }
        bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
        std::string history() const { return UpdateHistoryPath(state.paths.Active_Conf_Dir); }
        // Nothing reached the device or the updater, and nothing was recorded.
        void expectNothingSent() const {
            QVERIFY(echo.hosts.empty());
            QVERIFY(!exists("Ethernet_Update.xml"));
            QCOMPARE(test::StubUpdaterJobs(dir.path()), std::string());
            QVERIFY(!std::filesystem::exists(history()));
            // The remembered address must still be the default the dialog starts with, so a failed
            // attempt leaves it unchanged.
            QCOMPARE(state.settings.ipaddress, std::string("192.168.2.205"));
            QCOMPARE(TFBoot::Last_Update_Option, 0);
        }
    };

    static QString qs(const std::string& text) { return QString::fromStdString(text); }

private Q_SLOTS:
    void formShow_stacksThePanelsAndAppliesTheTexts() {
        Fixture f;
        TFBoot& w = f.open();
        // The panels are stacked top to bottom, so each one's y is the sum of the heights above
        // it: 0, 69, 69+49=118 and 118+72=190, giving a total of 230.
        QCOMPARE(w.size(), QSize(449, 69 + 49 + 72 + 40));
        QCOMPARE(w.P_Title->geometry(), QRect(0, 0, 449, 69));
        QCOMPARE(w.P_IP_Address->geometry(), QRect(0, 69, 449, 49));
        QCOMPARE(w.P_Options->geometry(), QRect(0, 118, 449, 72));
        QCOMPARE(w.P_Button->geometry(), QRect(0, 190, 449, 40));
        QCOMPARE(w.windowTitle(), QString("Update Device by Ethernet (UDP)"));
        QCOMPARE(w.L_SW_Code->text(), QString("KT40820"));
        QCOMPARE(w.L_SW_Desc->text(), QString("Update Device Using the Ethernet Port"));
        QCOMPARE(w.L_IP_Address->text(), QString("Insert the IP Address of Device"));
        QCOMPARE(w.CB_Update_Options->count(), 3);
        QCOMPARE(w.CB_Update_Options->itemText(0), QString("Firmware + Configuration"));
        QCOMPARE(w.CB_Update_Options->itemText(2), QString("Configuration"));
        QCOMPARE(w.CB_Update_Option_Read_Back->text(), QString("Read Back"));
        QCOMPARE(w.Btn_Update->text(), QString("Execute Update Firmware"));
        QCOMPARE(w.E_IP4->toolTip(), QString("Insert fourth byte of IP Address"));
        QCOMPARE(w.Btn_Cancel->toolTip(), QString("Exit without to do the Update"));
        QCOMPARE(f.fields(), QStringList({"192", "168", "2", "205"}));
        QCOMPARE(w.CB_Update_Options->currentIndex(), 0);
        QVERIFY(!w.CB_Update_Option_Read_Back->isChecked());
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.E_IP1));
        // Object names match the member names, so the data-driven Enter test can find each control
        // by name.
        QCOMPARE(w.findChild<QWidget*>("E_IP3"), static_cast<QWidget*>(w.E_IP3));
    }

    void formShow_takesTheAddressOnlyWhenItSplits() {
        Fixture f;
        TFBoot& w = f.open();
        const std::pair<std::string, QStringList> cases[] = {
            {" 10 . 0 . 0 . 2 ", {"10", "0", "0", "2"}}, {"10.0.0", {"10", "0", "0", "2"}},
            {"10.0.0.256", {"10", "0", "0", "2"}},       {"", {"10", "0", "0", "2"}},
            {"172.16.0.1", {"172", "16", "0", "1"}},
        };
        for (const auto& [address, shown] : cases) {
            f.state.settings.ipaddress = address;
            w.FormShow();
            QCOMPARE(f.fields(), shown);
        }
        // A new language shows on the next showing, in every text.
        ApplyLanguageTexts(f.state.languageTable, {{602, "Aggiorna"}, {616, "Solo firmware"}});
        w.FormShow();
        QCOMPARE(w.windowTitle(), QString("Aggiorna"));
        QCOMPARE(w.CB_Update_Options->itemText(1), QString("Solo firmware"));
    }

    void markupInTheTexts_showsAsGiven() {
        Fixture f;
        // Every text in the range gets markup, and the helper checks that the widgets show it
        // literally instead of rendering it.
        ApplyLanguageTexts(f.state.languageTable, test::MarkupTexts(600, 799));
        TFBoot& w = f.open();
        test::ExpectMarkupShownAsGiven(w, true);
    }

    // One row for each control that can hold focus, named by its object name.
    void enter_startsNoUpdate_data() {
        QTest::addColumn<QString>("focus");
        for (const char* control : {"E_IP1", "E_IP4", "CB_Update_Options", "CB_Update_Option_Read_Back",
                                    "Btn_Update", "Btn_Cancel"})
            QTest::newRow(control) << control;
    }

    // Only a deliberate press of the update button starts an update, never Enter alone.
    void enter_startsNoUpdate() {
        QFETCH(QString, focus);
        Fixture f;
        test::WriteStubUpdater(f.dir);
        // A fresh single-reply script means an accidental check would succeed and leave a host in
        // echo.hosts, so the test can see it.
        f.echo = test::ScriptedEcho({test::Reply()});
        TFBoot& w = f.open();
        QWidget* control = w.findChild<QWidget*>(focus);
        QVERIFY(control != nullptr);
        control->setFocus();
        // Both the main Return key and the keypad Enter are tried, because QDialog treats both as
        // the key that presses its default button.
        QTest::keyClick(control, Qt::Key_Return);
        QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(f.echo.hosts.empty());
        QVERIFY(f.messages.shown.empty());
        QVERIFY(!f.exists("Ethernet_Update.xml"));
        // Still visible means Enter did not accept or close the dialog either.
        QVERIFY(w.isVisible());
        // With neither flag set, QDialog has no button to press when Enter arrives.
        QVERIFY(!w.Btn_Update->isDefault() && !w.Btn_Update->autoDefault());
    }

    void dotKey_movesToTheNextFieldAndIsNeverTyped() {
        Fixture f;
        f.state.settings.ipaddress = "";
        TFBoot& w = f.open();
        // The key clicks go to whatever has focus, so the window must be active for focus to
        // follow the typing.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.E_IP1));
        // Selecting first makes the typed digits replace whatever E_IP1 holds.
        w.E_IP1->selectAll();
        // Traced: 192 goes into E_IP1, and each dot moves on, so 168, 2 and 205 fill the other
        // fields. The last dot has no field after E_IP4, so focus stays there and nothing is
        // typed; the x lands in E_IP4, giving "205x".
        for (const char c : std::string("192.168.2.205.x"))
            QTest::keyClick(QApplication::focusWidget(), c);
        QCOMPARE(f.fields(), QStringList({"192", "168", "2", "205x"}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.E_IP4));
    }

    void failedChecks_showTheirMessageAndChangeNothing() {
        struct Case {
            const char* name;
            std::vector<test::Answer> script;
            EchoSent::Status refusal;
            std::string kind;
            std::string text;
        };
        // silent: the device never answers, and the warning adds the scripted interface list.
        // forbidden: the system refuses to send, and the error explains the ping_group_range
        // setting instead.
        const Case cases[] = {
            {"silent",
             {test::Silent},
             EchoSent::Status::Sent,
             "warning",
             "Device Not Found!\n\nIPv4 network interfaces of this computer:\n    lo  127.0.0.1/8\n"
             "No network interface of this computer is on a subnet with 192.168.2.205."},
            {"forbidden", {}, EchoSent::Status::NotPermitted, "error", ""},
        };
        for (const Case& c : cases) {
            Fixture f;
            test::WriteStubUpdater(f.dir);
            f.echo =
                test::ScriptedEcho(c.script.empty() ? std::vector<test::Answer>{test::Silent} : c.script);
            f.echo.refusal = c.refusal;
            TFBoot& w = f.open();
            // Index 2 is the Configuration option, which needs no firmware file, so only the echo
            // can stop the update here.
            w.CB_Update_Options->setCurrentIndex(2);
            w.Btn_Update->click();
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QCOMPARE(f.messages.shown[0].kind, c.kind);
            if (!c.text.empty())
                QCOMPARE(f.messages.shown[0].text, c.text);
            else
                QVERIFY(f.messages.shown[0].text.find("ping_group_range") != std::string::npos);
            // Ping_Result is 2 after an unanswered echo and stays 0 when the send was refused.
            QCOMPARE(w.Ping_Result(), c.refusal == EchoSent::Status::Sent ? 2 : 0);
            QCOMPARE(f.state.settings.ipaddress, std::string("192.168.2.205"));
            QCOMPARE(TFBoot::Last_Update_Option, 0);
            QVERIFY(!f.exists("Ethernet_Update.xml"));
            QVERIFY(!f.exists("updater-arguments"));
            QVERIFY(w.isVisible());
            // The attempt passed the checks before the echo, so it is recorded.
            QVERIFY(test::TempDir::read(f.history())
                        .find(c.refusal == EchoSent::Status::Sent ? ",no answer,\r\n" : ",error: ") !=
                    std::string::npos);
        }
    }

    void lettersInTheAddress_giveTheAddressErrorAtOnce() {
        Fixture f;
        IcmpEchoClient real; // a text that is no numeric address never reaches the network
        TFBoot& w = f.open(false, &real);
        f.setFields({"abc", "168", "2", "205"});
        // An unchanged scripted clock shows that no echo wait took place, since any wait would
        // advance it.
        const std::uint64_t start = f.scriptedClock.now;
        w.Btn_UpdateClick();
        QCOMPARE(f.scriptedClock.now, start);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        QCOMPARE(
            f.messages.shown[0].text,
            std::string("Error!!! Check the Ip Address\n\n\"abc.168.2.205\" is not an IPv4 address: four "
                        "numbers from 0 to 255 separated by dots are needed."));
        QCOMPARE(w.Ping_Result(), 0);
        f.expectNothingSent();
    }

    // The fields are read as decimal bytes: the check, the job, the remembered address and the
    // history all get the same canonical address, so the updater goes where the check went.
    void answeringDevice_getsTheCanonicalAddressEverywhereAndIsRemembered() {
        Fixture f;
        test::WriteStubUpdater(f.dir);
        // Real time is needed because the stub updater is a real process whose end is awaited.
        TFBoot& w = f.open(true);
        // Leading zeros are read as decimal, so 000 is 0 and not an octal value, and every record
        // gets 127.0.0.1.
        f.setFields({"127", "000", "000", "001"});
        // Index 1 is the firmware-only option, so the job names the firmware file and no bank.bin.
        w.CB_Update_Options->setCurrentIndex(1);
        w.CB_Update_Option_Read_Back->setChecked(true);
        w.Btn_Update->click();
        QVERIFY2(f.messages.shown.empty(), f.messages.shown.empty() ? "" : f.messages.shown[0].text.c_str());
        QCOMPARE(f.echo.hosts, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
        QCOMPARE(f.state.settings.ipaddress, std::string("127.0.0.1"));
        // The stub updater writes the arguments it was started with and the job it read into these
        // files.
        QCOMPARE(test::TempDir::read(f.dir.file("updater-arguments")), std::string("0\n"));
        const std::string seen = test::TempDir::read(f.dir.file("job-seen.xml"));
        QVERIFY(seen.find("<Ope_FileName>" + f.dir.file("MASTER/sim40820.sim")) != std::string::npos);
        QVERIFY(seen.find("bank.bin") == std::string::npos);
        QVERIFY(seen.find("<Ope_Read_Back>1</Ope_Read_Back>") != std::string::npos);
        QVERIFY(seen.find("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>") != std::string::npos);
        QVERIFY(test::TempDir::read(f.history()).find(",127.0.0.1,firmware,yes,") != std::string::npos);
        QVERIFY(w.isVisible());
        QVERIFY(!w.busy());

        // Shown again, the dialog offers the last choice whatever the controls held meanwhile.
        w.hide();
        w.CB_Update_Options->setCurrentIndex(0);
        w.CB_Update_Option_Read_Back->setChecked(false);
        w.show();
        QCOMPARE(w.CB_Update_Options->currentIndex(), 1);
        QVERIFY(w.CB_Update_Option_Read_Back->isChecked());
        QCOMPARE(f.fields(), QStringList({"127", "0", "0", "1"}));
    }

    // Each row spoils one file for an option whose update uses that file. In the rows, the updater
    // is checked for options 0 and 2, the firmware for 0 and 1, and the image for 2.
    void preflight_stopsTheUpdateBeforeAnythingIsSent_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("file"); // in the program folder
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("problem");
        QTest::newRow("updater missing") << 2 << "Ethernet_Update"
                                         << "remove"
                                         << "The file does not exist.";
        QTest::newRow("updater not executable") << 2 << "Ethernet_Update"
                                                << "read only"
                                                << "It is not executable.";
        QTest::newRow("updater a folder") << 0 << "Ethernet_Update"
                                          << "folder"
                                          << "It is not a regular file.";
        QTest::newRow("firmware missing") << 0 << "MASTER/sim40820.sim"
                                          << "remove"
                                          << "The file does not exist.";
        QTest::newRow("firmware empty") << 1 << "MASTER/sim40820.sim"
                                        << "empty"
                                        << "The file is empty.";
        QTest::newRow("image missing") << 2 << "PROJECTS/Line 3/bin/bank.bin"
                                       << "remove"
                                       << "The file does not exist.";
        // For the image, a size check reports an empty file, unlike the firmware, which gets "The
        // file is empty".
        QTest::newRow("image cut short") << 2 << "PROJECTS/Line 3/bin/bank.bin"
                                         << "empty"
                                         << "It holds 0 bytes instead of 2048.";
    }

    // Each check failing alone: its message names the file, and nothing is sent, written or started.
    void preflight_stopsTheUpdateBeforeAnythingIsSent() {
        QFETCH(int, option);
        QFETCH(QString, file);
        QFETCH(QString, spoil);
        QFETCH(QString, problem);
        Fixture f;
        const std::string path = f.dir.file(file.toStdString());
        // For "folder", the file is removed first so that a directory can take its path.
        if (spoil == "remove" || spoil == "folder")
            std::filesystem::remove(path);
        if (spoil == "folder")
            std::filesystem::create_directory(path);
        // Leaving only owner_read drops the execute bit that the updater check looks for.
        if (spoil == "read only")
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        if (spoil == "empty")
            f.dir.write(file.toStdString(), "");
        TFBoot& w = f.open();
        f.setFields({"127", "0", "0", "1"});
        w.CB_Update_Options->setCurrentIndex(option);
        w.Btn_Update->click();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        const std::string& text = f.messages.shown[0].text;
        // The message puts the path on its own line after a colon, then a blank line, then the
        // problem.
        QVERIFY2(text.find(":\n" + path + "\n\n" + problem.toStdString()) != std::string::npos, text.c_str());
        f.expectNothingSent();
    }

    // Without ParGen.xml the device would get the image's own settings: the user is asked first, and
    // only a deliberate Yes sends them.
    void imageDefaults_areSentOnlyAfterAYes() {
        Fixture f;
        // Removing the settings file is what makes the dialog ask before using the image's
        // built-in values.
        std::filesystem::remove(f.state.paths.Conf_File);
        TFBoot& w = f.open(true);
        f.setFields({"127", "0", "0", "1"});
        w.Btn_UpdateClick(); // unscripted: No
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("warningQuestion"));
        QVERIFY2(
            f.messages.shown[0].text.find("IP address 192.168.2.205, subnet mask 255.255.255.0, RS232 9600 "
                                          "bit/s, RS422 9600 bit/s") != std::string::npos,
            f.messages.shown[0].text.c_str());
        f.expectNothingSent();

        // The second question is answered Yes, so the update goes on; the count of 2 shows no
        // further message followed, and the stub got exactly one job.
        f.messages.setNextAnswer(true);
        w.Btn_UpdateClick();
        QCOMPARE(f.messages.shown.size(), size_t(2));
        QCOMPARE(test::StubUpdaterJobs(f.dir.path()), std::string("127.0.0.1\n"));
    }

    // limitMs is how long the dialog waits for the updater before reporting that it is still
    // running.
    void updaterEnd_isAWarningUnlessItExitedWithZero_data() {
        QTest::addColumn<QString>("stub");
        QTest::addColumn<unsigned>("limitMs");
        QTest::addColumn<QString>("warning");
        QTest::newRow("exit 0") << "exit 0" << StartProgramLimitMs << "";
        QTest::newRow("exit 3") << "exit 3" << StartProgramLimitMs
                                << "The update program ended with the error code 3. The device may not have "
                                   "been updated.";
        QTest::newRow("killed")
            << "signal 9" << StartProgramLimitMs
            << "The update program was stopped by signal 9 (Killed). The device may not have "
               "been updated.";
        // The stub sleeps 1500 ms against a 100 ms limit, and 100 ms is reported as 0 whole
        // seconds.
        QTest::newRow("still running")
            << "sleep_ms 1500\nexit 0" << 100u
            << "The update program is still running after 0 seconds. It goes on by "
               "itself; another update can start only when it has ended.";
    }

    void updaterEnd_isAWarningUnlessItExitedWithZero() {
        QFETCH(QString, stub);
        QFETCH(unsigned, limitMs);
        QFETCH(QString, warning);
        Fixture f;
        test::PlaceStubUpdater(f.dir.path(), stub.toStdString());
        TFBoot& w = f.open(true);
        // The limit is set on the dialog before the click, so this update's wait uses it.
        w.updaterLimitMs = limitMs;
        f.setFields({"127", "0", "0", "1"});
        w.Btn_Update->click();
        QCOMPARE(test::StubUpdaterJobs(f.dir.path()), std::string("127.0.0.1\n"));
        if (warning.isEmpty()) {
            QVERIFY(f.messages.shown.empty());
            return;
        }
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("warning"));
        QCOMPARE(qs(f.messages.shown[0].text), warning);
    }

    void duringTheCheck_windowsRunAndASecondPressIsIgnored() {
        Fixture f;
        // The first echo goes unanswered and the next two are answered, and one check uses all
        // three.
        f.echo = test::ScriptedEcho({test::Silent, test::Reply(), test::Reply()});
        TFBoot& w = f.open();
        bool timerRanDuringCheck = false;
        // A zero-delay timer fires only if events are processed while Btn_UpdateClick runs; it
        // records whether the dialog was busy at that moment.
        QTimer::singleShot(0, &w, [&] { timerRanDuringCheck = w.busy(); });
        // On the second poll a nested click arrives. If it started a second check, more than three
        // hosts would be echoed.
        f.echo.onPoll = [&] {
            if (f.echo.polls == 2)
                w.Btn_Update->click();
        };
        w.Btn_UpdateClick();
        QVERIFY(timerRanDuringCheck);
        QCOMPARE(f.echo.hosts.size(), size_t(3)); // one check: silent, then two replies
    }

    void cancelDuringTheCheck_endsItWithoutMessageOrJob() {
        Fixture f;
        test::WriteStubUpdater(f.dir);
        f.echo = test::ScriptedEcho({test::Reply()});
        TFBoot& w = f.open();
        // Cancel is clicked on the first poll, so the check ends after one echo and the dialog is
        // rejected.
        f.echo.onPoll = [&] { w.Btn_Cancel->click(); };
        w.Btn_UpdateClick();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(f.messages.shown.empty());
        QCOMPARE(f.echo.hosts.size(), size_t(1));
        QVERIFY(!f.exists("Ethernet_Update.xml"));
        QCOMPARE(f.state.settings.ipaddress, std::string("192.168.2.205"));
    }

    void duringTheUpdaterWait_windowsStillRun() {
        Fixture f;
        // The script sleeps 0.3 s, so the timer at 150 ms fires while the dialog waits for the
        // updater.
        test::WriteScript(f.dir, "Ethernet_Update", "sleep 0.3\n");
        TFBoot& w = f.open(true);
        bool timerRanDuringWait = false;
        QTimer::singleShot(150, &w, [&] { timerRanDuringWait = w.busy(); });
        w.Btn_UpdateClick();
        QVERIFY(timerRanDuringWait);
        QVERIFY(f.messages.shown.empty());
    }
};

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because a Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(BootDialogTests)
#include "BootDialogTests.moc"
