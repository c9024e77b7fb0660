// Skinned up-down controls: the halves' geometry with and without a gap, the pressed half's
// grace area, the dropped strip next to the buddy, the edit's edge continued around an aligned
// spin, the arrow sizes by interface scale, the disabled look, and the buddy's property over the
// control's life.
#include "ui/controls/CSpinButtonCtrlEx.h"

#include "platform/controls/EditMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/WindowProperties.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/CSubclassEdit.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spintest {
namespace {

using styletest::Opaque;

// Narrows each wide character on its own, which keeps the text intact only for plain ASCII. The
// style names used here are ASCII, so traces and failure messages print readably.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The up-down notifications the parent hears.
class DeltaSpy : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is checked first because only WM_NOTIFY carries a pointer to an NMHDR in
        // lParam. With the tests swapped, any other message's lParam would be read as an address.
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == UDN_DELTAPOS)
            ++deltas;
        // The notification still goes on down the chain, so counting it does not change whether
        // the step is taken.
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    int deltas = 0;
};

class SpinButton : public skintest::SkinnedControlTest {
protected:
    static constexpr COLORREF kParentColour = RGB(251, 250, 246);

    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        m_parent->SetBackground(kParentColour);
    }
    // The controls go before the base fixture takes down its own things, since both were created
    // as children of m_parent. The spin goes before the edit it may hold as its buddy. The
    // interface scale lives in the global data and not in the fixture, so it is reset here to keep
    // one test's scale out of the next.
    void TearDown() override
    {
        m_spin.reset();
        m_edit.reset();
        GetGlobalData().SetInterfaceScale(0);
        SkinnedControlTest::TearDown();
    }
    // The returned reference lives until the next call or TearDown, because m_spin owns the object
    // and each call replaces it. Tests that loop destroy the window at the end of each round
    // before asking for another. A failed creation is reported with EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    CSpinButtonCtrlEx& Spin(DWORD style, const RECT& place)
    {
        m_spin = std::make_unique<CSpinButtonCtrlEx>();
        EXPECT_TRUE(m_spin->Create(WS_CHILD | WS_VISIBLE | style, place, m_parent.get(), 70));
        return *m_spin;
    }
    CEditEx& Edit(const RECT& place)
    {
        m_edit = std::make_unique<CEditEx>();
        EXPECT_TRUE(
            m_edit->CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"12", WS_CHILD | WS_VISIBLE, place, m_parent.get(), 71));
        return *m_edit;
    }
    // A right-aligned spin taking the edit as its buddy.
    CSpinButtonCtrlEx& AlignedSpin()
    {
        // The edit must exist before it can become the buddy. The spin's own rectangle at the
        // origin gives only its starting size: with UDS_ALIGNRIGHT, taking the buddy moves the
        // spin to the edit's right edge, so the strip next to the buddy is at the spin's left.
        // Painting at the end leaves both controls drawn before a test reads pixels or sends
        // input.
        CEditEx& edit = Edit(RECT{20, 20, 120, 44});
        CSpinButtonCtrlEx& spin = Spin(UDS_ALIGNRIGHT, RECT{0, 0, 16, 24});
        spin.SetBuddy(&edit);
        Paint();
        return spin;
    }

    std::unique_ptr<CEditEx> m_edit;
    std::unique_ptr<CSpinButtonCtrlEx> m_spin;
};

}

