/*
 * Tests TFOpenConf, the dialog that lists the configuration folders in PROJECTS and sets Name_Conf
 * to the chosen one. SL holds the names behind the list rows in the same order, and the helpers
 * read rows, selection and positions from ListBox1 to compare with SL and Name_Conf. The tests
 * cover the resizable layout and the language slots. They also cover rebuilding the list at each
 * showing, preselecting the active configuration in a match that ignores capitals, an empty list,
 * mouse and keyboard selection, names kept byte for byte, and cancelling.
 */
#include "configurations/UOpenConf.h"

#include "DialogFixture.h"
#include "PlainTextChecks.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace ruz;
using Fixture = test::DialogFixture<TFOpenConf>;

class OpenConfDialogTests : public QObject {
    Q_OBJECT

private:
    // Row texts in display order, to compare with SL after conversion by asQt.
    static QStringList shownNames(const TFOpenConf& d) {
        QStringList names;
        for (int row = 0; row < d.ListBox1->count(); ++row)
            names << d.ListBox1->item(row)->text();
        return names;
    }
    // fromStdString reads the bytes as UTF-8, so a name that is not UTF-8 comes out altered. For
    // such names rowOf, which searches SL, is used instead.
    static QStringList asQt(const std::vector<std::string>& names) {
        QStringList list;
        for (const std::string& name : names)
            list << QString::fromStdString(name);
        return list;
    }
    // -1 unless exactly one row is selected, which covers both no selection and several.
    static int selectedRow(const TFOpenConf& d) {
        const auto selected = d.ListBox1->selectedItems();
        return selected.size() == 1 ? d.ListBox1->row(selected.front()) : -1;
    }
    // Looks up the row by name in SL rather than in the widget, so a name whose bytes do not
    // survive conversion still matches.
    static int rowOf(const TFOpenConf& d, const std::string& name) {
        const auto at = std::find(d.SL.begin(), d.SL.end(), name);
        return at == d.SL.end() ? -1 : int(at - d.SL.begin());
    }
    static void clickRow(TFOpenConf& d, int row, Qt::KeyboardModifiers modifiers = {}) {
        const QRect rect = d.ListBox1->visualItemRect(d.ListBox1->item(row));
        // Clicks the centre of the row's rectangle on the viewport, which is where the list
        // receives mouse events.
        QTest::mouseClick(d.ListBox1->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

private Q_SLOTS:
    void markupInTheTexts_showsAsGiven() {
        Fixture f;
        ApplyLanguageTexts(f.state.languageTable, test::MarkupTexts(200, 299));
        TFOpenConf& d = f.make();
        d.show();
        test::ExpectMarkupShownAsGiven(d, true);
    }

    void layout_followsTheWindowSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected"); // an empty size means: only the place is fixed
        // The larger size adds 223 to the width and 149 to the height.
        const QSize initial(377, 351), larger(600, 500);
        QTest::newRow("P_Title") << initial << "P_Title" << QRect(0, 0, 377, 69);
        QTest::newRow("L_SW_Code") << initial << "L_SW_Code" << QRect(16, 8, 0, 0);
        QTest::newRow("L_SW_Desc") << initial << "L_SW_Desc" << QRect(16, 42, 0, 0);
        QTest::newRow("Label1") << initial << "Label1" << QRect(16, 70, 0, 0);
        QTest::newRow("ListBox1") << initial << "ListBox1" << QRect(16, 94, 345, 217);
        QTest::newRow("P_Button") << initial << "P_Button" << QRect(0, 311, 377, 40);
        QTest::newRow("Btn_OK") << initial << "Btn_OK" << QRect(133, 6, 110, 28);
        QTest::newRow("Btn_Cancel") << initial << "Btn_Cancel" << QRect(251, 6, 110, 28);
        QTest::newRow("larger P_Title") << larger << "P_Title" << QRect(0, 0, 600, 69);
        QTest::newRow("larger Label1") << larger << "Label1" << QRect(16, 70, 0, 0);
        // ListBox1 grows by exactly that, 345+223=568 wide and 217+149=366 high. P_Button moves
        // from 311 down to 460, and each button moves 223 to the right inside it.
        QTest::newRow("larger ListBox1") << larger << "ListBox1" << QRect(16, 94, 568, 366);
        QTest::newRow("larger P_Button") << larger << "P_Button" << QRect(0, 460, 600, 40);
        QTest::newRow("larger Btn_OK") << larger << "Btn_OK" << QRect(356, 6, 110, 28);
        QTest::newRow("larger Btn_Cancel") << larger << "Btn_Cancel" << QRect(474, 6, 110, 28);
    }

    void layout_followsTheWindowSize() {
        QFETCH(QSize, size);
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        Fixture f;
        TFOpenConf& d = f.make();
        d.show();
        QCOMPARE(d.size(), QSize(377, 351));
        // Unlike the new-configuration dialog, minimum and maximum differ, so the window can be
        // resized.
        QVERIFY(d.minimumSize() != d.maximumSize());
        d.resize(size);
        QCOMPARE(d.size(), size);
        const QWidget* widget = d.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->pos(), expected.topLeft());
        if (!expected.size().isEmpty())
            QCOMPARE(widget->size(), expected.size());
    }

