/*
 * Qt Test cases for the software options dialog. Each case builds a Fixture with program state, a
 * temporary language directory and scripted services. The Fixture also holds a version checker
 * backed by scripted, held or real HTTP. open() creates the dialog once and shows it; reopen()
 * rejects and shows it again, which tests use to prove unconfirmed changes are dropped. The cases
 * cover language listing and paging, flag pictures, confirmation and storage by OK or Cancel, the
 * connection boxes, and the background version check, including closing or destroying the dialog
 * while a check is pending.
 */
#include "app/ProgramState.h"
#include "options/USoftOptions.h"
#include "options/VersionCheck.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include "HeldHttp.h"
#include "LocalHttpServer.h"
#include "PlainTextChecks.h"
#include "RecordingShell.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "TestServices.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

using namespace ruz;

namespace {

// Answers every request with the scripted reply.
class ScriptedHttp final : public HttpClient {
public:
    // Ignores the request and the stop token, counts the call and returns the current reply; a
    // test can then assert how many checks reached the network.
    Result<std::string> get(const HttpGet&, std::stop_token) override {
        ++requests;
        return reply;
    }
    Result<std::string> reply = Error{"no network"}; // set while no check runs
    // Atomic because the checker's background thread increments it while the test thread reads it.
    std::atomic<int> requests = 0;
};

// A language file's text: entry 300 feeds the window title, 304 and 305 the selected-language and
// page lines, and 322 the start of the unreadable-file error that the tests compare against.
const char* ItalianTexts = "\xEF\xBB\xBF"
                           "STR300 = Opzioni Software\n"
                           "STR304 = \xC2\xB6Lingua selezionata : \xC2\xB6\n"
                           "STR305 = \xC2\xB6Pagina \xC2\xB6\n"
                           "STR322 = Lingua illeggibile.\n";

} // namespace

class SoftOptionsTests : public QObject {
    Q_OBJECT

private:
    struct Fixture : test::TestServices {
        test::TempDir dir;
        ScriptedHttp http;
        test::HeldHttp held;
        std::unique_ptr<CurlHttpClient> curl;
        // useServer and useHeldRequests replace this checker; every test does so before open(),
        // which hands the current checker to the dialog's constructor.
        std::unique_ptr<VersionChecker> checker =
            std::make_unique<VersionChecker>(http, "http://127.0.0.1:9");
        ProgramState state;
        int languageChanges = 0;
        // Declared last, so it is destroyed first, before the checker and the HTTP clients
        // declared above it.
        std::unique_ptr<TFSoftOptions> dialog;

        // The directory is created even when no language file is written, so the empty-listing
        // case has something to scan; English texts are loaded so controls compare against English
        // strings.
        Fixture() {
            state.paths.Language_Dir = dir.file("LANGUAGE");
            std::filesystem::create_directories(state.paths.Language_Dir);
            state.identity = MakeProgramIdentity();
            LoadDefaultLanguage(state.languageTable);
        }
        // Returns the path of the written file so a test can delete it later; the default
        // one-entry text is enough for the file to be listed.
        std::string language(const std::string& name, const std::string& texts = "STR0 = x\n") const {
            return dir.write("LANGUAGE/" + name + ".lng", texts);
        }
        void flag(const std::string& name, QColor colour) const {
            // A single colour fills the picture, so sampling its centre (24, 24) identifies which
            // flag was loaded.
            QImage picture(48, 48, QImage::Format_RGB32);
            picture.fill(colour);
            picture.setPixelColor(0, 47, Qt::white); // the transparent background
            QVERIFY(picture.save(QString::fromStdString(dir.file("LANGUAGE/" + name + ".bmp")), "BMP"));
        }
        void useServer(const std::string& url) {
            curl = std::make_unique<CurlHttpClient>();
            // Real HTTP through curl with a 5 s limit, aimed at the given base address.
            checker = std::make_unique<VersionChecker>(*curl, url, std::chrono::seconds(5));
        }
        // Requests wait until the test releases them; both internet flags on.
        void useHeldRequests() {
            checker = std::make_unique<VersionChecker>(held, "http://127.0.0.1:9");
            // Both flags on, because the check button is enabled only when internet and update are
            // both ticked (see connectionBoxes).
            state.settings.enable_internet = state.settings.enable_update = true;
        }
        // Created and opened as the main window does it.
        TFSoftOptions& open() {
            // Created only once, so reopen shows the same object and the test's reference to it
            // stays valid.
            if (!dialog) {
                dialog = std::make_unique<TFSoftOptions>(state, services(), *checker, [this] {
                    ++languageChanges;
                    // Mirrors the main window's reaction to a confirmed language: count it and
                    // re-apply the texts to this dialog.
                    dialog->Set_Lang();
                });
            }
            dialog->show();
            return *dialog;
        }
        void reopen() {
            // Rejecting first runs the dialog's closing path, so the next show starts from the
            // stored settings.
            dialog->reject();
            open();
        }
    };