TEST(SpinStyles, EveryShippedStyleHasFourStatesOfItsSize)
{
    struct Case {
        const wchar_t* name;
        CSize frame;
    };
    const Case cases[] = {
        {L"SPIN_BUTTON_METRO_BLUE", CSize(3, 3)},
        {L"SPIN_BUTTON_METRO_ORANGE", CSize(3, 3)},
        {L"SPIN_BUTTON_METRO_BW", CSize(3, 3)},
        {L"SPIN_BUTTON_VERT_ARROWS_METRO_5X3", CSize(5, 3)},
        {L"SPIN_BUTTON_VERT_ARROWS_METRO_7X4", CSize(7, 4)},
        {L"SPIN_BUTTON_VERT_ARROWS_METRO_11X6", CSize(11, 6)},
        {L"SPIN_BUTTON_VERT_ARROWS_METRO_BW_5X3", CSize(5, 3)},
        {L"SPIN_BUTTON_VERT_ARROWS_METRO_BW_7X4", CSize(7, 4)},
        {L"SPIN_BUTTON_VERT_ARROWS_METRO_BW_11X6", CSize(11, 6)},
        {L"SPIN_BUTTON_HORZ_ARROWS_METRO_3X5", CSize(3, 5)},
        {L"SPIN_BUTTON_HORZ_ARROWS_METRO_4X7", CSize(4, 7)},
        {L"SPIN_BUTTON_HORZ_ARROWS_METRO_6X11", CSize(6, 11)},
        {L"SPIN_BUTTON_HORZ_ARROWS_METRO_BW_3X5", CSize(3, 5)},
        {L"SPIN_BUTTON_HORZ_ARROWS_METRO_BW_4X7", CSize(4, 7)},
        {L"SPIN_BUTTON_HORZ_ARROWS_METRO_BW_6X11", CSize(6, 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        CSkinnedControlRenderer* style = GetSkinnedControlRenderer(c.name, {});
        // A missing style ends the whole test here, since the next lines dereference the pointer.
        // The trace names the style that was being looked up.
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetImageCount(), 4u);
        EXPECT_EQ(style->GetImageSize(), c.frame);
    }
    // An arrow's tip is one pixel in the middle of its first row (column), its base the whole
    // last one; the disabled glyph is lighter.
    CSkinnedControlRenderer* up = GetSkinnedControlRenderer(L"SPIN_BUTTON_VERT_ARROWS_METRO_7X4", {});
    ASSERT_NE(up, nullptr);
    // The top byte of a strip pixel is its alpha: 0 is clear, 0xFF is solid. In a frame 7 wide the
    // middle column is 3, so column 2 of the first row must be clear and column 3 solid, while in
    // the last row both outer columns, 0 and 6, are solid.
    EXPECT_EQ(styletest::StripPixel(up, 2, 0) >> 24, 0u);
    EXPECT_EQ(styletest::StripPixel(up, 3, 0) >> 24, 0xFFu);
    EXPECT_EQ(styletest::StripPixel(up, 0, 3) >> 24, 0xFFu);
    EXPECT_EQ(styletest::StripPixel(up, 6, 3) >> 24, 0xFFu);
    // Frames lie side by side in the strip, so a column is found as frame * width + column. Here 7
    // + 3 = 10 is the tip of the second frame, the disabled up arrow, compared with the tip of the
    // first.
    EXPECT_GT(GetRValue(Opaque(styletest::StripPixel(up, 7 + 3, 0))),
              GetRValue(Opaque(styletest::StripPixel(up, 3, 0))));
    CSkinnedControlRenderer* left = GetSkinnedControlRenderer(L"SPIN_BUTTON_HORZ_ARROWS_METRO_4X7", {});
    ASSERT_NE(left, nullptr);
    // The horizontal glyph is the same shape turned on its side: its tip is at column 0 in the
    // middle row, 3, and its base fills the last column, 3.
    EXPECT_EQ(styletest::StripPixel(left, 0, 3) >> 24, 0xFFu);
    EXPECT_EQ(styletest::StripPixel(left, 0, 2) >> 24, 0u);
    EXPECT_EQ(styletest::StripPixel(left, 3, 0) >> 24, 0xFFu);
}

TEST_F(SpinButton, OnlyHalvesLongerThan16OrOfOddLengthHaveAGap)
{
    struct Case {
        int height;      // the client height; the halves share it less a pixel on each side
        int firstBottom; // worked by hand: middle = (1 + height - 1) / 2
        int secondTop;
    };
    const Case cases[] = {
        {18, 9, 9},   // 16 long: no gap
        {19, 9, 10},  // 17 long: odd
        {20, 10, 11}, // 18 long: longer than 16
        {12, 6, 6},   // 10 long
        {13, 6, 7},   // 11 long: odd
    };
    // Height 19 traced: the inner area runs from 1 to 18, so it is 17 long, and the middle is 19 /
    // 2 = 9. The first half is 1 to 9 and the second starts one later, at 10, which leaves row 9
    // to neither. Height 18 has an even 16, so both halves meet at 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " high");
        CSpinButtonCtrlEx& spin = Spin(0, RECT{10, 10, 26, 10 + c.height});
        CRect first;
        CRect second;
        CRect both;
        // Part 0 is the first half, 1 the second and 2 the whole area that the two share, gap
        // included. The rectangles have exclusive right and bottom edges.
        spin.GetPartRect(0, first);
        spin.GetPartRect(1, second);
        spin.GetPartRect(2, both);
        EXPECT_EQ(skintest::SidesOf(first), (skintest::Sides{1, 1, 15, c.firstBottom}));
        EXPECT_EQ(skintest::SidesOf(second), (skintest::Sides{1, c.secondTop, 15, c.height - 1}));
        EXPECT_EQ(skintest::SidesOf(both), (skintest::Sides{1, 1, 15, c.height - 1}));
        EXPECT_EQ(spin.HitTest(CPoint(8, c.height / 2 - 1)), 0);
        // Where there is a gap, height / 2 is the gap's own row: 9 for height 19, 10 for height
        // 20. It lies in neither part rectangle, yet the hit test gives it to the second half, so
        // no click between the halves is lost.
        EXPECT_EQ(spin.HitTest(CPoint(8, c.height / 2)), 1);
        EXPECT_EQ(spin.HitTest(CPoint(8, c.height)), -1);
        // The window goes before the next round makes another spin at the same place.
        spin.DestroyWindow();
    }
}

