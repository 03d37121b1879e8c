/*
 * Drives the communication settings dialog TFParGen through its widgets under QtTest, using
 * scripted message boxes and a temporary project folder. Each test builds a Fixture and opens the
 * dialog as the main window would. It then clicks or types, and checks the messages shown, the
 * file written to the active configuration and the entries read back after reopening. Besides
 * saving, the tests cover the order and wording of validation and the cancel and close questions.
 * They also cover the pixel layout of collapsed groups, control places, focus order, language
 * slots, Enter as OK, and keeping the window on screen.
 */
#include "app/ActiveConfiguration.h"
#include "app/ProgramState.h"
#include "comm/CommValidation.h"
#include "comm/UParGen.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include "PlainTextChecks.h"
#include "RecordingShell.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "TestServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

using namespace ruz;

// Each private slot is one QtTest case; a slot whose name ends in _data supplies the rows for the
// slot of the same name.
class ParGenDialogTests : public QObject {
    Q_OBJECT

private:
    // One active configuration without a settings file, the shipped English texts, and the dialog.
    struct Fixture : test::TestServices {
        test::TempDir dir;
        ProgramState state;
        // Built once per fixture and reused by open(), so a reopened dialog is the same object and
        // keeps its collapse state.
        std::unique_ptr<TFParGen> dialog;

        Fixture() {
            // The built-in texts are loaded first and the English file is loaded over them; tests
            // compare captions and messages with that English wording.
            LoadDefaultLanguage(state.languageTable);
            const Result<void> english =
                LoadLanguageFile(state.languageTable, fs, RUZ_SOURCE_LANGUAGE_DIR "/English.lng");
            // A missing or broken language file stops the run, since no text comparison could pass
            // without it.
            if (!english)
                qFatal("%s", english.error().c_str());
            state.identity = MakeProgramIdentity();
            SetActiveFolder(state.paths, dir.file("PROJECTS/Line 3"));
            // The folder exists but holds no settings file, so the dialog opens with default
            // settings and a save can succeed.
            std::filesystem::create_directories(state.paths.Active_Conf_Dir);
            dialog = std::make_unique<TFParGen>(state, services());
        }
        // Loads and shows the dialog the way the main window opens it, without the modal loop.
        TFParGen& open() {
            // FormShow loads the settings; false means loading failed, which no test that calls
            // open() expects.
            if (!dialog->FormShow())
                qFatal("the dialog did not load");
            dialog->show();
            return *dialog;
        }
        // Whether a save has written the settings file yet.
        bool fileExists() const { return std::filesystem::exists(state.paths.Conf_File); }
        // The current language text in a slot, used to compare the error messages shown.
        std::string message(int slot) const { return state.languageTable.text(slot); }
    };

    // The collapse and expand buttons a layout case clicks, in order.
    using Clicks = QList<QToolButton*> (*)(TFParGen&);

