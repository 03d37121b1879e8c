#pragma once

#include "gui/CentredWindow.h"
#include "gui/Services.h"
#include "options/VersionNotice.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ruz {

struct ProgramState;
class VersionChecker;

// The software options: language, internet and version check, table preferences. OK stores the
// choices in ProgramSettings; the caller then saves them and lets the version-check timer follow.
class TFSoftOptions : public CentredWindow<QDialog> {
    Q_OBJECT

public:
    // `changeLanguage` re-applies the texts of every window (the main window's Change_Language);
    // without it only this dialog's texts follow a language change.
    TFSoftOptions(ProgramState& state, Services services, VersionChecker& checker,
                  std::function<void()> changeLanguage = {}, QWidget* parent = nullptr);

    void FormShow();
    void Create_Lang_List();
    void Update_Lang_Page(int page);
    void Btn_NextClick(QObject* Sender);
    void LangClick(QObject* Sender);
    void CB_En_ConClick();
    void Update_CheckBox();
    void Btn_OKClick();
    void Set_Lang();
    // Starts a check off the interface thread; the button says so and rests until the outcome.
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const QString& target);

    std::vector<std::string> SL_Languages;
    int Show_Page = 1;
    std::string Language_In_Use;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QTabWidget* PC_Options = nullptr;
    QWidget* TS_Language = nullptr;
    QWidget* TS_Con_Options = nullptr;
    QWidget* TS_Soft_Settings = nullptr;
    QLabel* L_Sel_Lang = nullptr;
    QLabel* I_L[6] = {}; // I_L1 .. I_L6, the flags
    QLabel* L_L[6] = {}; // L_L1 .. L_L6, the names
    QPushButton* Btn_Prev = nullptr;
    QLabel* L_Page_Lang = nullptr;
    QPushButton* Btn_Next = nullptr;
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;
    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    // The dialog takes the size the texts of the language in use need.
    void prepareShowing() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void arrangeControls();
    QWidget* arrangeLanguageTab();
    QWidget* arrangeConnectionTab();
    QWidget* arrangeSettingsTab();
    void connectHandlers();
    void showFlag(int item, const std::string& language);
    void showLanguageLines();
    int itemOf(QObject* control) const;
    int checkButtonSlot() const;
    void showCheckButton();
    void showCheckOutcome(bool newer);

    ProgramState& state_;
    Services services_;
    VersionChecker& checker_;
    std::function<void()> changeLanguage_;
    BackgroundVersionCheck versionCheck_{checker_}; // its outcome is dropped when the dialog closes
};

} // namespace ruz
