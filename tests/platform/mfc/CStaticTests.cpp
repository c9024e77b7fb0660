/*
 * Tests how a static control swaps its icon and how an owner-drawn one paints itself. In the
 * second case the parent's repaint leads to a draw request that is reflected to the label's
 * DrawItem, which records the control type and fills its rectangle. The result is then read from
 * the parent's back buffer.
 */
#include "platform/mfc/controls/CStatic.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/ParentWindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A static that draws itself (SS_OWNERDRAW) in blue and notes the records it drew for.
class CBlueStatic : public CStatic {
public:
    std::vector<UINT> drawnTypes;
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        EXPECT_EQ(item->hwndItem, m_hWnd);
        drawnTypes.push_back(item->CtlType);
        mfctest::FillSolid(item->hDC, item->rcItem, mfctest::kBlue);
    }
};

class CStaticObject : public mfctest::ParentWindowTest {
protected:
    CStaticObject() : ParentWindowTest(120, 80) {}
};

TEST_F(CStaticObject, TheIconOfAnIconStatic)
{
    CStatic picture;
    ASSERT_TRUE(picture.Create(nullptr, WS_VISIBLE | SS_ICON | SS_CENTERIMAGE, RECT{10, 10, 42, 42}, &parent));
    // No id was passed to Create, so this is the default one.
    EXPECT_EQ(picture.GetDlgCtrlID(), 0xFFFF);
    const mfctest::TestIcon image;
    const HICON icon = image.icon;
    ASSERT_NE(icon, nullptr);

    EXPECT_EQ(picture.GetIcon(), nullptr);
    EXPECT_EQ(picture.SetIcon(icon), nullptr);
    EXPECT_EQ(picture.GetIcon(), icon);
    // A handle that is no icon is refused: the previous one stays.
    EXPECT_EQ(picture.SetIcon(reinterpret_cast<HICON>(image.colour)), icon);
    EXPECT_EQ(picture.GetIcon(), icon);
    EXPECT_EQ(picture.SetIcon(nullptr), icon);
    picture.DestroyWindow();
}

TEST_F(CStaticObject, AnOwnerDrawnStaticDrawsItselfThroughItsParent)
{
    CBlueStatic label;
    ASSERT_TRUE(label.Create(L"", WS_VISIBLE | SS_OWNERDRAW, RECT{20, 20, 60, 40}, &parent, 5));
    // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN includes the label, so the
    // checks can follow directly.
    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(label.drawnTypes.empty());
    EXPECT_EQ(label.drawnTypes.back(), ODT_STATIC);
    EXPECT_EQ(mfctest::BackBufferPixel(parent.m_hWnd, POINT{20, 20}), mfctest::kBlue);
    // Right and bottom edges are exclusive, so (59, 39) is the label's last pixel.
    EXPECT_EQ(mfctest::BackBufferPixel(parent.m_hWnd, POINT{59, 39}), mfctest::kBlue);
}

}
