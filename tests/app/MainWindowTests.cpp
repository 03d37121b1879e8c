/*
 * Qt tests of the main window: its texts on first start and with a restored configuration, the
 * place of each control, how the configuration labels fit or cut their text inside the frame,
 * language switching of texts and message boxes, and the reports for a browser that cannot start,
 * unreadable language or settings files and a failed save. Most tests build the window through
 * Fixture with recording services, so shown messages and opened addresses can be inspected. The
 * label test drives a whole RunningProgram through New, a language change, Open and a restart.
 */
#include "BuildConfig.h"
#include "app/ProgramState.h"
#include "app/window/ProgramWindows.h"
#include "app/window/URuzovuredueFirmWare.h"
#include "configurations/UNew_Project.h"
#include "options/VersionCheck.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtTranslations.h"

#include "NextMessageBox.h"
#include "PlainTextChecks.h"
#include "RecordingShell.h"
#include "RunningProgram.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "TestServices.h"
#include "UnreachableHttp.h"
#include "WhileModal.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace ruz;

// Each private slot is one QtTest case; a slot ending in _data supplies rows to the slot of the
// same stem.
class MainWindowTests : public QObject {
    Q_OBJECT

private:
    // One program folder and one main window, built the way the program builds them.
    struct Fixture : test::TestServices {
        test::TempDir dir;
        test::UnreachableHttp http;
        VersionChecker checker{http};
        QtTranslations translations{fs};
        ProgramState state;
        // Held by pointer so start can build the window after the test has prepared files and
        // settings.
        std::unique_ptr<TFRuzovuredueFirmWare> window;

        TFRuzovuredueFirmWare& start() { return start(services()); }
        // Lets a test replace services, such as real message boxes in place of the recording ones.
        TFRuzovuredueFirmWare& start(Services with) {
            window = std::make_unique<TFRuzovuredueFirmWare>(state, with, checker, translations, dir.path());
            return *window;
        }
        void storeSettings(const ProgramSettings& settings) {
            // Writes the settings where the window reads them, so they must be stored before
            // start.
            QVERIFY(Save_Setting(fs, dir.file("Ruzovuredu.xml"), settings).ok());
        }
    };

    static QString text(const QLabel* label) { return label->text(); }

    // A label in the configuration frame shows `full` whole, or, when `cut`, as much of it as the
    // frame holds, ending in "…", with the whole text in its hint. Either way the label is as wide
    // as what it shows and lies inside the frame.
    static void expectInFrame(const TFRuzovuredueFirmWare& w, const QLabel* label, const QString& full,
                              bool cut) {
        // contentsRect is in Shape2's own coordinates; moving it by Shape2's position puts it in
        // the same coordinates as the label's geometry.
        const QRect inside = w.Shape2->contentsRect().translated(w.Shape2->pos());
        QVERIFY2(inside.contains(label->geometry()), qPrintable(label->objectName() + ": " + label->text()));
        // The label must be at least as wide as its text, so no part of it is clipped.
        QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        if (!cut) {
            QCOMPARE(label->text(), full);
            QCOMPARE(label->toolTip(), QString());
            return;
        }
        QString shown = label->text();
        // U+2026 is the single-character ellipsis.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        shown.chop(1);
        // More than ten characters must remain, so a label cannot pass by showing little more than
        // the ellipsis.
        QVERIFY(shown.size() > 10 && full.startsWith(shown));
        QCOMPARE(label->toolTip(), full);
    }

    // The longest name of this kind the frame shows whole.
    static QString nameJustFitting(const TFRuzovuredueFirmWare& w) {
        const QRect inside = w.Shape2->contentsRect().translated(w.Shape2->pos());
        // The label's offset from the frame's inner edge is taken as the margin on both sides.
        const int margin = w.L_Name_Conf_L2->x() - inside.left();
        const QFontMetrics metrics(w.L_Name_Conf_L2->font());
        QString name = "Line ";
        // Grows the name while it still fits; one more "m" no longer fits, which the "one more"
        // row uses.
        while (metrics.horizontalAdvance(name + "m") <= inside.width() - 2 * margin)
            name += "m";
        return name;
    }

private Q_SLOTS:
    void firstStart_showsNoConfigurationAndCloseWritesDefaults() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(w.windowTitle(), QString("Norvanet - Configurator KT40820 - RS232 / RS422 "));
        QCOMPARE(text(w.L_SW_Code), QString("KT40820"));
        QCOMPARE(text(w.L_SW_Desc), QString("RS232 / RS422 - Converter"));
        QCOMPARE(text(w.L_Name_Conf), QString("None Configuration Opened "));
        QCOMPARE(text(w.L_Name_Conf_L2), QString("Use Step1 to open or create new configuration"));
        // Default settings leave the version-check timer idle;
        // versionCheckTimer_isArmedWithBothFlags covers the armed case.
        QVERIFY(!w.Timer_Update->isActive());
        QVERIFY(f.messages.shown.empty());
        // No settings file is written until the window closes.
        QVERIFY(!std::filesystem::exists(f.dir.file("Ruzovuredu.xml")));

