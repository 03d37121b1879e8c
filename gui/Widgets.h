#pragma once

#include <QAnyStringView>
#include <QPoint>
#include <QRect>

class QLabel;
class QWidget;

// Making the controls of the windows. Every control is named: the tests and the language tables
// find controls by name.
namespace ruz {

template <class Widget> Widget* MakeNamed(QWidget* parent, QAnyStringView name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// A control at a fixed place and size.
template <class Widget> Widget* MakeSized(QWidget* parent, QAnyStringView name, const QRect& geometry) {
    auto* widget = MakeNamed<Widget>(parent, name);
    widget->setGeometry(geometry);
    return widget;
}

// A label that shows its text as plain text: language texts and names are never markup.
QLabel* MakeLabel(QWidget* parent, QAnyStringView name);
QLabel* MakeLabel(QWidget* parent, QAnyStringView name, QPoint place);
// A plain-text label in grey, as the identity and step labels have it; a point size of 0 keeps
// the size.
QLabel* MakeGreyLabel(QWidget* parent, QAnyStringView name, QPoint place, bool bold, int pointSize = 0);

} // namespace ruz
