/*
 * Qt tests of the TFAbout dialog, built on the default English texts and test services that record
 * shell openings and message boxes. They check that the fixed labels, size and layout come back on
 * every opening, that the address label and the logo both open the home page through the shell,
 * and that a shell failure shows an error holding the language's slot 30 text and the address.
 */
#include "lang/LanguageTable.h"
#include "options/UAbout.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include "RecordingShell.h"
#include "ScriptedMessageBoxes.h"
#include "TestServices.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace ruz;

class AboutTests : public QObject {
    Q_OBJECT

private:
    // `texts` is declared before `about`, so members are set up in declaration order and the table
    // is filled when the dialog is constructed with it.
    struct Fixture : test::TestServices {
        LanguageTable texts = [] {
            LanguageTable table;
            LoadDefaultLanguage(table);
            return table;
        }();
        TFAbout about{texts, services()};
    };

private Q_SLOTS:
    void showsTheFixedIdentityEveryTime() {
        Fixture f;
        TFAbout& a = f.about;
        // The dialog is opened twice, so a second show after being accepted must give the same
        // size, title and labels.
        for (int opening = 0; opening < 2; ++opening) {
            a.show();
            QCOMPARE(a.size(), QSize(406, 148));
            QCOMPARE(a.windowTitle(), QString("About..."));
            const std::pair<QLabel*, const char*> texts[] = {
                {a.Label1, "Software Ruzovuredu "},
                {a.Label2, "RS232 / RS422 - Converter"},
                {a.Label6, "Software Code : "},
                {a.Label9, "KT40820"},
                {a.Label3, "Version :"},
                {a.Label10, "1.002"},
                {a.Label8, "Document Code :"},
                {a.Label12, "KM40820"},
            };
            for (const auto& [label, expected] : texts)
                QCOMPARE(label->text(), QString(expected));
            QVERIFY(a.Image2->pixmap().size() == QSize(81, 81));
            // Every child widget must lie wholly inside the dialog's rectangle; a failure names
            // the widget.
            for (const QWidget* control : a.findChildren<QWidget*>())
                QVERIFY2(a.rect().contains(control->geometry()), qPrintable(control->objectName()));
            // The button accepts the dialog and hides it, which lets the next loop pass reopen it.
            a.LbButton1->click();
            QCOMPARE(a.result(), int(QDialog::Accepted));
            QVERIFY(!a.isVisible());
        }
    }

    // Both clicks reach the shell, and each target ends in the same page path. No message box
    // appears on success.
    void addressAndLogo_openTheHomePage() {
        Fixture f;
        f.about.show();
        QTest::mouseClick(f.about.Label4, Qt::LeftButton);
        QTest::mouseClick(f.about.Image2, Qt::LeftButton);
        QCOMPARE(f.shell.opened.size(), size_t(2));
        for (const std::string& target : f.shell.opened) {
            QVERIFY(target.starts_with("http://"));
            QVERIFY(target.ends_with("/HOME/default.asp?frompg=KT40820"));
        }
        QVERIFY(f.messages.shown.empty());
    }

    // Slot 30 is replaced after the dialog was constructed, and the error uses the new wording, so
    // the text is read after construction.
    void browserThatCannotStart_showsTheAddressToCopy() {
        Fixture f;
        f.shell.failure = "cannot start \"xdg-open\": No such file or directory";
        ApplyLanguageTexts(f.texts, {{30, "Aprire questo indirizzo:"}});
        f.about.show();
        QTest::mouseClick(f.about.Label4, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        // The message is slot 30, a line break, then the very address the shell was asked to open,
        // so the shell records the attempt even when it fails.
        QCOMPARE(f.messages.shown[0].text, "Aprire questo indirizzo:\n" + f.shell.opened.at(0));
    }
};

QTEST_MAIN(AboutTests)
#include "AboutTests.moc"