        w.show();
        // Closing hides the window and writes default settings.
        w.Btn_Close->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(LoadProgramSettings(f.fs, f.dir.file("Ruzovuredu.xml")), ProgramSettings{});
    }

    void restoredConfiguration_isNamedInTheFrame() {
        Fixture f;
        // The stored project's folder exists before start, as a restored configuration needs.
        std::filesystem::create_directories(f.dir.file("PROJECTS/Line 3"));
        ProgramSettings stored;
        stored.projectname = "Line 3";
        f.storeSettings(stored);
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(text(w.L_Name_Conf), QString("Opened Configuration of the Converter : "));
        QCOMPARE(text(w.L_Name_Conf_L2), QString("Line 3"));
    }

    void configurationLabels_fitTheirTextInsideTheFrame_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("short") << "short";
        QTest::newRow("markup") << "markup";
        QTest::newRow("just fitting") << "fitting";
        QTest::newRow("one letter more") << "one more";
        QTest::newRow("very long") << "long";
    }

    // After start-up, New, a language change, Open and a restart, as the user sees the frame.
    void configurationLabels_fitTheirTextInsideTheFrame() {
        QFETCH(QString, kind);
        test::RunningProgram p;
        std::filesystem::create_directories(p.dir.file("PROJECTS/A"));
        TFRuzovuredueFirmWare* w = &p.main();
        w->show();
        // The markup row must show its tags as plain text, not rendered.
        const QString name = kind == "short"      ? QString("B")
                             : kind == "markup"   ? QString("<img src=\"x.png\"><b>Line 3")
                             : kind == "fitting"  ? nameJustFitting(*w)
                             : kind == "one more" ? nameJustFitting(*w) + "m"
                                                  : QString(200, 'W');
        // Only names longer than nameJustFitting are cut.
        const bool cut = kind == "one more" || kind == "long";
        const QString opened = "Opened Configuration of the Converter : ";
        expectInFrame(*w, w->L_Name_Conf, "None Configuration Opened ", false);
        expectInFrame(*w, w->L_Name_Conf_L2, "Use Step1 to open or create new configuration", false);

        // Clicks New and fills in and confirms the dialog while it is modal.
        test::WhileModal(w->Btn_New, [&](QDialog&) {
            p.dialogs().newProject().E_New_Proj->setText(name);
            p.dialogs().newProject().Btn_OKClick();
        });
        QCOMPARE(p.state.settings.projectname, name.toStdString());
        expectInFrame(*w, w->L_Name_Conf, opened, false);
        expectInFrame(*w, w->L_Name_Conf_L2, name, cut);

        // The labels keep their text until the next New or Open, and their fit.
        const QString german = "Ge\u00f6ffnete Konfiguration des Umsetzers, der zuletzt bearbeitet wurde :";
        // The German STR11 is too long for the frame, so it shows cut once a label is refilled.
        p.dir.write("LANGUAGE/Deutsch.lng", "\xEF\xBB\xBFSTR11 = " + german.toStdString() + "\n");
        p.state.settings.language = "Deutsch";
        QVERIFY(
            LoadLanguage(p.state.languageTable, p.state.settings.language, p.state.paths.Language_Dir, p.fs));
        // A language change leaves both configuration labels as they are.
        w->Change_Language();
        expectInFrame(*w, w->L_Name_Conf, opened, false);
        expectInFrame(*w, w->L_Name_Conf_L2, name, cut);

        p.openConfiguration("A");
        // Open refills the first label with the German text, cut to the frame.
        expectInFrame(*w, w->L_Name_Conf, german, true);
        expectInFrame(*w, w->L_Name_Conf_L2, "A", false);
        p.openConfiguration(name.toStdString());
        expectInFrame(*w, w->L_Name_Conf, german, true);
        expectInFrame(*w, w->L_Name_Conf_L2, name, cut);

        QVERIFY(w->close());
        // The restart rebuilds the window from saved settings, which must restore the named folder
        // as active.
        w = &p.restart();
        w->show();
        QCOMPARE(p.state.paths.Active_Conf_Dir, p.dir.file("PROJECTS/" + name.toStdString()));
        expectInFrame(*w, w->L_Name_Conf, german, true);
        expectInFrame(*w, w->L_Name_Conf_L2, name, cut);
    }

    void markupInTheTexts_showsAsGiven() {
        Fixture f;
        std::string file;
        // Writes slots 0 to 23 of the language file with markup texts.
        for (const auto& [slot, markup] : test::MarkupTexts(0, 24))
            file += "STR" + std::to_string(slot) + " = " + markup + "\n";
        f.dir.write("LANGUAGE/English.lng", file);
        TFRuzovuredueFirmWare& w = f.start();
        // Slot 9 feeds L_Name_Conf and slot 1 the first step label.
        QCOMPARE(text(w.L_Name_Conf), QString::fromStdString(test::Markup(9)));
        QCOMPARE(text(w.L_Step[0]), QString::fromStdString(test::Markup(1)));
        test::ExpectMarkupShownAsGiven(w, true);
    }

    // Titles from the language table, the standard buttons from Qt's own translations, both
    // following every language change.
    void messageBoxes_speakTheLanguageInUse() {
        Fixture f;
        // The Italian file supplies the error text of step 2 and the titles of the error, warning
        // and question boxes.
        f.dir.write("LANGUAGE/Italiano.lng", "STR18 = Errore! Progetto non valido\nSTR31 = Errore\n"
                                             "STR32 = Attenzione\nSTR33 = Conferma\nSTR99 = it\n");
        ProgramSettings stored;
        stored.language = "Italiano";
        f.storeSettings(stored);
        QtMessageBoxes boxes;
        // Real QtMessageBoxes, so the standard buttons carry Qt's own translations.
        TFRuzovuredueFirmWare& w = f.start({f.fs, boxes, f.shell, f.launcher, f.clock});
        w.show();
        QStringList shown;
        const auto record = [&](QMessageBox& box) { shown << test::MessageBoxTexts(box); };
        // Records the next box's title, text and buttons, then answers it with the given button.
        test::OnNextMessageBox(record, QMessageBox::Ok);
        // Step 2 without a configuration shows the error box recorded first.
        w.Btn_Prm_Gen->click();
        test::OnNextMessageBox(record, QMessageBox::Ok);
        boxes.warning("!");
        test::OnNextMessageBox(record, QMessageBox::No);
        QVERIFY(!boxes.question("?"));
        // Each box adds its title, text and buttons in that order.
        QCOMPARE(shown, QStringList({"Errore", "Errore! Progetto non valido", "OK", "Attenzione", "!", "OK",
                                     "Conferma", "?", "&S\u00ec", "&No"}));

        f.state.settings.language = "English";
        QVERIFY(
            LoadLanguage(f.state.languageTable, f.state.settings.language, f.state.paths.Language_Dir, f.fs));
        // Set_Lang makes the following boxes English.
        w.Set_Lang();
        shown.clear();
        test::OnNextMessageBox(record, QMessageBox::No);
        QVERIFY(!boxes.question("?"));
        QCOMPARE(shown, QStringList({"Confirm", "?", "&Yes", "&No"}));
    }

    void browserThatCannotStart_showsTheAddressToCopy() {
        Fixture f;
        // Every open through the shell fails with this message.
        f.shell.failure = "cannot start \"xdg-open\": No such file or directory";
        TFRuzovuredueFirmWare& w = f.start();
        w.show();
        QTest::mouseClick(w.L_Norvane, Qt::LeftButton);
        // A second open, through the update link, besides the click on the maker label.
        w.LL_UpdateLinkClick("http://127.0.0.1/Home/download/download.asp#KD40820");
        // Both attempts reach the shell, and each yields an error that gives its address to copy.
        QCOMPARE(f.shell.opened.size(), size_t(2));
        QCOMPARE(f.messages.shown.size(), size_t(2));
        for (std::size_t i = 0; i < 2; ++i) {
            QCOMPARE(f.messages.shown[i].kind, std::string("error"));
            QCOMPARE(f.messages.shown[i].text,
                     "The web browser could not be opened. Open this address yourself:\n" +
                         f.shell.opened[i]);
        }
    }

    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected"); // an empty size means: only the place is fixed
        QTest::addColumn<bool>("shown");
        QTest::newRow("L_SW_Code") << "L_SW_Code" << QRect(16, 8, 0, 0) << true;
        QTest::newRow("L_SW_Desc") << "L_SW_Desc" << QRect(16, 42, 0, 0) << true;
        QTest::newRow("L_Begin") << "L_Begin" << QRect(16, 84, 0, 0) << true;
        QTest::newRow("Shape2") << "Shape2" << QRect(80, 70, 348, 36) << true;
        QTest::newRow("L_Name_Conf") << "L_Name_Conf" << QRect(87, 75, 0, 0) << true;
        QTest::newRow("L_Name_Conf_L2") << "L_Name_Conf_L2" << QRect(87, 88, 0, 0) << true;
        QTest::newRow("Btn_Info") << "Btn_Info" << QRect(516, 8, 50, 50) << true;
        QTest::newRow("Btn_Opz") << "Btn_Opz" << QRect(574, 8, 50, 50) << true;
        QTest::newRow("Btn_Close") << "Btn_Close" << QRect(632, 8, 50, 50) << true;
        // Step labels stand 44 pixels apart; only the first three are shown.
        const int stepTops[] = {128, 172, 216, 260, 304, 348, 392, 436};
        for (int i = 0; i < 8; ++i) {
            const QString name = QString("L_Step_%1").arg(i + 1);
            QTest::newRow(qPrintable(name)) << name << QRect(16, stepTops[i], 0, 0) << (i < 3);
        }
        QTest::newRow("Btn_New") << "Btn_New" << QRect(80, 112, 170, 36) << true;
        QTest::newRow("Btn_Open") << "Btn_Open" << QRect(258, 112, 170, 36) << true;
        QTest::newRow("Btn_Prm_Gen") << "Btn_Prm_Gen" << QRect(80, 156, 170, 36) << true;
        QTest::newRow("Btn_CreateBin") << "Btn_CreateBin" << QRect(80, 200, 170, 36) << true;
        QTest::newRow("Shape1") << "Shape1" << QRect(10, 251, 674, 1) << true;
        // The update link is hidden at start.
        QTest::newRow("LL_Update") << "LL_Update" << QRect(208, 19, 0, 0) << false;
    }

    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        QFETCH(bool, shown);
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        w.show();
        // The window has a fixed size.
        QCOMPARE(w.size(), QSize(694, 352));
        const QWidget* widget = w.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->pos(), expected.topLeft());
        // Rows with an empty size check only the position.
        if (!expected.size().isEmpty())
            QCOMPARE(widget->size(), expected.size());
        QCOMPARE(widget->isVisible(), shown);
    }

    void makerLabel_standsBesideStepThreeInsideTheWindow() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(w.L_Norvane->y(), 216);
        // The label must start no further right than 565 and end inside the window.
        QVERIFY(w.L_Norvane->x() <= 565);
        QVERIFY(w.L_Norvane->geometry().right() < w.width());
        QCOMPARE(w.L_Norvane->text().toStdString(), std::string(build::MakerWebServer));
    }

    void setLang_takesTextsFromTheLanguageFile() {
        Fixture f;
        // Only three slots are given; the others keep their English texts, as the last three
        // checks show.
        f.dir.write("LANGUAGE/English.lng",
                    "STR15 = Nuova Configurazione\nSTR24 = Aggiorna\nSTR3 = Fase 3\n");
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(w.Btn_New->text(), QString("Nuova Configurazione"));
        QCOMPARE(w.Btn_CreateBin->toolTip(), QString("Aggiorna"));
        QCOMPARE(text(w.L_Step[2]), QString("Fase 3"));
        QCOMPARE(w.Btn_Open->text(), QString("Open Configuration"));
        QCOMPARE(w.Btn_Info->toolTip(), QString("Information"));
        QCOMPARE(w.Btn_Prm_Gen->text(), QString("Set Communication"));
    }

    void unreadableLanguageFile_isReportedAtStart() {
        Fixture f;
        // A folder where the language file should be makes the file unreadable.
        std::filesystem::create_directories(f.dir.file("LANGUAGE/English.lng"));
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        // The message begins with table text 25 and a blank line, and names the file.
        QVERIFY(f.messages.shown[0].text.starts_with(f.state.languageTable.text(25) + "\n\n"));
        QVERIFY(f.messages.shown[0].text.find("English.lng") != std::string::npos);
        QCOMPARE(w.Btn_New->text(), QString("New Configuration"));
    }

    void unreadableSettings_areToldOnceAndKeptBesideTheDefaults() {
        Fixture f;
        // Truncated XML that cannot be parsed.
        const std::string broken = "<Conf_Settings><lastproj>";
        f.dir.write("Ruzovuredu.xml", broken);
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        const std::string& told = f.messages.shown[0].text;
        QVERIFY2(
            told.starts_with("The program settings could not be read, so the default settings are used.\n\n" +
                             f.dir.file("Ruzovuredu.xml")),
            told.c_str());
        // The broken file is kept under the name with ".bad" added.
        QVERIFY2(told.ends_with("\n\nThe unreadable file was kept as:\n" + f.dir.file("Ruzovuredu.xml.bad")),
                 told.c_str());
        QCOMPARE(text(w.L_Name_Conf), QString("None Configuration Opened "));

        w.show();
        // Closing writes the defaults over the broken file; the kept copy stays as it was and no
        // second message follows.
        QVERIFY(w.close());
        QCOMPARE(LoadProgramSettings(f.fs, f.dir.file("Ruzovuredu.xml")), ProgramSettings{});
        QCOMPARE(test::TempDir::read(f.dir.file("Ruzovuredu.xml.bad")), broken);
        QCOMPARE(f.messages.shown.size(), size_t(1));
    }

    void stepsTwoAndThree_withoutConfiguration_areRefused() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        // Steps 2 and 3 each refuse with the same error while no configuration is open.
        w.Btn_Prm_Gen->click();
        w.Btn_CreateBin->click();
        QCOMPARE(f.messages.shown.size(), size_t(2));
        for (const auto& shown : f.messages.shown) {
            QCOMPARE(shown.kind, std::string("error"));
            QCOMPARE(shown.text, std::string("Error! Project not Valid"));
        }
    }

    void versionCheckTimer_isArmedWithBothFlags() {
        Fixture f;
        ProgramSettings stored;
        stored.enable_internet = stored.enable_update = true;
        f.storeSettings(stored);
        TFRuzovuredueFirmWare& w = f.start();
        QVERIFY(w.Timer_Update->isActive());
        // The check runs every 60000 ms, one minute.
        QCOMPARE(w.Timer_Update->interval(), 60000);
    }

    void makerLabel_opensTheMakersPage() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        w.show();
        QTest::mouseClick(w.L_Norvane, Qt::LeftButton);
        QCOMPARE(f.shell.opened.size(), size_t(1));
        // The maker's page is opened with the product code as a query.
        QVERIFY(f.shell.opened[0].ends_with("/HOME/default.asp?frompg=KT40820"));
    }

    void closeBox_savesChangedSettings() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        w.show();
        // A setting changed in the shared state, which closing must save.
        f.state.settings.ipaddress = "127.0.0.9";
        QVERIFY(w.close());
        QCOMPARE(LoadProgramSettings(f.fs, f.dir.file("Ruzovuredu.xml")).ipaddress, std::string("127.0.0.9"));
    }

    void failedSave_isReported() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        // A folder where the settings file goes makes the save fail.
        std::filesystem::create_directories(f.dir.file("Ruzovuredu.xml")); // a folder where the file goes
        // FormClose is called directly, without showing the window.
        w.FormClose();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.starts_with("The program settings could not be saved.\n\n"));
        QVERIFY(f.messages.shown[0].text.find("Ruzovuredu.xml") != std::string::npos);
    }
};

// Creates the application and runs every private slot.
QTEST_MAIN(MainWindowTests)
#include "MainWindowTests.moc"
