// The flat border of any tree window: a frame line and rings of the window colour in place of
// the sunken edge, the same in every look; trees without a client edge keep their own frame; one
// subclass however often a tree is offered.
#include "ui/controls/CSubclassTreeCtrl.h"

#include "platform/controls/TreeViewMessages.h"
#include "platform/gdi/SystemColors.h"
#include "tests/ui/controls/FrameColours.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/controls/CSubclassWndMap.h"

#include <gtest/gtest.h>

namespace {

class SubclassTreeCtrlTest : public skintest::SkinnedControlTest {};

TEST_F(SubclassTreeCtrlTest, ClientEdgeBecomesAFlatFrameInEveryLook)
{
    struct Case {
        const char* what;
        bool dark;
    };
    const Case cases[] = {{"light look", false}, {"dark look", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_parent->dark = c.dark;
        const HWND tree = CreateWindowExW(WS_EX_CLIENTEDGE, L"SysTreeView32", L"", WS_CHILD | WS_VISIBLE, 20, 20, 120,
                                          80, m_parent->GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(CSubclassTreeCtrl::Subclass(tree), nullptr);
        RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        // A client edge of two pixels: the frame line outside, one ring of the window colour.
        for (const POINT at : {POINT{-2, 30}, POINT{60, -2}, POINT{-2, -2}}) {
            SCOPED_TRACE(at.x);
            EXPECT_EQ(Pixel(tree, at), uitest::kListFrame);
        }
        for (const POINT at : {POINT{-1, 30}, POINT{60, -1}}) {
            SCOPED_TRACE(at.y);
            EXPECT_EQ(Pixel(tree, at), GetSysColor(COLOR_WINDOW));
        }
        DestroyWindow(tree);
    }
}

TEST_F(SubclassTreeCtrlTest, TreesWithoutClientEdgeKeepTheirFrame)
{
    const RECT place{20, 20, 140, 100};
    const HWND plain = Child(L"SysTreeView32", WS_VISIBLE | WS_BORDER, place);
    RedrawWindow(plain, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const COLORREF own = Pixel(plain, POINT{-1, 30});
    ASSERT_NE(CSubclassTreeCtrl::Subclass(plain), nullptr);
    RedrawWindow(plain, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(Pixel(plain, POINT{-1, 30}), own);
}

TEST_F(SubclassTreeCtrlTest, OfferedTwiceGivesOneSubclass)
{
    const HWND tree = Child(L"SysTreeView32", WS_VISIBLE, RECT{20, 20, 140, 100});
    CSubclassTreeCtrl* first = CSubclassTreeCtrl::Subclass(tree);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CSubclassTreeCtrl::Subclass(tree), first);
    EXPECT_EQ(FindSubclassWnd(tree), first);
    EXPECT_EQ(first->GetNextSubclass(), nullptr);
    EXPECT_EQ(CSubclassTreeCtrl::Subclass(nullptr), nullptr);
}

}
