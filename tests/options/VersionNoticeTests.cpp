#include "lang/LanguageTable.h"
#include "options/VersionCheck.h"
#include "options/VersionNotice.h"

#include "LocalHttpServer.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <chrono>

using namespace ruz;
using namespace std::chrono_literals;

// The main window's side of the version check: Timer_Update and LL_Update.
class VersionNoticeTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timerCheck_showsOrHidesTheLinkAndWaitsTwoHours() {
        QTimer timer;
        QtIntervalTimer updateTimer(timer);
        VersionCheckSchedule schedule(updateTimer);
        QLabel LL_Update;
        LL_Update.hide();
        LanguageTable table;
        LoadDefaultLanguage(table);
        test::LocalHttpServer server(test::LocalHttpServer::answer("VER. 1.003"));
        CurlHttpClient http;
        VersionChecker checker(http, server.url(), 5s);

        schedule.follow(true);
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 60000);

        const auto fire = [&] {
            schedule.Timer_UpdateTimer(
                [&] { return CheckVersionWhilePainting(checker); },
                [&](bool newer) { ShowUpdateNotice(LL_Update, newer, checker, table); });
        };
        fire();
        QVERIFY(!LL_Update.isHidden());
        QCOMPARE(LL_Update.text(), QString::fromStdString("<a href=\"" + server.url() +
                                                          "/Home/download/download.asp#KD40820\">New Version "
                                                          "Available. Click Here for more Details</a>"));
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 7200000);

        server.setResponse(test::LocalHttpServer::answer("VER. 1.002"));
        fire();
        QVERIFY(LL_Update.isHidden());
        QVERIFY(timer.isActive());
    }

    void windowsKeepRepaintingWhileTheRequestWaits() {
        test::LocalHttpServer server(test::LocalHttpServer::answer("VER. 0.000"), 300ms);
        CurlHttpClient http;
        VersionChecker checker(http, server.url(), 5s);
        bool ranMeanwhile = false;
        QTimer::singleShot(0, [&] { ranMeanwhile = true; });
        QVERIFY(!CheckVersionWhilePainting(checker));
        QVERIFY(ranMeanwhile);
    }
};

QTEST_MAIN(VersionNoticeTests)
#include "VersionNoticeTests.moc"
