// Where a dragged group lands on the page, moving groups with their order numbers, the page
// menu's entries and commands, and pulling a tall page by an empty spot of a sub-dialog.
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/controls/MenuFunctions.h"
#include "tests/MenuScript.h"
#include "tests/toolspanel/rollup/RollupTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rolluptest {
namespace {

// The page with its menu reachable, as the menu's owner sees it.
class MenuPage : public CToolsRollupCtrl {
public:
    using CToolsRollupCtrl::BuildPageMenu;
    using CToolsRollupCtrl::CToolsRollupCtrl;
    using CToolsRollupCtrl::RunPageMenuCommand;
};

class RollupPlacing : public RollupTest {
protected:
    // A rectangle whose top edge's centre lies at the page's client point (x, y).
    CRect DropAt(int x, int y)
    {
        POINT point{x, y};
        m_page->ClientToScreen(&point);
        return CRect(point.x - 40, point.y, point.x + 40, point.y + 60);
    }
    int CentreOf(int index)
    {
        const CRect box = PageRectOf(*m_page, Box(index));
        return (box.top + box.bottom) / 2;
    }
};

TEST_F(RollupPlacing, ADropNearThePagesTopGoesFirst)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Add(0x40001 + i, 40), nullptr);
    TestSubDialog* dragged = SubDialog(2);
    // 29 pixels down lies inside the first group, which would answer 1.
    EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, 29), dragged, true), 0);
    EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, 30), dragged, true), 1);
    EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, -50), dragged, true), 0);
}

TEST_F(RollupPlacing, TheHitGroupDecidesAndTheDraggedGroupIsCountedOut)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(Add(0x40001 + i, 40), nullptr);
    TestSubDialog* second = SubDialog(1);
    struct Case {
        const char* what;
        int overGroup; // -1: below every group
        bool docking;
        int expected;
    };
    const Case cases[] = {
        {"over its own box while reordering: the same place", 1, false, 1},
        {"over the next box: below that one", 2, false, 2},
        {"over the last box: last", 3, false, 3},
        {"over its box while docking: after it", 1, true, 2},
        {"below every group while docking: after the last", -1, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int y = c.overGroup >= 0 ? CentreOf(c.overGroup) : kPageHeight - 5;
        EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, y), second, c.docking), c.expected);
    }
    // Over the box above it, clear of the page's top band, the drop answers the group's own
    // place, which reordering keeps.
    ASSERT_GE(CentreOf(0) + 15, 30);
    ASSERT_LT(CentreOf(0) + 15, PageRectOf(*m_page, Box(0)).bottom);
    EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, CentreOf(0) + 15), second, false), 1);
    // A drop on the own box and a move there leave the order as it was.
    EXPECT_EQ(m_page->MoveEntry(1, m_page->InsertIndexAt(DropAt(100, CentreOf(1)), second, false)), -1);
    EXPECT_EQ(m_page->GetSubDialog(1), second);
}

TEST_F(RollupPlacing, DockableGroupsStayAboveTheOthers)
{
    ASSERT_NE(Add(0x40001, 60), nullptr);
    ASSERT_NE(Add(0x40002, 60), nullptr);
    ASSERT_NE(Add(0x40003, 60, "Group", {true, false}), nullptr);
    TestSubDialog* first = SubDialog(0);
    // Over the group that cannot be undocked and below it: still above it.
    EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, CentreOf(2)), first, false), 1);
    EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, kPageHeight - 5), first, false), 1);
    EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, kPageHeight - 5), nullptr, true), 2);
    MakePage(L"Empty");
    EXPECT_EQ(m_page->InsertIndexAt(DropAt(100, 100), nullptr, true), -1);
}

