#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace ruz::test {

// Inspects the next real message box once it shows, then answers it with `answer`.
inline void OnNextMessageBox(std::function<void(QMessageBox&)> inspect, QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [inspect, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        inspect(*box);
        box->button(answer)->click();
    });
}

// The title, the text and the texts of the Yes, No and OK buttons a box shows.
inline QStringList MessageBoxTexts(const QMessageBox& box) {
    QStringList texts{box.windowTitle(), box.text()};
    for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok}) {
        if (const QAbstractButton* shown = box.button(button))
            texts << shown->text();
    }
    return texts;
}

} // namespace ruz::test
