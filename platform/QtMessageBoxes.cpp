/*
 * Every kind of box goes through Show, which builds a modal box over the active window with its
 * title from titles_. Show displays the text as plain, selectable text and returns the button
 * pressed. question and warningQuestion compare that result with Yes.
 */
#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace ruz {
namespace {

int Show(QMessageBox::Icon icon, const std::string& title, const std::string& text,
         QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text), buttons,
                    QApplication::activeWindow());
    // Making the default also the escape button lets Escape pick No in warningQuestion; the other
    // boxes keep Qt's own choice.
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
        box.setEscapeButton(defaultButton);
    }
    // Language texts, names and paths may hold "<": as markup they could even load local files.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Blocks until the box is closed, then returns the standard button that closed it.
    return box.exec();
}

} // namespace

void QtMessageBoxes::error(const std::string& text) {
    Show(QMessageBox::Critical, titles_.error, text, QMessageBox::Ok);
}

void QtMessageBoxes::warning(const std::string& text) {
    Show(QMessageBox::Warning, titles_.warning, text, QMessageBox::Ok);
}

bool QtMessageBoxes::question(const std::string& text) {
    return Show(QMessageBox::Question, titles_.question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QtMessageBoxes::warningQuestion(const std::string& text) {
    return Show(QMessageBox::Warning, titles_.warning, text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

} // namespace ruz
