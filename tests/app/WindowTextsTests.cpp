/*
 * Checks that each window's table of text places agrees both with the built-in texts and with the
 * controls the window actually builds. Tables pairs each Window with a row label and its span of
 * TextPlace entries, and tables() turns them into one data row per window for both tests. The
 * first test needs only the built-in language table. The second builds the window through Fixture
 * and asks MisplacedTexts which places it cannot match.
 */
#include "app/ProgramState.h"
#include "app/window/MainWindowTexts.h"
#include "app/window/URuzovuredueFirmWare.h"
#include "comm/ParGenTexts.h"
#include "comm/UParGen.h"
#include "configurations/NewProjectTexts.h"
#include "configurations/OpenConfTexts.h"
#include "configurations/UNew_Project.h"
#include "configurations/UOpenConf.h"
#include "gui/WindowTexts.h"
#include "lang/BuiltinTexts.h"
#include "lang/LanguageTable.h"
#include "options/SoftOptionsTexts.h"
#include "options/USoftOptions.h"
#include "options/VersionCheck.h"
#include "platform/QtTranslations.h"
#include "update/BootTexts.h"
#include "update/UBoot.h"

#include "NoEcho.h"
#include "ScriptedInterfaces.h"
#include "TempDir.h"
#include "TestServices.h"
#include "UnreachableHttp.h"

#include <QtTest>

#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <utility>

using namespace ruz;

namespace {

enum class Window { Main, NewProject, OpenConf, ParGen, Boot, SoftOptions };

// The name becomes the data row's label; places is that window's text table.
struct WindowTable {
    Window window;
    const char* name;
    std::span<const TextPlace> places;
};

const WindowTable Tables[] = {
    {Window::Main, "main window", MainWindowTexts},
    {Window::NewProject, "new configuration", NewProjectTexts},
    {Window::OpenConf, "open configuration", OpenConfTexts},
    {Window::ParGen, "set communication", ParGenTexts},
    {Window::Boot, "update device", BootTexts},
    {Window::SoftOptions, "software options", SoftOptionsTexts},
};

// Names a role for failure messages; the return after the switch covers a value outside the listed
// enumerators.
const char* roleName(TextRole role) {
    switch (role) {
    case TextRole::Text:
        return "text";
    case TextRole::Hint:
        return "hint";
    case TextRole::Title:
        return "title";
    case TextRole::Tab:
        return "tab";
    case TextRole::Item:
        return "item";
    }
    return "?";
}

// Builds a failure message such as "text of Btn_OK, slot 402"; an empty control name stands for
// the window itself.
QString describe(const TextPlace& place) {
    const auto control =
        QString::fromUtf8(place.control.data(), static_cast<qsizetype>(place.control.size()));
    return QString("%1 of %2, slot %3")
        .arg(roleName(place.role), control.isEmpty() ? "the window" : control)
        .arg(place.slot);
}

} // namespace

class WindowTextsTests : public QObject {
    Q_OBJECT

private:
    // The built-in texts and each window built as the program builds it.
    struct Fixture : test::TestServices {
        test::TempDir dir;
        test::UnreachableHttp http;
        // checker is built from http, so http must be declared above it; members are constructed
        // in declaration order, and the same holds for translations and the inherited fs.
        VersionChecker checker{http};
        QtTranslations translations{fs};
        test::NoEcho echo;
        test::ScriptedInterfaces interfaces;
        ProgramState state;

        // The texts and identity are in place before any window is built from this state.
        Fixture() {
            LoadDefaultLanguage(state.languageTable);
            state.identity = MakeProgramIdentity();
        }

        std::unique_ptr<QWidget> build(Window window) {
            switch (window) {
            case Window::Main:
                return std::make_unique<TFRuzovuredueFirmWare>(state, services(), checker, translations,
                                                               dir.path());
            case Window::NewProject:
                return std::make_unique<TFNew_Project>(state, services());
            case Window::OpenConf:
                return std::make_unique<TFOpenConf>(state, services());
            case Window::ParGen:
                return std::make_unique<TFParGen>(state, services());
            case Window::Boot:
                return std::make_unique<TFBoot>(state, services(), echo, interfaces);
            case Window::SoftOptions:
                return std::make_unique<TFSoftOptions>(state, services(), checker);
            }
            // Reached only for a value outside the enumeration.
            return nullptr;
        }
    };

    // The table index is the only column; both tests look up Tables by that index.
    static void tables() {
        QTest::addColumn<int>("table");
        for (int i = 0; i < static_cast<int>(std::size(Tables)); ++i)
            QTest::newRow(Tables[i].name) << i;
    }

private Q_SLOTS:
    // A language file may leave any slot to the built-in texts, so each place needs a built-in
    // text that says something. A control given two texts in one role shows only the last: a
    // table copied from a neighbour's row would leave the control meant unset.
    void everyPlace_readsABuiltinTextOnce_data() { tables(); }
    void everyPlace_readsABuiltinTextOnce() {
        QFETCH(int, table);
        LanguageTable builtin;
        LoadDefaultLanguage(builtin);
        std::set<std::pair<std::string_view, TextRole>> shown;
        for (const TextPlace& place : Tables[table].places) {
            // The slot must lie in [0, BuiltinSlotCount), the range the built-in table fills.
            QVERIFY2(place.slot >= 0 && place.slot < BuiltinSlotCount, qPrintable(describe(place)));
            // A text made only of spaces and tabs counts as saying nothing.
            QVERIFY2(builtin.text(place.slot).find_first_not_of(" \t") != std::string::npos,
                     qPrintable(describe(place)));
            // Item places may share a control, since one control can hold many items; every other
            // role may name a control only once, and a repeat makes insert return false.
            if (place.role != TextRole::Item)
                QVERIFY2(shown.insert({place.control, place.role}).second, qPrintable(describe(place)));
        }
    }

    // Every place names a control its window holds exactly once, of a kind that shows the role.
    void everyPlace_findsItsControl_data() { tables(); }
    void everyPlace_findsItsControl() {
        QFETCH(int, table);
        // A fresh fixture for each row, so no row sees windows or state from another.
        Fixture f;
        const std::unique_ptr<QWidget> window = f.build(Tables[table].window);
        // An empty list means every place was matched; otherwise the descriptions are joined into
        // the failure message.
        const QStringList misplaced = MisplacedTexts(*window, Tables[table].places);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(", ")));
    }
};

QTEST_MAIN(WindowTextsTests)
#include "WindowTextsTests.moc"
