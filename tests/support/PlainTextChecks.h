#pragma once

#include <QLabel>
#include <QtTest>

#include <map>
#include <string>

namespace ruz::test {

// Markup that a label or hint drawing rich text would render, and even load a picture for.
inline std::string Markup(int slot) {
    return "<img src=\"x.png\"><b>T" + std::to_string(slot) + "</b>";
}

// Markup in every slot from `first` to `last`.
inline std::map<int, std::string> MarkupTexts(int first, int last) {
    std::map<int, std::string> texts;
    for (int slot = first; slot <= last; ++slot)
        texts[slot] = Markup(slot);
    return texts;
}

// Every label that holds markup shows it as plain text, and every hint holds it escaped, so it
// shows as given. `hints` says whether the window has hints holding markup at all.
inline void ExpectMarkupShownAsGiven(const QWidget& window, bool hints) {
    int labels = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().contains("<b>"))
            continue;
        ++labels;
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }
    QVERIFY(labels > 0);
    int escapedHints = 0;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        QVERIFY2(!widget->toolTip().contains("<b>"), qPrintable(widget->objectName()));
        escapedHints += widget->toolTip().contains("&lt;b&gt;") ? 1 : 0;
    }
    QCOMPARE(escapedHints > 0, hints);
}

} // namespace ruz::test
