/*
 * Builds the parts the configuration dialogs share: a white title panel with two grey labels,
 * panels without a frame, and buttons of a fixed size. Each part is named through MakeNamed, which
 * is how tests and language tables find it.
 */
#include "gui/DialogParts.h"

#include "gui/Widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace ruz::conf_ui {

TitlePanel MakeTitlePanel(QWidget* window) {
    TitlePanel title{};
    title.P_Title = MakePanel(window, "P_Title");
    // The panel starts as wide as the window is at this moment.
    title.P_Title->setGeometry(0, 0, window->width(), TitleHeight);
    QPalette white = title.P_Title->palette();
    white.setColor(QPalette::Window, Qt::white);
    title.P_Title->setPalette(white);
    title.L_SW_Code = MakeGreyLabel(title.P_Title, "L_SW_Code", {16, 8}, false, 20);
    title.L_SW_Desc = MakeGreyLabel(title.P_Title, "L_SW_Desc", {16, 42}, true);
    return title;
}

QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = MakeNamed<QFrame>(parent, name);
    panel->setFrameShape(QFrame::NoFrame);
    // Without auto-fill, the panel's Window colour, such as the title's white, would not be
    // painted.
    panel->setAutoFillBackground(true);
    return panel;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QPoint place) {
    return MakeSized<QPushButton>(parent, name, QRect(place, ButtonSize));
}

} // namespace ruz::conf_ui
