/*
 * Makes the labels of the windows, each function building on the one before. The first makes a
 * named plain-text label, the second moves it to its place, and the third gives it grey text.
 */
#include "gui/Widgets.h"

#include "gui/WindowLook.h"

#include <QLabel>

namespace ruz {

QLabel* MakeLabel(QWidget* parent, QAnyStringView name) {
    auto* label = MakeNamed<QLabel>(parent, name);
    // Plain text makes a language text that looks like markup show exactly as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* MakeLabel(QWidget* parent, QAnyStringView name, QPoint place) {
    QLabel* label = MakeLabel(parent, name);
    label->move(place);
    return label;
}

QLabel* MakeGreyLabel(QWidget* parent, QAnyStringView name, QPoint place, bool bold, int pointSize) {
    QLabel* label = MakeLabel(parent, name, place);
    SetGreyText(*label, bold, pointSize);
    return label;
}

} // namespace ruz