    // Clearing first makes the typed text replace the field; keyClicks sends real key events, so
    // the dialog sees the edit as it would see a user's.
    static void type(QLineEdit* field, const QString& text) {
        field->clear();
        QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    void newConfiguration_opensWithDefaults_savesEdits_andReopensWithThem() {
        Fixture f;
        TFParGen& d = f.open();
        QCOMPARE(d.windowTitle(), QString("Set Communication"));
        QCOMPARE(d.L_SW_Code->text(), QString("KT40820"));
        QCOMPARE(d.CB_RS232_Baud->currentText(), QString("115200"));
        QCOMPARE(d.CB_RS422_Baud->currentText(), QString("115200"));
        QCOMPARE(d.CB_RS232_Parity->currentText(), QString("NONE"));
        QCOMPARE(d.CB_RS422_Parity->currentText(), QString("NONE"));
        const QString shown[3][4] = {
            {"192", "168", "0", "10"}, {"255", "255", "255", "0"}, {"192", "168", "0", "1"}};
        // Each entry points at the first of a row's four byte fields, so rows[row][i] is byte i of
        // that row.
        QLineEdit* const* rows[3] = {d.E_Ethernet_IP, d.E_Ethernet_SM, d.E_Ethernet_GAT};
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 4; ++i)
                QCOMPARE(rows[row][i]->text(), shown[row][i]);
        QVERIFY(!d.CB_Ethernet_En_GAT->isChecked());
        QVERIFY(!d.Is_Change);

        // Index 3 of the RS232 baud list shows as 9600 after reopening.
        d.CB_RS232_Baud->setCurrentIndex(3);
        d.CB_RS422_Parity->setCurrentIndex(2);
        // The byte is stored as the typed text "007", not as the number 7.
        type(d.E_Ethernet_IP[3], "007");
        d.CB_Ethernet_En_GAT->click();
        type(d.E_Ethernet_GAT[3], "254");
        d.Btn_OK->click();

        QVERIFY(f.messages.shown.empty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        // Every field not set here keeps its CommSettings default, so the comparison also proves
        // that nothing else was written differently.
        CommSettings expected;
        expected.RS232_Baud = 3;
        expected.RS422_Parity = 2;
        expected.Ethernet_IP4 = "007";
        expected.Ethernet_En_GAT = true;
        expected.Ethernet_GAT4 = "254";
        const Result<CommSettings> written = LoadCommSettings(f.fs, f.state.paths.Conf_File);
        QVERIFY(written.ok());
        QCOMPARE(written.value(), expected);

        // Typing after the dialog has closed is discarded: reopening reloads the file and clears
        // Is_Change.
        type(d.E_Ethernet_IP[0], "abandoned");
        f.open();
        QCOMPARE(d.entries(), expected);
        QCOMPARE(d.CB_RS232_Baud->currentText(), QString("9600"));
        QVERIFY(d.CB_Ethernet_En_GAT->isChecked());
        QVERIFY(!d.Is_Change);
    }

    // Settings a device could not work with are asked about after the byte checks, with No as the
    // default: No keeps the dialog and writes nothing, Yes saves as before; sound settings pass.
    void ok_asksAboutNetworkSettingsTheDeviceCouldNotUse_data() {
        // The rows cover no question, a No answer, a Yes answer, and an address problem with the
        // gateway off.
        QTest::addColumn<QStringList>("address");
        QTest::addColumn<QStringList>("gateway"); // empty: the gateway stays off
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("asked"); // empty: no question
        QTest::newRow("sound, gateway on") << QStringList{"192", "168", "0", "10"}
                                           << QStringList{"192", "168", "0", "1"} << false << QString();
        QTest::newRow("gateway outside, No")
            << QStringList{"192", "168", "0", "10"} << QStringList{"192", "168", "1", "1"} << false
            << QString("The gateway 192.168.1.1 is not in the subnet 192.168.0.0/24.\n\nSave anyway?");
        QTest::newRow("gateway outside, Yes")
            << QStringList{"192", "168", "0", "10"} << QStringList{"192", "168", "1", "1"} << true
            << QString("The gateway 192.168.1.1 is not in the subnet 192.168.0.0/24.\n\nSave anyway?");
        // "000" reads as 0, so the question names 192.168.0.255.
        QTest::newRow("broadcast address, leading zeros")
            << QStringList{"192", "168", "000", "255"} << QStringList{} << false
            << QString("The address 192.168.0.255 is the broadcast address of the subnet 192.168.0.0/24."
                       "\n\nSave anyway?");
    }
    void ok_asksAboutNetworkSettingsTheDeviceCouldNotUse() {
        QFETCH(QStringList, address);
        QFETCH(QStringList, gateway);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        Fixture f;
        TFParGen& d = f.open();
        for (int i = 0; i < 4; ++i)
            type(d.E_Ethernet_IP[i], address[i]);
        if (!gateway.isEmpty()) {
            d.CB_Ethernet_En_GAT->click();
            for (int i = 0; i < 4; ++i)
                type(d.E_Ethernet_GAT[i], gateway[i]);
        }
        // Queued before OK, so the question, if one is asked, gets this answer.
        f.messages.setNextAnswer(answer);
        d.Btn_OK->click();

        // The file is written when no question is asked or the answer is Yes; in every other case
        // the dialog stays open.
        const bool saved = asked.isEmpty() || answer;
        if (asked.isEmpty()) {
            QVERIFY(f.messages.shown.empty());
        } else {
            QCOMPARE(f.messages.shown.size(), std::size_t(1));
            QCOMPARE(f.messages.shown[0].kind, std::string("warningQuestion"));
            QCOMPARE(QString::fromStdString(f.messages.shown[0].text), asked);
        }
        QCOMPARE(f.fileExists(), saved);
        QCOMPARE(d.isVisible(), !saved);
    }

    // Each failure shows its row's message, keeps the dialog and writes nothing; the rows are
    // checked in order, also while the Ethernet group is collapsed.
    void ok_validatesAddressThenMaskThenGateway() {
        Fixture f;
        TFParGen& d = f.open();
        // Collapsing hides the Ethernet fields, but OK still checks them.
        d.Btn_Ethernet_Collapse->click();
        // One invalid byte in each row: 256 in the address, an empty mask byte, and 300 in the
        // gateway with the gateway switched on.
        type(d.E_Ethernet_IP[1], "256");
        type(d.E_Ethernet_SM[3], "");
        d.CB_Ethernet_En_GAT->click();
        type(d.E_Ethernet_GAT[3], "300");

        // Each step fixes the row that failed before and expects the next row's message, so the
        // rows fail one at a time in address, mask, gateway order.
        const std::pair<std::function<void()>, int> steps[] = {
            {[] {}, IpAddressMessageSlot},
            {[&] { type(d.E_Ethernet_IP[1], "168"); }, SubnetMaskMessageSlot},
            {[&] { type(d.E_Ethernet_SM[3], "0"); }, GatewayMessageSlot},
        };
        for (const auto& [fix, slot] : steps) {
            fix();
            // Cleared every round so that only this click's message is counted.
            f.messages.shown.clear();
            d.Btn_OK->click();
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QCOMPARE(f.messages.shown[0].kind, std::string("error"));
            QCOMPARE(f.messages.shown[0].text, f.message(slot));
            // All three messages name the allowed range.
            QVERIFY(f.messages.shown[0].text.find("0 to 255") != std::string::npos);
            QVERIFY(d.isVisible());
            QVERIFY(!f.fileExists());
        }
        // A failed check leaves the typed text in place.
        QCOMPARE(d.E_Ethernet_GAT[3]->text(), QString("300"));

        // With the gateway off its row is written unchecked, as typed.
        type(d.E_Ethernet_GAT[0], "abc");
        d.CB_Ethernet_En_GAT->click();
        f.messages.shown.clear();
        d.Btn_OK->click();
        QVERIFY(f.messages.shown.empty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const CommSettings written = LoadCommSettings(f.fs, f.state.paths.Conf_File).value();
        QCOMPARE(written.Ethernet_GAT1, std::string("abc"));
        QCOMPARE(written.Ethernet_GAT4, std::string("300"));
        QVERIFY(!written.Ethernet_En_GAT);
    }

    // Rows that change any entry, even back to the same text, make Cancel ask; collapsing and
    // expanding groups does not.
    void cancel_asksExactlyWhenSomethingWasEdited_data() {
        QTest::addColumn<std::function<void(TFParGen&)>>("edit");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing") << std::function<void(TFParGen&)>([](TFParGen&) {}) << false;
        QTest::newRow("collapse and expand") << std::function<void(TFParGen&)>([](TFParGen& d) {
            d.Btn_RS232_Collapse->click();
            d.Btn_Ethernet_Collapse->click();
            d.Btn_RS232_Expande->click();
        }) << false;
        QTest::newRow("typing") << std::function<void(TFParGen&)>([](TFParGen& d) {
            QTest::keyClicks(d.E_Ethernet_SM[2], "5");
        }) << true;
        // Typing a character and deleting it leaves the text as it was, yet still counts as an
        // edit.
        QTest::newRow("typing and restoring") << std::function<void(TFParGen&)>([](TFParGen& d) {
            QTest::keyClicks(d.E_Ethernet_IP[0], "5");
            QTest::keyClick(d.E_Ethernet_IP[0], Qt::Key_Backspace);
        }) << true;
        QTest::newRow("list entry") << std::function<void(TFParGen&)>([](TFParGen& d) {
            d.CB_RS422_Baud->setCurrentIndex(0);
        }) << true;
        QTest::newRow("check box") << std::function<void(TFParGen&)>([](TFParGen& d) {
            d.CB_Ethernet_En_GAT->click();
        }) << true;
    }

    void cancel_asksExactlyWhenSomethingWasEdited() {
        QFETCH(std::function<void(TFParGen&)>, edit);
        QFETCH(bool, asks);
        Fixture f;
        TFParGen& d = f.open();
        edit(d);
        // Snapshot to prove that answering No leaves every entry as it was.
        const CommSettings edited = d.entries();

        // No keeps the dialog open with its edits.
        f.messages.setNextAnswer(false);
        d.Btn_Cancel->click();
        if (!asks) {
            QVERIFY(f.messages.shown.empty());
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            return;
        }
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("question"));
        QCOMPARE(f.messages.shown[0].text, std::string("Do you want to exit without saving changes?"));
        QVERIFY(d.isVisible());
        QCOMPARE(d.entries(), edited);
        QVERIFY(d.Is_Change);

        // Yes closes without saving, so reopening shows the defaults.
        f.messages.setNextAnswer(true);
        d.Btn_Cancel->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!f.fileExists());
        f.open();
        QCOMPARE(d.entries(), CommSettings{});
    }