    void textsAndHints_comeFromTheirSlots() {
        Fixture f;
        TFOpenConf& d = f.make();
        QCOMPARE(d.L_SW_Code->text(), QString("KT40820"));
        QCOMPARE(d.windowTitle(), QString("Open Configuration"));
        QCOMPARE(d.Label1->text(), QString("List of Avaliable Configurations"));

        // Texts come from slots 200 to 204 and hints from 205 to 207.
        f.markSlots(200, 207);
        d.Set_Lang();
        QCOMPARE(d.windowTitle(), QString("T200"));
        QCOMPARE(d.L_SW_Desc->text(), QString("T201"));
        QCOMPARE(d.Label1->text(), QString("T202"));
        QCOMPARE(d.Btn_OK->text(), QString("T203"));
        QCOMPARE(d.Btn_Cancel->text(), QString("T204"));
        QCOMPARE(d.ListBox1->toolTip(), QString("T205"));
        QCOMPARE(d.Btn_OK->toolTip(), QString("T206"));
        QCOMPARE(d.Btn_Cancel->toolTip(), QString("T207"));
    }

    void list_showsTheFoldersAndIsRebuiltAtEveryShowing() {
        Fixture f;
        for (const char* name : {"Line 2", "line 1", "Empty", ".hidden"})
            f.addProject(name);
        f.dir.write("PROJECTS/notes.txt", "x");
        TFOpenConf& d = f.make();
        d.show();
        QStringList sorted = asQt(d.SL);
        sorted.sort();
        // ".hidden" and the file notes.txt are left out. SL is compared sorted because the listing
        // order is not fixed, and the rows must then follow SL's own order.
        QCOMPARE(sorted, (QStringList{"Empty", "Line 2", "line 1"}));
        QCOMPARE(shownNames(d), asQt(d.SL));

        // Once the dialog is closed, one folder is removed and one is added. The next showing must
        // list what is now on disk, not the old list.
        d.reject();
        std::filesystem::remove(f.project("Empty"));
        f.addProject("Added");
        d.show();
        sorted = asQt(d.SL);
        sorted.sort();
        QCOMPARE(sorted, (QStringList{"Added", "Line 2", "line 1"}));
        QCOMPARE(shownNames(d), asQt(d.SL));
    }

    void preselection_data() {
        QTest::addColumn<QString>("active");   // "" for none
        QTest::addColumn<QString>("expected"); // "" for the first entry
        QTest::newRow("active, spelt in capitals") << "LINE 3"
                                                   << "line 3";
        QTest::newRow("active folder deleted") << "Deleted"
                                               << "";
        QTest::newRow("none active") << ""
                                     << "";
    }

