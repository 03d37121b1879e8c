/*
 * Puts a window's language texts on its controls, working from its TextPlace table, and lets the
 * tests find the places that cannot work. ShowLanguageTexts walks the table in order and finds
 * each control by object name, or takes the window itself when the name is empty. It then applies
 * the text according to the role. MisplacedTexts checks the same table without changing anything
 * and uses canShow to judge whether a control can take its role. Both find a page's tab widget
 * through tabsOf.
 */
#include "gui/WindowTexts.h"

#include "gui/WindowLook.h"
#include "lang/LanguageTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <set>

namespace ruz {
namespace {

QString nameOf(const TextPlace& place) {
    return QString::fromUtf8(place.control.data(), static_cast<qsizetype>(place.control.size()));
}

QWidget* namedControl(const QWidget& window, const TextPlace& place) {
    return window.findChild<QWidget*>(nameOf(place));
}

// The tab widget that shows `page`, found through the stack that holds its pages.
QTabWidget* tabsOf(const QWidget& page) {
    // Only the first tab widget above the page counts. If that widget does not hold the page as
    // one of its tabs, the page has no tab.
    for (QWidget* above = page.parentWidget(); above; above = above->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(above))
            return tabs->indexOf(&page) >= 0 ? tabs : nullptr;
    }
    return nullptr;
}

bool canShow(const QWidget& window, const QWidget& control, TextRole role) {
    switch (role) {
    case TextRole::Text:
        // A Text goes only to labels and buttons, which are the two kinds of control that
        // ShowLanguageTexts writes a Text to.
        return qobject_cast<const QLabel*>(&control) || qobject_cast<const QAbstractButton*>(&control);
    case TextRole::Hint:
        return true;
    case TextRole::Title:
        // A title goes only on the window itself or on a group box.
        return &control == &window || qobject_cast<const QGroupBox*>(&control);
    case TextRole::Tab:
        return tabsOf(control) != nullptr;
    case TextRole::Item:
        return qobject_cast<const QComboBox*>(&control);
    }
    return false;
}

} // namespace

void ShowLanguageTexts(QWidget& window, std::span<const TextPlace> places, const LanguageTable& texts,
                       FitLabels fit) {
    std::set<QComboBox*> refilled; // each list is emptied before its first entry
    for (const TextPlace& place : places) {
        // findChild searches all descendants and takes the first match. MisplacedTexts reports any
        // name that occurs more than once.
        QWidget* control = place.control.empty() ? &window : namedControl(window, place);
        if (!control)
            continue; // MisplacedTexts tells the tests
        const QString text = qs(texts.text(place.slot));
        auto* label = qobject_cast<QLabel*>(control);
        switch (place.role) {
        case TextRole::Text:
            // A control that is neither a label nor a button silently gets no text; canShow
            // reports it to the tests.
            if (label)
                label->setText(text);
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->setText(text);
            // Only labels are resized; a button keeps its size.
            if (label && fit == FitLabels::Yes)
                label->adjustSize();
            break;
        case TextRole::Hint:
            control->setToolTip(PlainHint(text));
            break;
        case TextRole::Title:
            if (control == &window)
                window.setWindowTitle(text);
            else if (auto* group = qobject_cast<QGroupBox*>(control))
                group->setTitle(text);
            break;
        case TextRole::Tab:
            if (QTabWidget* tabs = tabsOf(*control))
                tabs->setTabText(tabs->indexOf(control), text);
            break;
        case TextRole::Item:
            if (auto* list = qobject_cast<QComboBox*>(control)) {
                // insert reports true only for a list's first Item place in this call. Each list
                // is therefore cleared once and then filled in table order, and calling again
                // refills it rather than appending to it.
                if (refilled.insert(list).second)
                    list->clear();
                list->addItem(text);
            }
            break;
        }
    }
}

QStringList MisplacedTexts(const QWidget& window, std::span<const TextPlace> places) {
    QStringList misplaced;
    for (const TextPlace& place : places) {
        // A place without a control name is the window itself, which is always there exactly once.
        // Otherwise the name must match exactly one descendant, because namedControl would
        // silently take the first of several.
        const bool once = place.control.empty() || window.findChildren<QWidget*>(nameOf(place)).size() == 1;
        const QWidget* control = place.control.empty() ? &window : namedControl(window, place);
        // The report names the control and the slot. A place on the window itself shows as " (slot
        // N)" with an empty name.
        if (!once || !control || !canShow(window, *control, place.role))
            misplaced << QString("%1 (slot %2)").arg(nameOf(place)).arg(place.slot);
    }
    return misplaced;
}

} // namespace ruz
