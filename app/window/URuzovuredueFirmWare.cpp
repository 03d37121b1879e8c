/*
 * The main window lays out its controls at fixed positions and runs start-up, which fills the
 * language table and identity. It then shows those texts and reports any start-up errors. All
 * seven buttons go through Btn_Click, and the last two actions need an active configuration. A
 * timer drives a background version check through a schedule, and the result appears in the
 * LL_Update link label. Dialogs come from ProgramDialogs, which must be set before any button is
 * used, and closing the window saves the program settings.
 */
#include "app/window/URuzovuredueFirmWare.h"

#include "BuildConfig.h"
#include "app/ActiveConfiguration.h"
#include "app/ProgramState.h"
#include "app/Startup.h"
#include "app/window/MainWindowTexts.h"
#include "comm/UParGen.h"
#include "configurations/UNew_Project.h"
#include "configurations/UOpenConf.h"
#include "gui/Widgets.h"
#include "gui/WindowLook.h"
#include "gui/WindowTexts.h"
#include "image/BankFile.h"
#include "options/UAbout.h"
#include "options/USoftOptions.h"
#include "options/VersionCheck.h"
#include "options/VersionNotice.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/QtTranslations.h"
#include "update/UBoot.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace ruz {
namespace {

// Plain palettes and fonts rather than style sheets: they cost nothing at start-up.
QFrame* makeShape(QWidget* parent, const char* name, QRect geometry, QFrame::Shape shape) {
    auto* frame = MakeSized<QFrame>(parent, name, geometry);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Plain);
    QPalette palette = frame->palette();
    // A plain frame draws its outline in the WindowText colour, so this greys the box or line.
    palette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    frame->setPalette(palette);
    return frame;
}

template <class Button>
Button* makeButton(QWidget* parent, const char* name, QRect geometry, QStyle::StandardPixmap icon) {
    auto* button = MakeSized<Button>(parent, name, geometry);
    // The icon comes from the parent's style, so it follows the platform theme.
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(24, 24));
    // Clicking a button does not take keyboard focus; only Tab does.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

TFRuzovuredueFirmWare::TFRuzovuredueFirmWare(ProgramState& state, Services services, VersionChecker& checker,
                                             ToolkitTranslations& translations, const std::string& exeDir,
                                             QWidget* parent)
    : CentredWindow(parent), state_(state), services_(services), checker_(checker),
      translations_(translations) {
    FormCreate(exeDir);
}

TFRuzovuredueFirmWare::~TFRuzovuredueFirmWare() = default;

void TFRuzovuredueFirmWare::FormCreate(const std::string& exeDir) {
    state_.languageTable = LanguageTable(); // created empty; the language step fills it
    arrangeControls();
    // arrangeControls must run first: it creates schedule_, which the next lines dereference.
    const StartupOutcome outcome = RunStartup(state_, exeDir, services_.fs);
    useLanguageForBoxes(); // the start-up messages already speak the language in use
    schedule_->follow(outcome.versionCheckTimerOn);
    setWindowTitle(qs(state_.identity.Title));
    L_SW_Code->setText(qs(state_.identity.SW_Code));
    L_SW_Desc->setText(qs(state_.identity.SW_Desc));
    // Errors are reported only after useLanguageForBoxes, so their box titles are already
    // translated.
    if (outcome.languageError)
        services_.messages.error(
            MessageWithReason(state_.languageTable, SlotLanguageNotRead, *outcome.languageError));
    if (outcome.settingsError)
        services_.messages.error(*outcome.settingsError);
    if (outcome.configurationRestored)
        showActiveConfiguration();
    else
        showNoConfiguration();
    // Texts are set before sizing so labels measure the translated texts. In the 694-pixel window,
    // a 130-pixel web label must start at most 694-10-130=554, so it moves left from 565. A
    // 100-pixel one stays at 565.
    Set_Lang();
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();
    // The web address keeps its place unless this platform's font makes it run past the edge.
    L_Norvane->move(std::min(L_Norvane->x(), width() - 10 - L_Norvane->width()), L_Norvane->y());
}

