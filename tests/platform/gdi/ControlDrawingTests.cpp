// Edges, frame controls and the focus rectangle, probed at pixels worked out by hand from the
// system colours: light 227, dark shadow 105, shadow 160, highlight 255, face 240.
#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Named: the folder's other probe tests, compiled in one unit with these, have names alike.
namespace controldrawingtests {

// The expected colours come from GetSysColor once, when the program's statics are set up, so most
// probes follow the colour table instead of fixed numbers. The focus rectangle tests are the
// exception: they expect a literal 15, which holds only while the face colour is 240.
const COLORREF kLight = GetSysColor(COLOR_3DLIGHT);
const COLORREF kDark = GetSysColor(COLOR_3DDKSHADOW);
const COLORREF kShadow = GetSysColor(COLOR_3DSHADOW);
const COLORREF kHighlight = GetSysColor(COLOR_3DHIGHLIGHT);
const COLORREF kFace = GetSysColor(COLOR_3DFACE);
const COLORREF kWindow = GetSysColor(COLOR_WINDOW);
const COLORREF kText = GetSysColor(COLOR_BTNTEXT);

using gditest::kRed;
using gditest::Probe;

// One drawing call and the pixels it must leave behind. The callback receives only the DC, so each
// lambda carries its own rectangle and flags. A probe expecting kRed means "not painted", because
// RunCases fills the surface with red first.
struct Case {
    const char* what;
    std::function<BOOL(HDC)> draw;
    std::vector<Probe> probes;
};

// The size is shared by all cases of a call, so it must cover the largest rectangle and leave room
// for the probes outside it: 10 x 8 for {1, 1, 9, 7} keeps column 9 and row 7 free to show
// painting past the edge.
void RunCases(int width, int height, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // The cases share the same EXPECT lines, so without this trace a failure would not tell
        // which of them it belongs to.
        SCOPED_TRACE(c.what);
        // A new red surface for each case keeps the pixels and DC state of one case from
        // satisfying or spoiling the probes of the next.
        gditest::MemorySurface surface(width, height, kRed);
        EXPECT_TRUE(c.draw(surface.Dc()));
        for (const Probe& probe : c.probes)
            EXPECT_EQ(surface.At(probe.x, probe.y), probe.expected) << "at " << probe.x << "," << probe.y;
    }
}

// DrawEdge gets a local rectangle, so whatever it writes back is lost here; the BF_ADJUST test
// therefore calls DrawEdge itself. Right and bottom are exclusive: {1, 1, 9, 7} has its last
// column at x = 8 and its last row at y = 6, which is where the outer line is probed.
BOOL Edge(HDC dc, UINT edge, UINT flags)
{
    RECT rect{1, 1, 9, 7};
    return DrawEdge(dc, &rect, edge, flags);
}

