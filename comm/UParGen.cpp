/*
 * Runs the Set Communication dialog: it loads ParGen.xml into the controls on each show, tracks
 * whether anything changed, and on OK checks the byte texts, asks about network problems and
 * saves. Controls match CommSettings by position, since codeLists_ and byteFields_ are indexed
 * like CodeElements and ByteTextElements. groupFlags records which groups are expanded. Creating
 * the dialog, showing it and each collapse or expand end in Move_GroupBoxs, which places the boxes
 * and buttons and fixes the window size.
 */
#include "comm/UParGen.h"

#include "gui/WindowLook.h"

#include "app/ProgramState.h"
#include "comm/CommValidation.h"
#include "comm/NetworkRules.h"
#include "comm/ParGenTexts.h"
#include "platform/MessageBoxes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace ruz {

TFParGen::TFParGen(ProgramState& state, Services services, QWidget* parent)
    : CentredWindow(parent), state_(state), services_(services) {
    FormCreate();
}

void TFParGen::FormCreate() {
    createControls();
    connectHandlers();
    L_SW_Code->setText(QString::fromStdString(state_.identity.SW_Code));
    for (const Group& group : groups_)
        group.box->hide();
    // Every group is marked expanded before the first layout, because Move_GroupBoxs reads
    // groupFlags.
    Collapse_Expand_Creation();
    Move_GroupBoxs();
    Set_Lang();
}

void TFParGen::connectHandlers() {
    for (QComboBox* list : codeLists_)
        connect(list, &QComboBox::currentIndexChanged, this, [this] { On_Change(); });
    for (QLineEdit* field : byteFields_)
        connect(field, &QLineEdit::textChanged, this, [this] { On_Change(); });
    connect(CB_Ethernet_En_GAT, &QCheckBox::clicked, this, [this] { On_Click(); });
    for (const Group& group : groups_) {
        QToolButton* collapse = group.collapse;
        QToolButton* expand = group.expand;
        // Each handler captures its own button, so the clicked group can be found by it.
        connect(collapse, &QToolButton::clicked, this, [this, collapse] { Btn_GB_Collapse(collapse); });
        connect(expand, &QToolButton::clicked, this, [this, expand] { Btn_GB_Expande(expand); });
    }
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
}

int TFParGen::Execute() {
    // When the file cannot be read, the error is shown and the dialog does not open.
    if (!FormShow())
        return QDialog::Rejected;
    return exec();
}

bool TFParGen::FormShow() {
    Result<CommSettings> loaded = LoadCommSettings(services_.fs, state_.paths.Conf_File);
    if (!loaded) {
        services_.messages.error(loaded.error());
        return false;
    }
    showEntries(loaded.value());
    // This is cleared after showEntries, whose setText and setCurrentIndex calls have just fired
    // On_Change.
    Is_Change = false;
    Move_GroupBoxs();
    return true;
}

void TFParGen::showEntries(const CommSettings& settings) {
    for (std::size_t i = 0; i < codeLists_.size(); ++i) {
        const int code = settings.*CodeElements[i].member;
        // A stored code outside the list shows as no selection. entries then reads -1 for it, so
        // saving writes -1 instead of the old code.
        codeLists_[i]->setCurrentIndex(code >= 0 && code < codeLists_[i]->count() ? code : -1);
    }
    for (std::size_t i = 0; i < byteFields_.size(); ++i)
        byteFields_[i]->setText(QString::fromStdString(settings.*ByteTextElements[i].member));
    CB_Ethernet_En_GAT->setChecked(settings.Ethernet_En_GAT);
}

CommSettings TFParGen::entries() const {
    CommSettings settings;
    for (std::size_t i = 0; i < codeLists_.size(); ++i)
        settings.*CodeElements[i].member = codeLists_[i]->currentIndex();
    for (std::size_t i = 0; i < byteFields_.size(); ++i)
        settings.*ByteTextElements[i].member = byteFields_[i]->text().toStdString();
    settings.Ethernet_En_GAT = CB_Ethernet_En_GAT->isChecked();
    return settings;
}

void TFParGen::FormActivate() {
    // A window whose top lies above y 0 is pulled down so its title bar stays reachable.
    if (pos().y() < 0)
        move(pos().x(), 0);
}