    static QString text(const QLabel* label) { return label->text(); }
    static bool shown(const QWidget* widget) { return !widget->isHidden(); }
    // Texts of the visible language labels in item order, so hidden items on a short page drop
    // out.
    static QStringList names(const TFSoftOptions& d) {
        QStringList shownNames;
        for (const QLabel* label : d.L_L) {
            if (shown(label))
                shownNames << label->text();
        }
        return shownNames;
    }

private Q_SLOTS:
    // Looks up each control by object name, then compares the English texts of the title, code,
    // tabs and buttons.
    void everyControlIsThereWithItsText() {
        Fixture f;
        TFSoftOptions& d = f.open();
        for (const char* name : {"L_SW_Code",
                                 "L_SW_Desc",
                                 "PC_Options",
                                 "TS_Language",
                                 "TS_Con_Options",
                                 "TS_Soft_Settings",
                                 "L_Sel_Lang",
                                 "I_L1",
                                 "I_L2",
                                 "I_L3",
                                 "I_L4",
                                 "I_L5",
                                 "I_L6",
                                 "L_L1",
                                 "L_L2",
                                 "L_L3",
                                 "L_L4",
                                 "L_L5",
                                 "L_L6",
                                 "Btn_Prev",
                                 "L_Page_Lang",
                                 "Btn_Next",
                                 "CB_En_Con",
                                 "CB_Update",
                                 "Btn_Check_Update",
                                 "LL_Check_Update",
                                 "CB_Soft_Set_Jump_Table",
                                 "CB_DoubleClick_Auto_Size",
                                 "Btn_OK",
                                 "Btn_Cancel"})
            QVERIFY2(d.findChild<QWidget*>(name) != nullptr, name);
        QCOMPARE(d.windowTitle(), QString("Software Options"));
        QCOMPARE(text(d.L_SW_Code), QString("KT40820"));
        QCOMPARE(text(d.L_SW_Desc), QString("Software Options"));
        QCOMPARE(d.PC_Options->tabText(0), QString("Language"));
        QCOMPARE(d.PC_Options->tabText(1), QString("Connection Options"));
        QCOMPARE(d.PC_Options->tabText(2), QString("Software Settings"));
        QCOMPARE(d.Btn_Check_Update->text(), QString("Check Available Update"));
        QCOMPARE(d.CB_DoubleClick_Auto_Size->text(),
                 QString("Enable Auto Size of Table Columns by Double Click"));
    }

