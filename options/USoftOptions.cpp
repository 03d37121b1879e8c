/*
 * Implements the software options dialog. Construction builds the three tabs, wires the handlers
 * and applies the texts of the language in use; each showing reloads the settings into the
 * controls, re-reads the language folder and starts on page 1. A click on a flag or name asks for
 * confirmation, trial-loads that language into the shared table and re-applies the texts, while
 * ProgramSettings changes only on OK, which copies Language_In_Use and the check boxes into it.
 * versionCheck_ runs the version check; its callback updates the button and the result label, and
 * the check is dropped when the dialog hides.
 */
#include "options/USoftOptions.h"

#include "gui/Widgets.h"
#include "gui/WindowLook.h"
#include "gui/WindowTexts.h"

#include "app/ProgramState.h"
#include "lang/LanguageTable.h"
#include "options/LanguageList.h"
#include "options/SoftOptionsTexts.h"
#include "options/VersionCheck.h"
#include "options/VersionNotice.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"

#include <QBitmap>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ruz {
namespace {

// Hidden items and page buttons keep their room, so the page does not jump as items come and go.
void keepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Flags are drawn transparent: the colour of the bottom-left pixel is the background.
QPixmap transparentFlag(const QPixmap& picture) {
    // The colour of the pixel at column 0, row height - 1 is masked out everywhere it occurs: a
    // flag on a white ground whose bottom-left pixel is white loses every white pixel, inner white
    // areas included.
    QPixmap flag = picture;
    const QImage image = picture.toImage();
    const QColor background = image.pixelColor(0, image.height() - 1);
    flag.setMask(picture.createMaskFromColor(background, Qt::MaskInColor));
    return flag;
}

} // namespace

TFSoftOptions::TFSoftOptions(ProgramState& state, Services services, VersionChecker& checker,
                             std::function<void()> changeLanguage, QWidget* parent)
    : CentredWindow(parent), state_(state), services_(services), checker_(checker),
      changeLanguage_(std::move(changeLanguage)) {
    FormCreate();
}

// Order matters: connectHandlers and Set_Lang work on the controls arrangeControls creates. The
// software code does not depend on the language, so it is set only here.
void TFSoftOptions::FormCreate() {
    arrangeControls();
    connectHandlers();
    L_SW_Code->setText(qs(state_.identity.SW_Code));
    Set_Lang();
}

void TFSoftOptions::arrangeControls() {
    setObjectName("TFSoftOptions");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont("Verdana", 8));

    L_SW_Code = MakeLabel(this, "L_SW_Code");
    SetGreyText(*L_SW_Code, false, 20);
    L_SW_Desc = MakeLabel(this, "L_SW_Desc");
    SetGreyText(*L_SW_Desc, true);

    PC_Options = MakeNamed<QTabWidget>(this, "PC_Options");
    TS_Language = arrangeLanguageTab();
    TS_Con_Options = arrangeConnectionTab();
    TS_Soft_Settings = arrangeSettingsTab();
    // Tabs start with empty titles; the Tab entries of SoftOptionsTexts give them their titles
    // when Set_Lang runs.
    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());

    Btn_OK = MakeNamed<QPushButton>(this, "Btn_OK");
    Btn_Cancel = MakeNamed<QPushButton>(this, "Btn_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Btn_OK->setDefault(true); // Enter confirms, as in the other dialogs
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_SW_Code);
    layout->addWidget(L_SW_Desc);
    layout->addWidget(PC_Options);
    layout->addLayout(buttons);
    // Fixed to whatever the texts of the language in use need; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TFSoftOptions::arrangeLanguageTab() {
    // Created without a parent; addTab in arrangeControls makes PC_Options its owner.
    auto* tab = MakeNamed<QWidget>(nullptr, "TS_Language");
    L_Sel_Lang = MakeLabel(tab, "L_Sel_Lang");

    auto* items = new QGridLayout;
    // One item per place on a page: I_L[k] holds the flag and L_L[k] the name of item k + 1.
    for (int k = 0; k < 6; ++k) {
        const QByteArray number = QByteArray::number(k + 1);
        I_L[k] = MakeNamed<QLabel>(tab, "I_L" + number);
        // A 48 by 48 box without scaling: a bigger flag is cut at its right and bottom edges, a
        // smaller one sits in the top-left corner.
        I_L[k]->setFixedSize(48, 48);
        I_L[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop); // unscaled, from the top-left corner
        L_L[k] = MakeLabel(tab, "L_L" + number);
        L_L[k]->setMinimumWidth(150);
        for (QLabel* control : {I_L[k], L_L[k]}) {
            control->setCursor(Qt::PointingHandCursor);
            keepRoomWhenHidden(control);
        }
        // Items 1-3 form the left column top to bottom, items 4-6 the right one.
        const int row = k % 3;
        // For example k = 4 (item 5) lands in row 1, column 2, with its name in column 3.
        const int column = (k / 3) * 2;
        items->addWidget(I_L[k], row, column);
        items->addWidget(L_L[k], row, column + 1);
    }

    Btn_Prev = MakeNamed<QPushButton>(tab, "Btn_Prev");
    L_Page_Lang = MakeLabel(tab, "L_Page_Lang");
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    Btn_Next = MakeNamed<QPushButton>(tab, "Btn_Next");
    keepRoomWhenHidden(Btn_Prev);
    keepRoomWhenHidden(Btn_Next);
    auto* paging = new QHBoxLayout;
    paging->addWidget(Btn_Prev);
    // The page line takes all the width left between the two buttons.
    paging->addWidget(L_Page_Lang, 1);
    paging->addWidget(Btn_Next);

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(L_Sel_Lang);
    layout->addLayout(items);
    layout->addStretch();
    layout->addLayout(paging);
    return tab;
}

