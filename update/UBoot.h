#pragma once

#include "app/StartProgram.h"
#include "gui/CentredWindow.h"
#include "gui/Services.h"
#include "platform/QtEventClock.h"
#include "platform/Xml.h"
#include "update/PingCheck.h"
#include "update/UpdateJob.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ruz {

class EchoClient;
class NetworkInterfaces;
struct ProgramState;

// The update dialog: the device address, the update option and read back; the update button
// checks the updater, the firmware and the image, that the device answers, writes the job, runs
// the updater and records the attempt. The interfaces are read when the device is not found.
class TFBoot : public CentredWindow<QDialog> {
    Q_OBJECT

public:
    TFBoot(ProgramState& state, Services services, EchoClient& echo, const NetworkInterfaces& interfaces,
           QWidget* parent = nullptr);

    void FormShow();
    void Set_Lang();
    // The key handler of the four address fields; true when the key is consumed.
    bool KeyPress(QLineEdit* Sender, const QString& Key);
    void Btn_UpdateClick();

    // The outcome of the last completed echo request: 0 none yet, 1 answered, 2 not answered.
    int Ping_Result() const { return check_.Ping_Result; }
    // A check or an updater wait is under way.
    bool busy() const { return busy_; }
    // The address, option and read-back choice as the controls hold them.
    UpdateRequest request() const;

    // Set by the main window before every showing; 1: update over Ethernet.
    int Form_Type = 0;
    // The choice of the last update whose device answered; kept for the whole run, not saved.
    static inline int Last_Update_Option = 0;
    static inline bool Last_Read_Back = false;
    // How long the update button waits for the updater; tests shorten it.
    unsigned updaterLimitMs = StartProgramLimitMs;

    QFrame* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QFrame* P_IP_Address = nullptr;
    QLabel* L_IP_Address = nullptr;
    QLineEdit* E_IP1 = nullptr;
    QLineEdit* E_IP2 = nullptr;
    QLineEdit* E_IP3 = nullptr;
    QLineEdit* E_IP4 = nullptr;
    QFrame* P_Options = nullptr;
    QLabel* L_Update_Option = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QFrame* P_Button = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;

public Q_SLOTS:
    // Also ends a running check, so that closing the dialog never leads to an update.
    void reject() override;

protected:
    void prepareShowing() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrangeControls();
    void stackPanels();
    std::array<QLineEdit*, 4> addressFields() const { return {E_IP1, E_IP2, E_IP3, E_IP4}; }

    ProgramState& state_;
    Services services_;
    const NetworkInterfaces& interfaces_;
    QtEventClock checkClock_;   // the check accepts input: Cancel ends it
    QtEventClock updaterClock_; // the updater wait repaints but takes no input
    PingCheck check_;
    ProgramStarter starter_;
    XmlDocument jobDocument_;
    bool busy_ = false;
};

} // namespace ruz
