/*
 * Qt tests of the main window's side of the version check. A real QTimer, wrapped in
 * QtIntervalTimer, drives VersionCheckSchedule. BackgroundVersionCheck runs the check off the
 * interface thread and posts its outcome back through the event loop, where ShowUpdateNotice shows
 * or hides the label. The tests check the label and the timer's interval after each check, that
 * windows keep taking input while a request waits, and that an outcome posted to a dropped check
 * never reaches it.
 */
#include "lang/LanguageTable.h"
#include "options/VersionCheck.h"
#include "options/VersionNotice.h"

#include "HeldHttp.h"
#include "LocalHttpServer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace ruz;
using namespace std::chrono_literals;

// The main window's side of the version check: Timer_Update and LL_Update.
class VersionNoticeTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timerCheck_showsOrHidesTheLinkAndWaitsTwoHours() {
        test::LocalHttpServer server(test::LocalHttpServer::answer("VER. 1.003"));
        CurlHttpClient http;
        VersionChecker checker(http, server.url(), 5s);
        QTimer timer;
        QtIntervalTimer updateTimer(timer);
        VersionCheckSchedule schedule(updateTimer);
        QLabel LL_Update;
        LL_Update.hide();
        LanguageTable table;
        LoadDefaultLanguage(table);
        BackgroundVersionCheck check(checker);

        // follow(true) starts the real timer at the one-minute first interval.
        schedule.follow(true);
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 60000);

        // Calls Timer_UpdateTimer directly instead of waiting a minute. The timer stops at once,
        // and QTRY handles events until the outcome arrives and checkEnded starts the timer again.
        const auto fire = [&] {
            schedule.Timer_UpdateTimer([&] {
                check.start([&](bool newer) {
                    ShowUpdateNotice(LL_Update, newer, checker, table);
                    schedule.checkEnded();
                });
            });
            QVERIFY(!timer.isActive());
            QTRY_VERIFY(timer.isActive());
        };
        fire();
        // A reply of 1.003 shows the label as a link to the download page on the same server.
        QVERIFY(!LL_Update.isHidden());
        QCOMPARE(LL_Update.text(), QString::fromStdString("<a href=\"" + server.url() +
                                                          "/Home/download/download.asp#KD40820\">New Version "
                                                          "Available. Click Here for more Details</a>"));
        // After a check, the timer waits two hours: 7200000 ms.
        QCOMPARE(timer.interval(), 7200000);

        // A reply of 1.002 must hide the label that the last check showed.
        server.setResponse(test::LocalHttpServer::answer("VER. 1.002"));
        fire();
        QVERIFY(LL_Update.isHidden());
    }

    void windowsTakeInputWhileTheRequestWaits() {
        test::HeldHttp http;
        VersionChecker checker(http, "http://127.0.0.1:9");
        BackgroundVersionCheck check(checker);
        QLineEdit edit;
        edit.show();
        int outcomes = 0;
        // start returns true when it has begun a check.
        QVERIFY(check.start([&](bool) { ++outcomes; }));
        http.waitForRequests(1);

        // The posted key press reaches the edit only if the event loop runs while the request is
        // held.
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        QTRY_COMPARE(edit.text(), QString("x"));
        QVERIFY(check.running());
        // A second start is refused while one runs, and its callback is never called.
        QVERIFY(!check.start([&](bool) { ++outcomes; })); // one check at a time

        http.release(std::string("VER. 1.003"));
        QTRY_VERIFY(!check.running());
        // Only the first check's callback ran.
        QCOMPARE(outcomes, 1);
    }

    // Whatever is still on its way to a window that dropped its check never reaches it.
    void droppedCheck_itsOutcomeNeverArrives() {
        test::HeldHttp http;
        VersionChecker checker(http, "http://127.0.0.1:9");
        auto check = std::make_unique<BackgroundVersionCheck>(checker);
        bool shown = false;
        QVERIFY(check->start([&](bool) { shown = true; }));
        http.waitForRequests(1);
        std::atomic<bool> delivered = false;
        // Shares the running request. Its callback runs on the checking thread, so the test sees
        // it without handling events.
        const auto witness = checker.checkInBackground([&](bool) { delivered = true; });
        http.release(std::string("VER. 1.003"));
        while (!delivered) // without handling events: the window's outcome is now posted to it
            std::this_thread::sleep_for(1ms);
        // The check is dropped while its posted outcome is still waiting in the event queue.
        check.reset();
        // Handles the posted outcome, which must not reach the dropped check's callback.
        QCoreApplication::processEvents();
        QVERIFY(!shown);
    }
};

QTEST_MAIN(VersionNoticeTests)
#include "VersionNoticeTests.moc"