QWidget* TFSoftOptions::arrangeConnectionTab() {
    auto* tab = MakeNamed<QWidget>(nullptr, "TS_Con_Options");
    CB_En_Con = MakeNamed<QCheckBox>(tab, "CB_En_Con");
    CB_Update = MakeNamed<QCheckBox>(tab, "CB_Update");
    Btn_Check_Update = MakeNamed<QPushButton>(tab, "Btn_Check_Update");
    LL_Check_Update = MakeLabel(tab, "LL_Check_Update"); // markup only for the download link

    // CB_Update sits 20 pixels in under CB_En_Con, matching Update_CheckBox, which enables it only
    // while CB_En_Con is ticked.
    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(CB_Update);
    auto* button = new QHBoxLayout;
    button->addWidget(Btn_Check_Update);
    button->addStretch();

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(CB_En_Con);
    layout->addLayout(indented);
    layout->addSpacing(12);
    layout->addLayout(button);
    layout->addWidget(LL_Check_Update);
    layout->addStretch();
    return tab;
}

QWidget* TFSoftOptions::arrangeSettingsTab() {
    auto* tab = MakeNamed<QWidget>(nullptr, "TS_Soft_Settings");
    CB_Soft_Set_Jump_Table = MakeNamed<QCheckBox>(tab, "CB_Soft_Set_Jump_Table");
    CB_DoubleClick_Auto_Size = MakeNamed<QCheckBox>(tab, "CB_DoubleClick_Auto_Size");
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(CB_Soft_Set_Jump_Table);
    layout->addWidget(CB_DoubleClick_Auto_Size);
    layout->addStretch();
    return tab;
}

void TFSoftOptions::connectHandlers() {
    // Both page buttons share one handler, which tells them apart by the button it receives as
    // Sender.
    for (QPushButton* button : {Btn_Prev, Btn_Next})
        connect(button, &QPushButton::clicked, this, [this, button] { Btn_NextClick(button); });
    // Flags and names are plain labels, so their clicks reach LangClick only through eventFilter.
    for (int k = 0; k < 6; ++k) {
        I_L[k]->installEventFilter(this);
        L_L[k]->installEventFilter(this);
    }
    // Every box reruns Update_CheckBox when toggled; only CB_En_Con and CB_Update change its
    // outcome, the other two are read only on OK.
    for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, [this] { CB_En_ConClick(); });
    connect(Btn_Check_Update, &QPushButton::clicked, this, [this] { Btn_Check_UpdateClick(); });
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            [this](const QString& target) { LL_Check_UpdateLinkClick(target); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    // Cancel closes without writing anything to ProgramSettings.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSoftOptions::Set_Lang() {
    const LanguageTable& t = state_.languageTable;
    ShowLanguageTexts(*this, SoftOptionsTexts, t, FitLabels::No); // the layout sizes the labels
    // Update_Lang_Page rewrites this line with the real page numbers when the dialog is shown.
    L_Page_Lang->setText(qs(LanguagePageLine(t, 1, 1)));
    // The button text depends on whether a check runs, so its slot comes from checkButtonSlot
    // instead of the fixed text list.
    Btn_Check_Update->setText(qs(t.text(checkButtonSlot())));
}

