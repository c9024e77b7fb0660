// Skinned sliders: the thumb's state followed through injected mouse records and compared with
// the strip frames of the shipped thumb styles, the channel in the palette's two shades (upright
// on a vertical slider), the focus rectangle and hidden focus cues, the background of panes and
// plain windows, and the slider without its style.
#include "ui/controls/CSliderCtrlEx.h"

#include "platform/controls/TrackbarMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CPaneDialog.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/window/ControlMessages.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <utility>

namespace slidertest {

// The size of one state in the thumb strips. ThumbFace computes its sample positions from it, and
// the test of the shipped styles checks it against the loaded renderers.
constexpr int kThumbFrameWidth = 11;
constexpr int kThumbFrameHeight = 21;

class SliderSkin : public skintest::SkinnedControlTest {
protected:
    void TearDown() override
    {
        // Injected mouse positions and buttons are cleared before the base class takes down its
        // part, so that a test that stopped between press and release leaves no button held for
        // the next one.
        platform::ResetInputState();
        SkinnedControlTest::TearDown();
    }

    // Creates the slider as a child of the fixture's window and paints it, so pixels can be read
    // on return. Surface and dark look must be set on the parent beforehand. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void MakeSlider(CSliderCtrlEx& slider, DWORD style = TBS_HORZ | TBS_NOTICKS,
                    const RECT& place = RECT{10, 10, 210, 40}) const
    {
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | style, place, m_parent.get(), kChildId));
        slider.SetRange(0, 100);
        // The middle of the range puts the thumb away from both ends, which leaves room to drag it
        // and to probe the channel beside it.
        slider.SetPos(50);
        Paint();
    }
    static CRect Thumb(const CSliderCtrlEx& slider)
    {
        CRect thumb;
        slider.GetThumbRect(&thumb);
        return thumb;
    }
    static void Mouse(platform::InputKind kind, const CSliderCtrlEx& slider, POINT client)
    {
        // Injected mouse records take screen coordinates. The point is passed by value, so the
        // caller's client point stays as it was.
        ClientToScreen(slider.GetSafeHwnd(), &client);
        uitest::DeliverMouse(kind, client);
        // Handles the posted messages before returning, so the caller can check the slider's state
        // and pixels at once.
        qvtest::DrainQueue();
    }
    // The middle of the thumb frame of `state` in the style of `name`, with the fixture's surface.
    COLORREF ThumbFace(const wchar_t* name, int state) const
    {
        // The parameters must match those the slider uses, or the expected colour would come from
        // a differently tinted strip. A parent without a surface colour gives an empty set.
        SkinnedParameterSet parameters;
        if (m_parent->surface != kNoControlColor)
            parameters.emplace(WORD{0}, m_parent->surface);
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name, parameters);
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns a colour.
        EXPECT_NE(renderer, nullptr);
        return styletest::Opaque(
            styletest::StripPixel(renderer, state * kThumbFrameWidth + kThumbFrameWidth / 2, kThumbFrameHeight / 2));
    }
    COLORREF ThumbPixel(const CSliderCtrlEx& slider) const
    {
        // The centre of the thumb corresponds to the frame centre that ThumbFace samples, so the
        // two colours can be compared directly.
        return Pixel(slider.GetSafeHwnd(), Thumb(slider).CenterPoint());
    }
};

