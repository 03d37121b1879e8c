/*
 * Builds the New Configuration dialog at a fixed size and turns OK into a call to
 * CreateConfiguration with the typed name. Created closes the dialog as accepted. Any other
 * outcome shows the language table's message for it and leaves the dialog open. Enter in the field
 * takes the same path as OK.
 */
#include "configurations/UNew_Project.h"

#include "app/ProgramState.h"
#include "configurations/NewConfiguration.h"
#include "configurations/NewProjectTexts.h"
#include "gui/DialogParts.h"
#include "gui/Widgets.h"
#include "gui/WindowLook.h"
#include "gui/WindowTexts.h"
#include "platform/MessageBoxes.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ruz {

TFNew_Project::TFNew_Project(ProgramState& state, Services services, QWidget* parent)
    : CentredWindow(parent), state_(state), services_(services) {
    FormCreate();
}

void TFNew_Project::FormCreate() {
    setObjectName("TFNew_Project");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fixed before the button panel is placed, because the panel's geometry is computed from
    // height() and width().
    setFixedSize(331, 162);
    SetWindowLook(*this);

    const conf_ui::TitlePanel title = conf_ui::MakeTitlePanel(this);
    P_Title = title.P_Title;
    L_SW_Code = title.L_SW_Code;
    L_SW_Desc = title.L_SW_Desc;
    Label1 = MakeLabel(this, "Label1", {16, 70});
    E_New_Proj = MakeNamed<QLineEdit>(this, "E_New_Proj");
    E_New_Proj->setGeometry(16, 94, 297, E_New_Proj->sizeHint().height());
    // With the filter installed, eventFilter sees the field's key presses before the field does.
    E_New_Proj->installEventFilter(this);

    P_Button = conf_ui::MakePanel(this, "P_Button");
    P_Button->setGeometry(0, height() - conf_ui::ButtonPanelHeight, width(), conf_ui::ButtonPanelHeight);
    Btn_OK = conf_ui::MakeButton(P_Button, "Btn_OK", {85, 6});
    Btn_Cancel = conf_ui::MakeButton(P_Button, "Btn_Cancel", {203, 6});
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    L_SW_Code->setText(qs(state_.identity.SW_Code));
    L_SW_Code->adjustSize();
    Set_Lang();
}

void TFNew_Project::FormShow() {
    E_New_Proj->clear();
    if (E_New_Proj->isEnabled())
        E_New_Proj->setFocus();
}

bool TFNew_Project::E_New_ProjKeyPress(int Key) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return false;
    Btn_OKClick();
    return true;
}

void TFNew_Project::Btn_OKClick() {
    // toStdString yields UTF-8, and the name is passed on untrimmed, so " a" and "a" are different
    // names.
    const auto outcome =
        CreateConfiguration(services_.fs, state_.paths, state_.settings, E_New_Proj->text().toStdString());
    if (outcome == NewConfigurationOutcome::Created)
        accept();
    else
        services_.messages.error(state_.languageTable.text(MessageSlot(outcome)));
}

void TFNew_Project::Set_Lang() {
    ShowLanguageTexts(*this, NewProjectTexts, state_.languageTable, FitLabels::Yes);
}

bool TFNew_Project::eventFilter(QObject* watched, QEvent* event) {
    // Taking Enter here keeps the dialog's default button from confirming a second time.
    if (watched == E_New_Proj && event->type() == QEvent::KeyPress)
        return E_New_ProjKeyPress(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

} // namespace ruz
