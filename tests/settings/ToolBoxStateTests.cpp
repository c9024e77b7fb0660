/*
 * Checks the saved state of the tool box: docking, expansion and order of its sub-dialogs, the
 * order, lock and selection of its pages, and the place of its floating windows. Values lie below
 * Settings\ToolBox and are read through caching getters, so a direct registry write after the
 * first read normally shows only after ResetCache. Positions are saved from one live window as
 * text and applied to a second one on a headless display, whose monitors can change in between.
 */
#include "PlacementTestSupport.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ToolBoxState.h"

using qvtest::kFallbackPlace;
using qvtest::kPrimaryMonitor;
using qvtest::kRightMonitor;
using qvtest::PutValue;
using qvtest::WindowRect;

namespace {

constexpr const wchar_t* kToolBox = L"Settings\\ToolBox";

void PutInt(const std::wstring& section, const wchar_t* name, DWORD value)
{
    PutValue(section, name, REG_DWORD, &value, sizeof value);
}

void PutText(const std::wstring& section, const wchar_t* name, const std::wstring& text)
{
    // REG_SZ data is measured in bytes and includes the terminating null, hence the 1 added before
    // the multiplication.
    PutValue(section, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

class ToolBoxState : public qvtest::PlacementProfile {
protected:
    void SetUp() override
    {
        PlacementProfile::SetUp();
        // Several tests reuse the names Cine1 and Cine2, so an answer cached by one would
        // otherwise reach the next.
        Settings::ResetCache();
    }
};

}

TEST_F(ToolBoxState, ASubDialogIsDockedAndExpandedOnlyForAStoredOne)
{
    struct Case {
        const wchar_t* item;
        int stored;   // -1: nothing stored
        bool flag;
    };
    // Nothing stored counts as true, and so does exactly 1. The 2 stored for Magnifier gives
    // false, so this is not a test for nonzero.
    const Case cases[] = {
        {L"Cine1", -1, true},
        {L"Cine2", 1, true},
        {L"Histogram", 0, false},
        {L"Magnifier", 2, false},
    };
    // Both values of an item have to be stored before its first getter call, because that call
    // fixes the answer until a reset.
    for (const Case& c : cases) {
        if (c.stored >= 0) {
            PutInt(std::wstring(kToolBox) + L"\\" + c.item, L"DockState", static_cast<DWORD>(c.stored));
            PutInt(std::wstring(kToolBox) + L"\\" + c.item, L"ExpandState", static_cast<DWORD>(c.stored));
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        EXPECT_EQ(Settings::GetToolBoxDockState(c.item), c.flag);
        EXPECT_EQ(Settings::GetToolBoxExpandState(c.item), c.flag);
    }
    EXPECT_EQ(Settings::GetToolBoxOrderNumber(L"Cine1"), -1);
    // Cine2's order number has not been asked for yet, so this write is seen without a reset. The
    // -1 above is the answer for an absent number.
    PutInt(std::wstring(kToolBox) + L"\\Cine2", L"OrderNumber", 3);
    EXPECT_EQ(Settings::GetToolBoxOrderNumber(L"Cine2"), 3);
}

TEST_F(ToolBoxState, SettersWriteAndTheCachesHoldUntilReset)
{
    Settings::SetToolBoxDockState(L"Cine1", false);
    Settings::SetToolBoxExpandState(L"Cine1", false);
    Settings::SetToolBoxOrderNumber(L"Cine1", 4);
    const std::wstring key = std::wstring(kToolBox) + L"\\Cine1";
    // The fallback 9 differs from the values set, so a setter that did not reach the registry
    // would show up as 9.
    EXPECT_EQ(Profile::ReadInt(key.c_str(), L"DockState", 9), 0u);
    EXPECT_EQ(Profile::ReadInt(key.c_str(), L"ExpandState", 9), 0u);
    EXPECT_EQ(Profile::ReadInt(key.c_str(), L"OrderNumber", 9), 4u);

    // Changed behind the caches' back: seen only after a reset.
    PutInt(key, L"DockState", 1);
    PutInt(key, L"ExpandState", 1);
    PutInt(key, L"OrderNumber", 7);
    EXPECT_FALSE(Settings::GetToolBoxDockState(L"Cine1"));
    EXPECT_FALSE(Settings::GetToolBoxExpandState(L"Cine1"));
    EXPECT_EQ(Settings::GetToolBoxOrderNumber(L"Cine1"), 4);
    Settings::ResetCache();
    EXPECT_TRUE(Settings::GetToolBoxDockState(L"Cine1"));
    EXPECT_TRUE(Settings::GetToolBoxExpandState(L"Cine1"));
    EXPECT_EQ(Settings::GetToolBoxOrderNumber(L"Cine1"), 7);
}

TEST_F(ToolBoxState, ThePageOrderDropsEmptyNames)
{
    struct Case {
        const wchar_t* stored;
        std::vector<std::wstring> pages;
    };
    // Splitting at the bars keeps the order and drops empty pieces: "View||Tools|" has four
    // pieces, two of them empty, which leaves View and Tools.
    const Case cases[] = {
        {L"", {}},
        {L"View", {L"View"}},
        {L"View||Tools|", {L"View", L"Tools"}},
        {L"|View|Tools|3D", {L"View", L"Tools", L"3D"}},
        {L"||", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored \"" << testing::PrintToString(std::wstring(c.stored)) << "\"");
        PutText(kToolBox, L"TabsOrder", c.stored);
        Settings::ResetCache();
        // The getter has to replace the caller's list. An entry left in it would show if names
        // were appended, or if the list were not cleared for a text of bars only.
        std::vector<std::wstring> pages{L"left over"};
        Settings::GetToolBoxTabsOrder(pages);
        EXPECT_EQ(pages, c.pages);
    }
}

TEST_F(ToolBoxState, ThePageOrderIsWrittenWithSeparatorsBetweenNamesOnly)
{
    struct Case {
        std::vector<std::wstring> pages;
        const wchar_t* stored;
    };
    const Case cases[] = {
        {{L"View", L"Tools", L"3D"}, L"View|Tools|3D"},
        {{L"View"}, L"View"},
        {{}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.stored)));
        Settings::SetToolBoxTabsOrder(c.pages);
        // The fallback tells an empty list, which is stored as an empty text, from a setter that
        // wrote nothing.
        EXPECT_EQ(Profile::ReadString(kToolBox, L"TabsOrder", L"missing"), c.stored);
        std::vector<std::wstring> pages;
        Settings::GetToolBoxTabsOrder(pages);
        EXPECT_EQ(pages, c.pages);
        Settings::ResetCache();
        // After the reset the same list has to be rebuilt by splitting the stored text. The vector
        // still holds the first answer, so appending would double the names.
        Settings::GetToolBoxTabsOrder(pages);
        EXPECT_EQ(pages, c.pages) << "read back from the store";
    }
}

TEST_F(ToolBoxState, TheSelectedPageIsReadOncePerReset)
{
    // An absent value is cached as an empty text too, which is why the Tools stored next goes
    // unseen at first.
    EXPECT_EQ(Settings::GetToolBoxSelectedTab(), L"");
    PutText(kToolBox, L"SelectedTab", L"Tools");
    EXPECT_EQ(Settings::GetToolBoxSelectedTab(), L"") << "cached";
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetToolBoxSelectedTab(), L"Tools");
    // The setter changes both sides: the getter answers 3D without a reset, and the registry holds
    // it as well.
    Settings::SetToolBoxSelectedTab(L"3D");
    EXPECT_EQ(Settings::GetToolBoxSelectedTab(), L"3D");
    EXPECT_EQ(Profile::ReadString(kToolBox, L"SelectedTab", L""), L"3D");
}

