// The flat manager's caption painting on memory surfaces, with the shipped caption-button styles
// of the English pack (the resource module of this test program): button faces and glyphs by
// command, state and activation, the style and the sizes by interface scale, the icon cell, the
// title and document parts with the pre-release marker, the caption font and the caption icon's
// sources and conversions.
#include "platform/gdi/Fonts.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/window/InputFunctions.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "tests/ui/themes/FlatCaptionManager.h"
#include "tests/ui/themes/TextInk.h"
#include "ui/controls/CSkinnedControlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace flatmanagercaptiontest {

using namespace flatmanagertest;
using gditest::SolidIcon;
using mfctest::kBlack;
using mfctest::kWhite;

// Compared exactly in places and through StrongestInk in others, so a marker painted in the text
// colour of its surroundings fails the tests.
constexpr COLORREF kMarker = RGB(255, 60, 40);
// DT_VCENTER takes effect only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a
// title from turning into an underline, and DT_END_ELLIPSIS cuts text that is too wide for its
// rectangle.
constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// The smallest rectangle around the pixels of exactly `colour` within `area`; empty when none.
CRect BoxOf(const gditest::MemorySurface& surface, COLORREF colour, const CRect& area)
{
    // The box starts inside out, with its left at the area's right edge and its top at the bottom,
    // so the first matching pixel sets all four sides. Without a match it stays inverted.
    CRect box(area.right, area.bottom, area.left, area.top);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (surface.At(x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive, hence the extra one: a single match at (18, 9)
                // gives (18, 9)-(19, 10), a box of width and height 1.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // IsRectEmpty is true for the still inverted box, so the answer for no match is the zero
    // rectangle and not one with negative sides.
    return box.IsRectEmpty() ? CRect() : box;
}

COLORREF StrongestInk(const gditest::MemorySurface& surface, const CRect& area, COLORREF background)
{
    // The namespace has to be written out. This function's name hides the shared one brought in by
    // the using directive, and an unqualified call would not reach it.
    return flatmanagertest::StrongestInk(area, background, [&surface](int x, int y) { return surface.At(x, y); });
}

// The side of an icon's bitmaps.
int IconSide(HICON icon)
{
    ICONINFO info{};
    // Both a null handle and a failed query give 0, a side that no real icon has, so a caller's
    // comparison fails instead of reading an unfilled structure.
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    // A monochrome icon has no colour bitmap, so its mask is measured instead. Such a mask holds
    // two images one above the other, which doubles its height but leaves its width right; that is
    // why the width is the side returned.
    const int read = GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    // GetIconInfo makes new bitmaps that belong to the caller. Both are deleted only after
    // GetObjectW has read the size, and the icon itself is left alone.
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    return read == static_cast<int>(sizeof bitmap) ? bitmap.bmWidth : 0;
}

// The width of `text` in the caption font.
int ExtentOf(FlatCaptionManager& manager, const std::wstring& text)
{
    // The surface is only there to give a device context to measure with, so one pixel is enough;
    // nothing is drawn on it.
    mfctest::SurfaceDC target(1, 1);
    const HFONT previous = target.dc.SelectObject(manager.CaptionFont());
    const int width = target.dc.GetTextExtent(text).cx;
    // The manager's font goes back out of the device context before the surface is destroyed,
    // since the manager keeps the font and uses it again.
    target.dc.SelectObject(static_cast<HGDIOBJ>(previous));
    return width;
}

// A caption button 46 x 30 at the origin: its face is (1, 0)-(46, 29), the 10-pixel glyph of the
// standard scale centred in it from (18, 9).
const CRect kButton(0, 0, 46, 30);
// One column on the left and one row at the bottom are left out of the face, so it measures 45 x
// 29 inside the 46 x 30 button.
const CRect kFace(1, 0, 46, 29);

TEST(FlatManagerCaptionButtons, FaceAndGlyphFollowCommandStateAndActivation)
{
    const uitest::InterfaceScale scale(1.0);
    using S = CVisualManagerFlat;
    // Activation changes only the resting glyph, which turns grey in an inactive window. The two
    // inactive hot rows expect the same colours as their active counterparts, because a button
    // under the pointer lights up either way.
    const CaptionButtonCase cases[] = {
        {"hot close", SC_CLOSE, S::CaptionButtonHot, TRUE, RGB(232, 17, 32), kWhite},
        {"pressed close", SC_CLOSE, S::CaptionButtonPressed, TRUE, RGB(241, 112, 122), kWhite},
        {"hot minimise", SC_MINIMIZE, S::CaptionButtonHot, TRUE, RGB(211, 211, 211), kBlack},
        {"pressed maximise", SC_MAXIMIZE, S::CaptionButtonPressed, TRUE, RGB(204, 204, 204), kBlack},
        {"resting restore", SC_RESTORE, S::CaptionButtonNormal, TRUE, kButtonCaption, kBlack},
        {"inactive resting close", SC_CLOSE, S::CaptionButtonNormal, FALSE, kButtonCaption, RGB(169, 169, 169)},
        {"inactive resting maximise", SC_MAXIMIZE, S::CaptionButtonNormal, FALSE, kButtonCaption, RGB(169, 169, 169)},
        {"inactive window, hot button", SC_MINIMIZE, S::CaptionButtonHot, FALSE, RGB(211, 211, 211), kBlack},
        {"inactive window, hot close", SC_CLOSE, S::CaptionButtonHot, FALSE, RGB(232, 17, 32), kWhite},
    };
    for (const CaptionButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlatCaptionManager manager;
        manager.SetCaptionColor(kButtonCaption);
        ASSERT_NE(manager.GetCaptionButtonRenderer(), nullptr);
        // The colour queries are checked before the painting, so a failure tells whether the
        // choice of colour or the drawing is wrong.
        EXPECT_EQ(manager.GetCaptionButtonBackColor(c.command, c.state, c.active), c.face);
        EXPECT_EQ(manager.GetCaptionButtonGlyphColor(c.command, c.state, c.active), c.glyph);

        mfctest::SurfaceDC target(60, 40, kUntouched);
        manager.DrawCaptionButton(&target.dc, kButton, c.command, c.state, c.active);
        const gditest::MemorySurface& s = target.surface;
        // The left column and the bottom row stay the caption's; the rest is face or glyph,
        // drawn unblended, and nothing outside the button is touched.
        EXPECT_EQ(s.Count(kButtonCaption, RECT{0, 0, 1, 30}), 30);
        EXPECT_EQ(s.Count(kButtonCaption, RECT{0, 29, 46, 30}), 46);
        const int glyphPixels = s.Count(c.glyph, kFace);
        EXPECT_GT(glyphPixels, 0);
        // Face and glyph pixels have to add up to 45 * 29 = 1305. One blended edge pixel would
        // match neither colour and make the sum fall short.
        EXPECT_EQ(s.Count(c.face, kFace) + glyphPixels, kFace.Width() * kFace.Height());
        // The surface has 2400 pixels and the button 1380, which leaves 1020 that must still hold
        // the fill colour.
        EXPECT_EQ(s.Count(kUntouched), 60 * 40 - 46 * 30);
        // Unstretched and centred in the face.
        const CRect glyph = BoxOf(s, c.glyph, kFace);
        // The face leaves 45 - 10 = 35 columns over, and half of that rounded down is 17; with the
        // face starting at 1 the glyph starts at 18 and ends at 28.
        EXPECT_EQ(glyph.left, 18);
        EXPECT_EQ(glyph.right, 28);
        // For the vertical place, 29 - 10 = 19 rows halve to 9, giving 9 to 19. Minimise is held
        // only to its horizontal place.
        if (c.command != SC_MINIMIZE) {
            EXPECT_EQ(glyph.top, 9);
            EXPECT_EQ(glyph.bottom, 19);
        }
        // The index of the case in the table numbers the saved picture. This works only because
        // the loop variable is a reference into the array; a copy would have an unrelated address.
        mfctest::SaveWhenAsked(target,
                               (std::string("flat-caption-button-") + std::to_string(&c - cases) + ".png").c_str());
    }
}

TEST(FlatManagerCaptionButtons, EachImageOfTheStyleTakesTheGlyphColourOfItsKindAndState)
{
    // Colours of their own for each role, so that an image coloured by the wrong key shows.
    constexpr COLORREF kRestingGlyph = RGB(205, 205, 205);
    constexpr COLORREF kGreyGlyph = RGB(7, 8, 9);
    constexpr COLORREF kLitGlyph = RGB(1, 2, 3);
    constexpr COLORREF kRedFaceGlyph = RGB(4, 5, 6);
    // The glyph colours are members that a derived class can set, so the test replaces them in a
    // constructor, before the manager has drawn anything.
    struct DarkishManager : FlatCaptionManager {
        DarkishManager()
        {
            // (The base's own constants of the same roles would hide test names like theirs.)
            m_clrActiveGlyph = kRestingGlyph;
            m_clrInactiveGlyph = kGreyGlyph;
            m_clrHotGlyph = kLitGlyph;
            m_clrCloseHotGlyph = kRedFaceGlyph;
        }
    };
    const uitest::InterfaceScale scale(1.0);
    // One manager serves all sixteen combinations, so a colour carried over from one drawing to
    // the next would show up as a foreign colour in a later one.
    DarkishManager manager;
    manager.SetCaptionColor(kButtonCaption);

    struct State {
        const char* name;
        CVisualManagerFlat::CaptionButtonState state;
        BOOL active;
    };
    const State states[] = {{"resting", CVisualManagerFlat::CaptionButtonNormal, TRUE},
                            {"hot", CVisualManagerFlat::CaptionButtonHot, TRUE},
                            {"pressed", CVisualManagerFlat::CaptionButtonPressed, TRUE},
                            {"inactive", CVisualManagerFlat::CaptionButtonNormal, FALSE}};
    // Four commands times four states make 16 combinations, the same number as the images that the
    // caption-button style is expected to hold.
    for (const UINT command : {UINT{SC_CLOSE}, UINT{SC_MINIMIZE}, UINT{SC_MAXIMIZE}, UINT{SC_RESTORE}}) {
        for (const State& state : states) {
            SCOPED_TRACE(testing::Message() << "command " << std::hex << command << ", " << state.name);
            COLORREF expected = kRestingGlyph;
            // Inactivity is tested first and applies to every command, so a resting close button
            // in an inactive window is grey too. The colour for the red face is expected only when
            // close is hot or pressed.
            if (!state.active)
                expected = kGreyGlyph;
            else if (state.state != CVisualManagerFlat::CaptionButtonNormal)
                expected = command == SC_CLOSE ? kRedFaceGlyph : kLitGlyph;
            mfctest::SurfaceDC target(60, 40, kUntouched);
            manager.DrawCaptionButton(&target.dc, kButton, command, state.state, state.active);
            EXPECT_GT(target.surface.Count(expected, kFace), 0);
            // Finding the expected colour is not enough, since a glyph could mix two roles. For a
            // hot close button (4, 5, 6) must be present and the other three colours must have no
            // pixel in the face.
            for (const COLORREF other : {kRestingGlyph, kGreyGlyph, kLitGlyph, kRedFaceGlyph}) {
                if (other != expected) {
                    EXPECT_EQ(target.surface.Count(other, kFace), 0);
                }
            }
        }
    }
}

TEST(FlatManagerCaptionButtons, StyleAndGlyphSizeFollowTheScale)
{
    struct Case {
        double scale;
        int side;
    };
    // The side is ten times the scale with the fraction dropped: 1.25 gives 12.5 and so 12.
    for (const Case& c : {Case{1.0, 10}, Case{1.25, 12}, Case{1.5, 15}, Case{2.0, 20}}) {
        SCOPED_TRACE(c.scale);
        const uitest::InterfaceScale scale(c.scale);
        // The renderer is fetched once per manager, so each scale needs a new manager, made after
        // the scale is set. One shared by the whole loop would keep answering with the style of
        // the first scale.
        FlatCaptionManager manager;
        CSkinnedControlRenderer* renderer = manager.GetCaptionButtonRenderer();
        ASSERT_NE(renderer, nullptr);
        // Each scale's style has its own image size: the one asked for is the scale's.
        EXPECT_EQ(renderer->GetImageSize(), CSize(c.side, c.side));
        EXPECT_EQ(renderer->GetImageCount(), 16u);
        // Fetched once per manager.
        EXPECT_EQ(manager.GetCaptionButtonRenderer(), renderer);

        mfctest::SurfaceDC target(100, 80, kUntouched);
        // The button is larger than the glyph at each scale tested, and its face is 89 x 59. A
        // glyph stretched to the face would show in the width and height checks below.
        const CRect button(0, 0, 90, 60);
        manager.DrawCaptionButton(&target.dc, button, SC_CLOSE, CVisualManagerFlat::CaptionButtonHot, TRUE);
        const CRect glyph = BoxOf(target.surface, kWhite, CRect(1, 0, 90, 59));
        EXPECT_EQ(glyph.Width(), c.side);
        EXPECT_EQ(glyph.Height(), c.side);
        // At scale 1.0 this is 1 + 79 / 2 = 40 across and 49 / 2 = 24 down; at 2.0 it is 1 + 69 /
        // 2 = 35 and 39 / 2 = 19. The halves are rounded down.
        EXPECT_EQ(glyph.left, 1 + (89 - c.side) / 2);
        EXPECT_EQ(glyph.top, (59 - c.side) / 2);
    }
}

TEST(FlatManagerCaptionButtons, OtherCommandsAndEmptyRectanglesDrawNothing)
{
    FlatCaptionManager manager;
    mfctest::SurfaceDC target(60, 40, kUntouched);
    // The state is hot on purpose: if this command were painted at all, the lit face would stand
    // out against the fill.
    manager.DrawCaptionButton(&target.dc, kButton, SC_MOVE, CVisualManagerFlat::CaptionButtonHot, TRUE);
    // Left and right are both 10, so the rectangle has height but no width, while the command is
    // one that is otherwise drawn.
    manager.DrawCaptionButton(&target.dc, CRect(10, 10, 10, 30), SC_CLOSE, CVisualManagerFlat::CaptionButtonHot, TRUE);
    EXPECT_EQ(target.surface.Count(kUntouched), 60 * 40);
}

// A caption 300 wide and as high as the scale's caption, with three caption buttons from the
// right and an icon window behind it.
class FlatManagerCaptionWhole : public ::testing::Test {
protected:
    static constexpr COLORREF kIconColour = RGB(30, 200, 120);

    struct Buttons {
        // The buttons stand edge to edge from the right end of the 300-pixel caption. With a width
        // of 46 they would start at 254, 208 and 162.
        explicit Buttons(CSize size)
            : close(static_cast<UINT>(HTCLOSE)),
              maximize(static_cast<UINT>(HTMAXBUTTON)),
              minimize(static_cast<UINT>(HTMINBUTTON)),
              help(static_cast<UINT>(HTSYSMENU))
        {
            close.Move(CPoint(300 - size.cx, 0));
            maximize.Move(CPoint(300 - 2 * size.cx, 0));
            minimize.Move(CPoint(300 - 3 * size.cx, 0));
            help.Move(CPoint(0, 0));
        }
        // The pointers lead into this object, so it has to outlive the list and the drawing call
        // that receives it.
        std::vector<CMFCCaptionButton*> List() { return {&close, &maximize, &minimize, &help}; }
        CMFCCaptionButton close;
        CMFCCaptionButton maximize;
        CMFCCaptionButton minimize;
        // A hit the flat caption draws no button for.
        CMFCCaptionButton help;
    };

    FlatCaptionManager m_manager;
    IconWindow m_window;
};

TEST_F(FlatManagerCaptionWhole, TheIconCellAndTheIconSizeFollowTheScale)
{
    struct Case {
        double scale;
        int icon;
    };
    // The source is larger than both expected sizes, so the drawing has to scale it. A single
    // solid colour keeps its exact value when scaled, which lets the pixels be counted.
    const HICON icon = SolidIcon(kIconColour, 48);
    // The icon size changes in one step and not in proportion: it stays 16 at 1.25 and is already
    // 32 at 1.5.
    for (const Case& c : {Case{1.0, 16}, Case{1.25, 16}, Case{1.5, 32}, Case{2.0, 32}}) {
        SCOPED_TRACE(c.scale);
        const uitest::InterfaceScale scale(c.scale);
        const int height = CVisualManagerFlat::GetCaptionHeight();
        // The ten extra rows put the end of the caption inside the surface. Height is read after
        // the scale is set, since it depends on it.
        mfctest::SurfaceDC target(300, height + 10, kUntouched);
        const CRect caption(0, 0, 300, height);
        EXPECT_EQ(m_manager.GetCaptionIconRect(caption), CRect(0, 0, height, height));
        // The button list and the text are empty, so the caption colour and the icon are the only
        // things that should appear.
        m_manager.DrawFlatCaption(&target.dc, m_window.window, {}, caption, icon, FlatCaptionText{}, TRUE, FALSE);
        const CRect drawn = BoxOf(target.surface, kIconColour, caption);
        EXPECT_EQ(drawn.Width(), c.icon);
        EXPECT_EQ(drawn.Height(), c.icon);
        EXPECT_EQ(drawn.left, (height - c.icon) / 2);
        EXPECT_EQ(drawn.top, (height - c.icon) / 2);
        // Everything in the caption that is not icon must be the plain caption colour, which also
        // rules out a blended rim around the scaled icon.
        EXPECT_EQ(target.surface.Count(kCaption, caption), 300 * height - c.icon * c.icon);
    }
    // Drawing leaves the icon with its caller: the same handle is used at all four scales and
    // destroyed here once.
    DestroyIcon(icon);
}

TEST_F(FlatManagerCaptionWhole, ButtonsAreDrawnByHitAndTheTextEndsBeforeTheLeftmost)
{
    const uitest::InterfaceScale scale(1.0);
    const CSize size = m_manager.GetNcBtnSize(FALSE);
    ASSERT_GT(size.cx, 12);
    struct Case {
        const char* name;
        BOOL maximized;
        // The top-left pixel of the glyph square: set in the maximise glyph, clear in the
        // restore glyph, whose front square starts lower.
        COLORREF corner;
    };
    // The maximised flag swaps the glyph of the same button from maximise to restore, and one
    // corner pixel is enough to tell the two apart.
    for (const Case& c : {Case{"normal", FALSE, kBlack}, Case{"maximised", TRUE, kCaption}}) {
        SCOPED_TRACE(c.name);
        Buttons buttons(size);
        // This flag on the button is what makes the painting treat it as hot; no pointer is
        // involved.
        buttons.close.m_bFocused = TRUE;
        mfctest::SurfaceDC target(300, 40, kUntouched);
        const CRect caption(0, 0, 300, 30);
        // The title has to be wider than the room left for it, otherwise the check on where the
        // text ends would pass without any limit being applied.
        const FlatCaptionText text{L"A title far too long for the room the caption buttons leave it, so it is cut", L"",
                                   false};
        m_manager.DrawFlatCaption(&target.dc, m_window.window, buttons.List(), caption, nullptr, text, TRUE,
                                  c.maximized);
        const gditest::MemorySurface& s = target.surface;
        // The hot close button; the help hit draws nothing of its own at the caption's left.
        const CRect close(buttons.close.m_ptOrg, size);
        // The face starts one column into the button, so two pixels in is on the red face while
        // the button's first column still shows the caption.
        EXPECT_EQ(s.At(close.left + 2, close.top + 1), RGB(232, 17, 32));
        EXPECT_EQ(s.At(close.left, close.top + 1), kCaption);
        const CRect maximize(buttons.maximize.m_ptOrg, size);
        const int side = 10;
        // The same centring as for a single button, moved to where maximise stands. In a 46 x 30
        // button the corner lies 1 + 35 / 2 = 18 columns in and 19 / 2 = 9 rows down.
        const CPoint corner(maximize.left + 1 + (maximize.Width() - 1 - side) / 2, (maximize.Height() - 1 - side) / 2);
        EXPECT_EQ(s.At(corner.x, corner.y), c.corner);
        // The title is drawn, and only left of the minimise button less one pixel.
        const int textEnd = buttons.minimize.m_ptOrg.x - 1;
        EXPECT_EQ(StrongestInk(s, CRect(0, 0, textEnd, 30), kCaption), kActiveTitle);
        // The column at the limit must be bare over all 30 rows, so neither a letter nor the
        // ellipsis may reach over it.
        EXPECT_EQ(s.Count(kCaption, RECT{textEnd, 0, textEnd + 1, 30}), 30);
        // No pixel keeps the fill colour, so the background covers the whole caption, also below
        // the buttons and at the left end where the help button lies.
        EXPECT_EQ(s.Count(kUntouched, RECT{0, 0, 300, 30}), 0);
        mfctest::SaveWhenAsked(target, (std::string("flat-caption-whole-") + c.name + ".png").c_str());
    }
}

TEST(FlatManagerCaptionText, TheMarkerIsDrawnInItsOwnColourAndTheRestInTheGivenOne)
{
    const uitest::InterfaceScale scale(1.0);
    struct Case {
        const char* name;
        std::wstring text;
    };
    const std::wstring marker = L"NOT FOR CLINICAL USE";
    // The marker is tried at each place it can take in a title, because the drawing has to split
    // the text into a different set of pieces each time; the last text has nothing to split.
    const Case cases[] = {
        {"marker last", L"Title - " + marker},
        {"marker first", marker + L" - Title"},
        {"marker between", L"Title - " + marker + L" - Study 3"},
        {"no marker", L"Title without the marker"},
    };
    FlatCaptionManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 700 pixels the surface is meant to hold each text whole, so that the measured places
        // are those of uncut text.
        mfctest::SurfaceDC target(700, 30, kWhite);
        const HFONT previous = target.dc.SelectObject(manager.CaptionFont());
        manager.DrawCaptionText(&target.dc, CRect(0, 0, 700, 30), c.text, kBlack, kFormat);
        // The pieces' places, each less a pixel at both ends for glyphs that reach over.
        const std::size_t at = c.text.find(marker);
        const std::wstring before = at == std::wstring::npos ? c.text : c.text.substr(0, at);
        // The marker starts where the text before it ends. Without a marker the whole text counts
        // as the part before, and start and end of the marker fall together at the end of the
        // text.
        const int markerFrom = target.dc.GetTextExtent(before).cx;
        const int markerTo = at == std::wstring::npos ? markerFrom : markerFrom + target.dc.GetTextExtent(marker).cx;
        const int end = target.dc.GetTextExtent(c.text).cx;
        target.dc.SelectObject(static_cast<HGDIOBJ>(previous));
        const gditest::MemorySurface& s = target.surface;
        // With the marker first nothing comes before it and the start is 0; the check is skipped,
        // as its area would be empty.
        if (markerFrom > 2) {
            EXPECT_EQ(StrongestInk(s, CRect(0, 0, markerFrom - 1, 30), kWhite), kBlack);
        }
        if (at != std::wstring::npos) {
            EXPECT_EQ(StrongestInk(s, CRect(markerFrom + 1, 0, markerTo - 1, 30), kWhite), kMarker);
        }
        // Skipped when the marker is last or absent, because then no text follows it. For a marker
        // in the middle this shows that the colour changes back afterwards.
        if (end > markerTo + 2) {
            EXPECT_EQ(StrongestInk(s, CRect(markerTo + 1, 0, end, 30), kWhite), kBlack);
        }
        // Past the end of the text StrongestInk must find nothing and answer with the background
        // itself.
        EXPECT_EQ(StrongestInk(s, CRect(end + 1, 0, 700, 30), kWhite), kWhite);
        mfctest::SaveWhenAsked(target,
                               (std::string("flat-caption-marker-") + std::to_string(&c - cases) + ".png").c_str());
    }
}

TEST(FlatManagerCaptionText, APieceThatWouldStartOutsideTheRectangleIsNotDrawn)
{
    FlatCaptionManager manager;
    mfctest::SurfaceDC target(400, 30, kWhite);
    const HFONT previous = target.dc.SelectObject(manager.CaptionFont());
    const int titleWidth = target.dc.GetTextExtent(std::wstring(L"Title - ")).cx;
    // The rectangle is exactly as wide as the first piece, so the marker would start at its right
    // edge, which is already outside.
    manager.DrawCaptionText(&target.dc, CRect(0, 0, titleWidth, 30), L"Title - NOT FOR CLINICAL USE", kBlack, kFormat);
    target.dc.SelectObject(static_cast<HGDIOBJ>(previous));
    // The whole surface is searched and not just the rectangle, so a marker drawn without clipping
    // would be found as well.
    EXPECT_EQ(StrongestInk(target.surface, CRect(0, 0, 400, 30), kWhite), kBlack);
    EXPECT_EQ(target.surface.Count(kMarker), 0);
}

TEST(FlatManagerCaptionText, TitleAndDocumentTakeTheirColoursInTheirOrder)
{
    const uitest::InterfaceScale scale(1.0);
    struct Case {
        const char* name;
        FlatCaptionText text;
        BOOL active;
        COLORREF first;
        COLORREF second;
    };
    // With no document the second piece has no width, so the area searched for it is empty and the
    // expected answer is the caption colour. The inactive row checks that title and document each
    // have a dimmed colour of their own.
    const Case cases[] = {
        {"title first", {L"Viewer - ", L"Study.dcm", false}, TRUE, kActiveTitle, kActiveDocument},
        {"document first", {L" - Viewer", L"Study.dcm", true}, TRUE, kActiveDocument, kActiveTitle},
        {"inactive", {L"Viewer - ", L"Study.dcm", false}, FALSE, kInactiveTitle, kInactiveDocument},
        {"title alone", {L"Viewer", L"", false}, TRUE, kActiveTitle, kCaption},
        {"marker in the title",
         {L"Viewer - NOT FOR CLINICAL USE - ", L"Study.dcm", false},
         TRUE,
         kActiveTitle,
         kActiveDocument},
    };
    FlatCaptionManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mfctest::SurfaceDC target(600, 30, kCaption);
        const HFONT previous = target.dc.SelectObject(manager.CaptionFont());
        // A colour that no piece uses is set beforehand, so the check after drawing can tell a
        // restored colour from one that was left behind.
        const COLORREF before = target.dc.SetTextColor(RGB(1, 2, 3));
        const std::wstring& first = c.text.documentFirst ? c.text.document : c.text.title;
        // The second piece starts where the first one ends, whichever of the two leads. For a
        // leading document the split is the width of the document's name.
        const int split = target.dc.GetTextExtent(first).cx;
        const int end = split + target.dc.GetTextExtent(c.text.documentFirst ? c.text.title : c.text.document).cx;
        manager.DrawCaptionTitle(&target.dc, CRect(0, 0, 600, 30), c.text, c.active);
        // The text colour is given back.
        EXPECT_EQ(target.dc.GetTextColor(), RGB(1, 2, 3));
        target.dc.SetTextColor(before);
        target.dc.SelectObject(static_cast<HGDIOBJ>(previous));
        const gditest::MemorySurface& s = target.surface;
        // Only the leading piece is searched, which is enough for the one case whose title carries
        // the marker.
        const std::size_t marker = first.find(L"NOT FOR CLINICAL USE");
        if (marker == std::wstring::npos) {
            EXPECT_EQ(StrongestInk(s, CRect(0, 0, split - 1, 30), kCaption), c.first);
        } else {
            // The title piece goes through the marker drawing.
            const int from = ExtentOf(manager, first.substr(0, marker));
            EXPECT_EQ(StrongestInk(s, CRect(0, 0, from - 1, 30), kCaption), c.first);
            EXPECT_EQ(StrongestInk(s, CRect(from + 1, 0, from + ExtentOf(manager, L"NOT FOR CLINICAL USE") - 1, 30),
                                   kCaption),
                      kMarker);
        }
        // This also shows that a marker inside the first piece does not move the second one: it
        // still begins at the full width of the first.
        EXPECT_EQ(StrongestInk(s, CRect(split + 1, 0, end, 30), kCaption), c.second);
        EXPECT_EQ(StrongestInk(s, CRect(end + 1, 0, 600, 30), kCaption), kCaption);
    }
}