    // Escape asks before leaving without saving; the window's close box ends the dialog with
    // Cancel's result at once, without a second message.
    void closeBox_endsWithCancelAtOnce_whileEscapeAsks() {
        Fixture f;
        TFParGen& d = f.open();
        type(d.E_Ethernet_IP[0], "10");
        QTest::keyClick(&d, Qt::Key_Escape); // answered No
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(d.isVisible());

        // close() returns true, so the close is not refused even though entries were edited.
        QVERIFY(d.close());
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!f.fileExists());
        f.open();
        // The edit was dropped, so the first address byte is back to its default 192.
        QCOMPARE(d.E_Ethernet_IP[0]->text(), QString("192"));
    }

    void storedCodeOutsideItsList_showsNoSelection_andIsWrittenAsMinusOne() {
        Fixture f;
        // RS232_Baud 9 lies outside its list and RS422_Parity 2 lies inside its list; the elements
        // left out keep their defaults.
        f.dir.write("PROJECTS/Line 3/ParGen.xml",
                    "<Par_Gen><RS232_Baud>9</RS232_Baud><RS422_Parity>2</RS422_Parity>"
                    "<Ethernet_IP1>10</Ethernet_IP1></Par_Gen>");
        TFParGen& d = f.open();
        // An out-of-range code selects nothing rather than being clamped to the list.
        QCOMPARE(d.CB_RS232_Baud->currentIndex(), -1);
        QCOMPARE(d.CB_RS422_Parity->currentText(), QString("EVEN"));
        QCOMPARE(d.E_Ethernet_IP[0]->text(), QString("10"));
        QVERIFY(!d.Is_Change);

        // With nothing selected the baud code is written as -1, not as the 9 that was read.
        d.Btn_OK->click();
        const CommSettings written = LoadCommSettings(f.fs, f.state.paths.Conf_File).value();
        QCOMPARE(written.RS232_Baud, -1);
        QCOMPARE(written.RS422_Parity, 2);
    }

    void malformedFile_isReportedAndTheDialogDoesNotOpen() {
        Fixture f;
        const std::string broken = "<Par_Gen><RS232_Baud>3</RS23";
        f.dir.write("PROJECTS/Line 3/ParGen.xml", broken);

        // Execute reports the load error and returns Rejected without showing the dialog.
        QCOMPARE(f.dialog->Execute(), int(QDialog::Rejected)); // returns without running the dialog

        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        // The error names the file and the position of the parse failure.
        QVERIFY(f.messages.shown[0].text.find("ParGen.xml: line 1, column ") != std::string::npos);
        // The broken file is left byte for byte as it was.
        QCOMPARE(test::TempDir::read(f.state.paths.Conf_File), broken);
    }

    void failedSave_showsTheReasonAndKeepsTheDialogWithEveryEntry() {
        Fixture f;
        TFParGen& d = f.open();
        type(d.E_Ethernet_IP[3], "11");
        d.CB_RS232_Parity->setCurrentIndex(1);
        const CommSettings edited = d.entries();
        // Removing the configuration folder after the dialog has opened makes the write fail.
        std::filesystem::remove_all(f.state.paths.Active_Conf_Dir);

        d.Btn_OK->click();

        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        QVERIFY(f.messages.shown[0].text.find("ParGen.xml") != std::string::npos);
        // The system's error text is passed through into the message.
        QVERIFY(f.messages.shown[0].text.find("No such file or directory") != std::string::npos);
        QVERIFY(d.isVisible());
        QVERIFY(d.result() != int(QDialog::Accepted));
        // The entries and the edit flag survive the failed save, so the user can try again.
        QCOMPARE(d.entries(), edited);
        QVERIFY(d.Is_Change);
    }

    // The numbers match the StackGroups cases: 70+92+6=168, 266+190+13=469 and 469+41=510.
    void layout_data() {
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QList<int>>("tops");    // RS232, RS422, Ethernet
        QTest::addColumn<QList<int>>("heights"); // likewise
        QTest::addColumn<int>("buttonsTop");
        QTest::addColumn<int>("clientHeight");
        QTest::newRow("all expanded") << Clicks([](TFParGen&) { return QList<QToolButton*>{}; })
                                      << QList<int>{70, 168, 266} << QList<int>{92, 92, 190} << 469 << 510;
        QTest::newRow("RS232 collapsed")
            << Clicks([](TFParGen& d) { return QList<QToolButton*>{d.Btn_RS232_Collapse}; })
            << QList<int>{70, 102, 200} << QList<int>{26, 92, 190} << 403 << 444;
        QTest::newRow("Ethernet collapsed")
            << Clicks([](TFParGen& d) { return QList<QToolButton*>{d.Btn_Ethernet_Collapse}; })
            << QList<int>{70, 168, 266} << QList<int>{92, 92, 26} << 305 << 346;
        // The clicks come in a different order from the groups, but the layout depends only on
        // which groups are collapsed.
        QTest::newRow("all collapsed") << Clicks([](TFParGen& d) {
            return QList<QToolButton*>{d.Btn_Ethernet_Collapse, d.Btn_RS232_Collapse, d.Btn_RS422_Collapse};
        }) << QList<int>{70, 102, 134} << QList<int>{26, 26, 26}
                                       << 173 << 214;
        // Expanding again restores the full layout exactly.
        QTest::newRow("RS232 collapsed and expanded again") << Clicks([](TFParGen& d) {
            return QList<QToolButton*>{d.Btn_RS232_Collapse, d.Btn_RS232_Expande};
        }) << QList<int>{70, 168, 266} << QList<int>{92, 92, 190}
                                                            << 469 << 510;
    }

    // The table's layouts to the pixel, before and after the dialog is closed and opened again.
    void layout() {
        QFETCH(Clicks, clicks);
        QFETCH(QList<int>, tops);
        QFETCH(QList<int>, heights);
        QFETCH(int, buttonsTop);
        QFETCH(int, clientHeight);
        Fixture f;
        TFParGen& d = f.open();
        // Before any click the dialog has the all-expanded size.
        QCOMPARE(d.size(), QSize(312, 510));
        for (QToolButton* button : clicks(d))
            button->click();

        // The second pass closes with Cancel and reopens. Cancel asks nothing because collapsing
        // is not an edit, and the collapse state and layout must survive the reopen.
        for (const bool reopened : {false, true}) {
            if (reopened) {
                d.Btn_Cancel->click();
                f.open();
            }
            const QGroupBox* groups[] = {d.GB_RS232, d.GB_RS422, d.GB_Ethernet};
            const QToolButton* collapse[] = {d.Btn_RS232_Collapse, d.Btn_RS422_Collapse,
                                             d.Btn_Ethernet_Collapse};
            const QToolButton* expand[] = {d.Btn_RS232_Expande, d.Btn_RS422_Expande, d.Btn_Ethernet_Expande};
            for (int i = 0; i < 3; ++i) {
                // Every group keeps x 8 and width 296; only its top and height move.
                QCOMPARE(groups[i]->geometry(), QRect(8, tops[i], 296, heights[i]));
                QVERIFY(groups[i]->isVisible());
                // 26 is the collapsed height, so any other height marks an expanded group.
                const bool expanded = heights[i] != 26;
                QCOMPARE(collapse[i]->isVisible(), expanded);
                QCOMPARE(expand[i]->isVisible(), !expanded);
                // Every direct child except the two toggle buttons is shown only while its group
                // is expanded.
                for (const QWidget* child : groups[i]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (child != collapse[i] && child != expand[i])
                        QCOMPARE(child->isVisible(), expanded);
            }
            // OK and Cancel share one row at buttonsTop, 9 pixels apart (71+112=183, then 192).
            QCOMPARE(d.Btn_OK->geometry(), QRect(71, buttonsTop, 112, 28));
            QCOMPARE(d.Btn_Cancel->geometry(), QRect(192, buttonsTop, 112, 28));
            QCOMPARE(d.size(), QSize(312, clientHeight));
            QVERIFY(!d.Is_Change);
        }
        // Collapsing and expanding never touch the entries.
        QCOMPARE(d.entries(), CommSettings{});
    }

    void controlPlaces_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected"); // an empty size means: only the place is fixed
        QTest::newRow("L_SW_Code") << "L_SW_Code" << QRect(16, 8, 0, 0);
        QTest::newRow("L_SW_Desc") << "L_SW_Desc" << QRect(16, 42, 0, 0);
        // Places are relative to each control's parent, so both port groups use the same numbers.
        for (const QString port : {"RS232", "RS422"}) {
            const auto row = [&](const QString& name, QRect place) {
                QTest::newRow(qPrintable(name.arg(port))) << name.arg(port) << place;
            };
            row("L_%1_Baud", QRect(16, 24, 0, 0));
            row("CB_%1_Baud", QRect(82, 21, 192, 22));
            row("L_%1_Par", QRect(16, 58, 0, 0));
            row("CB_%1_Parity", QRect(82, 55, 192, 22));
        }
        // All six toggle buttons sit at the same place at the group's top right, so a group shows
        // its collapse or its expand button at one spot.
        for (const QString group : {"RS232", "RS422", "Ethernet"})
            for (const QString kind : {"Collapse", "Expande"}) {
                const QString name = QString("Btn_%1_%2").arg(group, kind);
                QTest::newRow(qPrintable(name)) << name << QRect(280, 10, 11, 11);
            }
        QTest::newRow("L_Ethernet_IP_Add") << "L_Ethernet_IP_Add" << QRect(16, 24, 0, 0);
        QTest::newRow("L_Ethernet_SM_Add") << "L_Ethernet_SM_Add" << QRect(16, 79, 0, 0);
        QTest::newRow("CB_Ethernet_En_GAT") << "CB_Ethernet_En_GAT" << QRect(16, 134, 257, 17);
        // Byte fields are 60 wide and 66 apart, so each dot label at 77+66i sits in the gap after
        // a field, 3 below the field's top.
        const char* rows[] = {"IP", "SM", "GAT"};
        const int rowTops[] = {43, 98, 154};
        // Dot labels are numbered per row from these first numbers: 22 to 24 for the address, 26
        // to 28 for the mask, 29 to 31 for the gateway.
        const int firstDot[] = {22, 26, 29};
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 4; ++i) {
                const QString name = QString("E_Ethernet_%1%2").arg(rows[row]).arg(i + 1);
                QTest::newRow(qPrintable(name)) << name << QRect(16 + 66 * i, rowTops[row], 60, 21);
            }
            for (int i = 0; i < 3; ++i) {
                const QString name = QString("Label%1").arg(firstDot[row] + i);
                QTest::newRow(qPrintable(name)) << name << QRect(77 + 66 * i, rowTops[row] + 3, 0, 0);
            }
        }
    }

    void controlPlaces() {
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        Fixture f;
        f.open();
        // Found by object name, so renaming a control breaks its row.
        const QWidget* widget = f.dialog->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->pos(), expected.topLeft());
        // For rows with an empty size, only the top-left corner is compared.
        if (!expected.size().isEmpty())
            QCOMPARE(widget->size(), expected.size());
    }

    // Hidden controls drop out of the chain: collapsed groups offer only their expand button.
    void focusOrder_followsTheGroupsAndSkipsHiddenControls() {
        Fixture f;
        TFParGen& d = f.open();
        // Walks the focus chain once round from OK and keeps the controls Tab can reach: visible
        // within the dialog, enabled and taking tab focus.
        const auto chain = [&d] {
            QStringList names;
            QWidget* w = d.Btn_OK;
            do {
                if (w->isVisibleTo(&d) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                    names << w->objectName();
                w = w->nextInFocusChain();
            } while (w != d.Btn_OK);
            return names;
        };
        // Tab runs OK, Cancel, then each group's controls top to bottom, ending with the group's
        // collapse button.
        QCOMPARE(chain(), QStringList({"Btn_OK",
                                       "Btn_Cancel",
                                       "CB_RS232_Baud",
                                       "CB_RS232_Parity",
                                       "Btn_RS232_Collapse",
                                       "CB_RS422_Baud",
                                       "CB_RS422_Parity",
                                       "Btn_RS422_Collapse",
                                       "E_Ethernet_IP1",
                                       "E_Ethernet_IP2",
                                       "E_Ethernet_IP3",
                                       "E_Ethernet_IP4",
                                       "E_Ethernet_SM1",
                                       "E_Ethernet_SM2",
                                       "E_Ethernet_SM3",
                                       "E_Ethernet_SM4",
                                       "CB_Ethernet_En_GAT",
                                       "E_Ethernet_GAT1",
                                       "E_Ethernet_GAT2",
                                       "E_Ethernet_GAT3",
                                       "E_Ethernet_GAT4",
                                       "Btn_Ethernet_Collapse"}));
        // Once collapsed, RS232 and Ethernet offer only their expand buttons.
        d.Btn_RS232_Collapse->click();
        d.Btn_Ethernet_Collapse->click();
        QCOMPARE(chain(), QStringList({"Btn_OK", "Btn_Cancel", "Btn_RS232_Expande", "CB_RS422_Baud",
                                       "CB_RS422_Parity", "Btn_RS422_Collapse", "Btn_Ethernet_Expande"}));
    }

    // Every caption and hint comes from its own slot, and a language switch changes nothing else.
    void setLang_putsEachSlotOnItsControl() {
        Fixture f;
        TFParGen& d = f.open();
        // Collapsing RS422 and typing happen first, to prove that the language switch keeps both.
        d.Btn_RS422_Collapse->click();
        type(d.E_Ethernet_IP[2], "7");
        const CommSettings entries = d.entries();
        // Slots 400 to 434 get the marker "S" plus the slot number, so each caption and hint shows
        // which slot it came from.
        std::map<int, std::string> marked;
        for (int slot = 400; slot <= 434; ++slot)
            marked[slot] = "S" + std::to_string(slot);
        ApplyLanguageTexts(f.state.languageTable, marked);

        d.Set_Lang();

        QCOMPARE(d.windowTitle(), QString("S400"));
        // Reads the slot number back from a marker, or gives -1 for text without one.
        const auto slotOf = [](const QString& text) {
            return text.startsWith('S') ? text.mid(1).toInt() : -1;
        };
        struct Expected {
            QWidget* control;
            int caption; // -1: none
            int hint;    // -1: none
        };
        std::vector<Expected> expected = {
            {d.L_SW_Desc, 401, -1},
            {d.Btn_OK, 402, 404},
            {d.Btn_Cancel, 403, 405},
            {d.GB_RS232, 408, -1},
            {d.L_RS232_Baud, 409, -1},
            {d.L_RS232_Par, 410, -1},
            {d.CB_RS232_Baud, -1, 411},
            {d.CB_RS232_Parity, -1, 412},
            {d.GB_RS422, 413, -1},
            {d.L_RS422_Baud, 414, -1},
            {d.L_RS422_Par, 415, -1},
            {d.CB_RS422_Baud, -1, 416},
            {d.CB_RS422_Parity, -1, 417},
            {d.GB_Ethernet, 418, -1},
            {d.L_Ethernet_IP_Add, 419, -1},
            {d.L_Ethernet_SM_Add, 420, -1},
            {d.CB_Ethernet_En_GAT, 421, 434},
        };
        for (QToolButton* button : {d.Btn_RS232_Collapse, d.Btn_RS422_Collapse, d.Btn_Ethernet_Collapse})
            expected.push_back({button, -1, 406});
        for (QToolButton* button : {d.Btn_RS232_Expande, d.Btn_RS422_Expande, d.Btn_Ethernet_Expande})
            expected.push_back({button, -1, 407});
        // Byte field hints run per row: address 422 to 425, mask 426 to 429, gateway 430 to 433.
        for (int i = 0; i < 4; ++i) {
            expected.push_back({d.E_Ethernet_IP[i], -1, 422 + i});
            expected.push_back({d.E_Ethernet_SM[i], -1, 426 + i});
            expected.push_back({d.E_Ethernet_GAT[i], -1, 430 + i});
        }
        // The caption is read by control type; check boxes and tool buttons count as buttons.
        // Controls expecting -1 skip the caption check.
        for (const Expected& e : expected) {
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(e.control))
                caption = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(e.control))
                caption = button->text();
            else if (auto* box = qobject_cast<QGroupBox*>(e.control))
                caption = box->title();
            if (e.caption >= 0)
                QCOMPARE(slotOf(caption), e.caption);
            // Hints are checked for every control; -1 expects a tooltip without a marker, such as
            // an empty one.
            QCOMPARE(slotOf(e.control->toolTip()), e.hint);
        }
        QCOMPARE(d.entries(), entries);
        // The RS422 collapse stays in force: the dialog is 444 high with Ethernet at 200, as in
        // the layout table.
        QCOMPARE(d.size(), QSize(312, 444));
        QCOMPARE(d.GB_Ethernet->y(), 200);
        // The typed edit still counts as a change after the switch.
        QVERIFY(d.Is_Change);
    }

    void markupInTheTexts_showsAsGiven() {
        Fixture f;
        ApplyLanguageTexts(f.state.languageTable, test::MarkupTexts(400, 434));
        TFParGen& d = f.open();
        d.Set_Lang();
        test::ExpectMarkupShownAsGiven(d, true);
    }

    // Enter in an entry goes the way of OK: valid entries are saved and close the dialog, an
    // invalid byte shows its message and keeps the dialog and the file as they were.
    void enter_confirmsLikeOk_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("valid");
        // Two byte fields, a list and the gateway check box each take the focus in turn, to show
        // that Enter acts the same wherever the focus is.
        for (const char* control :
             {"E_Ethernet_IP1", "E_Ethernet_GAT4", "CB_RS232_Baud", "CB_Ethernet_En_GAT"}) {
            QTest::addRow("%s, valid", control) << control << true;
            QTest::addRow("%s, invalid", control) << control << false;
        }
    }

    void enter_confirmsLikeOk() {
        QFETCH(QString, focus);
        QFETCH(bool, valid);
        Fixture f;
        TFParGen& d = f.open();
        type(d.E_Ethernet_IP[3], "7");
        if (!valid)
            type(d.E_Ethernet_SM[1], "256");
        QWidget* control = d.findChild<QWidget*>(focus);
        QVERIFY(control != nullptr);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        if (valid) {
            QVERIFY(f.messages.shown.empty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(!d.isVisible());
            QCOMPARE(LoadCommSettings(f.fs, f.state.paths.Conf_File).value().Ethernet_IP4, std::string("7"));
        } else {
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QCOMPARE(f.messages.shown[0].text, f.message(SubnetMaskMessageSlot));
            QVERIFY(d.isVisible());
            QVERIFY(!f.fileExists());
            QCOMPARE(d.E_Ethernet_SM[1]->text(), QString("256"));
        }
    }

    // FormActivate moves a window whose top is above the screen down to y 0 and leaves x alone; a
    // window already on screen stays where it is.
    void formActivate_bringsATopAboveTheScreenBackToZero() {
        Fixture f;
        TFParGen& d = *f.dialog;
        d.move(40, -25);
        d.FormActivate();
        QCOMPARE(d.pos(), QPoint(40, 0));
        d.move(40, 30);
        d.FormActivate();
        QCOMPARE(d.pos(), QPoint(40, 30));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every test slot.
QTEST_MAIN(ParGenDialogTests)
#include "ParGenDialogTests.moc"
