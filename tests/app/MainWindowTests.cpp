#include "BuildConfig.h"
#include "app/ProgramState.h"
#include "app/URuzovuredueFirmWare.h"
#include "options/VersionCheck.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include "RecordingShell.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "TestServices.h"
#include "UnreachableHttp.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace ruz;

class MainWindowTests : public QObject {
    Q_OBJECT

private:
    // One program folder and one main window, built the way the program builds them.
    struct Fixture : test::TestServices {
        test::TempDir dir;
        test::UnreachableHttp http;
        VersionChecker checker{http};
        ProgramState state;
        std::unique_ptr<TFRuzovuredueFirmWare> window;

        TFRuzovuredueFirmWare& start() {
            window = std::make_unique<TFRuzovuredueFirmWare>(state, services(), checker, dir.path());
            return *window;
        }
        void storeSettings(const ProgramSettings& settings) {
            QVERIFY(Save_Setting(fs, dir.file("Ruzovuredu.xml"), settings).ok());
        }
    };

    static QString text(const QLabel* label) { return label->text(); }

private Q_SLOTS:
    void firstStart_showsNoConfigurationAndCloseWritesDefaults() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(w.windowTitle(), QString("Norvanet - Configurator KT40820 - RS232 / RS422 "));
        QCOMPARE(text(w.L_SW_Code), QString("KT40820"));
        QCOMPARE(text(w.L_SW_Desc), QString("RS232 / RS422 - Converter"));
        QCOMPARE(text(w.L_Name_Conf), QString("None Configuration Opened "));
        QCOMPARE(text(w.L_Name_Conf_L2), QString("Use Step1 to open or create new configuration"));
        QVERIFY(!w.Timer_Update->isActive());
        QVERIFY(f.messages.shown.empty());
        QVERIFY(!std::filesystem::exists(f.dir.file("Ruzovuredu.xml")));

        w.show();
        w.Btn_Close->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(LoadProgramSettings(f.fs, f.dir.file("Ruzovuredu.xml")), ProgramSettings{});
    }

    void restoredConfiguration_isNamedInTheFrame() {
        Fixture f;
        std::filesystem::create_directories(f.dir.file("PROJECTS/Line 3"));
        ProgramSettings stored;
        stored.projectname = "Line 3";
        f.storeSettings(stored);
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(text(w.L_Name_Conf), QString("Opened Configuration of the Converter : "));
        QCOMPARE(text(w.L_Name_Conf_L2), QString("Line 3"));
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
        QTest::newRow("LL_Update") << "LL_Update" << QRect(208, 19, 0, 0) << false;
    }

    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        QFETCH(bool, shown);
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        w.show();
        QCOMPARE(w.size(), QSize(694, 352));
        const QWidget* widget = w.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->pos(), expected.topLeft());
        if (!expected.size().isEmpty())
            QCOMPARE(widget->size(), expected.size());
        QCOMPARE(widget->isVisible(), shown);
    }

    void makerLabel_standsBesideStepThreeInsideTheWindow() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(w.L_Norvane->y(), 216);
        QVERIFY(w.L_Norvane->x() <= 565);
        QVERIFY(w.L_Norvane->geometry().right() < w.width());
        QCOMPARE(w.L_Norvane->text().toStdString(), std::string(build::MakerWebServer));
    }

    void setLang_takesTextsFromTheLanguageFile() {
        Fixture f;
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
        std::filesystem::create_directories(f.dir.file("LANGUAGE/English.lng"));
        TFRuzovuredueFirmWare& w = f.start();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        QVERIFY(f.messages.shown[0].text.find("English.lng") != std::string::npos);
        QCOMPARE(w.Btn_New->text(), QString("New Configuration"));
    }

    void unreadableSettings_areToldOnceAndKeptBesideTheDefaults() {
        Fixture f;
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
        QVERIFY2(told.ends_with("\n\nThe unreadable file was kept as:\n" + f.dir.file("Ruzovuredu.xml.bad")),
                 told.c_str());
        QCOMPARE(text(w.L_Name_Conf), QString("None Configuration Opened "));

        w.show();
        QVERIFY(w.close());
        QCOMPARE(LoadProgramSettings(f.fs, f.dir.file("Ruzovuredu.xml")), ProgramSettings{});
        QCOMPARE(test::TempDir::read(f.dir.file("Ruzovuredu.xml.bad")), broken);
        QCOMPARE(f.messages.shown.size(), size_t(1));
    }

    void stepsTwoAndThree_withoutConfiguration_areRefused() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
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
        QCOMPARE(w.Timer_Update->interval(), 60000);
    }

    void makerLabel_opensTheMakersPage() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        w.show();
        QTest::mouseClick(w.L_Norvane, Qt::LeftButton);
        QCOMPARE(f.shell.opened.size(), size_t(1));
        QVERIFY(f.shell.opened[0].ends_with("/HOME/default.asp?frompg=KT40820"));
    }

    void closeBox_savesChangedSettings() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        w.show();
        f.state.settings.ipaddress = "127.0.0.9";
        QVERIFY(w.close());
        QCOMPARE(LoadProgramSettings(f.fs, f.dir.file("Ruzovuredu.xml")).ipaddress, std::string("127.0.0.9"));
    }

    void failedSave_isReported() {
        Fixture f;
        TFRuzovuredueFirmWare& w = f.start();
        std::filesystem::create_directories(f.dir.file("Ruzovuredu.xml")); // a folder where the file goes
        w.FormClose();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.find("Ruzovuredu.xml") != std::string::npos);
    }
};

QTEST_MAIN(MainWindowTests)
#include "MainWindowTests.moc"