TEST(FlatManagerCaptionFont, HalfTheCaptionHighInClearTypeNaturalMadeOnlyWhenItChanges)
{
    struct Case {
        double scale;
        LONG height;
    };
    // Unlike the caption-button style, the font has to follow a change of scale within one
    // manager, so the manager is made outside the loop.
    FlatCaptionManager manager;
    // A negative height asks for the height of the characters and not of the whole line cell. The
    // fraction is dropped: 15 * 1.25 = 18.75 gives 18, and 15 * 1.5 = 22.5 gives 22.
    for (const Case& c : {Case{1.0, -15}, Case{1.25, -18}, Case{1.5, -22}, Case{2.0, -30}}) {
        SCOPED_TRACE(c.scale);
        const uitest::InterfaceScale scale(c.scale);
        CFont* font = manager.CaptionFont();
        ASSERT_NE(font, nullptr);
        // The GDI handle is kept instead of the CFont pointer, because the same CFont object could
        // hold a newly made font and the pointer would not show it.
        const HGDIOBJ handle = font->GetSafeHandle();
        LOGFONTW description{};
        // GetObjectW returns the number of bytes written, so the full size confirms that the
        // handle is a font and that the description is filled.
        ASSERT_EQ(GetObjectW(handle, sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.lfHeight, c.height);
        EXPECT_EQ(description.lfQuality, CLEARTYPE_NATURAL_QUALITY);
        LOGFONTW regular{};
        ASSERT_EQ(GetGlobalData().fontRegular.GetLogFont(&regular), static_cast<int>(sizeof regular));
        EXPECT_EQ(std::u16string(description.lfFaceName), std::u16string(regular.lfFaceName));
        // Asked again at the same scale: the same font.
        EXPECT_EQ(manager.CaptionFont()->GetSafeHandle(), handle);
    }
}

// The caption icon's sources, in order: the thread's override, the window's icon of the size the
// scale prefers, its other icon converted to 16 x trunc(scale), the class icons.
TEST(FlatManagerCaptionIcon, SourcesAndConversions)
{
    // The first six values are used as indices into the array of expected icons in the loop below,
    // so the two orders must be changed together. Copy comes last because it has no fixed handle
    // to compare with.
    enum class Expect { None, Small, Big, ClassSmall, ClassBig, Override, Copy };
    struct Case {
        const char* name;
        double scale;
        bool small;
        bool big;
        bool classIcons;
        bool classSmall;
        bool override;
        Expect expect;
        int copySide;
    };
    // A window's own icon of the wrong size goes before a class icon of the right one: the copy
    // cases all have class icons and still expect a copy. Its side is 16 times the whole part of
    // the scale, so 1.5 gives 16 and 2.0 gives 32.
    const Case cases[] = {
        {"only big at 100 %: a 16 x 16 copy", 1.0, false, true, true, true, false, Expect::Copy, 16},
        {"only small at 150 %: a 16 x 16 copy", 1.5, true, false, true, true, false, Expect::Copy, 16},
        {"only small at 200 %: a 32 x 32 copy", 2.0, true, false, true, true, false, Expect::Copy, 32},
        {"small at 125 %", 1.25, true, true, true, true, false, Expect::Small, 0},
        {"big at 150 %", 1.5, true, true, true, true, false, Expect::Big, 0},
        {"class small at 100 %", 1.0, false, false, true, true, false, Expect::ClassSmall, 0},
        {"class big at 200 %", 2.0, false, false, true, true, false, Expect::ClassBig, 0},
        {"class big only, at 100 %", 1.0, false, false, true, false, false, Expect::ClassBig, 0},
        {"the override first", 1.0, true, true, true, true, true, Expect::Override, 0},
        {"none", 1.0, false, false, false, false, false, Expect::None, 0},
    };
    constexpr COLORREF kSmallColour = RGB(200, 30, 30);
    constexpr COLORREF kBigColour = RGB(30, 30, 200);
    // Each icon has a colour of its own, and the two that can be copied are recognised by it,
    // since a copy has a new handle.
    const HICON small = SolidIcon(kSmallColour, 16);
    const HICON big = SolidIcon(kBigColour, 32);
    const HICON classSmall = SolidIcon(RGB(1, 100, 1), 16);
    const HICON classBig = SolidIcon(RGB(2, 100, 2), 32);
    const HICON override = SolidIcon(RGB(3, 100, 3), 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uitest::InterfaceScale scale(c.scale);
        IconWindow window(c.classIcons ? classBig : nullptr, c.classIcons && c.classSmall ? classSmall : nullptr);
        if (c.small)
            window.SetIcon(ICON_SMALL, small);
        if (c.big)
            window.SetIcon(ICON_BIG, big);
        if (c.override)
            CVisualManagerFlat::SetCaptionIcon(override);
        FlatCaptionManager manager;
        // A converted icon is owned by this handle and destroyed at the end of the round. An icon
        // that is handed out as it is leaves the handle empty, so nobody destroys an icon that
        // belongs to the window or its class.
        platform::GdiHandle<HICON, &DestroyIcon> copy;
        const HICON answer = manager.GetCaptionIcon(window.window, copy);
        if (c.expect == Expect::Copy) {
            ASSERT_TRUE(copy);
            EXPECT_EQ(answer, copy.Get());
            EXPECT_EQ(IconSide(answer), c.copySide);
            // The copy shows the icon it was made from.
            mfctest::SurfaceDC target(c.copySide, c.copySide, kUntouched);
            // Zero for width and height without DI_DEFAULTSIZE draws the icon in its own size. A
            // copy that was too small would therefore leave part of the surface unfilled and fail
            // the count.
            EXPECT_TRUE(DrawIconEx(target.surface.Dc(), 0, 0, answer, 0, 0, 0, nullptr, DI_NORMAL));
            EXPECT_EQ(target.surface.Count(c.small ? kSmallColour : kBigColour), c.copySide * c.copySide);
        } else {
            // Copy would index past the end of these six entries, which is why it is handled in
            // the other branch.
            const HICON expected[] = {nullptr, small, big, classSmall, classBig, override};
            EXPECT_EQ(answer, expected[static_cast<int>(c.expect)]);
            EXPECT_FALSE(copy);
        }
    }
    // The icons are destroyed only after the loop, when the windows that used them are gone;
    // neither the windows nor the managers take them over.
    for (const HICON icon : {small, big, classSmall, classBig, override})
        DestroyIcon(icon);
}

TEST(FlatManagerCaptionIcon, NothingWithoutAWindow)
{
    FlatCaptionManager manager;
    platform::GdiHandle<HICON, &DestroyIcon> copy;
    // With no window to ask there is no class to fall back on either, so the answer is null and
    // the copy handle stays empty.
    EXPECT_EQ(manager.GetCaptionIcon(nullptr, copy), nullptr);
    EXPECT_FALSE(copy);
}

} // namespace flatmanagercaptiontest
