#include "gui/DialogParts.h"

#include "gui/WindowLook.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace ruz::conf_ui {
namespace {

void MakeGrey(QLabel& label) {
    SetGreyText(label, label.font().bold());
}

} // namespace

TitlePanel MakeTitlePanel(QWidget* window) {
    TitlePanel title{};
    title.P_Title = MakePanel(window, "P_Title");
    title.P_Title->setGeometry(0, 0, window->width(), TitleHeight);
    QPalette white = title.P_Title->palette();
    white.setColor(QPalette::Window, Qt::white);
    title.P_Title->setPalette(white);

    title.L_SW_Code = MakeLabel(title.P_Title, "L_SW_Code", {16, 8});
    MakeGrey(*title.L_SW_Code);
    QFont large = title.L_SW_Code->font();
    large.setPointSize(20);
    title.L_SW_Code->setFont(large);

    title.L_SW_Desc = MakeLabel(title.P_Title, "L_SW_Desc", {16, 42});
    MakeGrey(*title.L_SW_Desc);
    QFont bold = title.L_SW_Desc->font();
    bold.setBold(true);
    title.L_SW_Desc->setFont(bold);
    return title;
}

QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint place) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(place);
    label->setTextFormat(Qt::PlainText); // language texts are never markup
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QPoint place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(QRect(place, ButtonSize));
    return button;
}

} // namespace ruz::conf_ui
