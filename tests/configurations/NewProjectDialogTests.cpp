/*
 * Drives the TFNew_Project dialog through Qt Test. It checks the dialog's fixed geometry, which
 * language slots fill which texts and hints, and what OK, Enter, Cancel and the close box do to
 * PROJECTS and to the active configuration. Shown builds a visible dialog over a prepared
 * PROJECTS, and expectUntouched confirms that no folder and no setting changed. Messages go to the
 * scripted message boxes from the fixture, so each test can count them and read their kind and
 * text.
 */
#include "configurations/UNew_Project.h"

#include "DialogFixture.h"
#include "PlainTextChecks.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ruz;
using Fixture = test::DialogFixture<TFNew_Project>;

class NewProjectDialogTests : public QObject {
    Q_OBJECT

private:
    // A shown dialog with "Old" active, "Existing" present and a plain file "AFile" in PROJECTS.
    struct Shown : Fixture {
        // Refers to the dialog owned by the fixture and stays valid until another make().
        TFNew_Project& d;
        Shown() : d(make()) {
            addProject("Old");
            addProject("Existing");
            dir.write("PROJECTS/AFile", "x");
            activate("Old");
            d.show();
        }
        void expectUntouched() {
            QCOMPARE(projects(), (std::set<std::string>{"AFile", "Existing", "Old"}));
            QCOMPARE(state.settings.projectname, std::string("Old"));
            QCOMPARE(state.paths.Active_Conf_Dir, project("Old"));
            // Conf_File is the active folder joined with "ParGen.xml", as activation sets it.
            QCOMPARE(state.paths.Conf_File, JoinPath(project("Old"), "ParGen.xml"));
        }
    };

private Q_SLOTS:
    void markupInTheTexts_showsAsGiven() {
        Fixture f;
        ApplyLanguageTexts(f.state.languageTable, test::MarkupTexts(100, 199));
        TFNew_Project& d = f.make();
        d.show();
        test::ExpectMarkupShownAsGiven(d, true);
    }

    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected"); // an empty size means: only the place is fixed
        QTest::newRow("P_Title") << "P_Title" << QRect(0, 0, 331, 69);
        QTest::newRow("L_SW_Code") << "L_SW_Code" << QRect(16, 8, 0, 0);
        QTest::newRow("L_SW_Desc") << "L_SW_Desc" << QRect(16, 42, 0, 0);
        QTest::newRow("Label1") << "Label1" << QRect(16, 70, 0, 0);
        // Only the place and the width of the field are pinned, not its height.
        QTest::newRow("E_New_Proj") << "E_New_Proj" << QRect(16, 94, 297, 0);
        QTest::newRow("P_Button") << "P_Button" << QRect(0, 122, 331, 40);
        // The button positions are relative to P_Button, their parent, not to the dialog.
        QTest::newRow("Btn_OK") << "Btn_OK" << QRect(85, 6, 110, 28);
        QTest::newRow("Btn_Cancel") << "Btn_Cancel" << QRect(203, 6, 110, 28);
    }

    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        Fixture f;
        TFNew_Project& d = f.make();
        d.show();
        QCOMPARE(d.size(), QSize(331, 162));
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        const QWidget* widget = d.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->pos(), expected.topLeft());
        if (expected.width() > 0)
            QCOMPARE(widget->width(), expected.width());
        if (expected.height() > 0)
            QCOMPARE(widget->height(), expected.height());
        // The bottom edge must lie inside the parent's height, so no control is cut off at the
        // bottom.
        QVERIFY(widget->geometry().bottom() < widget->parentWidget()->height());
    }

    void textsAndHints_comeFromTheirSlots() {
        Fixture f;
        TFNew_Project& d = f.make();
        // Before Set_Lang the defaults from LoadDefaultLanguage are shown. L_SW_Code takes no
        // slot, and it keeps its text after Set_Lang below.
        QCOMPARE(d.L_SW_Code->text(), QString("KT40820"));
        QCOMPARE(d.windowTitle(), QString("Create New Configuration"));
        QCOMPARE(d.Btn_Cancel->toolTip(), QString("Cancel the New Configuration"));

        // Texts come from slots 100 to 104 and hints from 108 to 110; slots 105 to 107 are marked
        // but not checked.
        f.markSlots(100, 110);
        d.Set_Lang();
        QCOMPARE(d.windowTitle(), QString("T100"));
        QCOMPARE(d.L_SW_Desc->text(), QString("T101"));
        QCOMPARE(d.Label1->text(), QString("T102"));
        QCOMPARE(d.Btn_OK->text(), QString("T103"));
        QCOMPARE(d.Btn_Cancel->text(), QString("T104"));
        QCOMPARE(d.E_New_Proj->toolTip(), QString("T108"));
        QCOMPARE(d.Btn_OK->toolTip(), QString("T109"));
        QCOMPARE(d.Btn_Cancel->toolTip(), QString("T110"));
        QCOMPARE(d.L_SW_Code->text(), QString("KT40820"));
    }

    void refusedName_showsItsMessageAndKeepsTheDialogOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString invalid = "Error! Name project is not valid";
        // The empty name has its own text, which differs from the general one by a capital P. Both
        // texts are compared exactly.
        QTest::newRow("empty") << ""
                               << "Error! Name Project is not valid";
        QTest::newRow("existing") << "Existing"
                                  << "Error! Name project is not valid because directory already exists";
        QTest::newRow("a file of that name") << "AFile" << invalid;
        QTest::newRow("dot dot") << ".." << invalid;
        QTest::newRow("slash into an existing folder") << "Existing/bin" << invalid;
        QTest::newRow("backslash") << "a\\b" << invalid;
    }

    void refusedName_showsItsMessageAndKeepsTheDialogOpen() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Shown f;
        f.d.E_New_Proj->setText(name);
        f.d.Btn_OK->click();
        // Exactly one message, of kind "error". The dialog then stays open, still Rejected, with
        // the typed text left in the field.
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].kind, std::string("error"));
        QCOMPARE(QString::fromStdString(f.messages.shown[0].text), message);
        QVERIFY(f.d.isVisible());
        QCOMPARE(f.d.result(), int(QDialog::Rejected));
        QCOMPARE(f.d.E_New_Proj->text(), name);
        f.expectUntouched();
    }

    void ok_createsTheFolderWithAnEmptyBinAndActivatesIt() {
        Shown f;
        // Typed key by key, so the leading and trailing spaces reach the field and the folder name
        // keeps them.
        QTest::keyClicks(f.d.E_New_Proj, " Line 3 ");
        f.d.Btn_OK->click();
        QVERIFY(f.messages.shown.empty());
        QVERIFY(!f.d.isVisible());
        QCOMPARE(f.d.result(), int(QDialog::Accepted));
        const std::string folder = f.project(" Line 3 ");
        QCOMPARE(f.projects(), (std::set<std::string>{" Line 3 ", "AFile", "Existing", "Old"}));
        QVERIFY(std::filesystem::is_directory(JoinPath(folder, "bin")));
        QVERIFY(std::filesystem::is_empty(JoinPath(folder, "bin")));
        // The new folder holds one entry, bin, and nothing else.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
        QCOMPARE(f.state.settings.projectname, std::string(" Line 3 "));
        QCOMPARE(f.state.paths.Active_Conf_Dir, folder);
        QCOMPARE(f.state.paths.Conf_File, JoinPath(folder, "ParGen.xml"));
    }

    void enterKey_confirmsOnce_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterKey_confirmsOnce() {
        QFETCH(int, key);
        Shown f;
        // Enter on the empty field gives a single error message. A second one would mean the
        // default button had also handled the key.
        QTest::keyClick(f.d.E_New_Proj, Qt::Key(key));
        QCOMPARE(f.messages.shown.size(), size_t(1)); // not a second time through the default button
        QVERIFY(f.d.isVisible());

        QTest::keyClicks(f.d.E_New_Proj, "New");
        // Enter with "New" accepts the name without adding a message, so the count stays 1.
        QTest::keyClick(f.d.E_New_Proj, Qt::Key(key));
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.d.result(), int(QDialog::Accepted));
        QCOMPARE(f.state.settings.projectname, std::string("New"));
    }

    void cancelAndCloseBox_changeNothing() {
        Shown f;
        // A refused OK comes first, then Cancel with a valid name in the field. Neither may leave
        // a folder behind or change the active configuration.
        f.d.E_New_Proj->setText("Existing");
        f.d.Btn_OK->click();
        f.d.E_New_Proj->setText("New");
        f.d.Btn_Cancel->click();
        QVERIFY(!f.d.isVisible());
        QCOMPARE(f.d.result(), int(QDialog::Rejected));
        f.expectUntouched();

        // Shown again, close() returns true and also ends as Rejected.
        f.d.show();
        f.d.E_New_Proj->setText("New");
        QVERIFY(f.d.close());
        QCOMPARE(f.d.result(), int(QDialog::Rejected));
        f.expectUntouched();
    }

    void eachShowing_startsEmptyWithTheFocusInTheField() {
        Shown f;
        QTest::keyClicks(f.d.E_New_Proj, "Typed before");
        // Focus is moved away before cancelling, so the check below shows that showing the dialog
        // again puts the focus back in the field.
        f.d.Btn_Cancel->setFocus();
        f.d.Btn_Cancel->click();
        f.d.show();
        QCOMPARE(f.d.E_New_Proj->text(), QString());
        QCOMPARE(f.d.focusWidget(), static_cast<QWidget*>(f.d.E_New_Proj));
    }
};

QTEST_MAIN(NewProjectDialogTests)
#include "NewProjectDialogTests.moc"
