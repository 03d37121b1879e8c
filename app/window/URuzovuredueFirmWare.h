#pragma once

#include "app/window/ProgramDialogs.h"
#include "gui/CentredWindow.h"
#include "gui/Services.h"
#include "image/BankFile.h"

#include "options/VersionCheckSchedule.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace ruz {

struct ProgramState;
class BackgroundVersionCheck;
class QtIntervalTimer;
class ToolkitTranslations;
class VersionChecker;

// The main window: identity, the active configuration and the three-step workflow.
class TFRuzovuredueFirmWare : public CentredWindow<QWidget> {
    Q_OBJECT

public:
    // Runs the whole start-up sequence for the program folder exeDir. `translations` follow the
    // language in use, for the toolkit's standard buttons.
    TFRuzovuredueFirmWare(ProgramState& state, Services services, VersionChecker& checker,
                          ToolkitTranslations& translations, const std::string& exeDir,
                          QWidget* parent = nullptr);
    ~TFRuzovuredueFirmWare() override;

    // The dialogs come after the main window, which asks for each one when it opens it.
    void setDialogs(ProgramDialogs& dialogs) { dialogs_ = &dialogs; }

    void Btn_Click(QObject* Sender);
    void Create_New_Project();
    void Open_Project();
    void Set_Lang();
    void Change_Language();
    void Update_Device();
    void Show_Options();
    void Timer_UpdateTimer();
    void LL_UpdateLinkClick(const std::string& target);
    void L_NorvaneClick();
    // The close handler: saves the program settings.
    void FormClose();

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* L_Begin = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QToolButton* Btn_Info = nullptr;
    QToolButton* Btn_Opz = nullptr;
    QToolButton* Btn_Close = nullptr;
    QLabel* L_Step[8] = {}; // L_Step_1 .. L_Step_8
    QLabel* L_Norvane = nullptr;
    QPushButton* Btn_New = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Prm_Gen = nullptr;
    QPushButton* Btn_CreateBin = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* LL_Update = nullptr;
    QTimer* Timer_Update = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const std::string& exeDir);
    void arrangeControls();
    void showNoConfiguration();
    void showActiveConfiguration();
    // Message titles and the toolkit's buttons in the language in use.
    void useLanguageForBoxes();

    ProgramState& state_;
    Services services_;
    ProgramDialogs* dialogs_ = nullptr;
    VersionChecker& checker_;
    ToolkitTranslations& translations_;
    std::unique_ptr<QtIntervalTimer> updateTimer_;
    std::optional<VersionCheckSchedule> schedule_;
    std::unique_ptr<BackgroundVersionCheck> versionCheck_; // Timer_Update's check
    // What Update Device compiles and sends.
    BankImage bankImage_;
};

} // namespace ruz