TEST_F(ToolBoxState, TheLockedOrderSurvivesAReset)
{
    // This needs a process in which the lock has not been set before: a set value is kept across
    // resets, and the stored 5 would go unread.
    PutInt(kToolBox, L"TabsOrderLocked", 5);
    EXPECT_TRUE(Settings::GetToolBoxTabsOrderLocked()) << "any nonzero value locks";
    Settings::SetToolBoxTabsOrderLocked(false);
    EXPECT_EQ(Profile::ReadInt(kToolBox, L"TabsOrderLocked", 9), 0u);
    // Registry and setter now disagree, so the answer after the reset shows which of them counts.
    PutInt(kToolBox, L"TabsOrderLocked", 1);
    Settings::ResetCache();
    EXPECT_FALSE(Settings::GetToolBoxTabsOrderLocked()) << "kept by its setter, not read again";
}

TEST_F(ToolBoxState, AFloatingWindowReturnsToItsCornerOnAVisibleMonitor)
{
    const DWORD floating = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
    struct Case {
        const char* what;
        RECT stored;
        bool shownWhenSaved;
        std::vector<platform::MonitorDescription> atRestore;
        RECT restored;
    };
    // The corner comes from the saved window and the size from the one being restored. The saved
    // rectangle is 300 by 400, but the 200 by 150 window ends at 2100 + 200 = 2300 and 300 + 150 =
    // 450. Without any monitor the window keeps its own corner at 10, 10.
    const Case cases[] = {
        {"on the second monitor", {2100, 300, 2400, 700}, true, {kPrimaryMonitor, kRightMonitor}, {2100, 300, 2300, 450}},
        {"second monitor unplugged: 50 pixels in from the primary's left edge", {2100, 300, 2400, 700}, true,
         {kPrimaryMonitor}, {kFallbackPlace.left, kFallbackPlace.top, kFallbackPlace.left + 200, kFallbackPlace.top + 150}},
        {"no monitor at all: stays", {2100, 300, 2400, 700}, true, {}, {10, 10, 210, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both monitors are there while saving. The second call below swaps the set before
        // restoring, which is how a monitor disappears in between.
        ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimaryMonitor, kRightMonitor}));
        const HWND before = MakePlain(c.stored, floating | WS_VISIBLE);
        Settings::SetToolBoxPosition(L"Cine1", before);
        // The 44 bytes of a WINDOWPLACEMENT take two characters each, which makes 88.
        EXPECT_EQ(Profile::ReadString(L"Settings\\ToolBox\\Cine1", L"Position", L"").size(), 88u);

        ASSERT_TRUE(platform::UseHeadlessDisplay(c.atRestore));
        const HWND after = MakePlain(RECT{10, 10, 210, 160}, floating | WS_VISIBLE);
        Settings::GetToolBoxPosition(L"Cine1", after);
        EXPECT_EQ(WindowRect(after), c.restored);
    }
}

