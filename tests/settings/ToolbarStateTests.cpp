/*
 * Checks how the quick access buttons and the main toolbar's docking state are turned into the
 * texts kept below Settings\ToolBars and back. In the command lists 0 marks the border between two
 * groups, written as a bar, while a comma joins commands within a group. Reader and writer are
 * first held against literal texts and then run one after the other.
 */
#include "settings/ToolbarState.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/FakeCommandTable.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr const wchar_t* kToolBars = L"Settings\\ToolBars";
constexpr UINT kA = 1001, kB = 1002, kC = 1003;

class ToolbarStateTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
    // Holds the command table for the length of a test; through it the names A, B and C resolve to
    // 1001, 1002 and 1003.
    qvtest::CommandTableScope m_commands;
};

TEST_F(ToolbarStateTest, QuickAccessTextBecomesGroupsOfCommands)
{
    struct Case {
        const wchar_t* text;
        std::vector<UINT> commands;
    };
    // Bars before the first known command are dropped, so "||A" gives A alone, but one after the
    // last command stays: "A,B|C|" ends in 0.
    const Case cases[] = {
        {L"A|B|C", {kA, 0, kB, 0, kC}},
        {L"A|X|C", {kA, 0, kC}}, // the unknown name's separator collapses into the one before
        {L"A|B,,|C", {kA, 0, kB, kC}}, // only the character right after a name counts
        {L"A,B|C|", {kA, kB, 0, kC, 0}},
        {L"||A", {kA}},
        {L"ID_OPEN_PRIOR_STUDIES", {}},
        {L"A|ID_SAVE_STUDIES|B", {kA, 0, kB}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.commands.size() << " from " << std::string(c.text, c.text + std::wcslen(c.text)));
        ASSERT_TRUE(Profile::WriteString(kToolBars, L"Quick Access Toolbar", c.text));
        // 99 is in no expected list, so it would show if the reader appended or left the list
        // alone for an empty text.
        std::vector<UINT> commands{99};
        EXPECT_EQ(Settings::GetQuickAccessToolbarButtons(commands), !c.commands.empty());
        EXPECT_EQ(commands, c.commands);
    }
}

TEST_F(ToolbarStateTest, QuickAccessWriterJoinsGroupsAndReadsBack)
{
    struct Case {
        std::vector<int> commands;
        const wchar_t* text;
    };
    // Zeros in a row write one bar, and -1 writes nothing. A leading 0 is written as "|A",
    // although the reader would drop that bar again.
    const Case cases[] = {
        {{int(kA), int(kB), 0, int(kC)}, L"A,B|C"},
        {{0, int(kA)}, L"|A"},
        {{-1, int(kA)}, L"A"},
        {{int(kA), 4242, int(kB)}, L"A,B"}, // a command without a name writes nothing
        {{int(kA), 0, 0, int(kB)}, L"A|B"},
        {{}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        Settings::SaveQuickAccessToolbarButtons(c.commands);
        EXPECT_EQ(Profile::ReadRegistryString(kToolBars, L"Quick Access Toolbar", L"missing"), c.text);
    }
    Settings::SaveQuickAccessToolbarButtons({int(kA), int(kB), 0, int(kC)});
    std::vector<UINT> commands;
    ASSERT_TRUE(Settings::GetQuickAccessToolbarButtons(commands));
    EXPECT_EQ(commands, (std::vector<UINT>{kA, kB, 0, kC}));
}

TEST_F(ToolbarStateTest, DockingStateNeedsThreeNumbersWithAModeOfOneToFive)
{
    struct Case {
        const wchar_t* text; // null: nothing stored
        int mode, top, left;
    };
    // One bad part discards all three numbers: "6|1|1" gives 2, 0, 0 and does not keep its two
    // ones. Negative positions are accepted, as -3 shows.
    const Case cases[] = {
        {nullptr, 2, 0, 0}, {L"1|120|40", 1, 120, 40}, {L"5|-3|7", 5, -3, 7}, {L"6|1|1", 2, 0, 0},
        {L"0|1|1", 2, 0, 0}, {L"1|2", 2, 0, 0},       {L"1|2|3|4", 2, 0, 0}, {L"x|1|1", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? std::string("nothing") : std::string(c.text, c.text + std::wcslen(c.text)));
        // Without the reset the state from the previous turn would answer for the new text. The
        // case with nothing stored has to stay first, since no turn removes the value again.
        Settings::ResetCache();
        if (c.text != nullptr) {
            ASSERT_TRUE(Profile::WriteString(kToolBars, L"MainToolbarDockingState", c.text));
        }
        const Settings::MainToolbarDockingState state = Settings::GetMainToolbarDockingState();
        EXPECT_EQ(state.DockCode, c.mode);
        EXPECT_EQ(state.Top, c.top);
        EXPECT_EQ(state.Left, c.left);
    }
}

TEST_F(ToolbarStateTest, DockingStateWriterStoresModeTopLeft)
{
    Settings::SetMainToolbarDockingState({1, 120, 40});
    EXPECT_EQ(Profile::ReadRegistryString(kToolBars, L"MainToolbarDockingState", L""), L"1|120|40");
    for (int pass = 0; pass < 2; ++pass) {
        const Settings::MainToolbarDockingState state = Settings::GetMainToolbarDockingState();
        EXPECT_EQ(state.DockCode, 1) << pass;
        EXPECT_EQ(state.Top, 120) << pass;
        EXPECT_EQ(state.Left, 40) << pass;
        // Makes the second pass parse the stored text instead of answering from the cache.
        Settings::ResetCache();
    }
}

}