TEST(DrawEdge, PaintsEachLineInItsColours)
{
    // The rectangle {1, 1, 9, 7}: outer line on its border, inner line one pixel in.
    RunCases(10, 8, {
        {"raised", [](HDC dc) { return Edge(dc, EDGE_RAISED, BF_RECT); },
         {{1, 1, kLight}, {8, 1, kDark}, {1, 6, kDark}, {8, 6, kDark}, {2, 2, kHighlight}, {7, 2, kShadow},
          {7, 5, kShadow}, {3, 3, kRed}, {0, 0, kRed}, {9, 7, kRed}}},
        {"raised soft", [](HDC dc) { return Edge(dc, EDGE_RAISED, BF_RECT | BF_SOFT); },
         {{1, 1, kHighlight}, {8, 6, kDark}, {2, 2, kLight}, {7, 5, kShadow}}},
        {"sunken", [](HDC dc) { return Edge(dc, EDGE_SUNKEN, BF_RECT); },
         {{1, 1, kShadow}, {8, 6, kHighlight}, {2, 2, kDark}, {7, 5, kLight}, {3, 3, kRed}}},
        {"sunken soft", [](HDC dc) { return Edge(dc, EDGE_SUNKEN, BF_RECT | BF_SOFT); },
         {{1, 1, kDark}, {8, 6, kHighlight}, {2, 2, kShadow}, {7, 5, kLight}}},
        {"etched", [](HDC dc) { return Edge(dc, EDGE_ETCHED, BF_RECT); },
         {{1, 1, kShadow}, {8, 1, kHighlight}, {2, 2, kHighlight}, {7, 5, kShadow}, {4, 2, kHighlight}}},
        {"outer line alone, with the middle", [](HDC dc) { return Edge(dc, BDR_RAISEDOUTER, BF_RECT | BF_MIDDLE); },
         {{1, 1, kLight}, {8, 6, kDark}, {2, 2, kFace}, {7, 5, kFace}, {0, 0, kRed}}},
        {"flat with the middle", [](HDC dc) { return Edge(dc, EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_MIDDLE); },
         {{1, 1, kShadow}, {8, 6, kShadow}, {2, 2, kFace}, {7, 5, kFace}, {4, 3, kFace}}},
        {"top and left only", [](HDC dc) { return Edge(dc, EDGE_SUNKEN, BF_TOPLEFT); },
         {{1, 1, kShadow}, {8, 1, kShadow}, {1, 6, kShadow}, {2, 6, kDark}, {8, 2, kDark}, {8, 6, kRed},
          {3, 3, kRed}}},
        {"bottom only", [](HDC dc) { return Edge(dc, EDGE_RAISED, BF_BOTTOM); },
         {{1, 6, kDark}, {8, 6, kDark}, {1, 5, kShadow}, {1, 1, kRed}, {1, 4, kRed}}},
    });
}