TEST_F(SpinButton, APressedHalfStaysPressedWithinFivePixelsTimesTheScale)
{
    struct Case {
        double scale;
        int x; // a point right of the up half (its right edge 15, exclusive)
        int state;
    };
    const Case cases[] = {
        {1.0, 19, CSpinButtonCtrlEx::kPressed}, // 4 pixels outside
        {1.0, 20, CSpinButtonCtrlEx::kHot},     // 5 outside: past the grown rectangle's edge
        {1.0, 30, CSpinButtonCtrlEx::kHot},     {2.0, 24, CSpinButtonCtrlEx::kPressed}, // 9 outside, within 10
        {2.0, 25, CSpinButtonCtrlEx::kHot},
    };
    // The up half's right edge is 15, and the grown edge is 15 + 5 * scale, exclusive. At scale 1
    // that is 20, so x 19 is still pressed and x 20 is not; at scale 2 it is 25, so 24 is pressed
    // and 25 is not. Outside, the half falls back to hot rather than normal, even at x 30, which
    // is beyond the 16-pixel control.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", x " << c.x);
        GetGlobalData().SetInterfaceScale(c.scale);
        CSpinButtonCtrlEx& spin = Spin(0, RECT{10, 10, 26, 50});
        // MAKELONG packs client coordinates, x in the low word and y in the high one. Row 5 lies
        // in the up half of this 40-pixel-high control, so part 0 is the one pressed.
        spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(8, 5));
        ASSERT_EQ(spin.GetPressedPart(), 0);
        EXPECT_EQ(spin.GetFirstState(), CSpinButtonCtrlEx::kPressed);
        EXPECT_EQ(spin.GetSecondState(), CSpinButtonCtrlEx::kNormal);
        spin.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(c.x, 5));
        EXPECT_EQ(spin.GetFirstState(), c.state);
        EXPECT_EQ(spin.GetSecondState(), CSpinButtonCtrlEx::kNormal) << "the other half never turns hot";
        // The grace area counts only while the button is held. At x 19 the half still looked
        // pressed, but the release is judged by the half's real rectangle, and since 19 is past
        // its edge at 15 the state drops to normal.
        spin.SendMessage(WM_LBUTTONUP, 0, MAKELONG(c.x, 5));
        EXPECT_EQ(spin.GetPressedPart(), -1);
        EXPECT_EQ(spin.GetFirstState(), CSpinButtonCtrlEx::kNormal) << "released away from the half";
        // Pressing and releasing at the same point sends no WM_MOUSEMOVE in between, so the hot
        // state must come from the position carried by the release itself.
        spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(8, 5));
        spin.SendMessage(WM_LBUTTONUP, 0, MAKELONG(8, 5));
        EXPECT_EQ(spin.GetFirstState(), CSpinButtonCtrlEx::kHot) << "released over the half, without a move";
        spin.DestroyWindow();
    }
}

