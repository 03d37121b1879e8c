#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace ruz::test {

// Clicks `button`, which opens a modal dialog, and acts on the dialog once it is showing. A dialog
// the action leaves open is rejected, so a failing test cannot hang.
inline void WhileModal(QAbstractButton* button, std::function<void(QDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    button->click();
}

} // namespace ruz::test