// BF_ADJUST moves only the sides that were drawn, by one pixel for each line. Two sunken lines on
// all sides turn {1, 1, 9, 7} into {3, 3, 7, 5}, a lone outer line gives {2, 2, 8, 6}, and top and
// left alone leave right and bottom at 9 and 7. The last case shows that without the flag the
// rectangle stays as it was.
TEST(DrawEdge, AdjustShrinksByTheLinesDrawn)
{
    struct AdjustCase {
        UINT edge;
        UINT flags;
        RECT expected;
    };
    const AdjustCase cases[] = {
        {EDGE_SUNKEN, BF_RECT | BF_ADJUST, {3, 3, 7, 5}},
        {BDR_RAISEDOUTER, BF_RECT | BF_ADJUST, {2, 2, 8, 6}},
        {EDGE_ETCHED, BF_TOPLEFT | BF_ADJUST, {3, 3, 9, 7}},
        {EDGE_SUNKEN, BF_RECT, {1, 1, 9, 7}},
    };
    gditest::MemorySurface surface(10, 8);
    for (const AdjustCase& c : cases) {
        // This has to be made anew in each round, since DrawEdge writes the shrunken rectangle
        // back into it and the next case would start from that.
        RECT rect{1, 1, 9, 7};
        ASSERT_TRUE(DrawEdge(surface.Dc(), &rect, c.edge, c.flags));
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

TEST(DrawFocusRect, DotsEveryOtherFramePixelAndVanishesWhenDrawnTwice)
{
    // The dots are made by XOR, so their colour depends on what lies beneath. The face colour
    // gives the expected 15 and, unlike white, does not turn black.
    gditest::MemorySurface surface(8, 6, kFace);
    // This copy of all 48 pixels is taken before the first call, so that the end of the test can
    // compare the whole surface and not just the probed places.
    const std::vector<std::uint32_t> before(surface.Bits(), surface.Bits() + 8 * 6);
    const RECT rect{1, 1, 7, 5};
    ASSERT_TRUE(DrawFocusRect(surface.Dc(), &rect));
    // Face 240 XOR white is 15. Dots where x + y is even, corners once.
    constexpr COLORREF kDot = RGB(15, 15, 15);
    // The face probes cover three reasons for a missing dot: (2, 1) is on the frame but has the
    // odd sum 3, (3, 3) has an even sum but lies inside the frame, and (0, 0) and (7, 5) have even
    // sums but lie outside it.
    const Probe probes[] = {{1, 1, kDot}, {2, 1, kFace}, {3, 1, kDot}, {6, 4, kDot}, {6, 3, kFace}, {6, 2, kDot},
                            {1, 3, kDot}, {1, 4, kFace}, {3, 3, kFace}, {4, 2, kFace}, {0, 0, kFace}, {7, 5, kFace}};
    for (const Probe& probe : probes)
        EXPECT_EQ(surface.At(probe.x, probe.y), probe.expected) << "at " << probe.x << "," << probe.y;
    // The frame is 6 x 4 pixels, so its ring has 2 * 6 + 2 * 2 = 16 pixels and every second one is
    // a dot. If the sides overlapped at the corners, (1, 1) and (6, 4) would be inverted twice, go
    // back to the face colour and leave only 6.
    EXPECT_EQ(surface.Count(kDot), 8);

    // The second XOR undoes the first, 15 XOR 255 being 240 again. This works only if both calls
    // choose exactly the same pixels.
    ASSERT_TRUE(DrawFocusRect(surface.Dc(), &rect));
    EXPECT_EQ(std::vector<std::uint32_t>(surface.Bits(), surface.Bits() + 8 * 6), before);
}

// The pattern must depend on device coordinates, not logical ones. With the origin moved by one,
// the logical corner (0, 1) has an odd sum, but its device pixel (1, 1) has the sum 2 and must be
// a dot. Counting in logical coordinates would swap dots and gaps.
TEST(DrawFocusRect, KeepsItsDotsOnTheDevicesGrid)
{
    gditest::MemorySurface surface(8, 6, kFace);
    SetViewportOrgEx(surface.Dc(), 1, 0, nullptr);
    const RECT rect{0, 1, 6, 5};   // device {1, 1, 7, 5}
    ASSERT_TRUE(DrawFocusRect(surface.Dc(), &rect));
    EXPECT_EQ(surface.At(1, 1), RGB(15, 15, 15));
    EXPECT_EQ(surface.At(2, 1), kFace);
}

RECT Square(int side)
{
    return RECT{0, 0, side, side};
}

// The rectangle is taken by value because DrawFrameControl wants the address of a RECT it may
// change, while the cases pass temporaries.
BOOL Frame(HDC dc, RECT rect, UINT type, UINT state)
{
    return DrawFrameControl(dc, &rect, type, state);
}

// The mark can be checked by the formula below: x = 5 is column 2, so it starts at y = 3 + 4 = 7
// and ends at 9, which makes (5, 9) text and (5, 10) background. For the radio button, distances
// run from pixel centres: (6, 4) is 2 from the middle, under 6.5 / 3 = 2.17, so it belongs to the
// dot, while (6, 3) is 3 away and does not.
TEST(DrawFrameControl, Buttons)
{
    // Check box 13 x 13: sunken edge, inside {2, 2, 11, 11}; the mark's columns x = 3..9, column c
    // three pixels from y = 3 + {2, 3, 4, 3, 2, 1, 0}[c].
    RunCases(15, 15, {
        {"check box", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTONCHECK); },
         {{0, 0, kShadow}, {1, 1, kDark}, {12, 12, kHighlight}, {11, 11, kLight}, {2, 2, kWindow}, {5, 9, kWindow},
          {13, 13, kRed}}},
        {"check box checked", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED); },
         {{3, 5, kText}, {3, 7, kText}, {3, 4, kWindow}, {3, 8, kWindow}, {5, 9, kText}, {5, 10, kWindow},
          {9, 3, kText}, {9, 5, kText}, {9, 6, kWindow}, {10, 3, kWindow}}},
        {"three-state checked is grey", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED); },
         {{5, 9, kShadow}, {9, 3, kShadow}, {2, 2, kWindow}}},
        {"inactive box", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE | DFCS_CHECKED); },
         {{5, 9, kShadow}, {2, 2, kFace}}},
        {"pushed box", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_PUSHED); },
         {{2, 2, kFace}, {0, 0, kShadow}}},
        {"flat box", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT); },
         {{0, 0, kShadow}, {12, 12, kShadow}, {1, 1, kFace}, {2, 2, kWindow}}},
        {"box centred in a wider rectangle", [](HDC dc) { return Frame(dc, RECT{0, 0, 15, 13}, DFC_BUTTON, DFCS_BUTTONCHECK); },
         {{0, 0, kRed}, {1, 0, kShadow}, {13, 12, kHighlight}, {14, 12, kRed}}},
        // Radio 13 x 13: centre (6.5, 6.5), radius 6.5; outer ring at distances [5.5, 6.5), inner
        // [4.5, 5.5), dot under 6.5 / 3.
        {"radio", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTONRADIO); },
         {{0, 0, kRed}, {12, 12, kRed}, {6, 0, kShadow}, {0, 6, kShadow}, {6, 12, kHighlight}, {12, 6, kHighlight},
          {6, 1, kDark}, {6, 11, kLight}, {6, 6, kWindow}, {6, 4, kWindow}}},
        {"radio checked", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED); },
         {{6, 6, kText}, {6, 4, kText}, {6, 3, kWindow}, {8, 6, kText}, {9, 6, kWindow}}},
        {"radio flat", [](HDC dc) { return Frame(dc, Square(13), DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT); },
         {{6, 0, kShadow}, {6, 12, kShadow}, {6, 1, kWindow}}},
        // Push 10 x 8 (in a 15 x 15 surface).
        {"push", [](HDC dc) { return Frame(dc, RECT{0, 0, 10, 8}, DFC_BUTTON, DFCS_BUTTONPUSH); },
         {{0, 0, kHighlight}, {9, 0, kDark}, {9, 7, kDark}, {1, 1, kLight}, {8, 6, kShadow}, {4, 4, kFace},
          {10, 8, kRed}}},
        {"push pushed", [](HDC dc) { return Frame(dc, RECT{0, 0, 10, 8}, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED); },
         {{0, 0, kDark}, {1, 1, kShadow}, {9, 7, kHighlight}, {8, 6, kLight}, {4, 4, kFace}}},
        {"push checked", [](HDC dc) { return Frame(dc, RECT{0, 0, 10, 8}, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED); },
         {{0, 0, kDark}, {9, 7, kHighlight}}},
        {"push flat", [](HDC dc) { return Frame(dc, RECT{0, 0, 10, 8}, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT); },
         {{0, 0, kShadow}, {9, 7, kShadow}, {1, 1, kFace}}},
    });
}

