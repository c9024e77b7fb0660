// The start-up restore through the tab strip: the stored expand states of the tabbed pages first,
// then every sub-dialog of those pages stored as floating floats at its stored corner (two
// neighbours of one page included), while a page without a tab keeps its groups; a stored corner
// on a monitor that is gone lands on the primary monitor's top edge, 50 pixels in.
#include "platform/display/DisplayHeadless.h"
#include "settings/ToolBoxState.h"
#include "tests/toolspanel/floating/FloatingTestScene.h"
#include "toolspanel/panel/CToolsTabCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using floatingtest::FloatingScene;
using floatingtest::Shape;

using Monitors = std::vector<platform::MonitorDescription>;

const Monitors kOneMonitor{{{0, 0, 800, 600}, {0, 0, 800, 600}, true}};
const Monitors kTwoMonitors{{{0, 0, 800, 600}, {0, 0, 800, 600}, true},
                            {{800, 0, 1600, 600}, {800, 0, 1600, 600}, false}};

class FloatingStartUpRestore : public FloatingScene {
protected:
    // Stores `key` as floating in a frame-sized window at `corner`, as the last run left it.
    void StoreFloatingAt(const wchar_t* key, CPoint corner)
    {
        CWnd stand;
        ASSERT_TRUE(stand.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP | WS_CAPTION, corner.x,
                                   corner.y, 200, 86, nullptr, nullptr));
        Settings::SetToolBoxPosition(key, stand.GetSafeHwnd());
        Settings::SetToolBoxDockState(key, false);
        stand.DestroyWindow();
    }
};

TEST_F(FloatingStartUpRestore, TheStripExpandsTheStoredGroupsThenFloatsTheStoredOnesAtTheirCorners)
{
    struct Case {
        const char* name;
        Monitors atSave;
        CPoint zoomCorner;
        CPoint zoomLands;
    };
    const Case cases[] = {
        {"on the screen", kOneMonitor, {520, 40}, {520, 40}},
        {"on a monitor that is gone", kTwoMonitors, {1100, 200}, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Screen().SetMonitors(c.atSave));
        ASSERT_NO_FATAL_FAILURE(StoreFloatingAt(L"Zoom", c.zoomCorner));
        ASSERT_NO_FATAL_FAILURE(StoreFloatingAt(L"Rotate", CPoint(480, 150)));
        ASSERT_NO_FATAL_FAILURE(StoreFloatingAt(L"LAYOUT", CPoint(480, 260)));
        Settings::SetToolBoxExpandState(L"WL", false);
        Settings::SetToolBoxExpandState(L"Pan", false);
        ASSERT_TRUE(Screen().SetMonitors(kOneMonitor));

        // A tabbed page of four groups, two neighbours among them stored as floating, and a page
        // without a tab holding one stored as floating.
        CToolsRollupCtrl* const tools = AddPage(0, L"Tools");
        CToolsRollupCtrl* const layout = AddPage(1, L"Layout");
        ASSERT_NE(tools, nullptr);
        ASSERT_NE(layout, nullptr);
        toolstest::TestSubDialog* const wl = AddSubDialog(*tools, Shape(0x10001, "WL"));
        toolstest::TestSubDialog* const zoom = AddSubDialog(*tools, Shape(0x10002, "Zoom"));
        toolstest::TestSubDialog* const rotate = AddSubDialog(*tools, Shape(0x10003, "Rotate"));
        toolstest::TestSubDialog* const pan = AddSubDialog(*tools, Shape(0x10004, "Pan"));
        toolstest::TestSubDialog* const untabbed = AddSubDialog(*layout, Shape(0x20002, "LAYOUT"));
        ASSERT_TRUE(wl != nullptr && zoom != nullptr && rotate != nullptr && pan != nullptr && untabbed != nullptr);
        CToolsTabCtrl strip(&m_panel);
        ASSERT_TRUE(strip.Create(WS_VISIBLE, CRect(210, 0, 235, 400), 7));
        ASSERT_TRUE(strip.AddPage(tools, 0, 0, L"", L"Tools", false));
        ASSERT_TRUE(strip.AddPage(layout, 1, 1, L"", L"Layout", false));
        strip.HidePage(1);
        strip.ShowPage(0, true);
        qvtest::DrainQueue();

        strip.RestoreSubDialogs();
        qvtest::DrainQueue();
        ASSERT_EQ(tools->GetEntryCount(), 2);
        EXPECT_EQ(tools->GetSubDialog(0), wl);
        EXPECT_EQ(tools->GetSubDialog(1), pan);
        EXPECT_FALSE(tools->IsExpanded(0)) << "WL";
        EXPECT_FALSE(tools->IsExpanded(1)) << "Pan";
        ASSERT_TRUE(zoom->IsFloating());
        EXPECT_EQ(floatingtest::ScreenRectOf(*zoom->GetFloatingFrame()).TopLeft(), c.zoomLands);
        EXPECT_NE(::IsWindowVisible(zoom->GetFloatingFrame()->GetSafeHwnd()), FALSE);
        ASSERT_TRUE(rotate->IsFloating()) << "the neighbour of one that floated";
        EXPECT_EQ(floatingtest::ScreenRectOf(*rotate->GetFloatingFrame()).TopLeft(), CPoint(480, 150));
        EXPECT_FALSE(untabbed->IsFloating()) << "a page without a tab keeps its groups";
        EXPECT_EQ(layout->IndexOf(untabbed), 0);

        strip.DestroyWindow();
        for (toolstest::TestSubDialog* const subDialog : {wl, zoom, rotate, pan, untabbed})
            subDialog->DestroyWindow();
        tools->DestroyWindow();
        layout->DestroyWindow();
        m_host.pages.clear();
        toolstest::ClearSettings();
    }
}

}
