// Building the Set Communication dialog's controls at their fixed places, and their texts.
#include "comm/UParGen.h"

#include "comm/ParGenTexts.h"
#include "gui/Widgets.h"
#include "gui/WindowLook.h"
#include "gui/WindowTexts.h"

#include "app/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <span>
#include <string_view>

namespace ruz {
namespace {

// Converts the layout tables' places into Qt geometry; toRect keeps the width and height as the
// table gives them.
QPoint toPoint(PixelPoint place) {
    return {place.left, place.top};
}

QRect toRect(PixelRect place) {
    return {place.left, place.top, place.width, place.height};
}

// Creates a combo box at place and adds the texts in table order, so an item's index is the
// position of its text in the table. Each text is decoded as UTF-8 with its explicit length, so it
// needs no terminating zero.
QComboBox* makeList(QWidget* parent, const QString& name, PixelRect place,
                    std::span<const std::string_view> texts) {
    auto* list = MakeSized<QComboBox>(parent, name, toRect(place));
    for (const std::string_view text : texts)
        list->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return list;
}

} // namespace

// Creates the title labels, the three groups and OK and Cancel, then sets the tab order last, once
// every control it chains exists.
void TFParGen::createControls() {
    // CustomizeWindowHint limits the frame to the hints listed, so the dialog has a title, a
    // system menu and a close button, but no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(QFont("Verdana", 8));

    L_SW_Code = MakeGreyLabel(this, "L_SW_Code", toPoint(pargen::SwCodeLabel), false, 20);
    L_SW_Desc = MakeGreyLabel(this, "L_SW_Desc", toPoint(pargen::SwDescLabel), true);

    // Each slot takes its CommGroup by position, so the boxes made below as groups_[0], [1] and
    // [2] must follow the order of CommGroups.
    for (std::size_t i = 0; i < groups_.size(); ++i)
        groups_[i].id = CommGroups[i];
    // The box is stored both in its Group and in the public member, so both point to one widget.
    GB_RS232 = groups_[0].box = MakeNamed<QGroupBox>(this, "GB_RS232");
    GB_RS422 = groups_[1].box = MakeNamed<QGroupBox>(this, "GB_RS422");
    GB_Ethernet = groups_[2].box = MakeNamed<QGroupBox>(this, "GB_Ethernet");
    createSerialGroup(groups_[0], "RS232", L_RS232_Baud, CB_RS232_Baud, L_RS232_Par, CB_RS232_Parity);
    createSerialGroup(groups_[1], "RS422", L_RS422_Baud, CB_RS422_Baud, L_RS422_Par, CB_RS422_Parity);
    createEthernetGroup(groups_[2]);
    // The tool buttons exist only after the create calls above, so their public aliases can only
    // be copied here.
    Btn_RS232_Collapse = groups_[0].collapse;
    Btn_RS232_Expande = groups_[0].expand;
    Btn_RS422_Collapse = groups_[1].collapse;
    Btn_RS422_Expande = groups_[1].expand;
    Btn_Ethernet_Collapse = groups_[2].collapse;
    Btn_Ethernet_Expande = groups_[2].expand;
    // The same order as CodeElements (RS232 baud and parity, then RS422 baud and parity).
    // Reordering it sends each entry to the wrong place in the file.
    codeLists_ = {CB_RS232_Baud, CB_RS232_Parity, CB_RS422_Baud, CB_RS422_Parity};

    // The top follows the groups (Move_GroupBoxs). Enter in a field or a list confirms, as in the
    // other dialogs; on a focused Cancel it cancels.
    Btn_OK = MakeSized<QPushButton>(this, "Btn_OK",
                                    {pargen::OkButtonLeft, 0, pargen::ButtonWidth, pargen::ButtonHeight});
    Btn_Cancel = MakeSized<QPushButton>(
        this, "Btn_Cancel", {pargen::CancelButtonLeft, 0, pargen::ButtonWidth, pargen::ButtonHeight});
    Btn_OK->setDefault(true);
    // Runs last because setTabOrder needs every widget in the chain to exist.
    setFocusOrder();
}

// Fills one serial box with a baud label and list and a parity label and list, named from port
// (for example L_RS232_Baud, CB_RS232_Parity). It hands them back through the reference arguments
// so the caller's public members receive them.
void TFParGen::createSerialGroup(Group& group, const char* port, QLabel*& baudLabel, QComboBox*& baudList,
                                 QLabel*& parityLabel, QComboBox*& parityList) {
    const QString p = QString::fromLatin1(port);
    QGroupBox* box = group.box;
    baudLabel = MakeLabel(box, "L_" + p + "_Baud", toPoint(pargen::BaudLabel));
    // Both ports use the same place tables and item texts, so their lists hold identical items at
    // identical indices.
    baudList = makeList(box, "CB_" + p + "_Baud", pargen::BaudList, BaudListTexts);
    parityLabel = MakeLabel(box, "L_" + p + "_Par", toPoint(pargen::ParityLabel));
    parityList = makeList(box, "CB_" + p + "_Parity", pargen::ParityList, ParityListTexts);
    // Assigned rather than appended, so the serial content is exactly these four widgets in this
    // order.
    group.content = {baudLabel, baudList, parityLabel, parityList};
    // The tool buttons stay out of content, so collapsing the group does not hide them.
    createGroupButtons(group, port);
}

// Lays out address, mask and gateway as three rows of four byte fields joined by three dot labels,
// each row after its caption. The gateway row's caption is the enable check box.
void TFParGen::createEthernetGroup(Group& group) {
    QGroupBox* box = group.box;
    L_Ethernet_IP_Add = MakeLabel(box, "L_Ethernet_IP_Add", toPoint(pargen::AddressLabel));
    L_Ethernet_SM_Add = MakeLabel(box, "L_Ethernet_SM_Add", toPoint(pargen::MaskLabel));
    CB_Ethernet_En_GAT = MakeSized<QCheckBox>(box, "CB_Ethernet_En_GAT", toRect(pargen::GatewayCheckBox));

    struct Row {
        QLineEdit** fields;
        const char* name;
        int firstDotLabel; // the dot labels are numbered Label22..24, Label26..28, Label29..31
        QWidget* caption;
    };
    const Row rows[3] = {{E_Ethernet_IP, "E_Ethernet_IP", 22, L_Ethernet_IP_Add},
                         {E_Ethernet_SM, "E_Ethernet_SM", 26, L_Ethernet_SM_Add},
                         {E_Ethernet_GAT, "E_Ethernet_GAT", 29, CB_Ethernet_En_GAT}};
    // Each row adds eight widgets to content: its caption, its four fields, then its three dots.
    for (int row = 0; row < 3; ++row) {
        group.content.push_back(rows[row].caption);
        for (int column = 0; column < 4; ++column) {
            // Columns are numbered from 1 in names: row 1, column 2 gives E_Ethernet_SM3.
            const QString name = QString("%1%2").arg(rows[row].name).arg(column + 1);
            QLineEdit* field = MakeSized<QLineEdit>(box, name, toRect(pargen::ByteField(row, column)));
            rows[row].fields[column] = field;
            // byteFields_ is row-major at row * 4 + column, so the gateway's last field (row 2,
            // column 3) lands in slot 11, the last of the 12.
            byteFields_[static_cast<std::size_t>(row * 4 + column)] = field;
            group.content.push_back(field);
        }
        for (int column = 0; column < 3; ++column) {
            // The number comes from firstDotLabel plus the column: row 0 gives Label22..24, row 1
            // Label26..28 and row 2 Label29..31. No Label25 is made.
            const QString name = QString("Label%1").arg(rows[row].firstDotLabel + column);
            QLabel* dot = MakeLabel(box, name, toPoint(pargen::DotLabel(row, column)));
            dot->setText(".");
            group.content.push_back(dot);
        }
    }
    createGroupButtons(group, "Ethernet");
}

void TFParGen::createGroupButtons(Group& group, const char* port) {
    const QString p = QString::fromLatin1(port);
    // Collapse and expand take the same GroupButton rectangle inside the box, so they lie exactly
    // on top of each other.
    group.collapse = MakeSized<QToolButton>(group.box, "Btn_" + p + "_Collapse", toRect(pargen::GroupButton));
    group.collapse->setArrowType(Qt::UpArrow);
    group.expand = MakeSized<QToolButton>(group.box, "Btn_" + p + "_Expande", toRect(pargen::GroupButton));
    group.expand->setArrowType(Qt::DownArrow);
    // StrongFocus lets the tool buttons take focus by Tab as well as by click, which the chain in
    // setFocusOrder needs.
    for (QToolButton* button : {group.collapse, group.expand})
        button->setFocusPolicy(Qt::StrongFocus);
}

// OK, Cancel, then each group's entries followed by its collapse and expand button.
void TFParGen::setFocusOrder() {
    std::vector<QWidget*> order{Btn_OK, Btn_Cancel};
    const auto addGroupButtons = [&](const Group& group) {
        order.push_back(group.collapse);
        order.push_back(group.expand);
    };
    order.insert(order.end(), {CB_RS232_Baud, CB_RS232_Parity});
    addGroupButtons(groups_[0]);
    order.insert(order.end(), {CB_RS422_Baud, CB_RS422_Parity});
    addGroupButtons(groups_[1]);
    order.insert(order.end(), std::begin(E_Ethernet_IP), std::end(E_Ethernet_IP));
    order.insert(order.end(), std::begin(E_Ethernet_SM), std::end(E_Ethernet_SM));
    // The check box goes between the mask and gateway fields because it is the gateway row's
    // caption.
    order.push_back(CB_Ethernet_En_GAT);
    order.insert(order.end(), std::begin(E_Ethernet_GAT), std::end(E_Ethernet_GAT));
    addGroupButtons(groups_[2]);
    // Links each neighbouring pair, so Tab walks the vector from front to back.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFParGen::Set_Lang() {
    // findChildren below searches recursively, so the labels inside the three group boxes, the
    // dots included, are resized too.
    ShowLanguageTexts(*this, ParGenTexts, state_.languageTable, FitLabels::No);
    // Labels fit their text; their places stay.
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();
}

} // namespace ruz