TEST_F(ToolBoxState, TheStoredFlagsShowOrHideTheFloatingWindow)
{
    const std::wstring key = std::wstring(kToolBox) + L"\\Cine2";
    struct Case {
        UINT flags;
        bool visible;
    };
    // The window is shown only if WPF_SETMINPOSITION and WPF_ASYNCWINDOWPLACEMENT are both set.
    // Either one alone hides it, and WPF_RESTORETOMAXIMIZED makes no difference beside them.
    const Case cases[] = {
        {0, false},
        {WPF_SETMINPOSITION, false},
        {WPF_ASYNCWINDOWPLACEMENT, false},
        {WPF_SETMINPOSITION | WPF_ASYNCWINDOWPLACEMENT, true},
        {WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED | WPF_ASYNCWINDOWPLACEMENT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const WINDOWPLACEMENT placement{44, c.flags, SW_SHOWNORMAL, {-1, -1}, {-1, -1}, {100, 100, 400, 300}};
        PutText(key, L"Position", Settings::EncodeWindowPlacement(placement));
        // The window starts with the opposite visibility, so a call that changed nothing would
        // fail in either case.
        const HWND window = MakePlain(RECT{0, 0, 200, 150}, WS_POPUP | (c.visible ? 0 : WS_VISIBLE));
        Settings::GetToolBoxPosition(L"Cine2", window);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, c.visible);
        // Only the corner 100, 100 is taken from the placement; its size of 300 by 200 is not.
        EXPECT_EQ(WindowRect(window), (RECT{100, 100, 300, 250}));
    }
}

TEST_F(ToolBoxState, AnUnusablePositionCentresTheFloatingWindow)
{
    const std::wstring key = std::wstring(kToolBox) + L"\\Cine1";
    const std::wstring good = Settings::EncodeWindowPlacement(
        WINDOWPLACEMENT{44, 0, SW_SHOWNORMAL, {-1, -1}, {-1, -1}, {100, 100, 400, 300}});
    // The texts are empty, one character short, one too long and of another form altogether. The
    // length has to match exactly, so a trailing space is enough for refusal.
    for (const std::wstring& text : {std::wstring(), good.substr(1), good + L" ", std::wstring(L"garbage")}) {
        SCOPED_TRACE(text.size());
        PutText(key, L"Position", text);
        const HWND window = MakePlain(RECT{0, 0, 200, 150}, WS_POPUP);
        Settings::GetToolBoxPosition(L"Cine1", window);
        // The centre lies at 960, 520, so the 200 by 150 window starts at 960 - 100 = 860 and 520
        // - 75 = 445.
        EXPECT_EQ(WindowRect(window), (RECT{860, 445, 1060, 595})) << "centred on the primary work area";
    }
    const HWND window = MakePlain(RECT{0, 0, 200, 150}, WS_POPUP);
    // A name with nothing stored is treated like an unreadable text: the window is centred, not
    // left at 0, 0.
    Settings::GetToolBoxPosition(L"Never stored", window);
    EXPECT_EQ(WindowRect(window), (RECT{860, 445, 1060, 595}));
}
