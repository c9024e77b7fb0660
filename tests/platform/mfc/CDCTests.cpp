#include "platform/mfc/core/CDC.h"

#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPen.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace mfctest;


TEST(CDCDrawing, FillSolidRectFillsOpaquelyAndLeavesItsColourAsTheBackground)
{
    SurfaceDC target(8, 6);
    target.dc.SetBkMode(TRANSPARENT);
    target.dc.SetBkColor(kBlue);
    target.dc.IntersectClipRect(0, 0, 6, 6);
    target.dc.FillSolidRect(2, 1, 5, 3, kRed);
    EXPECT_EQ(target.dc.GetBkColor(), kRed);
    EXPECT_EQ(target.dc.GetBkMode(), TRANSPARENT);
    // Right and bottom edges excluded; column 6 lies in the rectangle but outside the clip.
    target.ExpectProbes({{2, 1, kRed}, {5, 3, kRed}, {1, 1, kWhite}, {6, 1, kWhite}, {2, 4, kWhite}, {2, 0, kWhite}});
    EXPECT_EQ(target.surface.Count(kRed), 4 * 3);
}

// The wrappers reach the DC: a mix mode, a brush origin, a pie and a rounded rectangle.
TEST(CDCDrawing, ModesAndCurvesDrawThroughTheDC)
{
    SurfaceDC target(30, 30);
    EXPECT_EQ(target.dc.SetROP2(R2_NOT), R2_COPYPEN);
    EXPECT_EQ(target.dc.GetROP2(), R2_NOT);
    EXPECT_EQ(target.dc.SetBrushOrg(3, 4), CPoint(0, 0));
    EXPECT_EQ(target.dc.GetBrushOrg(), CPoint(3, 4));
    target.dc.SelectObject(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    const CRect box(0, 0, 21, 21);
    // R2_NOT inverts white into black along the pie's outline: the radius to the right and up.
    EXPECT_TRUE(target.dc.Pie(&box, CPoint(21, 10), CPoint(10, 0)));
    target.ExpectProbes({{15, 10, kBlack}, {10, 5, kBlack}, {5, 15, kWhite}});
    target.dc.SetROP2(R2_COPYPEN);
    EXPECT_TRUE(target.dc.RoundRect(CRect(22, 22, 30, 30), CPoint(4, 4)));
    target.ExpectProbes({{26, 22, kBlack}, {22, 22, kWhite}});
}

TEST(CDCDrawing, Draw3dRectLightensTopLeftAndDarkensBottomRight)
{
    SurfaceDC target(6, 6);
    const CRect rect(1, 1, 5, 5);
    target.dc.Draw3dRect(&rect, kRed, kBlue);
    target.ExpectProbes({{1, 1, kRed}, {3, 1, kRed}, {1, 3, kRed}, {4, 1, kBlue}, {1, 4, kBlue}, {4, 4, kBlue},
                         {2, 2, kWhite}, {5, 5, kWhite}, {0, 0, kWhite}});
}

TEST(CDCDrawing, EdgesFocusFramesStatesAndTextAlignmentGoThroughTheWrapper)
{
    SurfaceDC target(12, 12);
    CRect rect(1, 1, 7, 7);
    EXPECT_TRUE(target.dc.DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT));
    // Sunken outer line: shadow on the top and left, highlight on the bottom and right.
    target.ExpectProbes({{1, 1, GetSysColor(COLOR_3DSHADOW)}, {3, 1, GetSysColor(COLOR_3DSHADOW)},
                         {6, 3, GetSysColor(COLOR_3DHILIGHT)}, {3, 6, GetSysColor(COLOR_3DHILIGHT)}, {3, 3, kWhite}});

    SurfaceDC focus(12, 12);
    const CRect frame(2, 2, 8, 8);
    focus.dc.DrawFocusRect(&frame);
    // White XORed away on the frame's pixels whose x + y is even.
    focus.ExpectProbes({{2, 2, kBlack}, {3, 2, kWhite}, {4, 2, kBlack}, {7, 3, kBlack}, {4, 4, kWhite}});

    // A 2 x 2 bitmap, black but for its white top-left pixel, as a silhouette in the brush.
    SurfaceDC state(12, 12);
    const std::uint32_t bits[] = {0xFFFFFF, 0x000000, 0x000000, 0x000000};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 1, 32, bits));
    CBrush red(kRed);
    EXPECT_TRUE(state.dc.DrawState(CPoint{3, 4}, CSize{0, 0}, &bitmap, DSS_MONO, &red));
    state.ExpectProbes({{3, 4, kWhite}, {4, 4, kRed}, {3, 5, kRed}, {4, 5, kRed}, {5, 5, kWhite}});
    EXPECT_EQ(state.surface.Count(kRed), 3);
    // A text without prefixes shows its "&"; with them the mark goes: the first is wider.
    SurfaceDC plain(60, 20);
    SurfaceDC prefixed(60, 20);
    EXPECT_TRUE(plain.dc.DrawState(CPoint{0, 0}, CSize{0, 0}, L"&x", DSS_MONO, FALSE, 0, &red));
    EXPECT_TRUE(prefixed.dc.DrawState(CPoint{0, 0}, CSize{0, 0}, L"&x", DSS_MONO | DSS_HIDEPREFIX, TRUE, 0, &red));
    EXPECT_GT(plain.surface.InkedBox(kWhite).right, prefixed.surface.InkedBox(kWhite).right);

    // Right-aligned text ends at its point.
    SurfaceDC text(80, 20);
    EXPECT_EQ(text.dc.SetTextAlign(TA_RIGHT), TA_LEFT | TA_TOP);
    EXPECT_EQ(text.dc.GetTextAlign(), TA_RIGHT);
    text.dc.SetBkMode(TRANSPARENT);
    text.dc.TextOut(70, 2, L"Wide");
    const RECT ink = text.surface.InkedBox(kWhite);
    EXPECT_LE(ink.right, 71);
    EXPECT_GE(ink.right, 68);
}