TEST_F(SpinButton, AClickInTheStripNextToTheBuddyIsDropped)
{
    CSpinButtonCtrlEx& spin = AlignedSpin();
    DeltaSpy spy;
    // The up-down control sends UDN_DELTAPOS to its parent window, so the spy sits on the parent
    // and not on the spin.
    ASSERT_TRUE(spy.Attach(m_parent->GetSafeHwnd()));
    // The dropped strip is two pixels wide: x 0 and 1 give no step, and x 2 is the first that
    // does. Each press is paired with a release, so no button stays held into the next click.
    for (const int x : {0, 1}) {
        spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(x, 5));
        spin.SendMessage(WM_LBUTTONUP, 0, MAKELONG(x, 5));
    }
    EXPECT_EQ(spy.deltas, 0);
    EXPECT_EQ(spin.GetFirstState(), CSpinButtonCtrlEx::kNormal);
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(2, 5));
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELONG(2, 5));
    EXPECT_EQ(spy.deltas, 1) << "the first pixel past the strip steps";
    // The spy is a local object while the parent window lives on until TearDown, so it lets go of
    // the window before it leaves scope.
    spy.Attach(nullptr);
}

TEST_F(SpinButton, ARightAlignedSpinContinuesTheFocusedEdgeOnThreeSides)
{
    CSpinButtonCtrlEx& spin = AlignedSpin();
    CRect place;
    spin.GetClientRect(&place);
    ASSERT_EQ(place.Height(), 24);
    m_edit->SetFocus();
    Paint();
    const HDC dc = GetDC(m_edit->GetSafeHwnd());
    // The expected edge is built with two colours, the parent's and the edit's read-only
    // background. The second is asked of the edit itself, so that the strip pixels compared below
    // carry the same colours as the drawn ones.
    const COLORREF readOnly = m_edit->GetBackgroundColor(dc, TRUE);
    ReleaseDC(m_edit->GetSafeHwnd(), dc);
    CSkinnedControlRenderer* edge =
        GetSkinnedControlRenderer(L"EDIT_EDGE_METRO", {{WORD{1}, kParentColour}, {WORD{2}, readOnly}});
    ASSERT_NE(edge, nullptr);
    // The focused look is frame 2 of an edge strip whose frames are 5 pixels wide, so it starts at
    // column 10. Column 12 is then the middle of its top side, column 14 its right side and row 4
    // its bottom.
    const int focused = 2 * 5;
    const HWND window = spin.GetSafeHwnd();
    const int w = place.Width();
    const int h = place.Height();
    EXPECT_EQ(Pixel(window, {w / 2, 0}), Opaque(styletest::StripPixel(edge, focused + 2, 0))) << "top";
    EXPECT_EQ(Pixel(window, {w - 1, h / 2}), Opaque(styletest::StripPixel(edge, focused + 4, 2))) << "right";
    EXPECT_EQ(Pixel(window, {w / 2, h - 1}), Opaque(styletest::StripPixel(edge, focused + 2, 4))) << "bottom";
    // The side towards the edit has no edge, because the edit's own frame carries on into the
    // spin's. What shows there is the parent's colour.
    EXPECT_EQ(Pixel(window, {0, h / 2}), kParentColour) << "open towards the edit";
    Save("spin-focused-edit.png");

    // The edge takes the edit frame's other looks as well.
    const struct {
        const char* what;
        std::function<void()> make;
        int state;
    } looks[] = {
        {"normal", [&] { SetFocus(nullptr); }, 0},
        {"read-only", [&] { m_edit->SendMessage(EM_SETREADONLY, TRUE, 0); }, 3},
    };
    // The looks build on each other: the focus is taken away first, so the read-only look is not
    // mixed with the focused one. Their top pixels are at strip columns 0 * 5 + 2 = 2 and 3 * 5 +
    // 2 = 17.
    for (const auto& look : looks) {
        SCOPED_TRACE(look.what);
        look.make();
        // The spin is repainted explicitly, so the check reads the edit's present look and not
        // pixels left from the round before.
        spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const COLORREF top = Opaque(styletest::StripPixel(edge, look.state * 5 + 2, 0));
        // Guards the next check: if this look had the same top colour as the focused one, a spin
        // that had not changed at all would pass.
        ASSERT_NE(top, Opaque(styletest::StripPixel(edge, focused + 2, 0)));
        EXPECT_EQ(Pixel(window, {w / 2, 0}), top);
    }
    m_edit->SendMessage(EM_SETREADONLY, FALSE, 0);

    // A buddy of another kind gets the plain frame in the shadow colour.
    const HWND plain = Child(L"Static", WS_VISIBLE, RECT{200, 20, 260, 44});
    spin.SetBuddy(CWnd::FromHandle(plain));
    spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The left side, open next to an edit, is now closed by the frame, and the window colour
    // starts one pixel inside it.
    EXPECT_EQ(Pixel(window, {0, h / 2}), GetGlobalData().clrBarShadow);
    EXPECT_EQ(Pixel(window, {1, h / 2}), GetSysColor(COLOR_WINDOW));
}

