#include "configurations/UOpenConf.h"

#include "app/ProgramState.h"
#include "configurations/ConfigurationList.h"
#include "configurations/OpenConfTexts.h"
#include "gui/DialogParts.h"
#include "gui/Widgets.h"
#include "gui/WindowLook.h"
#include "gui/WindowTexts.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace ruz {

namespace {
constexpr int Margin = 16;
constexpr int ListTop = 94;
constexpr int ButtonGap = 8;
} // namespace

TFOpenConf::TFOpenConf(ProgramState& state, Services services, QWidget* parent)
    : CentredWindow(parent), state_(state), services_(services) {
    FormCreate();
}

void TFOpenConf::FormCreate() {
    setObjectName("TFOpenConf");
    SetWindowLook(*this);

    const conf_ui::TitlePanel title = conf_ui::MakeTitlePanel(this);
    P_Title = title.P_Title;
    L_SW_Code = title.L_SW_Code;
    L_SW_Desc = title.L_SW_Desc;
    Label1 = MakeLabel(this, "Label1", {16, 70});
    ListBox1 = MakeNamed<QListWidget>(this, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    P_Button = conf_ui::MakePanel(this, "P_Button");
    Btn_OK = conf_ui::MakeButton(P_Button, "Btn_OK", {});
    Btn_Cancel = conf_ui::MakeButton(P_Button, "Btn_Cancel", {});
    // Small enough for any screen, large enough that the buttons never overlap the list.
    setMinimumSize(2 * Margin + 2 * conf_ui::ButtonSize.width() + ButtonGap,
                   ListTop + 3 * Margin + conf_ui::ButtonPanelHeight);
    resize(377, 351);
    placeControls();

    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    L_SW_Code->setText(qs(state_.identity.SW_Code));
    L_SW_Code->adjustSize();
    Set_Lang();
}

void TFOpenConf::placeControls() {
    const int w = width();
    const int panelTop = height() - conf_ui::ButtonPanelHeight;
    P_Title->setGeometry(0, 0, w, conf_ui::TitleHeight);
    ListBox1->setGeometry(Margin, ListTop, w - 2 * Margin, panelTop - ListTop);
    P_Button->setGeometry(0, panelTop, w, conf_ui::ButtonPanelHeight);
    const int cancelLeft = w - Margin - conf_ui::ButtonSize.width();
    Btn_Cancel->move(cancelLeft, 6);
    Btn_OK->move(cancelLeft - ButtonGap - conf_ui::ButtonSize.width(), 6);
}

void TFOpenConf::Load_Existing_Configuration() {
    SL = ruz::Load_Existing_Configuration(services_.fs, state_.paths.Projects_Dir);
}

int TFOpenConf::Search_Open_Conf(std::string_view snc) const {
    return ruz::Search_Open_Conf(SL, snc);
}

void TFOpenConf::FormShow() {
    Load_Existing_Configuration();
    const int chosen = PreselectedIndex(SL, ActiveConfigurationName(state_.paths));
    // Filled quietly: Name_Conf follows the pre-selection below, not every step of the rebuild.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    for (const std::string& name : SL)
        ListBox1->addItem(qs(name));
    ListBox1->setCurrentRow(chosen);
    // An empty list offers nothing, so OK must not return a name left from an earlier showing.
    Name_Conf = chosen < 0 ? std::string() : SL[static_cast<std::size_t>(chosen)];
}

void TFOpenConf::ListBox1Click() {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    // Ctrl+click can clear a single selection; the entry under the cursor stays the choice then.
    if (selected.isEmpty()) {
        if (QListWidgetItem* current = ListBox1->currentItem())
            current->setSelected(true);
        return;
    }
    // From SL, not the shown text, which cannot hold every byte of a folder name.
    Name_Conf = SL.at(static_cast<std::size_t>(ListBox1->row(selected.front())));
}

void TFOpenConf::Set_Lang() {
    ShowLanguageTexts(*this, OpenConfTexts, state_.languageTable, FitLabels::Yes);
}

void TFOpenConf::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeControls();
}

} // namespace ruz