TEST_F(RollupPlacing, MovingAGroupRenumbersTheOrderByIndex)
{
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(Add(0x40001 + i, 40), nullptr);
        SubDialog(i)->SetOrderNumber(10 + i);
    }
    const std::vector<TestSubDialog*> was{SubDialog(0), SubDialog(1), SubDialog(2), SubDialog(3)};
    struct Case {
        int from;
        int to;
        int placed;
        std::vector<int> order; // indices into `was`, top to bottom
    };
    const Case cases[] = {
        {0, 2, 2, {1, 2, 0, 3}},
        {3, 0, 0, {3, 1, 2, 0}},
        {1, 9, 3, {3, 2, 0, 1}},
        {2, 2, -1, {3, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_EQ(m_page->MoveEntry(c.from, c.to), c.placed);
        for (int i = 0; i < 4; ++i) {
            TestSubDialog* expected = was[static_cast<std::size_t>(c.order[static_cast<std::size_t>(i)])];
            EXPECT_EQ(m_page->GetSubDialog(i), expected) << i;
            EXPECT_EQ(expected->GetOrderNumber(), i) << i;
            EXPECT_EQ(PageRectOf(*m_page, *m_page->FindGroupBox(expected)).top, i * (BandHeight() + 41)) << i;
        }
    }
}

TEST_F(RollupPlacing, ThePageMenuListsCaptionedCollapsibleGroups)
{
    MakePage(L"Menu", std::make_unique<MenuPage>(3, L"Menu"));
    auto& page = static_cast<MenuPage&>(*m_page);
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        EXPECT_FALSE(page.BuildPageMenu(menu)); // nothing to list: no menu
        menu.DestroyMenu();
    }
    ASSERT_NE(Add(0x40001, 40, "Lines"), nullptr);
    ASSERT_NE(Add(0x40002, 40, ""), nullptr);
    ASSERT_NE(Add(0x40003, 40, "Angles"), nullptr);
    ASSERT_NE(Add(0x40004, 40, "Fixed", {false}), nullptr);
    m_page->SetExpanded(0, false, false);

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(page.BuildPageMenu(menu));
    struct Item {
        UINT id;
        std::wstring text;
        bool checked;
    };
    const Item expected[] = {
        {CToolsRollupCtrl::kExpandAllCommand, L"Expand All", false},
        {CToolsRollupCtrl::kCollapseAllCommand, L"Collapse All", false},
        {0, L"", false},
        {38803, L"Lines", false},
        {38805, L"Angles", true},
    };
    ASSERT_EQ(GetMenuItemCount(menu.GetSafeHmenu()), static_cast<int>(std::size(expected)));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetMenuItemID(menu.GetSafeHmenu(), i), expected[i].id);
        wchar_t text[64]{};
        GetMenuStringW(menu.GetSafeHmenu(), static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(text), expected[i].text);
        EXPECT_EQ((GetMenuState(menu.GetSafeHmenu(), static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0,
                  expected[i].checked);
    }
    menu.DestroyMenu();

    page.RunPageMenuCommand(38805);
    EXPECT_FALSE(m_page->IsExpanded(2));
    page.RunPageMenuCommand(CToolsRollupCtrl::kExpandAllCommand);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m_page->IsExpanded(i)) << i;
    page.RunPageMenuCommand(CToolsRollupCtrl::kCollapseAllCommand);
    const bool collapsed[] = {false, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_page->IsExpanded(i), collapsed[i]) << i;
    page.RunPageMenuCommand(38803 + 4); // past the groups: nothing
    EXPECT_FALSE(m_page->IsExpanded(0));
}

TEST_F(RollupPlacing, TheContextMenuCarriesOutTheChosenGroupsItem)
{
    ASSERT_NE(Add(0x40001, 40, "Lines"), nullptr);
    ASSERT_NE(Add(0x40002, 40, ""), nullptr);
    ASSERT_NE(Add(0x40003, 40, "Angles"), nullptr);
    // The keys the menu is driven by go to the focused window's thread.
    m_page->SetFocus();
    const POINT inside{kPageOrigin.x + 50, kPageOrigin.y + 250};
    Mouse(platform::InputKind::MouseMove, inside);
    {
        // Down to the fifth item: expand all, collapse all, (the separator), "Lines", "Angles".
        const auto down = [](HWND) { qvtest::InjectKey(VK_DOWN); };
        qvtest::MenuScript script({down, down, down, down, [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        m_page->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_page->GetSafeHwnd()),
                            static_cast<LPARAM>(MAKELONG(inside.x, inside.y)));
        qvtest::DrainQueue();
        EXPECT_FALSE(script.UsedUp());
    }
    EXPECT_TRUE(m_page->IsExpanded(0));
    EXPECT_TRUE(m_page->IsExpanded(1));
    EXPECT_FALSE(m_page->IsExpanded(2));
}

TEST_F(RollupPlacing, NoContextMenuOpensWithoutAGroupToList)
{
    // Groups without a caption or that cannot collapse are not listed.
    ASSERT_NE(Add(0x40001, 40, ""), nullptr);
    ASSERT_NE(Add(0x40002, 40, "Fixed", {false}), nullptr);
    m_page->SetFocus();
    const POINT inside{kPageOrigin.x + 50, kPageOrigin.y + 250};
    Mouse(platform::InputKind::MouseMove, inside);
    int opened = 0;
    {
        // Should a menu open after all, its first idle moment closes it again.
        qvtest::MenuScript script({[&opened](HWND) {
            ++opened;
            qvtest::InjectKey(VK_ESCAPE);
        }});
        m_page->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_page->GetSafeHwnd()),
                            static_cast<LPARAM>(MAKELONG(inside.x, inside.y)));
        qvtest::DrainQueue();
    }
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(m_page->IsExpanded(0));
    EXPECT_TRUE(m_page->IsExpanded(1));
}

