// The Qt side of the platform layer: message boxes and the toolkit's translations.
#include "platform/FileSystem.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtTranslations.h"

#include "NextMessageBox.h"
#include "TempDir.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace ruz;

// Each private slot is a Qt test function, and a slot ending in _data supplies rows to the slot of
// the same name. QTEST_MAIN creates the application object the boxes need.
class QtPlatformTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBoxes_showTheirTitleAndTheTextAsGivenAndSelectable() {
        QtMessageBoxes boxes;
        // The cases below show the order of titles: error, warning and question. warningQuestion
        // reuses the warning title.
        boxes.setTitles({"Errore", "Attenzione", "Conferma"});
        // The text holds an HTML tag, a newline and a URL with &. A box that rendered rich text
        // would alter it, so it must come back exactly and in PlainText format.
        const QString text = "<img src=\"x.png\"><b>Aprire questo indirizzo:</b>\nhttp://127.0.0.1/a?b=1&c=2";
        struct Case {
            std::function<void()> show;
            QMessageBox::Icon icon;
            const char* title;
            QMessageBox::StandardButton answer;
        };
        // question sets answer and warningQuestion ANDs onto it, so the final check passes only if
        // both returned true for Yes.
        bool answer = false;
        const Case cases[] = {
            {[&] { boxes.error(text.toStdString()); }, QMessageBox::Critical, "Errore", QMessageBox::Ok},
            {[&] { boxes.warning(text.toStdString()); }, QMessageBox::Warning, "Attenzione", QMessageBox::Ok},
            {[&] { answer = boxes.question(text.toStdString()); }, QMessageBox::Question, "Conferma",
             QMessageBox::Yes},
            {[&] { answer = answer && boxes.warningQuestion(text.toStdString()); }, QMessageBox::Warning,
             "Attenzione", QMessageBox::Yes},
        };
        for (const Case& c : cases) {
            bool inspected = false;
            test::OnNextMessageBox(
                [&](QMessageBox& box) {
                    inspected = true;
                    QCOMPARE(box.windowTitle(), QString(c.title));
                    QCOMPARE(box.icon(), c.icon);
                    QCOMPARE(box.text(), text);
                    QCOMPARE(box.textFormat(), Qt::PlainText);
                    QVERIFY(box.textInteractionFlags() & Qt::TextSelectableByMouse);
                },
                c.answer);
            c.show();
            // A show call that never opened a box leaves inspected false and fails here.
            QVERIFY(inspected);
        }
        QVERIFY(answer);
    }

    // Enter or Escape alone never confirms what a warning asks about.
    void warningQuestion_declinesOnEnterAndEscape() {
        QtMessageBoxes boxes;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            bool noIsDefault = false;
            // A zero-delay timer fires once the modal box's own event loop runs. It reads the
            // default button and then presses the key on the box.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // The non-null check keeps a box that has neither a default button nor a No button
                // from counting as a match.
                noIsDefault = box->defaultButton() == box->button(QMessageBox::No) && box->defaultButton();
                QTest::keyClick(box, key);
            });
            QVERIFY(!boxes.warningQuestion("Send?"));
            QVERIFY(noIsDefault);
        }
    }

    void translations_giveTheStandardButtonsInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("question"); // Yes, No
        QTest::addColumn<QStringList>("error");    // OK
        // As Qt's own catalogues (Debian's qt6-translations-l10n) word them.
        QTest::newRow("it") << "it" << QStringList{"&S\u00ec", "&No"} << QStringList{"OK"};
        QTest::newRow("de") << "de" << QStringList{"&Ja", "&Nein"} << QStringList{"OK"};
        QTest::newRow("fr") << "fr" << QStringList{"&Oui", "&Non"} << QStringList{"OK"};
        QTest::newRow("es") << "es" << QStringList{"&S\u00ed", "&No"} << QStringList{"Aceptar"};
        QTest::newRow("en") << "en" << QStringList{"&Yes", "&No"} << QStringList{"OK"};
    }

    // After switching language, the recorder keeps the box's texts from the third onward, and
    // these must match the translated button captions in the row.
    void translations_giveTheStandardButtonsInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QStringList, question);
        QFETCH(QStringList, error);
        PosixFileSystem fs;
        QtTranslations translations(fs);
        const Result<void> used = translations.use(code.toStdString());
        QVERIFY2(used.ok(), used.error().c_str());
        QtMessageBoxes boxes;
        QStringList shown;
        const auto record = [&](QMessageBox& box) { shown = test::MessageBoxTexts(box).mid(2); };
        test::OnNextMessageBox(record, QMessageBox::No);
        QVERIFY(!boxes.question("?"));
        QCOMPARE(shown, question);
        test::OnNextMessageBox(record, QMessageBox::Ok);
        boxes.error("!");
        QCOMPARE(shown, error);
    }

    // A code comes from a language file: it never names a file elsewhere, and whatever fails
    // leaves Qt's English rather than the language before.
    void codesWithoutAUsableCatalogue_fallBackToEnglish() {
        // The folder holds a real Italian catalogue copied from the installed one, plus decoys for
        // each bad code. Each round first loads "it" so that Italian is active, then a bad code
        // must fail and leave Qt's English, not Italian.
        test::TempDir dir;
        const std::string italian = test::TempDir::read(QtTranslations::InstalledFolder() + "/qtbase_it.qm");
        QVERIFY(!italian.empty());
        dir.write("qtbase_it.qm", italian);
        dir.write("it.qm", italian);    // what "x/../it" would reach through
        dir.write("qtbase_x/keep", ""); // the folder it would go through
        dir.write("qtbase_zz.qm", "not a catalogue");
        PosixFileSystem fs;
        QtTranslations translations(fs, dir.path());
        for (const char* code : {"x/../it", "", "xx", "zz", "it\n"}) {
            QVERIFY(translations.use("it").ok());
            // The "&Yes" text in the QPlatformTheme context is the probe for which catalogue is
            // active.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&S\u00ec"));
            QVERIFY2(!translations.use(code).ok(), code);
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
        }
    }
};

QTEST_MAIN(QtPlatformTests)
#include "QtPlatformTests.moc"
