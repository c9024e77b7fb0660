// The tab control's object: tabs, selection and layout through its members, and owner-drawn tabs
// drawn by its DrawItem through the parent's reflection.
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/controls/CTabCtrl.h"
#include "platform/window/PaintFunctions.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Paints its tabs red and notes which.
class CRedTabs : public CTabCtrl {
public:
    std::vector<UINT> drawn;
    // Runs once for each tab to be painted; the brush is created and deleted within the call, so
    // repeated painting leaks no GDI object.
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        EXPECT_EQ(item->CtlType, ODT_TAB);
        drawn.push_back(item->itemID);
        const HBRUSH red = CreateSolidBrush(mfctest::kRed);
        FillRect(item->hDC, &item->rcItem, red);
        DeleteObject(red);
    }
};

TEST(CTabCtrlObject, TabsSelectionLayoutAndOwnerDrawing)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CRedTabs tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED, RECT{10, 10, 250, 150}, &parent,
                            0x704));
    EXPECT_EQ(tabs.SetItemSize(SIZE{50, 20}).cx, 0);
    EXPECT_EQ(tabs.InsertItem(0, L"First"), 0);
    EXPECT_EQ(tabs.InsertItem(1, L"Second"), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    // The return value is the earlier selection: -1 shows that inserting the tabs selected
    // neither.
    EXPECT_EQ(tabs.SetCurSel(1), -1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    RECT rect{};
    EXPECT_TRUE(tabs.GetItemRect(1, &rect));
    // The first tab starts 2 pixels in and is 50 wide, which puts the second at 2 + 50 = 52; the
    // hit test at x = 60 falls inside it.
    EXPECT_EQ(rect.left, 52);
    TCHITTESTINFO test{{60, 10}, 0};
    EXPECT_EQ(tabs.HitTest(&test), 1);
    RECT page{0, 0, 240, 140};
    tabs.AdjustRect(FALSE, &page);
    EXPECT_EQ(page.top, 24);
    EXPECT_EQ(tabs.GetRowCount(), 1);

    tabs.Invalidate();
    tabs.UpdateWindow();
    // An exact match: nothing may be drawn before UpdateWindow, and then each tab once, in index
    // order.
    EXPECT_EQ(tabs.drawn, (std::vector<UINT>{0, 1}));
    // The control sits at (10, 10) in the parent, so this is its point (30, 10), inside the first
    // tab.
    EXPECT_EQ(mfctest::BackBufferPixel(parent.m_hWnd, POINT{10 + 30, 10 + 10}), mfctest::kRed);

    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR24, 1, 1));
    EXPECT_EQ(tabs.SetImageList(&images), nullptr);
    EXPECT_EQ(tabs.GetImageList()->GetSafeHandle(), images.GetSafeHandle());
    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_TRUE(tabs.DeleteAllItems());
    // The image list is declared after tabs and is destructed first, so the window that uses it is
    // destroyed here, ahead of both.
    tabs.DestroyWindow();
    parent.DestroyWindow();
}

}