    void preselection() {
        QFETCH(QString, active);
        QFETCH(QString, expected);
        Fixture f;
        for (const char* name : {"alpha", "line 3", "zeta"})
            f.addProject(name);
        if (!active.isEmpty())
            f.activate(active.toStdString());
        TFOpenConf& d = f.make();
        d.show();
        const int row = expected.isEmpty() ? 0 : rowOf(d, expected.toStdString());
        QCOMPARE(selectedRow(d), row);
        // Name_Conf follows the preselected row as soon as the dialog is shown, without any click.
        QCOMPARE(d.Name_Conf, d.SL.at(row));
    }

    void emptyList_okGivesAnEmptyName_evenAfterAnEarlierChoice() {
        Fixture f;
        TFOpenConf& d = f.make();
        d.show();
        // With no folders nothing is selected, yet OK still accepts, with an empty Name_Conf.
        QVERIFY(d.SL.empty());
        QCOMPARE(selectedRow(d), -1);
        d.Btn_OK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Name_Conf, std::string());

        f.addProject("Gone soon");
        d.show();
        // The sole folder is preselected into Name_Conf. Once it is deleted, the next showing must
        // clear Name_Conf rather than keep that earlier choice.
        QCOMPARE(d.Name_Conf, std::string("Gone soon"));
        d.Btn_OK->click();
        std::filesystem::remove(f.project("Gone soon"));
        d.show();
        QCOMPARE(d.ListBox1->count(), 0);
        d.Btn_OK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Name_Conf, std::string());
    }

    void mouseAndKeyboard_choose() {
        Fixture f;
        for (const char* name : {"a", "b", "c"})
            f.addProject(name);
        TFOpenConf& d = f.make();
        d.show();
        // Mouse clicks need the window on screen, so the test waits for it first.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(selectedRow(d), 0);

        clickRow(d, 2);
        QCOMPARE(selectedRow(d), 2);
        QCOMPARE(d.Name_Conf, d.SL[2]);
        QTest::keyClick(d.ListBox1, Qt::Key_Up);
        QCOMPARE(d.Name_Conf, d.SL[1]);
        QTest::keyClick(d.ListBox1, Qt::Key_Home);
        QCOMPARE(d.Name_Conf, d.SL[0]);

        clickRow(d, 0, Qt::ControlModifier); // would clear the only selection
        // The selection stays on row 0, and with it Name_Conf.
        QCOMPARE(selectedRow(d), 0);
        QCOMPARE(d.Name_Conf, d.SL[0]);

        QTest::mouseDClick(d.ListBox1->viewport(), Qt::LeftButton, {},
                           d.ListBox1->visualItemRect(d.ListBox1->item(1)).center());
        QVERIFY(d.isVisible()); // a double click only selects
        QCOMPARE(d.Name_Conf, d.SL[1]);
    }

    void chosenName_keepsEveryByteOfTheFolderName() {
        Fixture f;
        const std::string latin1 = "Caf\xE9"; // not UTF-8: shown with a replacement character
        f.addProject("A");
        f.addProject(latin1);
        TFOpenConf& d = f.make();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The row is found through SL by bytes, since the shown text no longer holds the original
        // byte.
        clickRow(d, rowOf(d, latin1));
        QCOMPARE(d.Name_Conf, latin1);

        // Activating the same name and showing again must preselect it and give back the same
        // bytes.
        f.activate(latin1);
        d.show();
        QCOMPARE(d.Name_Conf, latin1);
    }

    void cancel_afterAChange_isCancel() {
        Fixture f;
        f.addProject("a");
        f.addProject("b");
        f.activate("a");
        const ProgramPaths before = f.state.paths;
        TFOpenConf& d = f.make();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        clickRow(d, rowOf(d, "b"));
        // The click changed Name_Conf, but after Cancel the active folder and the project name
        // must be as before.
        d.Btn_Cancel->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(f.state.paths.Active_Conf_Dir, before.Active_Conf_Dir);
        QCOMPARE(f.state.settings.projectname, std::string("a"));

        d.show();
        // Shown again, close() also ends as Rejected.
        QVERIFY(d.close());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(OpenConfDialogTests)
#include "OpenConfDialogTests.moc"