// In the down arrow, row y runs from x = 5 + (y - 6) to 11 - (y - 6), so row 9 is the single pixel
// x = 8. Pushing moves this tip to (9, 10). The inactive arrow has a highlight copy at that same
// offset, and the shadow copy must win where they overlap: (8, 9) belongs to both and is expected
// in shadow.
TEST(DrawFrameControl, ScrollArrows)
{
    // 17 x 17: raised soft frame; the arrow four rows from tip to a seven-pixel base, the base from
    // x (or y) 5 to 11, the rows from 6 to 9 along the direction.
    RunCases(18, 18, {
        {"down", [](HDC dc) { return Frame(dc, Square(17), DFC_SCROLL, DFCS_SCROLLDOWN); },
         {{0, 0, kHighlight}, {16, 16, kDark}, {1, 1, kLight}, {15, 15, kShadow}, {8, 9, kText}, {7, 9, kFace},
          {5, 6, kText}, {11, 6, kText}, {4, 6, kFace}, {12, 6, kFace}, {8, 5, kFace}, {8, 10, kFace},
          {17, 17, kRed}}},
        {"combo box arrow points down", [](HDC dc) { return Frame(dc, Square(17), DFC_SCROLL, DFCS_SCROLLCOMBOBOX); },
         {{8, 9, kText}, {5, 6, kText}, {5, 9, kFace}}},
        {"up", [](HDC dc) { return Frame(dc, Square(17), DFC_SCROLL, DFCS_SCROLLUP); },
         {{8, 6, kText}, {7, 6, kFace}, {5, 9, kText}, {11, 9, kText}, {5, 6, kFace}}},
        {"left", [](HDC dc) { return Frame(dc, Square(17), DFC_SCROLL, DFCS_SCROLLLEFT); },
         {{6, 8, kText}, {6, 7, kFace}, {9, 5, kText}, {9, 11, kText}, {9, 4, kFace}}},
        {"right", [](HDC dc) { return Frame(dc, Square(17), DFC_SCROLL, DFCS_SCROLLRIGHT); },
         {{9, 8, kText}, {9, 7, kFace}, {6, 5, kText}, {6, 11, kText}}},
        {"pushed: flat and shifted", [](HDC dc) { return Frame(dc, Square(17), DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED); },
         {{0, 0, kShadow}, {16, 16, kShadow}, {1, 1, kFace}, {9, 10, kText}, {8, 10, kFace}, {6, 7, kText}}},
        {"flat", [](HDC dc) { return Frame(dc, Square(17), DFC_SCROLL, DFCS_SCROLLUP | DFCS_FLAT); },
         {{0, 0, kShadow}, {16, 16, kShadow}, {8, 6, kText}}},
        {"inactive: embossed", [](HDC dc) { return Frame(dc, Square(17), DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE); },
         {{8, 9, kShadow}, {9, 10, kHighlight}, {12, 7, kHighlight}, {5, 6, kShadow}}},
        {"half-length arrow button", [](HDC dc) { return Frame(dc, RECT{0, 0, 17, 8}, DFC_SCROLL, DFCS_SCROLLUP); },
         {{8, 3, kText}, {7, 3, kFace}, {8, 2, kFace}, {16, 7, kDark}}},
    });
}

