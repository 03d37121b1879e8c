/*
 * Builds and runs the update dialog: four address fields, an option list and a read-back box in
 * stacked panels, with Cancel and Update buttons. The constructor creates the controls once. Each
 * showing goes through FormShow, which loads the texts, stacks the panels to fix the window size,
 * and fills the controls from the saved address and the last choices. The update button reads the
 * controls once into a request and passes it, with the shared check, starter and job document, to
 * RunUpdateAttempt. Cancel ends a running check before the dialog closes.
 */
#include "update/UBoot.h"

#include "gui/Widgets.h"
#include "gui/WindowLook.h"
#include "gui/WindowTexts.h"

#include "app/ProgramState.h"
#include "platform/MessageBoxes.h"
#include "update/BootTexts.h"
#include "update/UComon.h"
#include "update/UpdateAttempt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace ruz {
namespace {

// The fixed client width, then the heights of the four panels. stackPanels adds the heights to get
// the window height: 69 + 49 + 72 + 40 = 230.
constexpr int ClientWidth = 449;
constexpr int TitleHeight = 69;
constexpr int AddressHeight = 49;
constexpr int OptionsHeight = 72;
constexpr int ButtonHeight = 40;

// FormShow and KeyPress move focus only to a field that is enabled, shown within the window and
// not NoFocus, so a hidden or disabled field is passed over.
bool canTakeFocus(const QWidget* widget, const QWidget* window) {
    return widget->isEnabled() && widget->isVisibleTo(window) && widget->focusPolicy() != Qt::NoFocus;
}

} // namespace

// check_ and starter_ are built on the two clocks, so the clocks are declared before them. The
// check's clock lets Cancel through, while the updater's clock only repaints.
TFBoot::TFBoot(ProgramState& state, Services services, EchoClient& echo, const NetworkInterfaces& interfaces,
               QWidget* parent)
    : CentredWindow(parent), state_(state), services_(services), interfaces_(interfaces),
      checkClock_(services.clock, QtEventClock::Input::Accept),
      updaterClock_(services.clock, QtEventClock::Input::Exclude), check_(echo, checkClock_),
      starter_(services.launcher, updaterClock_) {
    arrangeControls();
}

