#pragma once

#include "gui/CentredWindow.h"
#include "gui/Services.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ruz {

struct ProgramState;

// Asks for the name of a new configuration, creates its folder and makes it the active one.
// exec() returns Accepted once a configuration was created; Rejected changed nothing.
class TFNew_Project : public CentredWindow<QDialog> {
    Q_OBJECT

public:
    TFNew_Project(ProgramState& state, Services services, QWidget* parent = nullptr);

    // Prepares each showing: an empty field that has the focus.
    void FormShow();
    // Enter (Return or the keypad's Enter) confirms; true when the key was taken, false when it
    // goes into the field.
    bool E_New_ProjKeyPress(int Key);
    void Btn_OKClick();
    void Set_Lang();

    QFrame* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* E_New_Proj = nullptr;
    QFrame* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    void prepareShowing() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();

    ProgramState& state_;
    Services services_;
};

} // namespace ruz