class RollupDragScroll : public RollupTest {
protected:
    // An empty spot of the sub-dialog (right of its button), on the screen.
    POINT EmptySpotOf(const CWnd& subDialog)
    {
        const CRect rect = ScreenRectOf(subDialog);
        return POINT{rect.right - 20, rect.top + 20};
    }
};

TEST_F(RollupDragScroll, ATallPageIsPulledByAnEmptySpotOfASubDialog)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Add(0x40001 + i, 150), nullptr);
    const HCURSOR resize = LoadCursorW(nullptr, IDC_SIZENS);
    for (const platform::MouseButton button : {platform::MouseButton::Left, platform::MouseButton::Middle}) {
        SCOPED_TRACE(button == platform::MouseButton::Left ? "left" : "middle");
        const int top = PageRectOf(*m_page, Box(0)).top;
        const POINT start = EmptySpotOf(*SubDialog(1));
        Mouse(platform::InputKind::MouseMove, start, platform::MouseButton::None);
        EXPECT_EQ(Display().CurrentCursor(), resize);
        Mouse(platform::InputKind::ButtonDown, start, button);
        Mouse(platform::InputKind::MouseMove, POINT{start.x, start.y - 40}, platform::MouseButton::None);
        Mouse(platform::InputKind::MouseMove, POINT{start.x + 3, start.y - 70}, platform::MouseButton::None);
        EXPECT_EQ(PageRectOf(*m_page, Box(0)).top, top - 70);
        Mouse(platform::InputKind::ButtonUp, POINT{start.x + 3, start.y - 70}, button);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        // Pulled back down, the stack stops at the page's top.
        const POINT again = EmptySpotOf(*SubDialog(1));
        Mouse(platform::InputKind::ButtonDown, again, button);
        Mouse(platform::InputKind::MouseMove, POINT{again.x, again.y + 200}, platform::MouseButton::None);
        Mouse(platform::InputKind::ButtonUp, POINT{again.x, again.y + 200}, button);
        EXPECT_EQ(PageRectOf(*m_page, Box(0)).top, 0);
    }
}

TEST_F(RollupDragScroll, APageThatFitsLeavesTheSubDialogsAlone)
{
    ASSERT_NE(Add(0x40001, 80), nullptr);
    ASSERT_NE(Add(0x40002, 80), nullptr);
    const HCURSOR resize = LoadCursorW(nullptr, IDC_SIZENS);
    const POINT start = EmptySpotOf(*SubDialog(1));
    Mouse(platform::InputKind::MouseMove, start, platform::MouseButton::None);
    EXPECT_NE(Display().CurrentCursor(), resize);
    Mouse(platform::InputKind::ButtonDown, start, platform::MouseButton::Left);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    Mouse(platform::InputKind::MouseMove, POINT{start.x, start.y - 40}, platform::MouseButton::None);
    Mouse(platform::InputKind::ButtonUp, POINT{start.x, start.y - 40}, platform::MouseButton::Left);
    EXPECT_EQ(PageRectOf(*m_page, Box(0)).top, 0);
    EXPECT_NE(Display().CurrentCursor(), resize);
}

}
}