    void opening_showsTheStoredSettingsAndForgetsUnconfirmedChanges() {
        Fixture f;
        f.language("Italiano");
        f.state.settings.language = "Italiano";
        f.state.settings.enable_internet = f.state.settings.enable_update = true;
        f.state.settings.enable_jump_field_tables = true;
        const ProgramSettings stored = f.state.settings;
        TFSoftOptions& d = f.open();
        QCOMPARE(text(d.L_Sel_Lang), QString("Selected Language : Italiano"));
        QVERIFY(d.CB_En_Con->isChecked() && d.CB_Update->isChecked());
        QVERIFY(d.CB_Soft_Set_Jump_Table->isChecked() && !d.CB_DoubleClick_Auto_Size->isChecked());
        QVERIFY(d.Btn_Check_Update->isEnabled());

        // The default scripted reply is an error, so the click ends in "No Update Available" and
        // the link label becomes visible.
        d.PC_Options->setCurrentWidget(d.TS_Soft_Settings);
        d.Btn_Check_Update->click();
        QTRY_VERIFY(shown(d.LL_Check_Update));
        d.CB_En_Con->setChecked(false);
        d.CB_DoubleClick_Auto_Size->setChecked(true);
        // The changed boxes, the chosen tab and the shown result must all be forgotten after
        // reopening.
        f.reopen();

        QCOMPARE(f.state.settings, stored);
        QCOMPARE(d.PC_Options->currentWidget(), d.TS_Language);
        QVERIFY(!shown(d.LL_Check_Update));
        QVERIFY(d.CB_En_Con->isChecked() && !d.CB_DoubleClick_Auto_Size->isChecked());
        QVERIFY(d.CB_Update->isEnabled() && d.Btn_Check_Update->isEnabled());
    }

    // Seven files at six per page give two pages; names sort without regard to case, which leaves
    // Greek alone on page 2.
    void sevenLanguages_pageThroughTwoPages() {
        Fixture f;
        for (const char* name : {"Greek", "Alpha", "Delta", "beta", "Epsilon", "Foxtrot", "charlie"})
            f.language(name);
        TFSoftOptions& d = f.open();
        QCOMPARE(names(d), QStringList({"Alpha", "beta", "charlie", "Delta", "Epsilon", "Foxtrot"}));
        QCOMPARE(text(d.L_Page_Lang), QString("Page 1 / 2"));
        QVERIFY(!shown(d.Btn_Prev) && shown(d.Btn_Next));

        d.Btn_Next->click();
        QCOMPARE(names(d), QStringList({"Greek"}));
        QVERIFY(shown(d.L_L[0]) && !shown(d.L_L[1]) && !shown(d.I_L[1]));
        QCOMPARE(text(d.L_Page_Lang), QString("Page 2 / 2"));
        QVERIFY(shown(d.Btn_Prev) && !shown(d.Btn_Next));

        // Called directly because Next is hidden on the last page; Show_Page must stay at 2.
        d.Btn_NextClick(d.Btn_Next); // no page 3
        QCOMPARE(d.Show_Page, 2);
        QCOMPARE(names(d), QStringList({"Greek"}));

        d.Btn_Prev->click();
        QCOMPARE(d.Show_Page, 1);
        QCOMPARE(names(d).size(), 6);
        QCOMPARE(text(d.L_Page_Lang), QString("Page 1 / 2"));
    }