TEST(SliderStyles, TheShippedThumbsHaveFiveDistinctStatesAndTheChannelShades)
{
    const SkinnedParameterSet parameters{{WORD{0}, RGB(200, 100, 50)}};
    for (const wchar_t* name :
         {L"TRACK_BAR_THUMB_METRO_BLUE", L"TRACK_BAR_THUMB_METRO_BW", L"TRACK_BAR_THUMB_METRO_ORANGE"}) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(name));
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name, parameters);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetImageCount(), 5u);
        EXPECT_EQ(renderer->GetImageSize(), CSize(kThumbFrameWidth, kThumbFrameHeight));
        // Compares each pair of states once, ten in all, at the centre pixel. The slider tests
        // tell states apart by that pixel alone, so two equal centres would let them pass with the
        // wrong state.
        for (int state = 0; state < 5; ++state)
            for (int other = state + 1; other < 5; ++other)
                EXPECT_NE(styletest::StripPixel(renderer, state * kThumbFrameWidth + 5, 10),
                          styletest::StripPixel(renderer, other * kThumbFrameWidth + 5, 10))
                    << state << " " << other;
        // Corners are clear.
        EXPECT_EQ(styletest::StripPixel(renderer, 0, 0) >> 24, 0u);
        const auto& palettes = renderer->Palettes();
        const auto channel = palettes.find(CSliderCtrlEx::kChannelPalette);
        // ASSERT, because the iterator is dereferenced right below.
        ASSERT_NE(channel, palettes.end());
        // The shades are mixes of the surface: both differ from it and from each other.
        const COLORREF frame = styletest::Opaque(channel->second[CSliderCtrlEx::kChannelFrameEntry]);
        const COLORREF fill = styletest::Opaque(channel->second[CSliderCtrlEx::kChannelFillEntry]);
        EXPECT_NE(frame, fill);
        EXPECT_NE(frame, RGB(200, 100, 50));
        EXPECT_NE(fill, RGB(200, 100, 50));
    }
    // Worked by hand for the light scheme: (200, 100, 50) x 200 / 255 and x 245 / 255.
    const auto& light = GetSkinnedControlRenderer(L"TRACK_BAR_THUMB_METRO_BLUE", parameters)->Palettes();
    // Fractions are dropped: 200 x 200 / 255 = 156.9 gives 156, 100 gives 78 and 50 gives 39. For
    // the fill, 200 x 245 / 255 = 192.2 gives 192.
    EXPECT_EQ(styletest::Opaque(light.at(CSliderCtrlEx::kChannelPalette)[CSliderCtrlEx::kChannelFrameEntry]),
              RGB(156, 78, 39));
    EXPECT_EQ(styletest::Opaque(light.at(CSliderCtrlEx::kChannelPalette)[CSliderCtrlEx::kChannelFillEntry]),
              RGB(192, 96, 48));
}

TEST_F(SliderSkin, PressingTheThumbShowsHotThenTheFirstMoveDragged)
{
    // Set before the slider is made and painted, since ThumbFace passes the same colour as
    // parameter 0 and both sides have to agree on it.
    m_parent->surface = RGB(241, 242, 243);
    CSliderCtrlEx slider;
    MakeSlider(slider);
    const wchar_t* style = L"TRACK_BAR_THUMB_METRO_BLUE";
    EXPECT_EQ(ThumbPixel(slider), ThumbFace(style, 0));

    const CPoint onThumb = Thumb(slider).CenterPoint();
    Mouse(platform::InputKind::MouseMove, slider, onThumb);
    EXPECT_TRUE(slider.IsHot());
    EXPECT_EQ(ThumbPixel(slider), ThumbFace(style, 1));
    // Pressing alone does not count as dragging: the state stays 1 until the mouse moves with the
    // button held, and only then becomes 2.
    Mouse(platform::InputKind::ButtonDown, slider, onThumb);
    EXPECT_TRUE(slider.IsPressed());
    EXPECT_EQ(slider.GetThumbState(), 1u);
    EXPECT_EQ(ThumbPixel(slider), ThumbFace(style, 1));
    Mouse(platform::InputKind::MouseMove, slider, onThumb + CPoint(20, 0));
    EXPECT_EQ(slider.GetThumbState(), 2u);
    EXPECT_EQ(ThumbPixel(slider), ThumbFace(style, 2));
    // The native control still drags: the thumb followed the mouse.
    EXPECT_GT(slider.GetPos(), 50);
    Save("slider-dragged.png");

    // Released where the drag ended, so the mouse is still over the slider and the move that
    // follows is what ends the hot state.
    Mouse(platform::InputKind::ButtonUp, slider, onThumb + CPoint(20, 0));
    EXPECT_FALSE(slider.IsPressed());
    // The click gave the slider the focus: off the thumb it shows the focused state.
    Mouse(platform::InputKind::MouseMove, slider, POINT{2, 2});
    EXPECT_FALSE(slider.IsHot());
    EXPECT_EQ(GetFocus(), slider.GetSafeHwnd());
    EXPECT_EQ(ThumbPixel(slider), ThumbFace(style, 3));

    // WM_CANCELMODE has to drop all three mouse flags, whichever of them is set at the time.
    slider.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(slider.IsHot() || slider.IsPressed() || slider.IsDragged());
}

