#pragma once

#include "gui/CentredWindow.h"
#include "gui/Services.h"

#include <QDialog>

#include <string>
#include <string_view>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace ruz {

struct ProgramState;

// Lists the existing configurations and lets the user pick one. exec() returns Accepted with the
// choice in Name_Conf (empty when the list is empty), or Rejected. Changes no shared state.
class TFOpenConf : public CentredWindow<QDialog> {
    Q_OBJECT

public:
    TFOpenConf(ProgramState& state, Services services, QWidget* parent = nullptr);

    // Rebuilds the list from the disk and pre-selects the active configuration, else the first.
    void FormShow();
    void Load_Existing_Configuration();
    int Search_Open_Conf(std::string_view snc) const;
    // The selection changed by mouse or keyboard.
    void ListBox1Click();
    void Set_Lang();

    std::vector<std::string> SL; // the folder names listed at the last showing
    std::string Name_Conf;       // the chosen name, kept between showings

    QFrame* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QFrame* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    void prepareShowing() override { FormShow(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void placeControls();

    ProgramState& state_;
    Services services_;
};

} // namespace ruz
