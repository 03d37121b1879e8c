/*
 * Places the three group boxes of the Set Communication dialog from their expanded flags, and
 * gives access to those flags by group. Groups stack top to bottom in CommGroups order. The
 * buttons and the client height follow from the last group's bottom.
 */
#include "comm/GroupLayout.h"

namespace ruz {
namespace {

constexpr int FirstGroupTop = 70;
constexpr int GroupGap = 6;
constexpr int GroupBottomMargin = 15;
constexpr int ButtonsGap = 13;
constexpr int ClientBottomMargin = 54;

// One body for the const and the mutable accessor.
template <class Flags> auto& FlagOf(Flags& flags, CommGroup group) {
    // Ethernet breaks out to the final return, so every path, even a value outside the
    // enumerators, ends in a returned reference.
    switch (group) {
    case CommGroup::RS232:
        return flags.GB_RS232_Visible;
    case CommGroup::RS422:
        return flags.GB_RS422_Visible;
    case CommGroup::Ethernet:
        break;
    }
    return flags.GB_Ethernet_Visible;
}

} // namespace

bool& GroupFlags::expanded(CommGroup group) {
    return FlagOf(*this, group);
}

bool GroupFlags::expanded(CommGroup group) const {
    return FlagOf(*this, group);
}

int ExpandedGroupHeight(CommGroup group) {
    const int lastBottom =
        group == CommGroup::Ethernet ? pargen::ByteField(2, 3).bottom() : pargen::ParityList.bottom();
    // RS232 and RS422 give ParityList's bottom 55+22=77, plus 15, which is 92. Ethernet gives the
    // gateway row's bottom 154+21=175, plus 15, which is 190.
    return lastBottom + GroupBottomMargin;
}

ParGenLayout StackGroups(const GroupFlags& flags) {
    ParGenLayout layout;
    int top = FirstGroupTop;
    for (std::size_t i = 0; i < CommGroups.size(); ++i) {
        const CommGroup group = CommGroups[i];
        // With all groups expanded the tops are 70, 168 and 266, and Ethernet ends at 456. That
        // puts the buttons at 469 and makes the client height 510.
        const int height = flags.expanded(group) ? ExpandedGroupHeight(group) : pargen::CollapsedGroupHeight;
        layout.groups[i] = {top, height};
        top += height + GroupGap;
    }
    const int lastBottom = layout.groups.back().top + layout.groups.back().height;
    layout.buttonsTop = lastBottom + ButtonsGap;
    layout.clientWidth = pargen::ClientWidth;
    layout.clientHeight = lastBottom + ClientBottomMargin;
    return layout;
}

} // namespace ruz
