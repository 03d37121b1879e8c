#include "options/VersionNotice.h"

#include "lang/LanguageTable.h"
#include "options/VersionCheck.h"

#include <QCoreApplication>
#include <QLabel>
#include <QObject>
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

bool BackgroundVersionCheck::start(std::function<void(bool newer)> show) {
    if (context_)
        return false;
    context_ = std::make_unique<QObject>();
    QObject* context = context_.get();
    // The checking thread only posts the outcome; drop() resets pending_ before it deletes the
    // context, so the thread never posts to a context that has gone.
    pending_ = checker_.checkInBackground([this, context, show = std::move(show)](bool newer) {
        QMetaObject::invokeMethod(
            context,
            [this, show, newer] {
                pending_.reset();
                context_.release()->deleteLater(); // this call runs inside it
                show(newer);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundVersionCheck::drop() {
    pending_.reset();
    context_.reset();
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