// The viewport origin (2, 3) puts the box's logical corners (0, 0) and (12, 12) at device pixels
// (2, 3) and (14, 15). The probe at (1, 2) would catch a frame that starts too early.
TEST(DrawFrameControl, FollowsTheMapping)
{
    gditest::MemorySurface surface(17, 17, kRed);
    SetViewportOrgEx(surface.Dc(), 2, 3, nullptr);
    RECT rect{0, 0, 13, 13};
    ASSERT_TRUE(DrawFrameControl(surface.Dc(), &rect, DFC_BUTTON, DFCS_BUTTONCHECK));
    EXPECT_EQ(surface.At(2, 3), kShadow);
    EXPECT_EQ(surface.At(1, 2), kRed);
    EXPECT_EQ(surface.At(14, 15), kHighlight);
}

TEST(ControlDrawingBadInput, IsRefused)
{
    gditest::MemorySurface surface(4, 4);
    RECT rect{0, 0, 4, 4};
    EXPECT_FALSE(DrawEdge(surface.Dc(), nullptr, EDGE_RAISED, BF_RECT));
    EXPECT_FALSE(DrawFocusRect(surface.Dc(), nullptr));
    EXPECT_FALSE(DrawFrameControl(surface.Dc(), nullptr, DFC_BUTTON, DFCS_BUTTONPUSH));
    // Here the DC and the rectangle are good, so it is the kind or the state that gets refused.
    EXPECT_FALSE(DrawFrameControl(surface.Dc(), &rect, DFC_CAPTION, 0));
    EXPECT_FALSE(DrawFrameControl(surface.Dc(), &rect, DFC_SCROLL, 8));
    // An integer cast to a handle compiles as an HDC, so the refusal has to come from looking the
    // handle up at run time. All three functions must do so, and the error code is read before
    // another call can replace it.
    const HDC bogus = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x7777));
    EXPECT_FALSE(DrawEdge(bogus, &rect, EDGE_RAISED, BF_RECT));
    EXPECT_FALSE(DrawFocusRect(bogus, &rect));
    EXPECT_FALSE(DrawFrameControl(bogus, &rect, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // An empty rectangle draws nothing.
    RECT empty{2, 2, 2, 4};
    // Left and right are both 2, so the width is zero. That counts as success, unlike a null
    // rectangle.
    EXPECT_TRUE(DrawFocusRect(surface.Dc(), &empty));
    EXPECT_TRUE(DrawEdge(surface.Dc(), &empty, EDGE_SUNKEN, BF_RECT | BF_MIDDLE));
    // All 4 x 4 = 16 pixels are still white. This covers the refused calls above too, so none of
    // them may paint before failing, and BF_MIDDLE must not fill an empty rectangle.
    EXPECT_EQ(surface.Count(gditest::kWhite), 16);
}

}
