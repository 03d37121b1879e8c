/*
 * Checks that StackGroups turns the three groups' expanded flags into each group's top and height,
 * the buttons' top and the dialog size. It also checks that GroupFlags start expanded and are set
 * per group.
 */
#include "comm/GroupLayout.h"

#include <gtest/gtest.h>

namespace ruz {
namespace {

struct LayoutCase {
    const char* state;
    GroupFlags flags;
    ParGenLayout expected;
};

TEST(GroupLayout, StacksTheGroupsAndFitsTheDialogForEachCollapseState) {
    // Each group sits 6 below the previous group's bottom (70+92+6=168). The buttons sit 13 below
    // the last group (266+190+13=469), and the height is that top plus 41 (510). A collapsed group
    // is 26 high.
    const LayoutCase cases[] = {
        {"all expanded", {true, true, true}, {{{{70, 92}, {168, 92}, {266, 190}}}, 469, 312, 510}},
        {"RS232 collapsed", {false, true, true}, {{{{70, 26}, {102, 92}, {200, 190}}}, 403, 312, 444}},
        {"RS422 collapsed", {true, false, true}, {{{{70, 92}, {168, 26}, {200, 190}}}, 403, 312, 444}},
        {"Ethernet collapsed", {true, true, false}, {{{{70, 92}, {168, 92}, {266, 26}}}, 305, 312, 346}},
        {"all collapsed", {false, false, false}, {{{{70, 26}, {102, 26}, {134, 26}}}, 173, 312, 214}},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(StackGroups(c.flags), c.expected) << c.state;
}

TEST(GroupLayout, FlagsStartExpandedAndAreAddressedByGroup) {
    GroupFlags flags;
    for (const CommGroup group : CommGroups)
        EXPECT_TRUE(flags.expanded(group));
    flags.expanded(CommGroup::RS422) = false;
    EXPECT_EQ(flags, (GroupFlags{true, false, true}));
}

} // namespace
} // namespace ruz
