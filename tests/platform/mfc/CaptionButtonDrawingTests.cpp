// A caption button drawn by itself: the glyph its hit code chooses, in the foreground colour
// while one is set, its frame while active or pushed; and the extra height the looks give a
// docked pane's caption.
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The button covers 3 to 16 on both axes, so a side of 20 leaves three pixels of ground all round
// it, where a stray pixel just past an edge still lands on the surface and is seen.
constexpr int kButtonSurfaceSide = 20;
// The button sits at (3, 3): 14 x 14 up to (17, 17).
const CPoint kButtonOrigin{3, 3};

// The colours a drawing left inside the button's rectangle, and whether any pixel outside it
// changed from the white ground.
struct ButtonInk {
    // One entry for each pixel in row order, repeats included: 14 x 14 gives 196.
    std::vector<COLORREF> inside;
    // Means something only on a white ground. On any other, the untouched ground itself would set
    // it, which is why the frame test below probes pixels instead.
    bool outsideTouched = false;
    bool Has(COLORREF colour) const
    {
        for (const COLORREF ink : inside) {
            if (ink == colour)
                return true;
        }
        return false;
    }
};

// PtInRect leaves out the right and bottom edges, so for a rectangle from 3 to 17 a pixel at x =
// 16 is inside and one at x = 17 is outside.
ButtonInk InkOf(const mfctest::SurfaceDC& target, const CRect& rect)
{
    ButtonInk ink;
    for (int y = 0; y < kButtonSurfaceSide; ++y) {
        for (int x = 0; x < kButtonSurfaceSide; ++x) {
            const COLORREF colour = target.surface.At(x, y);
            if (rect.PtInRect(CPoint{x, y}))
                ink.inside.push_back(colour);
            else if (colour != mfctest::kWhite)
                ink.outsideTouched = true;
        }
    }
    return ink;
}

// Whether two surfaces hold the same pixels.
bool SameButtonPixels(const mfctest::SurfaceDC& first, const mfctest::SurfaceDC& second)
{
    // Compares the whole surface and not just the button, so both surfaces must be made with
    // kButtonSurfaceSide.
    for (int y = 0; y < kButtonSurfaceSide; ++y) {
        for (int x = 0; x < kButtonSurfaceSide; ++x) {
            if (first.surface.At(x, y) != second.surface.At(x, y))
                return false;
        }
    }
    return true;
}

CMFCCaptionButton ButtonAtOrigin(UINT hit)
{
    CMFCCaptionButton button(hit);
    button.Move(kButtonOrigin);
    return button;
}

TEST(CaptionButtonDrawing, TheForegroundColourOverridesTheTextColourWhileSet)
{
    CMFCCaptionButton button = ButtonAtOrigin(AFX_HTCLOSE);
    // The value -1 stands for "no colour set". As a COLORREF it is 0xFFFFFFFF, which RGB can't
    // produce because it leaves the top byte zero, so it clashes with no real colour.
    EXPECT_EQ(button.GetForegroundColor(), static_cast<COLORREF>(-1));
    button.SetForegroundColor(mfctest::kRed);
    mfctest::SurfaceDC red(kButtonSurfaceSide, kButtonSurfaceSide);
    // The flags after the device context are active, horizontal, maximised and disabled. The
    // button is drawn inactive, so no frame colours mix with the glyph's ink.
    button.OnDraw(&red.dc, FALSE, TRUE, TRUE, FALSE);
    const ButtonInk redInk = InkOf(red, button.GetRect());
    EXPECT_TRUE(redInk.Has(mfctest::kRed));
    // The text colour has to be gone altogether: the set colour replaces it and is not drawn
    // beside it.
    EXPECT_FALSE(redInk.Has(GetGlobalData().clrBarText));
    EXPECT_FALSE(redInk.outsideTouched);

    // Clears the colour on the same button, which shows that the override leaves nothing behind.
    button.SetForegroundColor(static_cast<COLORREF>(-1));
    mfctest::SurfaceDC plain(kButtonSurfaceSide, kButtonSurfaceSide);
    button.OnDraw(&plain.dc, FALSE, TRUE, TRUE, FALSE);
    const ButtonInk plainInk = InkOf(plain, button.GetRect());
    EXPECT_TRUE(plainInk.Has(GetGlobalData().clrBarText));
    EXPECT_FALSE(plainInk.Has(mfctest::kRed));

    // The foreground colour is still cleared here, so this settles the grey only for a disabled
    // button without a colour of its own.
    mfctest::SurfaceDC disabled(kButtonSurfaceSide, kButtonSurfaceSide);
    button.OnDraw(&disabled.dc, FALSE, TRUE, TRUE, TRUE);
    EXPECT_TRUE(InkOf(disabled, button.GetRect()).Has(GetGlobalData().clrGrayedText));
}