void TFRuzovuredueFirmWare::arrangeControls() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Every position below is absolute within this fixed size.
    setFixedSize(694, 352);
    SetWindowLook(*this);

    L_SW_Code = MakeGreyLabel(this, "L_SW_Code", {16, 8}, false, 20);
    L_SW_Desc = MakeGreyLabel(this, "L_SW_Desc", {16, 42}, true);
    L_Begin = MakeGreyLabel(this, "L_Begin", {16, 84}, true);
    Shape2 = makeShape(this, "Shape2", {80, 70, 348, 36}, QFrame::Box);
    L_Name_Conf = MakeGreyLabel(this, "L_Name_Conf", {87, 75}, false);
    L_Name_Conf_L2 = MakeGreyLabel(this, "L_Name_Conf_L2", {87, 88}, false);

    Btn_Info = makeButton<QToolButton>(this, "Btn_Info", {516, 8, 50, 50}, QStyle::SP_MessageBoxInformation);
    Btn_Opz = makeButton<QToolButton>(this, "Btn_Opz", {574, 8, 50, 50}, QStyle::SP_FileDialogDetailedView);
    Btn_Close = makeButton<QToolButton>(this, "Btn_Close", {632, 8, 50, 50}, QStyle::SP_DialogCloseButton);

    // Eight step labels 44 pixels apart from y=128, so L_Step_3 sits at 128+44*2=216. Only the
    // first three are shown.
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "L_Step_" + QByteArray::number(i + 1);
        L_Step[i] = MakeGreyLabel(this, name, {16, 128 + 44 * i}, true);
        L_Step[i]->setVisible(i < 3);
    }
    // Shares the row of the third step label, y=216.
    L_Norvane = MakeGreyLabel(this, "L_Norvane", {565, L_Step[2]->y()}, true);
    L_Norvane->setText(qs(build::MakerWebServer));
    L_Norvane->setCursor(Qt::PointingHandCursor);
    L_Norvane->installEventFilter(this);

    Btn_New = makeButton<QPushButton>(this, "Btn_New", {80, 112, 170, 36}, QStyle::SP_FileIcon);
    Btn_Open = makeButton<QPushButton>(this, "Btn_Open", {258, 112, 170, 36}, QStyle::SP_DirOpenIcon);
    Btn_Prm_Gen = makeButton<QPushButton>(this, "Btn_Prm_Gen", {80, 156, 170, 36}, QStyle::SP_DriveNetIcon);
    Btn_CreateBin = makeButton<QPushButton>(this, "Btn_CreateBin", {80, 200, 170, 36}, QStyle::SP_ArrowUp);

    // A separator one pixel high at 200+51=251, below the last button's bottom edge at 236.
    Shape1 = makeShape(this, "Shape1", {10, Btn_CreateBin->y() + 51, 674, 1}, QFrame::HLine);

    LL_Update = MakeGreyLabel(this, "LL_Update", {208, 19}, false);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->hide();

    // Order matters: the timer, then its wrapper, then the schedule built on the wrapper.
    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName("Timer_Update");
    updateTimer_ = std::make_unique<QtIntervalTimer>(*Timer_Update);
    schedule_.emplace(*updateTimer_); // the first check comes a minute after the timer is on
    versionCheck_ = std::make_unique<BackgroundVersionCheck>(checker_);
    connect(Timer_Update, &QTimer::timeout, this, [this] { Timer_UpdateTimer(); });
    connect(LL_Update, &QLabel::linkActivated, this,
            [this](const QString& target) { LL_UpdateLinkClick(target.toStdString()); });

    // One handler serves all seven buttons and tells them apart by pointer.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             Btn_Info, Btn_Opz, Btn_Close, Btn_New, Btn_Open, Btn_Prm_Gen, Btn_CreateBin})
        connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });
}

void TFRuzovuredueFirmWare::showNoConfiguration() {
    ShowInFrame(*L_Name_Conf, qs(state_.languageTable.text(SlotNoConfiguration)), *Shape2);
    ShowInFrame(*L_Name_Conf_L2, qs(state_.languageTable.text(SlotHowToBegin)), *Shape2);
}

void TFRuzovuredueFirmWare::showActiveConfiguration() {
    ShowInFrame(*L_Name_Conf, qs(state_.languageTable.text(SlotActiveConfiguration)), *Shape2);
    ShowInFrame(*L_Name_Conf_L2, qs(state_.settings.projectname), *Shape2);
}

void TFRuzovuredueFirmWare::Btn_Click(QObject* Sender) {
    if (Sender == Btn_Close) {
        close();
        return;
    }
    if (Sender == Btn_New) {
        Create_New_Project();
        return;
    }
    if (Sender == Btn_Open) {
        Open_Project();
        return;
    }
    if (Sender == Btn_Info) {
        // The About box needs no active configuration.
        dialogs_->about().exec();
        return;
    }
    if (Sender == Btn_Opz) {
        Show_Options();
        return;
    }
    // Only Btn_Prm_Gen and Btn_CreateBin get this far. An empty Active_Conf_Dir means there is no
    // configuration, so neither action opens.
    if (state_.paths.Active_Conf_Dir.empty()) {
        services_.messages.error(state_.languageTable.text(SlotNoValidConfiguration));
        return;
    }
    if (Sender == Btn_Prm_Gen)
        dialogs_->parGen().Execute(); // its result changes nothing here
    else if (Sender == Btn_CreateBin)
        Update_Device();
}