TEST_F(SpinButton, TheArrowsFollowTheInterfaceScale)
{
    struct Case {
        double scale;
        DWORD style;
        const wchar_t* arrows;
        CSize glyph;
    };
    const Case cases[] = {
        {1.0, 0, L"SPIN_BUTTON_VERT_ARROWS_METRO_5X3", CSize(5, 3)},
        {1.25, 0, L"SPIN_BUTTON_VERT_ARROWS_METRO_5X3", CSize(5, 3)},
        {1.5, 0, L"SPIN_BUTTON_VERT_ARROWS_METRO_7X4", CSize(7, 4)},
        {2.0, 0, L"SPIN_BUTTON_VERT_ARROWS_METRO_11X6", CSize(11, 6)},
        {1.25, UDS_HORZ, L"SPIN_BUTTON_HORZ_ARROWS_METRO_3X5", CSize(3, 5)},
        {1.5, UDS_HORZ, L"SPIN_BUTTON_HORZ_ARROWS_METRO_4X7", CSize(4, 7)},
        {2.0, UDS_HORZ, L"SPIN_BUTTON_HORZ_ARROWS_METRO_6X11", CSize(6, 11)},
    };
    // The glyph grows in steps and not with each change of scale: 1.0 and 1.25 share the smallest
    // size, 1.5 takes the middle one and 2.0 the largest. UDS_HORZ picks the turned glyph, with
    // width and height swapped.
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.arrows));
        GetGlobalData().SetInterfaceScale(c.scale);
        CSpinButtonCtrlEx& spin = Spin(c.style, RECT{10, 10, 50, 50});
        EXPECT_EQ(Narrow(spin.GetArrowStyleName()), Narrow(c.arrows));
        CSkinnedControlRenderer* arrows = GetSkinnedControlRenderer(c.arrows, {});
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(arrows->GetImageSize(), c.glyph);
        EXPECT_EQ(arrows->GetImageCount(), 4u);
        spin.DestroyWindow();
    }
    // The scale is still 2.0 from the last case above, which is why the dark spin is expected to
    // use the largest arrows. Reordering the cases would change the name expected here.
    m_parent->dark = true;
    CSpinButtonCtrlEx& dark = Spin(0, RECT{10, 10, 50, 50});
    EXPECT_EQ(Narrow(dark.GetArrowStyleName()), "SPIN_BUTTON_VERT_ARROWS_METRO_BW_11X6");
    EXPECT_EQ(Narrow(dark.GetButtonStyleName()), "SPIN_BUTTON_METRO_BW");
}