void TFSoftOptions::FormShow() {
    const ProgramSettings& settings = state_.settings;
    // Language_In_Use starts from the stored setting at every showing, so a language tried but not
    // confirmed with OK is not carried into the next opening.
    Language_In_Use = settings.language;
    Create_Lang_List();
    Update_CheckBox();
    // Any earlier check result is hidden on opening; showCheckOutcome shows the label again when a
    // check ends.
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    // Setting a box to a different state emits toggled, which reruns Update_CheckBox with the new
    // state; a box already in that state emits nothing, and the call above already matched it.
    CB_En_Con->setChecked(settings.enable_internet);
    CB_Update->setChecked(settings.enable_update);
    CB_Soft_Set_Jump_Table->setChecked(settings.enable_jump_field_tables);
    CB_DoubleClick_Auto_Size->setChecked(settings.Double_Click_Auto_Size);
}

void TFSoftOptions::Create_Lang_List() {
    // The folder is read again at every showing, so files added or removed since the last opening
    // show up.
    SL_Languages = ListLanguageFiles(services_.fs, state_.paths.Language_Dir);
    Show_Page = 1;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Update_Lang_Page(int page) {
    // For example with 8 files pageCount is 2; page 2 shows the languages of files 7 and 8,
    // itemsShown is 2, Prev is shown and Next hidden.
    const LanguagePage view = BuildLanguagePage(SL_Languages, page);
    const LanguageTable& t = state_.languageTable;
    L_Sel_Lang->setText(qs(SelectedLanguageLine(t, Language_In_Use)));
    L_Page_Lang->setText(qs(LanguagePageLine(t, view.page, view.pageCount)));
    Btn_Prev->setVisible(view.previousShown);
    Btn_Next->setVisible(view.nextShown);
    // Items beyond itemsShown are hidden but keep their room, so the grid keeps its shape.
    for (int k = 0; k < 6; ++k) {
        I_L[k]->setVisible(k < view.itemsShown);
        L_L[k]->setVisible(k < view.itemsShown);
    }
    // This comes after the visibility loop so that a flag showFlag hides for lack of a picture
    // stays hidden.
    for (std::size_t k = 0; k < view.languages.size(); ++k) {
        L_L[k]->setText(qs(view.languages[k]));
        showFlag(static_cast<int>(k), view.languages[k]);
    }
    // With no language file item 1 stays, but shows nothing and offers nothing.
    if (view.languages.empty()) {
        L_L[0]->clear();
        I_L[0]->hide();
    }
}

void TFSoftOptions::showFlag(int item, const std::string& language) {
    // A picture that is missing or cannot be read is passed over like a missing one.
    for (const std::string& path : FlagPictureCandidates(state_.paths.Language_Dir, language)) {
        // The file is read through services_.fs and decoded from memory, the picture format being
        // taken from the data itself.
        const Result<std::string> bytes = services_.fs.readFile(path);
        QPixmap picture;
        if (bytes && picture.loadFromData(reinterpret_cast<const uchar*>(bytes.value().data()),
                                          static_cast<uint>(bytes.value().size()))) {
            I_L[item]->setPixmap(transparentFlag(picture));
            return;
        }
    }
    // Neither the language's own picture nor DefaultFlag.bmp could be used: the item shows its
    // name without a flag.
    I_L[item]->clear();
    I_L[item]->hide();
}

void TFSoftOptions::Btn_NextClick(QObject* Sender) {
    // Next stays on the last page and Previous on page 1; with 13 files (3 pages) Next from page 3
    // leaves Show_Page at 3.
    if (Sender == Btn_Next)
        Show_Page = NextLanguagePage(Show_Page, LanguagePageCount(SL_Languages.size()));
    else if (Sender == Btn_Prev)
        Show_Page = PreviousLanguagePage(Show_Page);
    // The page is redrawn even when the number did not change.
    Update_Lang_Page(Show_Page);
}

// Returns the item number 1 to 6 for a flag or name label and 0 for any other object, which
// eventFilter treats as no item.
int TFSoftOptions::itemOf(QObject* control) const {
    for (int k = 0; k < 6; ++k) {
        if (control == I_L[k] || control == L_L[k])
            return k + 1;
    }
    return 0;
}

void TFSoftOptions::LangClick(QObject* Sender) {
    // For example page 2, item 3 gives index 8, the ninth file; an item beyond the end of the list
    // gives none, and the click does nothing.
    const auto index = LanguageFileIndex(SL_Languages.size(), Show_Page, itemOf(Sender));
    if (!index)
        return;
    const std::string chosen = LanguageOfFile(SL_Languages[*index]);
    LanguageTable& table = state_.languageTable;
    // Declining leaves the table, Language_In_Use and the texts as they were.
    if (!services_.messages.question(LanguageChangeQuestion(table, Language_In_Use, chosen)))
        return;

    // A trial load into the table: the stored language stays as it is until OK.
    const std::string& folder = state_.paths.Language_Dir;
    std::string loaded = chosen;
    // LoadLanguage takes the name by reference and may change it, so a copy of chosen is passed
    // and the name it returns is what becomes Language_In_Use.
    const Result<void> result = LoadLanguage(table, loaded, folder, services_.fs);
    if (result) {
        Language_In_Use = loaded; // English when the chosen file has gone since the list was made
    } else {
        std::string previous = Language_In_Use;
        // The language in use read before; should its file have gone bad since, the built-in
        // texts stand in, and the user is told about the chosen file below.
        (void)LoadLanguage(table, previous, folder, services_.fs);
    }
    // Texts are applied again whatever the outcome, since the table was reloaded either way.
    if (changeLanguage_)
        changeLanguage_();
    else
        Set_Lang();
    // Set_Lang leaves the page line at 1 / 1 and the selected line without a language, so both are
    // rebuilt here from Show_Page and Language_In_Use.
    showLanguageLines();
    // The error comes last, when the dialog already shows the texts of the language now in use.
    if (!result)
        services_.messages.error(MessageWithReason(table, SlotLanguageKept, result.error()));
}

void TFSoftOptions::showLanguageLines() {
    const LanguageTable& t = state_.languageTable;
    L_Sel_Lang->setText(qs(SelectedLanguageLine(t, Language_In_Use)));
    L_Page_Lang->setText(qs(LanguagePageLine(t, Show_Page, LanguagePageCount(SL_Languages.size()))));
}

void TFSoftOptions::CB_En_ConClick() {
    Update_CheckBox();
}

void TFSoftOptions::Update_CheckBox() {
    // For example with internet and updates ticked and no check running the button is enabled;
    // unticking internet disables CB_Update and the button, while CB_Update keeps its tick.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_En_Con->isChecked() && CB_Update->isChecked() &&
                                 !versionCheck_.running());
}

