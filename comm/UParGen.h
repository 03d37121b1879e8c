#pragma once

#include "comm/CommSettings.h"
#include "comm/GroupLayout.h"
#include "gui/CentredWindow.h"
#include "gui/Services.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ruz {

struct ProgramState;

// The Set Communication dialog: the active configuration's ParGen.xml in three collapsible groups.
// Created once; every opening reloads the entries, the collapse state lasts for the run.
//
// Opening: call Execute(), which loads and then runs the dialog modally. A settings file that is
// not well-formed is reported and the dialog does not open (Execute() returns Rejected). Callers
// that run exec() themselves must call FormShow() first and open only when it returns true.
class TFParGen : public CentredWindow<QDialog> {
    Q_OBJECT

public:
    TFParGen(ProgramState& state, Services services, QWidget* parent = nullptr);

    int Execute();

    // Loads state.paths.Conf_File into the controls; false, after showing the parser's error and
    // leaving the controls alone, when the file is not well-formed.
    bool FormShow();
    void FormActivate();
    void On_Change();
    void On_Click();
    // The first invalid byte field shows its row's message; true when all pass.
    bool Controllo_Dati();
    // Validates, asks about network settings a device could not work with (No is the default), and
    // saves; stays open with every entry when any of them fails.
    void Btn_OKClick();
    void Btn_CancelClick();
    void Set_Lang();

    void Collapse_Expand_Creation();
    void Btn_GB_Collapse(QObject* Sender);
    void Btn_GB_Expande(QObject* Sender);
    void Move_GroupBoxs();

    // Escape goes through Btn_CancelClick, so edits are not dropped without the question.
    void reject() override;

    // The entries as they stand in the controls.
    CommSettings entries() const;
    // True when the network settings are sound, or the user chose to save them anyway.
    bool networkSettingsAccepted();

    bool Is_Change = false;
    GroupFlags groupFlags;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QGroupBox* GB_RS232 = nullptr;
    QLabel* L_RS232_Baud = nullptr;
    QComboBox* CB_RS232_Baud = nullptr;
    QLabel* L_RS232_Par = nullptr;
    QComboBox* CB_RS232_Parity = nullptr;
    QGroupBox* GB_RS422 = nullptr;
    QLabel* L_RS422_Baud = nullptr;
    QComboBox* CB_RS422_Baud = nullptr;
    QLabel* L_RS422_Par = nullptr;
    QComboBox* CB_RS422_Parity = nullptr;
    QGroupBox* GB_Ethernet = nullptr;
    QLabel* L_Ethernet_IP_Add = nullptr;
    QLabel* L_Ethernet_SM_Add = nullptr;
    QCheckBox* CB_Ethernet_En_GAT = nullptr;
    QLineEdit* E_Ethernet_IP[4] = {};  // E_Ethernet_IP1 .. E_Ethernet_IP4
    QLineEdit* E_Ethernet_SM[4] = {};  // E_Ethernet_SM1 .. E_Ethernet_SM4
    QLineEdit* E_Ethernet_GAT[4] = {}; // E_Ethernet_GAT1 .. E_Ethernet_GAT4
    QToolButton* Btn_RS232_Collapse = nullptr;
    QToolButton* Btn_RS232_Expande = nullptr;
    QToolButton* Btn_RS422_Collapse = nullptr;
    QToolButton* Btn_RS422_Expande = nullptr;
    QToolButton* Btn_Ethernet_Collapse = nullptr;
    QToolButton* Btn_Ethernet_Expande = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Group {
        CommGroup id = CommGroup::RS232;
        QGroupBox* box = nullptr;
        QToolButton* collapse = nullptr;
        QToolButton* expand = nullptr;
        std::vector<QWidget*> content; // hidden while collapsed, in this order
    };

    void FormCreate();
    // Builds every control at its fixed place (UParGenControls.cpp).
    void createControls();
    void createSerialGroup(Group& group, const char* port, QLabel*& baudLabel, QComboBox*& baudList,
                           QLabel*& parityLabel, QComboBox*& parityList);
    void createEthernetGroup(Group& group);
    void createGroupButtons(Group& group, const char* port);
    void setFocusOrder();
    void connectHandlers();
    void showEntries(const CommSettings& settings);

    ProgramState& state_;
    Services services_;
    std::array<Group, 3> groups_; // in the order of CommGroups
    // In the order of CodeElements and ByteTextElements, so entries map to the file by table.
    std::array<QComboBox*, 4> codeLists_{};
    std::array<QLineEdit*, 12> byteFields_{};
};

} // namespace ruz