void TFBoot::arrangeControls() {
    setObjectName("TFBoot");
    setFont(QFont("Verdana", 8));
    // Every panel starts at the top left; stackPanels gives each its place.
    P_Title = MakeSized<QFrame>(this, "P_Title", {0, 0, ClientWidth, TitleHeight});
    L_SW_Code = MakeGreyLabel(P_Title, "L_SW_Code", {16, 6}, false, 20);
    L_SW_Desc = MakeGreyLabel(P_Title, "L_SW_Desc", {16, 44}, true);

    P_IP_Address = MakeSized<QFrame>(this, "P_IP_Address", {0, 0, ClientWidth, AddressHeight});
    L_IP_Address = MakeGreyLabel(P_IP_Address, "L_IP_Address", {16, 17}, false);
    const char* fieldNames[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    QLineEdit** fields[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int i = 0; i < 4; ++i) {
        // Each field is 40 wide, at 50-pixel steps from x = 240, so the fields start at 240, 290,
        // 340 and 390. The event filter sends their key presses to KeyPress.
        QLineEdit* field = MakeSized<QLineEdit>(P_IP_Address, fieldNames[i], {240 + 50 * i, 13, 40, 22});
        field->setText("0");
        field->installEventFilter(this);
        *fields[i] = field;
        // Four fields need only three dots. The dot after field i sits at 283 + 50i, in the gap
        // before the next field.
        if (i < 3)
            MakeGreyLabel(P_IP_Address, "L_Dot" + QByteArray::number(i + 1), {283 + 50 * i, 17}, false)
                ->setText(".");
    }

    P_Options = MakeSized<QFrame>(this, "P_Options", {0, 0, ClientWidth, OptionsHeight});
    L_Update_Option = MakeGreyLabel(P_Options, "L_Update_Option", {16, 12}, false);
    CB_Update_Options = MakeSized<QComboBox>(P_Options, "CB_Update_Options", {240, 8, 190, 24});
    CB_Update_Option_Read_Back =
        MakeSized<QCheckBox>(P_Options, "CB_Update_Option_Read_Back", {240, 40, 190, 22});

    P_Button = MakeSized<QFrame>(this, "P_Button", {0, 0, ClientWidth, ButtonHeight});
    Btn_Cancel = MakeSized<QPushButton>(P_Button, "Btn_Cancel", {16, 7, 110, 27});
    Btn_Update = MakeSized<QPushButton>(P_Button, "Btn_Update", {ClientWidth - 16 - 180, 7, 180, 27});
    // Enter alone must never start an update, wherever the focus is: no button takes it.
    Btn_Cancel->setAutoDefault(false);
    Btn_Update->setAutoDefault(false);

    QWidget* const chain[] = {
        E_IP1, E_IP2, E_IP3, E_IP4, CB_Update_Options, CB_Update_Option_Read_Back, Btn_Cancel, Btn_Update};
    // Each call links one neighbouring pair, so Tab walks the chain from E_IP1 to Btn_Update.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
}

void TFBoot::stackPanels() {
    int top = 0;
    // Each panel goes below the heights of those placed before it, so P_Button lands at 190 and
    // the window becomes 449 × 230.
    for (QFrame* panel : {P_Title, P_IP_Address, P_Options}) {
        panel->move(0, top);
        panel->show();
        top += panel->height();
    }
    P_Button->move(0, top);
    setFixedSize(ClientWidth, top + P_Button->height());
}

void TFBoot::FormShow() {
    Set_Lang();
    L_SW_Code->setText(qs(state_.identity.SW_Code));
    L_SW_Code->adjustSize();
    stackPanels();
    std::string parts[4];
    const std::string& address = state_.settings.ipaddress;
    // If the saved address is empty or SplitIpAddress rejects it, the fields keep the text they
    // already hold: "0" on the first showing.
    if (!address.empty() && SplitIpAddress(address, parts[0], parts[1], parts[2], parts[3]))
        for (int i = 0; i < 4; ++i)
            addressFields()[i]->setText(qs(parts[i]));
    CB_Update_Options->setCurrentIndex(Last_Update_Option);
    CB_Update_Option_Read_Back->setChecked(Last_Read_Back);
    if (canTakeFocus(E_IP1, this))
        E_IP1->setFocus();
}

void TFBoot::Set_Lang() {
    // Refilling the options list chooses its first entry; FormShow then chooses the last one used.
    ShowLanguageTexts(*this, BootTexts, state_.languageTable, FitLabels::Yes);
}

// Only "." is handled. It moves focus to the next field and is always consumed, so a dot never
// enters any field, not even the fourth, where focus stays put. Typing "192." in E_IP1 leaves
// "192" there and focuses E_IP2. Other keys return false and reach the field.
bool TFBoot::KeyPress(QLineEdit* Sender, const QString& Key) {
    if (Key != ".")
        return false;
    const auto fields = addressFields();
    const auto at = std::find(fields.begin(), fields.end(), Sender);
    if (at != fields.end() && at + 1 != fields.end() && canTakeFocus(at[1], this))
        at[1]->setFocus(Qt::TabFocusReason); // selects its text, so typing replaces it
    return true;
}

UpdateRequest TFBoot::request() const {
    const auto fields = addressFields();
    const std::string host =
        (fields[0]->text() + "." + fields[1]->text() + "." + fields[2]->text() + "." + fields[3]->text())
            .toStdString();
    return {host, CB_Update_Options->currentIndex(), CB_Update_Option_Read_Back->isChecked()};
}

// The request is taken when the button is pressed: edits made while the check runs do not
// change the address that was checked or the job that follows. The fields are read as decimal
// bytes; the job, the check and ipaddress get the canonical address.
void TFBoot::Btn_UpdateClick() {
    // A click that arrives while an attempt runs is ignored. The check, the updater wait and the
    // message boxes can all deliver such a click.
    if (busy_)
        return;
    // busy_ goes back to false only when the method returns, after ShowUpdateMessages, so clicks
    // are also ignored while the messages are shown.
    const QScopedValueRollback busy(busy_, true);
    const UpdateRequest asked = request();
    const SlotTexts texts = TableTexts(state_.languageTable);
    // This runs only if the preflight reports that the image's built-in defaults would be sent.
    const auto confirmDefaults = [&](const ImageDefaultsNotice& notice) {
        return services_.messages.warningQuestion(DefaultsQuestion(notice, texts));
    };
    UpdateTools tools{services_.fs, check_, jobDocument_,    starter_,
                      interfaces_,  texts,  confirmDefaults, updaterLimitMs};
    // The saved address is passed by reference; RunUpdateAttempt replaces it with the canonical
    // form only once the device has answered.
    const UpdateOutcome outcome = RunUpdateAttempt(tools, asked, state_.paths, state_.settings.ipaddress);
    // A bad address, a failed preflight, declined defaults or a silent device leaves the
    // remembered choices as they were.
    if (outcome.deviceAnswered()) {
        Last_Update_Option = asked.updateOption;
        Last_Read_Back = asked.readBack;
    }
    ShowUpdateMessages(services_.messages, outcome);
}

void TFBoot::reject() {
    // Cancelling first makes a running check stop as Cancelled, so the attempt ends without a
    // message before the dialog closes.
    check_.cancel();
    QDialog::reject();
}

bool TFBoot::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on line edits are diverted. The filter is installed only on the four
    // address fields.
    if (event->type() == QEvent::KeyPress)
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            return KeyPress(field, static_cast<QKeyEvent*>(event)->text());
    return QDialog::eventFilter(watched, event);
}

} // namespace ruz
