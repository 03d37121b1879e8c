#pragma once

#include <QRect>

#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Building blocks both configuration dialogs share.
namespace ruz::conf_ui {

inline constexpr int TitleHeight = 69;
inline constexpr int ButtonPanelHeight = 40;
inline constexpr QSize ButtonSize{110, 28};

struct TitlePanel {
    QFrame* P_Title;
    QLabel* L_SW_Code; // large grey
    QLabel* L_SW_Desc; // grey bold
};
// The panel along the top edge with its two labels; the owner sets the panel's width.
TitlePanel MakeTitlePanel(QWidget* window);

// A panel without a frame; its owner places it.
QFrame* MakePanel(QWidget* parent, const char* name);
QPushButton* MakeButton(QWidget* parent, const char* name, QPoint place);

} // namespace ruz::conf_ui
