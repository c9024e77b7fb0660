// The header object: items and order through its members, and owner-drawn items drawn by its
// DrawItem through the parent's reflection.
#include "platform/mfc/controls/CHeaderCtrl.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace cheaderctrltest {

constexpr UINT kHeaderId = 0x640;

// Draws its owner-drawn items red and notes which.
class CRedHeader : public CHeaderCtrl {
public:
    std::vector<UINT> drawn;
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        EXPECT_EQ(item->CtlType, ODT_HEADER);
        drawn.push_back(item->itemID);
        const HBRUSH red = CreateSolidBrush(mfctest::kRed);
        FillRect(item->hDC, &item->rcItem, red);
        DeleteObject(red);
    }
};

class CHeaderCtrlObject : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    CWnd parent;
};

TEST_F(CHeaderCtrlObject, ItemsOrderAndOwnerDrawing)
{
    CRedHeader header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, RECT{10, 10, 250, 34}, &parent, kHeaderId));
    const int formats[] = {HDF_STRING, HDF_OWNERDRAW};
    for (int i = 0; i < 2; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
        item.cxy = 80;
        item.fmt = formats[i];
        item.pszText = const_cast<LPWSTR>(L"Column");
        EXPECT_EQ(header.InsertItem(i, &item), i);
    }
    EXPECT_EQ(header.GetItemCount(), 2);
    int order[] = {1, 0};
    EXPECT_TRUE(header.SetOrderArray(2, order));
    EXPECT_EQ(header.OrderToIndex(0), 1);
    int read[2] = {};
    EXPECT_TRUE(header.GetOrderArray(read, 2));
    EXPECT_EQ(read[0], 1);
    RECT rect{};
    EXPECT_TRUE(header.GetItemRect(0, &rect));
    EXPECT_EQ(rect.left, 80);
    HDHITTESTINFO test{{20, 5}, 0, -1};
    EXPECT_EQ(header.HitTest(&test), 1);
    EXPECT_EQ(header.SetBitmapMargin(2), 6);
    EXPECT_EQ(header.GetBitmapMargin(), 2);

    header.Invalidate();
    header.UpdateWindow();
    EXPECT_EQ(header.drawn, std::vector<UINT>{1});
    // Item 1 shows first: at 10, 10 of the parent.
    EXPECT_EQ(mfctest::BackBufferPixel(parent.m_hWnd, POINT{40, 20}), mfctest::kRed);
    EXPECT_NE(mfctest::BackBufferPixel(parent.m_hWnd, POINT{120, 20}), mfctest::kRed);

    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR24, 1, 1));
    EXPECT_EQ(header.SetImageList(&images), nullptr);
    EXPECT_EQ(header.GetImageList()->GetSafeHandle(), images.GetSafeHandle());
    header.DestroyWindow();
}

}
