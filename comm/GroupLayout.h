#pragma once

#include <array>

namespace ruz {

// Pixels of the dialog's client area, never scaled; Left and Top count from the parent's corner.
struct PixelPoint {
    int left = 0;
    int top = 0;
};
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr int bottom() const { return top + height; }
};

// The fixed places of the Set Communication dialog's controls.
namespace pargen {

inline constexpr int ClientWidth = 312;
inline constexpr PixelPoint SwCodeLabel{16, 8};
inline constexpr PixelPoint SwDescLabel{16, 42};
inline constexpr int OkButtonLeft = 71;
inline constexpr int CancelButtonLeft = 192;
inline constexpr int ButtonWidth = 112;
inline constexpr int ButtonHeight = 28;

inline constexpr int GroupLeft = 8;
inline constexpr int GroupWidth = 296;
inline constexpr int CollapsedGroupHeight = 26;
// Collapse and expand button of a group share this place.
inline constexpr PixelRect GroupButton{280, 10, 11, 11};

// RS232 and RS422 groups.
inline constexpr PixelPoint BaudLabel{16, 24};
inline constexpr PixelRect BaudList{82, 21, 192, 22};
inline constexpr PixelPoint ParityLabel{16, 58};
inline constexpr PixelRect ParityList{82, 55, 192, 22};

// Ethernet group: three rows of four byte fields with a dot label between neighbours.
inline constexpr PixelPoint AddressLabel{16, 24};
inline constexpr PixelPoint MaskLabel{16, 79};
inline constexpr PixelRect GatewayCheckBox{16, 134, 257, 17};
inline constexpr std::array<int, 3> ByteRowTops{43, 98, 154}; // address, mask, gateway
inline constexpr std::array<int, 4> ByteFieldLefts{16, 82, 148, 214};
inline constexpr int ByteFieldWidth = 60;
inline constexpr int ByteFieldHeight = 21;
inline constexpr std::array<int, 3> DotLabelLefts{77, 143, 209};
inline constexpr int DotLabelDrop = 3; // below the row's Top

constexpr PixelRect ByteField(int row, int column) {
    return {ByteFieldLefts[column], ByteRowTops[row], ByteFieldWidth, ByteFieldHeight};
}
constexpr PixelPoint DotLabel(int row, int column) {
    return {DotLabelLefts[column], ByteRowTops[row] + DotLabelDrop};
}

} // namespace pargen

enum class CommGroup { RS232, RS422, Ethernet };
inline constexpr std::array<CommGroup, 3> CommGroups{CommGroup::RS232, CommGroup::RS422, CommGroup::Ethernet};

// True while the group is expanded. They last for the run and are never saved.
struct GroupFlags {
    bool GB_RS232_Visible = true;
    bool GB_RS422_Visible = true;
    bool GB_Ethernet_Visible = true;

    bool& expanded(CommGroup group);
    bool expanded(CommGroup group) const;
    bool operator==(const GroupFlags&) const = default;
};

// A group's height when expanded: the bottom of its last control plus a margin.
int ExpandedGroupHeight(CommGroup group);

struct GroupPlacement {
    int top = 0;
    int height = 0;
    bool operator==(const GroupPlacement&) const = default;
};

struct ParGenLayout {
    std::array<GroupPlacement, 3> groups; // in the order of CommGroups; all stand at GroupLeft
    int buttonsTop = 0;                   // OK and Cancel
    int clientWidth = 0;
    int clientHeight = 0;
    bool operator==(const ParGenLayout&) const = default;
};

// Stacks the groups from the top with a small gap, a collapsed group as its title strip only, puts
// the buttons below the last group and fits the dialog around them.
ParGenLayout StackGroups(const GroupFlags& flags);

} // namespace ruz