TEST(CaptionButtonDrawing, AnActiveButtonIsFramedRaisedAndAPushedOneSunken)
{
    const CGlobalData& global = GetGlobalData();
    // With equal colours a raised and a sunken frame would look alike, and the cases below would
    // prove nothing.
    ASSERT_NE(global.clrBarHilite, global.clrBarShadow);
    struct FrameCase {
        const char* what;
        BOOL active;
        BOOL pushed;
        // Expected at (3, 3), (15, 3) and (3, 15). The corners (16, 3) and (3, 16), where the two
        // colours meet, are not probed.
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    // The inactive row expects the ground colour at the edges, that is, no frame at all. The
    // pushed row is the active one with its two colours swapped.
    const FrameCase cases[] = {
        {"inactive", FALSE, FALSE, mfctest::kGreen, mfctest::kGreen},
        {"active", TRUE, FALSE, global.clrBarHilite, global.clrBarShadow},
        {"pushed", TRUE, TRUE, global.clrBarShadow, global.clrBarHilite},
    };
    for (const FrameCase& test : cases) {
        CMFCCaptionButton button = ButtonAtOrigin(AFX_HTCLOSE);
        // The pushed state is read from the button, while the active state is an argument of
        // OnDraw, so a case has to set both.
        button.m_bPushed = test.pushed;
        // On a green ground, which neither frame colour is.
        mfctest::SurfaceDC target(kButtonSurfaceSide, kButtonSurfaceSide, mfctest::kGreen);
        button.OnDraw(&target.dc, test.active, TRUE, TRUE, FALSE);
        SCOPED_TRACE(test.what);
        // The top row and the left column up to the far corners take the first colour, the
        // bottom row and the right column the second.
        target.ExpectProbes({{3, 3, test.topLeft},
                             {15, 3, test.topLeft},
                             {3, 15, test.topLeft},
                             {16, 16, test.bottomRight},
                             {16, 10, test.bottomRight},
                             {10, 16, test.bottomRight}});
    }
}

TEST(CaptionButtonDrawing, TheGlyphFollowsTheHitCodeAndTheMenuArrowTheMaximisedFlag)
{
    struct GlyphCase {
        UINT hit;
        BOOL horizontal;
        BOOL maximised;
        CMenuImages::IMAGES_IDS glyph;
    };
    // For the menu button the horizontal flag picks the axis and the maximised flag the direction:
    // not horizontal but maximised gives the left arrow. The close rows show that its glyph
    // ignores the maximised flag, and the last row that the bare code 2 gets the close glyph too.
    const GlyphCase cases[] = {
        {AFX_HTCLOSE, TRUE, TRUE, CMenuImages::IdClose},
        {AFX_HTCLOSE, TRUE, FALSE, CMenuImages::IdClose},
        {AFX_HTMENU, TRUE, TRUE, CMenuImages::IdArrowUp},
        {AFX_HTMENU, TRUE, FALSE, CMenuImages::IdArrowDown},
        {AFX_HTMENU, FALSE, TRUE, CMenuImages::IdArrowLeft},
        {AFX_HTMENU, FALSE, FALSE, CMenuImages::IdArrowRight},
        {AFX_HTPIN, TRUE, TRUE, CMenuImages::IdPinVert},
        {AFX_HTPIN, TRUE, FALSE, CMenuImages::IdPinHorz},
        {2, TRUE, TRUE, CMenuImages::IdClose},
    };
    for (const GlyphCase& test : cases) {
        CMFCCaptionButton button = ButtonAtOrigin(test.hit);
        button.SetForegroundColor(mfctest::kBlue);
        mfctest::SurfaceDC drawn(kButtonSurfaceSide, kButtonSurfaceSide);
        button.OnDraw(&drawn.dc, FALSE, test.horizontal, test.maximised, FALSE);
        mfctest::SurfaceDC expected(kButtonSurfaceSide, kButtonSurfaceSide);
        // The expected picture comes straight from the glyph images, so the test doesn't depend on
        // their shapes. The two can match only because an inactive button adds no frame.
        CMenuImages::Draw(&expected.dc, test.glyph, button.GetRect(), mfctest::kBlue, 0);
        EXPECT_TRUE(SameButtonPixels(drawn, expected))
            << "hit " << test.hit << " horizontal " << test.horizontal << " maximised " << test.maximised;
        // Two blank surfaces would also compare equal, so the glyph must have left some ink.
        EXPECT_TRUE(InkOf(drawn, button.GetRect()).Has(mfctest::kBlue)) << test.hit;
    }
    // The two arrows differ, so the flag shows.
    mfctest::SurfaceDC up(kButtonSurfaceSide, kButtonSurfaceSide);
    mfctest::SurfaceDC down(kButtonSurfaceSide, kButtonSurfaceSide);
    CMFCCaptionButton menu = ButtonAtOrigin(AFX_HTMENU);
    menu.OnDraw(&up.dc, FALSE, TRUE, TRUE, FALSE);
    menu.OnDraw(&down.dc, FALSE, TRUE, FALSE, FALSE);
    EXPECT_FALSE(SameButtonPixels(up, down));
}

TEST(CaptionButtonDrawing, AHiddenButtonOrNoDeviceContextDrawsNothing)
{
    CMFCCaptionButton button = ButtonAtOrigin(AFX_HTCLOSE);
    // Called while the button is still visible, so that it is the null device context and not the
    // hidden flag that is tried. There is nothing to compare; the call only has to return.
    button.OnDraw(nullptr, TRUE, TRUE, TRUE, FALSE);
    button.m_bHidden = TRUE;
    mfctest::SurfaceDC target(kButtonSurfaceSide, kButtonSurfaceSide);
    // Drawn as active, so that a frame would show as well as a glyph if the hidden flag were
    // ignored.
    button.OnDraw(&target.dc, TRUE, TRUE, TRUE, FALSE);
    const ButtonInk ink = InkOf(target, button.GetRect());
    EXPECT_FALSE(ink.outsideTouched);
    for (const COLORREF colour : ink.inside)
        ASSERT_EQ(colour, mfctest::kWhite);
}

TEST(DockingPaneCaptionExtraHeight, NoneInThePlainLookAndThreePixelsInTheOffice2007Look)
{
    const CMFCVisualManager plain;
    EXPECT_EQ(plain.GetDockingPaneCaptionExtraHeight(), 0);
    const CMFCVisualManagerOffice2003 office2003;
    EXPECT_EQ(office2003.GetDockingPaneCaptionExtraHeight(), 0);
    const CMFCVisualManagerOffice2007 office2007;
    EXPECT_EQ(office2007.GetDockingPaneCaptionExtraHeight(), 3);
    // Asked through the base class, the answer is still 3 only because the call is virtual; a
    // member that merely hid the base one would give 0 here.
    const CMFCVisualManager& throughBase = office2007;
    EXPECT_EQ(throughBase.GetDockingPaneCaptionExtraHeight(), 3);
}

}