void TFSoftOptions::Btn_OKClick() {
    ProgramSettings& settings = state_.settings;
    settings.language = Language_In_Use;
    settings.enable_internet = CB_En_Con->isChecked();
    settings.enable_update = CB_Update->isChecked(); // kept even while the box is disabled
    settings.enable_jump_field_tables = CB_Soft_Set_Jump_Table->isChecked();
    settings.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    // accept only closes the dialog; saving the settings is left to the caller.
    accept();
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    if (!versionCheck_.start([this](bool newer) { showCheckOutcome(newer); }))
        return; // this dialog's check is still running
    // A result shown by an earlier check is hidden while the new one runs.
    LL_Check_Update->hide();
    showCheckButton();
}

int TFSoftOptions::checkButtonSlot() const {
    return versionCheck_.running() ? SlotChecking : SlotCheckForUpdate;
}

// Btn_Check_Update reads "Checking…" and takes no click while a check runs.
void TFSoftOptions::showCheckButton() {
    Btn_Check_Update->setText(qs(state_.languageTable.text(checkButtonSlot())));
    // Update_CheckBox then disables the button while the check runs and enables it again
    // afterwards, provided both boxes are ticked.
    Update_CheckBox();
}

void TFSoftOptions::showCheckOutcome(bool newer) {
    // The check has ended, so the button first gets back its at-rest text and state.
    showCheckButton();
    const LanguageTable& t = state_.languageTable;
    if (newer) {
        // A newer version: ShowDownloadLink puts the link into the label, and
        // LL_Check_UpdateLinkClick opens it when clicked.
        ShowDownloadLink(*LL_Check_Update, checker_, t.text(SlotNewerVersion));
    } else {
        // Plain text, so characters in the translated message are never read as markup.
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(qs(t.text(SlotNoNewerVersion)));
    }
    LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString& target) {
    OpenWebAddress(services_, state_.languageTable, target.toStdString());
}

void TFSoftOptions::prepareShowing() {
    FormShow();
    // After FormShow, so the fixed-size layout fits the texts and items now shown.
    adjustSize();
}

void TFSoftOptions::hideEvent(QHideEvent* event) {
    // A check still running when the dialog closes is forgotten: the next opening starts afresh.
    if (!event->spontaneous() && versionCheck_.running()) {
        versionCheck_.drop();
        // Once dropped the check no longer runs, so the button gets its at-rest text for the next
        // opening.
        showCheckButton();
    }
    QDialog::hideEvent(event);
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on a flag or name chooses a language; it is consumed so the label
    // does nothing more with it.
    if (event->type() == QEvent::MouseButtonRelease && itemOf(watched) != 0 &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        LangClick(watched);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ruz