// The halftone pattern is white where x + y is odd (device coordinates); XORed into white it
// leaves those pixels black.
TEST(CDCDrawing, DrawDragRectInvertsAHalftoneBandAndMovesIt)
{
    struct Case {
        const char* what;
        std::function<void(CDC&)> draw;
        std::vector<Probe> probes;
        int blackPixels;
    };
    const CRect a(2, 2, 10, 10);
    const CRect b(3, 3, 11, 11);
    const CSize two(2, 2);
    const std::vector<Case> cases = {
        {"a band two pixels wide inside the rectangle",
         [&](CDC& dc) { dc.DrawDragRect(&a, two, nullptr, two); },
         {{2, 2, kWhite}, {3, 2, kBlack}, {2, 3, kBlack}, {9, 2, kBlack}, {8, 9, kBlack}, {4, 5, kWhite},
          {4, 3, kBlack}, {5, 3, kWhite}, {5, 4, kWhite}, {4, 4, kWhite}, {1, 2, kWhite}, {11, 2, kWhite}},
         // 64 pixels in the rectangle, 16 inside, half of the band's 48 inverted to black
         24},
        {"drawn again with itself as the last one, the band is gone",
         [&](CDC& dc) {
             dc.DrawDragRect(&a, two, nullptr, two);
             dc.DrawDragRect(&a, CSize(0, 0), &a, two);
         },
         {{3, 2, kWhite}},
         0},
        {"moved: only the new band stays",
         [&](CDC& dc) {
             dc.DrawDragRect(&a, two, nullptr, two);
             dc.DrawDragRect(&b, two, &a, two);
         },
         {{3, 2, kWhite}, {2, 5, kWhite}, {4, 3, kBlack}, {5, 3, kWhite}, {10, 7, kBlack}, {10, 6, kWhite},
          {9, 10, kBlack}, {6, 6, kWhite}},
         24},
        {"a band wider than half the rectangle covers it all",
         [&](CDC& dc) {
             const CRect small(0, 0, 3, 2);
             dc.DrawDragRect(&small, CSize(5, 5), nullptr, CSize(0, 0));
         },
         {{1, 0, kBlack}, {0, 1, kBlack}, {2, 1, kBlack}, {0, 0, kWhite}, {1, 1, kWhite}},
         3},
        {"a solid brush of the caller",
         [&](CDC& dc) {
             CBrush red(RGB(255, 0, 0));
             const CRect one(1, 1, 4, 4);
             dc.DrawDragRect(&one, CSize(1, 1), nullptr, CSize(0, 0), &red);
         },
         {{1, 1, RGB(0, 255, 255)}, {3, 3, RGB(0, 255, 255)}, {2, 2, kWhite}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfaceDC target(12, 12);
        c.draw(target.dc);
        target.ExpectProbes(c.probes);
        EXPECT_EQ(target.surface.Count(kBlack), c.blackPixels);
    }
}

TEST(CDCDrawing, DrawDragRectInvertsWhatLiesUnderIt)
{
    // A black frame turns into the halftone band: black under the pattern's black pixels stays,
    // under its white pixels it turns white.
    SurfaceDC target(6, 6, kBlack);
    const CRect rect(0, 0, 6, 6);
    target.dc.DrawDragRect(&rect, CSize(1, 1), nullptr, CSize(0, 0));
    target.ExpectProbes({{0, 0, kBlack}, {1, 0, kWhite}, {0, 1, kWhite}, {5, 5, kBlack}, {2, 2, kBlack}, {3, 2, kBlack}});
}

TEST(CMemDC, CopiesBackExactlyTheClipBox)
{
    struct Case {
        const char* what;
        POINT windowOrigin;
        RECT clip;          // logical coordinates of the target
        RECT expectedRed;   // bitmap coordinates
    };
    const Case cases[] = {
        {"clip box at the origin's coordinates", {0, 0}, {5, 4, 15, 12}, {5, 4, 15, 12}},
        {"a shifted window origin", {-3, -2}, {5, 4, 15, 12}, {8, 6, 18, 14}},
        {"no clip: the whole surface", {0, 0}, {0, 0, 0, 0}, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfaceDC target(20, 20);
        target.dc.SetWindowOrg(c.windowOrigin);
        if (c.clip.right > c.clip.left)
            target.dc.IntersectClipRect(&c.clip);
        {
            CMemDC buffer(target.dc);
            ASSERT_TRUE(buffer.IsMemDC());
            // Everything the buffer covers turns red; the surface stays untouched until the end.
            const CRect everything(-100, -100, 100, 100);
            buffer.GetDC().FillSolidRect(&everything, kRed);
            const CRect box = buffer.GetRect();
            buffer.GetDC().SetPixel(box.left, box.top, kBlue);
            EXPECT_EQ(target.surface.Count(kRed), 0);
        }
        const RECT& red = c.expectedRed;
        const int area = (red.right - red.left) * (red.bottom - red.top);
        EXPECT_EQ(target.surface.Count(kRed, red), area - 1);
        EXPECT_EQ(target.surface.Count(kRed), area - 1);
        EXPECT_EQ(target.surface.At(red.left, red.top), kBlue);
    }
}

TEST(CMemDC, AGivenRectangleIsNormalisedAndAloneCopiedBack)
{
    SurfaceDC target(16, 16);
    {
        CMemDC buffer(target.dc, CRect(12, 10, 2, 3));
        ASSERT_TRUE(buffer.IsMemDC());
        EXPECT_TRUE(buffer.GetRect() == CRect(2, 3, 12, 10));
        buffer.GetDC().FillSolidRect(0, 0, 16, 16, kRed);
    }
    EXPECT_EQ(target.surface.Count(kRed, RECT{2, 3, 12, 10}), 10 * 7);
    EXPECT_EQ(target.surface.Count(kRed), 10 * 7);
}

TEST(CMemDC, WithNothingToCoverDrawsStraightIntoTheDC)
{
    SurfaceDC target(10, 10);
    target.dc.IntersectClipRect(4, 4, 4, 8);
    CMemDC buffer(target.dc);
    EXPECT_FALSE(buffer.IsMemDC());
    EXPECT_EQ(&buffer.GetDC(), &target.dc);
}

TEST(CGdiObject, OwnsItsHandleUntilDetached)
{
    HGDIOBJ kept = nullptr;
    HGDIOBJ freed = nullptr;
    {
        CPen pen(PS_SOLID, 1, kRed);
        CBrush brush(kBlue);
        ASSERT_NE(pen.m_hObject, nullptr);
        freed = brush.m_hObject;
        kept = pen.Detach();
        EXPECT_EQ(pen.m_hObject, nullptr);
        // Holding one handle, an object takes no other.
        EXPECT_FALSE(brush.CreateSolidBrush(kRed));
        EXPECT_FALSE(brush.Attach(kept));
        EXPECT_EQ(brush.m_hObject, freed);
    }
    EXPECT_EQ(GetObjectType(kept), OBJ_PEN);
    EXPECT_EQ(GetObjectType(freed), 0u);
    DeleteObject(kept);

    // A selected object cannot be freed; the wrapper keeps it until it is selected out.
    SurfaceDC target(2, 2);
    CBrush selected(kRed);
    const HBRUSH previous = target.dc.SelectObject(&selected);
    EXPECT_FALSE(selected.DeleteObject());
    EXPECT_NE(selected.m_hObject, nullptr);
    target.dc.SelectObject(previous);
    EXPECT_TRUE(selected.DeleteObject());
    EXPECT_EQ(selected.m_hObject, nullptr);
    // A style outside the pen's rules leaves the object empty.
    const CPen unknown(9, 1, kRed);
    EXPECT_EQ(unknown.m_hObject, nullptr);
    const LOGBRUSH solid{BS_SOLID, kRed, 0};
    const CPen wideCosmetic(PS_COSMETIC | PS_SOLID, 2, &solid);
    EXPECT_EQ(wideCosmetic.m_hObject, nullptr);
    const CPen geometric(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 5, &solid);
    EXPECT_NE(geometric.m_hObject, nullptr);
    EXTLOGPEN description{};
    EXPECT_GT(geometric.GetExtLogPen(&description), 0);
    EXPECT_EQ(description.elpWidth, 5u);
    const CBrush hatch(HS_CROSS, kRed);
    EXPECT_NE(hatch.m_hObject, nullptr);
    const CBrush badHatch(7, kRed);
    EXPECT_EQ(badHatch.m_hObject, nullptr);
}

TEST(CDCOwnership, DeletesTheDCItHoldsUnlessDetached)
{
    HDC kept = nullptr;
    HDC freed = nullptr;
    {
        CDC first;
        CDC second;
        ASSERT_TRUE(first.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(second.CreateCompatibleDC(&first));
        EXPECT_FALSE(first.Attach(second.m_hDC));
        kept = first.Detach();
        freed = second.m_hDC;
    }
    EXPECT_EQ(GetObjectType(kept), OBJ_MEMDC);
    EXPECT_EQ(GetObjectType(freed), 0u);
    DeleteDC(kept);
}

}