TEST_F(SliderSkin, ADisabledSliderShowsTheDisabledThumbWhateverTheMouseDoes)
{
    m_parent->surface = RGB(241, 242, 244);
    CSliderCtrlEx slider;
    // WS_DISABLED travels with the trackbar styles, so the slider is disabled from its creation
    // and its first paint already shows state 4.
    MakeSlider(slider, TBS_HORZ | TBS_NOTICKS | WS_DISABLED);
    const COLORREF disabled = ThumbFace(L"TRACK_BAR_THUMB_METRO_BLUE", 4);
    EXPECT_EQ(ThumbPixel(slider), disabled);
    const CPoint onThumb = Thumb(slider).CenterPoint();
    // The mouse messages carry client coordinates, x in the low word and y in the high word.
    const LPARAM at = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(onThumb.x), static_cast<WORD>(onThumb.y)));
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}) {
        SCOPED_TRACE(message);
        // Sent straight to the slider, since Windows does not deliver mouse input to a disabled
        // window. The button counts as held in every message but the release.
        slider.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
        EXPECT_EQ(slider.GetThumbState(), 4u);
        EXPECT_EQ(ThumbPixel(slider), disabled);
    }
}

TEST_F(SliderSkin, FocusDrawsTheFocusRectangleUnlessTheCuesAreHidden)
{
    m_parent->surface = RGB(241, 242, 245);
    CSliderCtrlEx slider;
    MakeSlider(slider);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The focus rectangle passes through the top left pixel, so this pixel shows the plain
    // background whenever the rectangle is not drawn.
    EXPECT_EQ(Pixel(slider.GetSafeHwnd(), POINT{0, 0}), face);
    slider.SetFocus();
    // RDW_UPDATENOW repaints before the call returns; otherwise the pixels read below could still
    // be the old ones.
    slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(slider.GetThumbState(), 3u);
    EXPECT_EQ(ThumbPixel(slider), ThumbFace(L"TRACK_BAR_THUMB_METRO_BLUE", 3));
    EXPECT_NE(Pixel(slider.GetSafeHwnd(), POINT{0, 0}), face);

    slider.SendMessage(WM_UPDATEUISTATE, MAKELONG(UIS_SET, UISF_HIDEFOCUS), 0);
    // Makes sure that the window really took the hidden state, because the pixel check below
    // relies on it.
    ASSERT_NE(slider.SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS, 0);
    slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(Pixel(slider.GetSafeHwnd(), POINT{0, 0}), face);
    // Hiding the cues removes only the rectangle; the thumb still shows that it has the focus.
    EXPECT_EQ(ThumbPixel(slider), ThumbFace(L"TRACK_BAR_THUMB_METRO_BLUE", 3));
}

TEST_F(SliderSkin, AVerticalSlidersChannelStandsUpright)
{
    m_parent->surface = RGB(200, 100, 50);
    CSliderCtrlEx slider;
    MakeSlider(slider, TBS_VERT | TBS_NOTICKS, RECT{10, 10, 40, 250});
    CRect lying;
    slider.GetChannelRect(&lying);
    // The trackbar reports its channel as if the slider were horizontal, so x and y are exchanged.
    // A reported (8, 12, 232, 16), for instance, stands upright as (12, 8, 16, 232).
    const CRect upright(lying.top, lying.left, lying.bottom, lying.right);
    ASSERT_GT(upright.Height(), upright.Width());
    // Entries 214 and 234 of the palette, worked by hand as in the style test.
    const COLORREF frame = RGB(156, 78, 39);
    const COLORREF fill = RGB(192, 96, 48);
    const HWND window = slider.GetSafeHwnd();
    const CRect thumb = Thumb(slider);
    // Probe above the thumb, where only the channel lies.
    const int y = (upright.top + thumb.top) / 2;
    // With a gap of at least 3 between the channel's top and the thumb, the halfway row lies at
    // least one below the top, clear of the frame line there.
    ASSERT_LT(upright.top + 2, thumb.top);
    EXPECT_EQ(Pixel(window, POINT{upright.left, y}), frame);
    EXPECT_EQ(Pixel(window, POINT{upright.right - 1, y}), frame);
    EXPECT_EQ(Pixel(window, POINT{(upright.left + upright.right) / 2, y}), fill);
    EXPECT_EQ(Pixel(window, POINT{(upright.left + upright.right) / 2, upright.top}), frame);
    // Where the lying channel would be, beside the upright one, is background.
    EXPECT_EQ(Pixel(window, POINT{upright.right + 1, y}), GetSysColor(COLOR_BTNFACE));
    Save("slider-vertical.png");
}

