/*
 * Checks that each hot key scope name gives its own bit and that any other text gives the bit of
 * "Global".
 */
#include "app/tables/HotKeyScopeByName.h"

#include <gtest/gtest.h>

namespace {

TEST(HotKeyScopeByName, EachNameGivesItsBitAndOthersCountAsGlobal)
{
    struct Case {
        const wchar_t* name;
        std::uint32_t bit;
    };
    // Names match whole, with case and spaces: "Fusion on" begins two listed names and still
    // counts as "Global".
    const Case cases[] = {
        {L"Global", 1},
        {L"Main application window", 2},
        {L"Mammography", 4},
        {L"Touch screen mode", 8},
        {L"Print", 16},
        {L"Image view", 32},
        {L"MPR view", 64},
        {L"3D view", 128},
        {L"DRR view", 256},
        {L"Fusion on image view", 512},
        {L"Fusion on MPR view", 1024},
        // Not in the map: counted as "Global".
        {L"global", 1},
        {L"Image View", 1},
        {L"Image view ", 1},
        {L"", 1},
        {L"Fusion on", 1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << item.name);
        EXPECT_EQ(LookupHotKeyScope(item.name), item.bit);
    }
    EXPECT_EQ(HotKeyScopeByName.size(), 11u);
    std::uint32_t bits = 0;
    // The eleven names have one bit each, so the union reaches 0x7FF, bits 0 to 10, only if no two
    // share a bit.
    for (const HotKeyScopeName& scope : HotKeyScopeByName)
        bits |= scope.bit;
    EXPECT_EQ(bits, 0x7FFu);
}

}
