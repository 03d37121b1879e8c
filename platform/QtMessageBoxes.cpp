#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace ruz {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

void QtMessageBoxes::error(const std::string& text) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"), qs(text));
}

void QtMessageBoxes::warning(const std::string& text) {
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Warning"), qs(text));
}

bool QtMessageBoxes::question(const std::string& text) {
    return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Confirm"), qs(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace ruz