// A caller painting the slider into a DC of its own hands it in WM_PAINT: the slider draws there
// and leaves its window's update region alone.
TEST_F(SliderSkin, PaintsIntoTheDcThePaintMessageHandsIt)
{
    m_parent->surface = RGB(241, 242, 246);
    CSliderCtrlEx slider;
    MakeSlider(slider);
    // As large as the slider's 200 x 30, so client points can be used on it unchanged. It starts
    // white, which makes a painted background visible.
    const gditest::MemorySurface surface(200, 30, RGB(255, 255, 255));
    // Gives the window an update region that must survive the paint. No messages are handled
    // before the last check, as an ordinary paint would validate the window.
    slider.Invalidate(FALSE);
    slider.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(surface.Dc()), 0);
    const CPoint onThumb = Thumb(slider).CenterPoint();
    EXPECT_EQ(surface.At(onThumb.x, onThumb.y), ThumbFace(L"TRACK_BAR_THUMB_METRO_BLUE", 0));
    EXPECT_EQ(surface.At(0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(GetUpdateRect(slider.GetSafeHwnd(), nullptr, FALSE));
}

TEST_F(SliderSkin, TheDarkLookUsesTheBlackAndWhiteThumb)
{
    m_parent->surface = RGB(52, 53, 54);
    m_parent->dark = true;
    CSliderCtrlEx slider;
    MakeSlider(slider);
    EXPECT_EQ(ThumbPixel(slider), ThumbFace(L"TRACK_BAR_THUMB_METRO_BW", 0));
    // Shows that the two styles differ for this surface; if they did not, the check above would
    // also pass with the wrong thumb.
    EXPECT_NE(ThumbFace(L"TRACK_BAR_THUMB_METRO_BW", 0), ThumbFace(L"TRACK_BAR_THUMB_METRO_BLUE", 0));
}

TEST_F(SliderSkin, WithoutItsStyleOnlyTheBackgroundShows)
{
    // An empty module takes the styles away until the end of the test. It is declared before the
    // slider, so it is also destroyed after it.
    const styletest::CurrentModule nothing({});
    // No other test here uses this colour, so the renderer cache cannot already hold a thumb made
    // for it.
    m_parent->surface = RGB(3, 5, 9);
    CSliderCtrlEx slider;
    MakeSlider(slider);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ThumbPixel(slider), face);
    CRect lying;
    slider.GetChannelRect(&lying);
    // Two pixels into the channel and far from the thumb in the middle: with no palette to take
    // the shades from, the channel is not drawn either.
    EXPECT_EQ(Pixel(slider.GetSafeHwnd(), POINT{lying.left + 2, (lying.top + lying.bottom) / 2}), face);
}

// Inside a pane dialog of a docking frame the slider takes the bar face, which is given a colour
// of its own here so that it cannot be mistaken for the button face.
TEST(SliderBackground, InAPaneDialogTheBackgroundIsTheBarFace)
{
    const auto host = qvtest::UseHeadlessScreen();
    ASSERT_TRUE(host);
    platform::RegisterControlClasses();
    constexpr COLORREF kBarFace = RGB(90, 120, 150);
    CGlobalData& global = GetGlobalData();
    // The old brush is deleted first, so that its handle is not left without an owner when the new
    // one takes its place.
    global.brBarFace.DeleteObject();
    ASSERT_TRUE(global.brBarFace.CreateSolidBrush(kBarFace));

    auto* frame = new CFrameWndEx; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}));
    ASSERT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));
    CPaneDialog pane;
    ASSERT_TRUE(
        pane.Create(L"Dialog pane", frame, RECT{0, 0, 250, 200}, TRUE, 702, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
    CSliderCtrlEx inPane;
    ASSERT_TRUE(inPane.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, RECT{5, 30, 205, 60}, &pane, 1));
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"Top", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, nullptr, 0));
    CSliderCtrlEx onPlain;
    ASSERT_TRUE(onPlain.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, RECT{5, 5, 205, 35}, &plain, 1));

    // Compares the brush handles themselves: the slider hands out the shared global brush and does
    // not make one of its own.
    EXPECT_EQ(inPane.GetBackgroundBrush(), static_cast<HBRUSH>(global.brBarFace));
    EXPECT_EQ(onPlain.GetBackgroundBrush(), static_cast<HBRUSH>(global.brBtnFace));
    inPane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The pixel at (1, 1) lies clear of channel and thumb, so it shows what was really painted and
    // not just which brush was chosen.
    EXPECT_EQ(uitest::ClientPixel(frame->GetSafeHwnd(), inPane.GetSafeHwnd(), POINT{1, 1}), kBarFace);

    plain.DestroyWindow();
    // Also frees the frame object, so the pointer may not be used after this.
    frame->DestroyWindow();
    qvtest::DrainQueue();
    // The bar face brush is global and still has the test's colour; it is rebuilt from the system
    // colours so that later tests do not paint with it.
    GetGlobalData().UpdateSysColors();
    qvtest::UseStandardHeadlessDisplay();
}

}