void TFRuzovuredueFirmWare::Create_New_Project() {
    // The dialog itself makes the new configuration the active one.
    if (dialogs_->newProject().exec() == QDialog::Accepted)
        showActiveConfiguration();
}

void TFRuzovuredueFirmWare::Open_Project() {
    TFOpenConf& openConf = dialogs_->openConf();
    if (openConf.exec() != QDialog::Accepted)
        return;
    // The folder is checked after activation, and an empty one is shown as no configuration.
    ActivateConfiguration(state_.paths, state_.settings, openConf.Name_Conf);
    if (state_.paths.Active_Conf_Dir.empty())
        showNoConfiguration();
    else
        showActiveConfiguration();
}

void TFRuzovuredueFirmWare::Show_Options() {
    if (dialogs_->softOptions().exec() != QDialog::Accepted)
        return;
    // A failed save is reported but does not stop the schedule from taking up the accepted
    // options.
    if (auto saved = SaveProgramSettings(services_.fs, state_.paths, state_.settings); !saved)
        services_.messages.error(
            MessageWithReason(state_.languageTable, SlotSettingsNotSaved, saved.error()));
    // Starts or stops the periodic check according to the options as they now stand.
    schedule_->follow(VersionCheckWanted(state_));
}

void TFRuzovuredueFirmWare::Timer_UpdateTimer() {
    // The request runs on a thread of its own; the window takes input until the outcome comes.
    schedule_->Timer_UpdateTimer([this] {
        // checkEnded runs only in the result callback, after the notice has been updated.
        versionCheck_->start([this](bool newer) {
            ShowUpdateNotice(*LL_Update, newer, checker_, state_.languageTable);
            schedule_->checkEnded();
        });
    });
}

void TFRuzovuredueFirmWare::LL_UpdateLinkClick(const std::string& target) {
    OpenWebAddress(services_, state_.languageTable, target);
}

void TFRuzovuredueFirmWare::Update_Device() {
    // A failure ends the action: the device must never get a stale or missing image.
    if (auto written = bankImage_.compileBankFile(services_.fs, state_.paths.Active_Conf_Dir); !written) {
        services_.messages.error(written.error());
        return;
    }
    TFBoot& boot = dialogs_->boot();
    boot.Form_Type = 1; // update over the network
    boot.exec();
}

void TFRuzovuredueFirmWare::Set_Lang() {
    ShowLanguageTexts(*this, MainWindowTexts, state_.languageTable, FitLabels::Yes);
    // The message titles and the toolkit's buttons follow the main window's texts.
    useLanguageForBoxes();
}

void TFRuzovuredueFirmWare::useLanguageForBoxes() {
    const LanguageTable& t = state_.languageTable;
    services_.messages.setTitles(
        {t.text(SlotErrorTitle), t.text(SlotWarningTitle), t.text(SlotConfirmTitle)});
    // Without Qt's translations for this language the buttons stay English, which still works.
    (void)translations_.use(t.text(SlotToolkitLanguage));
}

void TFRuzovuredueFirmWare::Change_Language() {
    // The main window first, then every dialog already built.
    Set_Lang();
    dialogs_->Set_Lang();
}

void TFRuzovuredueFirmWare::L_NorvaneClick() {
    OpenWebAddress(services_, state_.languageTable, MakerHomePage(MakerServerUrl()));
}

void TFRuzovuredueFirmWare::FormClose() {
    // A failed save is reported, but closeEvent still accepts the close.
    if (auto saved = SaveProgramSettings(services_.fs, state_.paths, state_.settings); !saved)
        services_.messages.error(
            MessageWithReason(state_.languageTable, SlotSettingsNotSaved, saved.error()));
}

void TFRuzovuredueFirmWare::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

bool TFRuzovuredueFirmWare::eventFilter(QObject* watched, QEvent* event) {
    // Only a mouse release on the web label counts as a click, and the filter consumes it.
    if (watched == L_Norvane && event->type() == QEvent::MouseButtonRelease) {
        L_NorvaneClick();
        return true;
    }
    // Every other event goes on to the base class.
    return QWidget::eventFilter(watched, event);
}

} // namespace ruz
