#include "options/VersionNotice.h"

#include "lang/LanguageTable.h"
#include "options/VersionCheck.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace ruz {

void QtIntervalTimer::start() {
    timer_.start();
}

void QtIntervalTimer::stop() {
    timer_.stop();
}

bool QtIntervalTimer::isActive() const {
    return timer_.isActive();
}

void QtIntervalTimer::setInterval(int ms) {
    timer_.setInterval(ms);
}

bool CheckVersionWhilePainting(VersionChecker& checker) {
    return checker.Check_Version([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

void ShowDownloadLink(QLabel& label, const VersionChecker& checker, const std::string& linkText) {
    label.setTextFormat(Qt::RichText);
    label.setText(QString::fromStdString(LinkAnchor(checker.downloadPage(), linkText)));
    label.adjustSize();
}

void ShowUpdateNotice(QLabel& LL_Update, bool newer, const VersionChecker& checker,
                      const LanguageTable& table) {
    if (!newer) {
        LL_Update.hide();
        return;
    }
    ShowDownloadLink(LL_Update, checker, table.text(19));
    LL_Update.show();
}

} // namespace ruz