void TFParGen::On_Change() {
    Is_Change = true;
}

void TFParGen::On_Click() {
    Is_Change = true;
}

bool TFParGen::Controllo_Dati() {
    const std::optional<InvalidEntry> invalid = FindInvalidEntry(entries());
    if (invalid)
        services_.messages.error(state_.languageTable.text(invalid->messageSlot));
    return !invalid;
}

void TFParGen::Btn_OKClick() {
    // The byte texts must pass first. NetworkWarning returns nothing for texts that do not read,
    // so skipping the first check would let such texts be saved.
    if (!Controllo_Dati() || !networkSettingsAccepted())
        return;
    if (Result<void> saved = SaveCommSettings(services_.fs, state_.paths.Conf_File, entries()); !saved) {
        services_.messages.error(saved.error());
        return;
    }
    // The dialog closes only after a successful save; a failed save keeps it open with the entries
    // intact.
    accept();
}

bool TFParGen::networkSettingsAccepted() {
    const std::optional<std::string> warning = NetworkWarning(entries(), TableTexts(state_.languageTable));
    return !warning || services_.messages.warningQuestion(*warning);
}

void TFParGen::Btn_CancelClick() {
    // Unchanged entries close at once, and changed ones only after a yes to the leave-unsaved
    // question. QDialog::reject is called directly because reject is overridden to come here.
    if (!Is_Change || services_.messages.question(state_.languageTable.text(SlotLeaveUnsaved)))
        QDialog::reject();
}

void TFParGen::reject() {
    // Escape and any other reject go through the same question as Cancel.
    Btn_CancelClick();
}

void TFParGen::Collapse_Expand_Creation() {
    for (const Group& group : groups_) {
        groupFlags.expanded(group.id) = true;
        group.collapse->setGeometry(pargen::GroupButton.left, pargen::GroupButton.top,
                                    pargen::GroupButton.width, pargen::GroupButton.height);
        group.collapse->show();
        // The expand button takes the collapse button's place and stays hidden while the group is
        // expanded.
        group.expand->setGeometry(group.collapse->geometry());
        group.expand->hide();
    }
}

void TFParGen::Btn_GB_Collapse(QObject* Sender) {
    // A sender that is no group's collapse button changes nothing, but the layout is still
    // recomputed.
    const auto group = std::ranges::find(groups_, Sender, &Group::collapse);
    if (group != groups_.end()) {
        // The box is resized here because Move_GroupBoxs resizes only expanded groups.
        group->box->resize(pargen::GroupWidth, pargen::CollapsedGroupHeight);
        for (QWidget* control : group->content)
            control->hide();
        group->collapse->hide();
        group->expand->show();
        groupFlags.expanded(group->id) = false;
    }
    Move_GroupBoxs();
}

void TFParGen::Btn_GB_Expande(QObject* Sender) {
    const auto group = std::ranges::find(groups_, Sender, &Group::expand);
    if (group != groups_.end()) {
        for (QWidget* control : group->content)
            control->show();
        group->collapse->show();
        group->expand->hide();
        groupFlags.expanded(group->id) = true;
    }
    Move_GroupBoxs();
}

void TFParGen::Move_GroupBoxs() {
    const ParGenLayout layout = StackGroups(groupFlags);
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        QGroupBox* box = groups_[i].box;
        box->show();
        box->move(pargen::GroupLeft, layout.groups[i].top);
        // Collapsed boxes keep the size Btn_GB_Collapse gave them.
        if (groupFlags.expanded(groups_[i].id))
            box->resize(pargen::GroupWidth, layout.groups[i].height);
    }
    Btn_OK->move(Btn_OK->x(), layout.buttonsTop);
    Btn_Cancel->move(Btn_Cancel->x(), layout.buttonsTop);
    setFixedSize(layout.clientWidth, layout.clientHeight);
}

bool TFParGen::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

// The close box ends with Cancel at once, without the question.
void TFParGen::closeEvent(QCloseEvent* event) {
    // done does not pass through the overridden reject, so no question is asked even when entries
    // changed.
    done(QDialog::Rejected);
    event->accept();
}

} // namespace ruz