TEST_F(SpinButton, DisablingShowsBothHalvesAndArrowsDisabled)
{
    // 16 x 20: halves (1, 1)-(15, 10) and, past the gap, (1, 11)-(15, 19); 5 x 3 glyphs at (6, 3)
    // (half the glyph rounded up along the control, so a pixel higher) and (6, 14).
    CSpinButtonCtrlEx& spin = Spin(0, RECT{10, 10, 26, 30});
    Paint();
    CSkinnedControlRenderer* arrows = GetSkinnedControlRenderer(L"SPIN_BUTTON_VERT_ARROWS_METRO_5X3", {});
    ASSERT_NE(arrows, nullptr);
    const HWND window = spin.GetSafeHwnd();
    // The glyphs' tips and bases: up points up, down points down.
    EXPECT_EQ(Pixel(window, {8, 3}), Opaque(styletest::StripPixel(arrows, 0 * 5 + 2, 0)));
    // With the glyph at (6, 3), the pixel (6, 5) is its column 0 in row 2, the left end of the up
    // arrow's base. The strip's frames run up, up disabled, down, down disabled, so the normal
    // down arrow is frame 2 and starts at column 10.
    EXPECT_EQ(Pixel(window, {6, 5}), Opaque(styletest::StripPixel(arrows, 0 * 5 + 0, 2)));
    EXPECT_EQ(Pixel(window, {6, 14}), Opaque(styletest::StripPixel(arrows, 2 * 5 + 0, 0)));
    EXPECT_EQ(Pixel(window, {8, 16}), Opaque(styletest::StripPixel(arrows, 2 * 5 + 2, 2)));

    spin.EnableWindow(FALSE);
    EXPECT_EQ(spin.GetFirstState(), CSpinButtonCtrlEx::kDisabled);
    EXPECT_EQ(spin.GetSecondState(), CSpinButtonCtrlEx::kDisabled);
    Paint();
    // The same two tips are read again, now from the disabled frames 1 and 3: columns 5 + 2 = 7
    // and 15 + 2 = 17.
    EXPECT_EQ(Pixel(window, {8, 3}), Opaque(styletest::StripPixel(arrows, 1 * 5 + 2, 0)));
    EXPECT_EQ(Pixel(window, {8, 16}), Opaque(styletest::StripPixel(arrows, 3 * 5 + 2, 2)));
    EXPECT_NE(Pixel(window, {8, 3}), Opaque(styletest::StripPixel(arrows, 2, 0)));
    // Windows sends no mouse input to a disabled window, but a message sent directly still reaches
    // its procedure. This checks that the control itself keeps the disabled state.
    spin.SendMessage(WM_MOUSEMOVE, 0, MAKELONG(8, 5));
    EXPECT_EQ(spin.GetFirstState(), CSpinButtonCtrlEx::kDisabled) << "no hot half while disabled";
}

TEST_F(SpinButton, TheBuddyCarriesThePropertyUntilTheSpinGoes)
{
    CSpinButtonCtrlEx& spin = AlignedSpin();
    const HWND spinWindow = spin.GetSafeHwnd();
    const HWND first = m_edit->GetSafeHwnd();
    // The property's value is the spin's window handle, so whoever holds the edit can find the
    // spin attached to it.
    EXPECT_EQ(GetPropW(first, CSubclassEdit::kBuddyProperty), spinWindow);

    const HWND second = Child(L"Edit", WS_VISIBLE, RECT{200, 20, 260, 44});
    // The buddy is changed by the raw message instead of SetBuddy, so the property must follow
    // that way in too. It has to leave the old buddy as well as reach the new one, or the first
    // edit would go on pointing at a spin that is no longer beside it.
    spin.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(second));
    EXPECT_EQ(GetPropW(first, CSubclassEdit::kBuddyProperty), nullptr);
    EXPECT_EQ(GetPropW(second, CSubclassEdit::kBuddyProperty), spinWindow);

    spin.DestroyWindow();
    // The second edit outlives the spin, so a property left behind would hold the handle of a
    // destroyed window.
    EXPECT_EQ(GetPropW(second, CSubclassEdit::kBuddyProperty), nullptr);
}

}
