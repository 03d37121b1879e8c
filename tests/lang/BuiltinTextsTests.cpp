/*
 * Checks the built-in language table. LoadDefaultLanguage fills 800 slots with fixed texts, and no
 * slot is empty: blank ones hold " ". ApplyLanguageTexts overrides slots, loading the defaults
 * again drops those overrides, and text() returns "" for any slot outside 0 to 799.
 */
#include "lang/LanguageTable.h"

#include <gtest/gtest.h>

#include <utility>

namespace ruz {
namespace {

TEST(BuiltinTexts, fillEightHundredSlotsWithExactTexts) {
    LanguageTable table;
    LoadDefaultLanguage(table);
    ASSERT_EQ(table.size(), 800);
    EXPECT_EQ(table.LanguageSlotCount, 800);
    const std::pair<int, const char*> samples[] = {
        {0, "Begin"},
        {9, "None Configuration Opened "},
        {18, "Error! Project not Valid"},
        {24, "Update the actual Firmware and/or Configuration in the device using the Ethernet port"},
        {34, " "},
        {110, "Cancel the New Configuration"},
        {207, "Cancel open of Configuration"},
        {306, " / "},
        {408, " RS232 "},
        {440, "Do you want to exit without saving changes?"},
        {479, " "},
        {637, "Error!!! Check the Ip Address"},
        {644, "Create a new configuration before to donwload it"},
        {645, " "},
        {799, " "},
    };
    for (const auto& [slot, text] : samples)
        EXPECT_EQ(table.text(slot), text) << "slot " << slot;
    for (int slot = 0; slot < table.size(); ++slot)
        EXPECT_FALSE(table.text(slot).empty()) << "slot " << slot;
}

TEST(BuiltinTexts, reloadingDropsEarlierOverridesAndOutsideSlotsReadEmpty) {
    LanguageTable table;
    // A table that was never loaded reads "" even at slot 0.
    EXPECT_EQ(table.text(0), "");
    LoadDefaultLanguage(table);
    // Slots 800 and -1 are outside the table, so they are dropped and the size stays 800.
    ApplyLanguageTexts(table, {{5, "Schritt 5"}, {800, "ignored"}, {-1, "ignored"}});
    EXPECT_EQ(table.text(5), "Schritt 5");
    EXPECT_EQ(table.size(), 800);
    LoadDefaultLanguage(table);
    EXPECT_EQ(table.text(5), "Step 5");
    EXPECT_EQ(table.text(-1), "");
    EXPECT_EQ(table.text(800), "");
}

} // namespace
} // namespace ruz