    void oneFullPageOrNone_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("pageLine");
        QTest::addColumn<bool>("nextShown");
        QTest::addColumn<int>("itemsShown");
        QTest::newRow("six") << 6 << "Page 1 / 1" << false << 6;
        // With no files the page line reads "Page 1 / 0", Next stays shown and item 1 stays
        // visible though empty.
        QTest::newRow("none") << 0 << "Page 1 / 0" << true << 1;
    }

    void oneFullPageOrNone() {
        QFETCH(int, files);
        QFETCH(QString, pageLine);
        QFETCH(bool, nextShown);
        QFETCH(int, itemsShown);
        Fixture f;
        for (int i = 0; i < files; ++i)
            f.language("Language" + std::to_string(i));
        TFSoftOptions& d = f.open();
        QCOMPARE(text(d.L_Page_Lang), pageLine);
        QVERIFY(!shown(d.Btn_Prev));
        QCOMPARE(shown(d.Btn_Next), nextShown);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(shown(d.L_L[k]), k < itemsShown);

        // Next on the only page leaves Show_Page at 1 in both rows.
        d.Btn_Next->click();
        QCOMPARE(d.Show_Page, 1);
        QCOMPARE(text(d.L_Page_Lang), pageLine);
        if (files == 0) {
            // Item 1 stands for nothing: it shows nothing and a click on it asks nothing.
            QVERIFY(text(d.L_L[0]).isEmpty() && !shown(d.I_L[0]));
            QTest::mouseClick(d.L_L[0], Qt::LeftButton);
            QVERIFY(f.messages.shown.empty());
        }
    }

    // Alpha has its own red flag; Bravo has none and Charlie's file is not a picture, so both fall
    // back to the green default flag. Once the default is deleted, they show no picture but keep
    // their names.
    void flags_fallBackToTheDefaultFlagThenToNoPicture() {
        Fixture f;
        for (const char* name : {"Alpha", "Bravo", "Charlie"})
            f.language(name);
        f.flag("Alpha", Qt::red);
        f.flag("DefaultFlag", Qt::green);
        f.dir.write("LANGUAGE/Charlie.bmp", "not a picture");
        TFSoftOptions& d = f.open();
        const auto colour = [&](int item) { return d.I_L[item]->pixmap().toImage().pixelColor(24, 24); };
        QCOMPARE(colour(0), QColor(Qt::red));
        QCOMPARE(colour(1), QColor(Qt::green));
        QCOMPARE(colour(2), QColor(Qt::green));
        // The white corner pixel written by flag() must come back fully transparent.
        QCOMPARE(d.I_L[0]->pixmap().toImage().pixelColor(0, 47).alpha(), 0); // transparent background

        std::filesystem::remove(f.dir.file("LANGUAGE/DefaultFlag.bmp"));
        f.reopen();
        QVERIFY(shown(d.I_L[0]));
        QVERIFY(!shown(d.I_L[1]) && !shown(d.I_L[2]));
        QCOMPARE(names(d), QStringList({"Alpha", "Bravo", "Charlie"}));
    }

    // No answer is scripted, so the confirmation is declined and the language, title and callback
    // count stay unchanged.
    void declinedConfirmation_changesNothing() {
        Fixture f;
        f.language("Italiano", ItalianTexts);
        TFSoftOptions& d = f.open();
        QTest::mouseClick(d.L_L[0], Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("question"));
        QCOMPARE(f.messages.shown[0].text,
                 std::string("Do you want to change the Language from English to Italiano?"));
        QCOMPARE(f.state.languageTable.text(300), std::string("Software Options"));
        QCOMPARE(d.Language_In_Use, std::string("English"));
        QCOMPARE(f.languageChanges, 0);
        QCOMPARE(d.windowTitle(), QString("Software Options"));
    }

    // A click on the flag picture also selects the language: texts apply at once and the callback
    // runs once. The stored setting changes only when OK is clicked.
    void confirmedLanguage_appliesAtOnceAndIsStoredOnlyByOk() {
        Fixture f;
        f.language("Italiano", ItalianTexts);
        TFSoftOptions& d = f.open();
        f.messages.setNextAnswer(true);
        QTest::mouseClick(d.I_L[0], Qt::LeftButton);
        QCOMPARE(f.languageChanges, 1);
        QCOMPARE(d.windowTitle(), QString("Opzioni Software"));
        QCOMPARE(text(d.L_Sel_Lang), QString("Lingua selezionata : Italiano"));
        QCOMPARE(text(d.L_Page_Lang), QString("Pagina 1 / 1"));
        QCOMPARE(d.Language_In_Use, std::string("Italiano"));
        QCOMPARE(f.state.settings.language, std::string("English"));

        d.Btn_OK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.state.settings.language, std::string("Italiano"));
    }

    // Cancel restores every stored setting, while the loaded Italian texts remain on screen.
    void cancelAfterAChoice_leavesTheStoredSettings() {
        Fixture f;
        f.language("Italiano", ItalianTexts);
        TFSoftOptions& d = f.open();
        const ProgramSettings stored = f.state.settings;
        f.messages.setNextAnswer(true);
        d.LangClick(d.L_L[0]);
        d.CB_En_Con->setChecked(true);
        d.CB_Soft_Set_Jump_Table->setChecked(true);
        d.Btn_Cancel->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(f.state.settings, stored);
        QCOMPARE(f.state.languageTable.text(300), std::string("Opzioni Software")); // on screen until exit
    }

    // Six single-letter languages fill page 1, so Italiano is the first item on page 2; after the
    // change the page line is in Italian and still shows page 2.
    void choiceOnTheSecondPage_keepsThePageLineInTheNewLanguage() {
        Fixture f;
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            f.language(name);
        f.language("Italiano", ItalianTexts);
        TFSoftOptions& d = f.open();
        d.Btn_Next->click();
        f.messages.setNextAnswer(true);
        d.LangClick(d.L_L[0]);
        QCOMPARE(text(d.L_Page_Lang), QString("Pagina 2 / 2"));
        QCOMPARE(d.Show_Page, 2);
    }

    // English sorts before Italiano, so item 1 is Italiano. Its file is deleted after listing, so
    // the English file from the directory loads, is displayed and is what OK stores.
    void chosenFileGoneSinceListing_showsAndStoresTheLanguageLoaded() {
        Fixture f;
        f.language("English", "STR300 = Options (English file)\n");
        const std::string italian = f.language("Italiano", ItalianTexts);
        TFSoftOptions& d = f.open();
        std::filesystem::remove(italian);
        f.messages.setNextAnswer(true);
        d.LangClick(d.L_L[1]);
        QCOMPARE(d.windowTitle(), QString("Options (English file)"));
        QCOMPARE(d.Language_In_Use, std::string("English"));
        QCOMPARE(text(d.L_Sel_Lang), QString("Selected Language : English"));
        d.Btn_OKClick();
        QCOMPARE(f.state.settings.language, std::string("English"));
    }

    // Broken sorts first. Italian is loaded beforehand, so the error text uses Italian entry 322,
    // followed by a blank line and the file name; a question then an error make two messages.
    void unreadableLanguageFile_isReportedAndTheLanguageStays() {
        Fixture f;
        f.language("Italiano", ItalianTexts);
        f.language("Broken", std::string("\xFF\xFE"
                                         "S",
                                         3)); // UTF-16 with an odd byte count
        f.state.settings.language = "Italiano";
        QVERIFY(
            LoadLanguage(f.state.languageTable, f.state.settings.language, f.state.paths.Language_Dir, f.fs));
        TFSoftOptions& d = f.open();
        f.messages.setNextAnswer(true);
        d.LangClick(d.L_L[0]);
        QCOMPARE(f.messages.shown.size(), size_t(2));
        QCOMPARE(f.messages.shown[1].kind, std::string("error"));
        QVERIFY(f.messages.shown[1].text.starts_with("Lingua illeggibile.\n\n"));
        QVERIFY(f.messages.shown[1].text.find("Broken.lng") != std::string::npos);
        QCOMPARE(d.Language_In_Use, std::string("Italiano"));
        QCOMPARE(f.state.languageTable.text(300), std::string("Opzioni Software"));
        QCOMPARE(d.windowTitle(), QString("Opzioni Software"));
    }

    void enter_confirmsLikeOk_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    // Either Enter key pressed on a focused check box accepts the dialog as OK does, storing the
    // ticked box.
    void enter_confirmsLikeOk() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture f;
        TFSoftOptions& d = f.open();
        d.PC_Options->setCurrentWidget(d.TS_Soft_Settings);
        d.CB_Soft_Set_Jump_Table->setChecked(true);
        d.CB_Soft_Set_Jump_Table->setFocus();
        QTest::keyClick(d.CB_Soft_Set_Jump_Table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        QVERIFY(f.state.settings.enable_jump_field_tables);
    }

    // Markup in a language name and in texts 300 to 399 must be displayed literally, not rendered.
    void markupInTheTextsAndNames_showsAsGiven() {
        Fixture f;
        f.language("<b>Lingua");
        ApplyLanguageTexts(f.state.languageTable, test::MarkupTexts(300, 399));
        TFSoftOptions& d = f.open();
        QCOMPARE(text(d.L_L[0]), QString("<b>Lingua"));
        test::ExpectMarkupShownAsGiven(d, false);
    }

    // When the shell cannot start the browser, an error message gives the full address so the user
    // can open it by hand.
    void browserThatCannotStart_showsTheAddressToCopy() {
        Fixture f;
        f.shell.failure = "cannot start \"xdg-open\": No such file or directory";
        TFSoftOptions& d = f.open();
        d.LL_Check_UpdateLinkClick("http://127.0.0.1:9/Home/download/download.asp#KD40820");
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        QCOMPARE(f.messages.shown[0].text,
                 std::string("The web browser could not be opened. Open this address "
                             "yourself:\nhttp://127.0.0.1:9/Home/download/"
                             "download.asp#KD40820"));
    }

    // CB_Update's enabled state follows the internet box alone; the check button needs both boxes
    // ticked.
    void connectionBoxes_data() {
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("updateEnabled");
        QTest::addColumn<bool>("checkEnabled");
        QTest::newRow("both") << true << true << true << true;
        QTest::newRow("internet only") << true << false << true << false;
        QTest::newRow("update only") << false << true << false << false;
        QTest::newRow("neither") << false << false << false << false;
    }

    void connectionBoxes() {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        QFETCH(bool, updateEnabled);
        QFETCH(bool, checkEnabled);
        Fixture f;
        // Starting from the opposite values makes every setChecked below a real change, so each
        // toggle handler runs.
        f.state.settings.enable_internet = !internet; // every box changes on the way
        f.state.settings.enable_update = !update;
        TFSoftOptions& d = f.open();
        d.CB_En_Con->setChecked(internet);
        d.CB_Update->setChecked(update);
        QCOMPARE(d.CB_Update->isEnabled(), updateEnabled);
        QCOMPARE(d.Btn_Check_Update->isEnabled(), checkEnabled);
        QCOMPARE(d.CB_Update->isChecked(), update); // disabled keeps its tick
        // The two software-settings boxes reuse the row's values, so OK is seen to store all four
        // boxes.
        d.CB_Soft_Set_Jump_Table->setChecked(internet);
        d.CB_DoubleClick_Auto_Size->setChecked(update);
        d.Btn_OK->click();
        QCOMPARE(f.state.settings.enable_internet, internet);
        QCOMPARE(f.state.settings.enable_update, update);
        QCOMPARE(f.state.settings.enable_jump_field_tables, internet);
        QCOMPARE(f.state.settings.Double_Click_Auto_Size, update);
    }

    // A newer version reply shows the download link, and activating it asks the shell to open that
    // address. A refused request then shows plain "No Update Available" without any message box,
    // after exactly two requests.
    void checkUpdate_showsTheDownloadLinkOrNoUpdate() {
        Fixture f;
        f.state.settings.enable_internet = f.state.settings.enable_update = true;
        TFSoftOptions& d = f.open();
        f.http.reply = std::string("VER. 1.003");
        d.Btn_Check_Update->click();
        QTRY_VERIFY(shown(d.LL_Check_Update));
        QCOMPARE(text(d.LL_Check_Update),
                 QString("<a href=\"http://127.0.0.1:9/Home/download/download.asp#KD40820\">"
                         "New Version Available. Click Here for more Details</a>"));
        Q_EMIT d.LL_Check_Update->linkActivated("http://127.0.0.1:9/Home/download/download.asp#KD40820");
        QCOMPARE(f.shell.opened,
                 std::vector<std::string>{"http://127.0.0.1:9/Home/download/download.asp#KD40820"});

        f.http.reply = Error{"refused"};
        d.Btn_Check_UpdateClick();
        QTRY_COMPARE(text(d.LL_Check_Update), QString("No Update Available"));
        QCOMPARE(d.LL_Check_Update->textFormat(), Qt::PlainText);
        QCOMPARE(f.http.requests.load(), 2);
        QVERIFY(f.messages.shown.empty());
    }

    // A real server answering a newer version: the shown link starts with the server's own base
    // address. A closed port ends as "No Update Available".
    void checkUpdate_againstALocalServer() {
        test::LocalHttpServer server(test::LocalHttpServer::answer("VER. 1.003"));
        Fixture f;
        f.useServer(server.url());
        TFSoftOptions& d = f.open();
        d.Btn_Check_UpdateClick();
        QTRY_VERIFY(
            text(d.LL_Check_Update).contains(QString::fromStdString(server.url() + "/Home/download/")));

        Fixture offline;
        offline.useServer(test::LocalHttpServer::closedUrl());
        TFSoftOptions& o = offline.open();
        o.Btn_Check_UpdateClick();
        QTRY_VERIFY(shown(o.LL_Check_Update));
        QCOMPARE(text(o.LL_Check_Update), QString("No Update Available"));
    }

    // While a held request is pending, the button says "Checking…" and stays disabled. Toggling
    // the boxes, a language change and a second click neither re-enable the button nor start
    // another request. After release, the result appears, the button comes back and one request
    // was made.
    void checkNow_saysCheckingAndTakesNoSecondClick() {
        Fixture f;
        f.useHeldRequests();
        TFSoftOptions& d = f.open();
        d.PC_Options->setCurrentWidget(d.TS_Con_Options);
        d.Btn_Check_Update->click();
        f.held.waitForRequests(1);
        QCOMPARE(d.Btn_Check_Update->text(), QString("Checking…"));
        QVERIFY(!d.Btn_Check_Update->isEnabled());
        QVERIFY(!shown(d.LL_Check_Update));

        d.CB_Update->setChecked(false);
        d.CB_Update->setChecked(true); // the boxes do not bring the button back meanwhile
        QVERIFY(!d.Btn_Check_Update->isEnabled());
        d.Set_Lang(); // a language change meanwhile
        QCOMPARE(d.Btn_Check_Update->text(), QString("Checking…"));
        d.Btn_Check_UpdateClick(); // starts nothing
        QVERIFY(!shown(d.LL_Check_Update));

        f.held.release(std::string("VER. 1.003"));
        QTRY_VERIFY(shown(d.LL_Check_Update));
        QVERIFY(text(d.LL_Check_Update).contains("New Version Available"));
        QCOMPARE(d.Btn_Check_Update->text(), QString("Check Available Update"));
        QVERIFY(d.Btn_Check_Update->isEnabled());
        QCOMPARE(f.held.requests(), 1);
    }

    // Rejecting during a check resets the button at once; the reply released later must not reach
    // the closed dialog. After reopening, a new click starts a check of its own that shows its own
    // result.
    void closingWhileChecking_dropsTheOutcome() {
        Fixture f;
        f.useHeldRequests();
        TFSoftOptions& d = f.open();
        d.Btn_Check_Update->click();
        f.held.waitForRequests(1);
        d.reject();
        QCOMPARE(d.Btn_Check_Update->text(), QString("Check Available Update"));

        std::atomic<bool> delivered = false;
        // A second check on the same checker whose callback signals that the released reply has
        // been processed.
        const auto witness = f.checker->checkInBackground([&](bool) { delivered = true; });
        f.held.release(std::string("VER. 1.003"));
        while (!delivered) // without handling events: anything for the dialog is posted by now
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QCoreApplication::processEvents();
        QVERIFY(!shown(d.LL_Check_Update));
        QVERIFY(text(d.LL_Check_Update).isEmpty());

        f.open();
        QVERIFY(d.Btn_Check_Update->isEnabled());
        d.Btn_Check_Update->click(); // a check of its own, as if the first had never been
        f.held.waitForRequests(2);
        f.held.release(Error{"refused"});
        QTRY_COMPARE(text(d.LL_Check_Update), QString("No Update Available"));
    }

    // The dialog is destroyed while its request is held; processing events after the reply must
    // touch nothing of it.
    void destroyedWhileChecking_theOutcomeFindsNoDialog() {
        Fixture f;
        f.useHeldRequests();
        f.open().Btn_Check_Update->click();
        f.held.waitForRequests(1);
        std::atomic<bool> delivered = false;
        const auto witness = f.checker->checkInBackground([&](bool) { delivered = true; });
        f.dialog.reset();
        f.held.release(std::string("VER. 1.003"));
        while (!delivered)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QCoreApplication::processEvents(); // under the address sanitizer: nothing touches the dialog
    }
};

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(SoftOptionsTests)
#include "SoftOptionsTests.moc"
