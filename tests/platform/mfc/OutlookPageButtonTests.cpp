// The page-button face of bars with pages and the toolbar highlight colour in the plain look and
// in the styled look (pixel probes of faces drawn from a picture whose every pixel the test
// knows), and the menu items' image size beside the toolbars'.
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StyleModuleSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mfctest::OpaqueArgb;
using mfctest::StyleColourText;
using mfctest::StyleModule;
using mfctest::StyleTextBuilder;
using mfctest::SurfaceDC;
using striptest::PngOf;

// The picture's states: normal, highlighted, pressed, highlighted and pressed.
constexpr COLORREF kPageStates[] = {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90), RGB(100, 110, 120)};
// The three text colours differ from each other and from the 0 and magenta that the tests put in
// the variable beforehand, so a colour left untouched or taken from the wrong state fails the
// comparison.
constexpr COLORREF kTextNormal = RGB(1, 2, 3);
constexpr COLORREF kTextHighlighted = RGB(4, 5, 6);
constexpr COLORREF kTextPressed = RGB(7, 8, 9);

// Builds the style's text. The three text colours are written in both variants, so a style without
// the picture entries still has colours of its own to hand out.
std::string PageButtonStyle(bool withPicture)
{
    StyleTextBuilder style;
    style.Add("VERSION", "NUMBER", "2007").Add("VERSION", "ID_PREFIX", "TO_");
    // The size 4, 4 is one state of the 4 by 16 picture, and the zero corners leave no part of it
    // set aside as a border.
    if (withPicture)
        style.Add("OUTLOOK/PAGEBUTTON/BACK", "SIZE", "4, 4").Add("OUTLOOK/PAGEBUTTON/BACK", "CORNERS", "0, 0, 0, 0");
    style.Add("OUTLOOK/PAGEBUTTON", "TextNormal", StyleColourText(kTextNormal))
        .Add("OUTLOOK/PAGEBUTTON", "TextHighlighted", StyleColourText(kTextHighlighted))
        .Add("OUTLOOK/PAGEBUTTON", "TextPressed", StyleColourText(kTextPressed));
    return style.Text();
}

// Paints four bands of four rows, one colour each: rows 0 to 3 give kPageStates[0] and rows 12 to
// 15 give kPageStates[3]. As a band has a single colour, stretching it over a larger face leaves
// that colour at the probed pixels.
mfctest::StylePictures PageButtonPictures()
{
    return {{L"TO_IDB_OFFICE2007_OUTLOOK_BTN_PAGE",
             PngOf(4, 16, [](int, int y) { return OpaqueArgb(kPageStates[y / 4]); })}};
}

// One combination of the two flags passed to the fill call, with the name a failure is traced
// under.
struct State {
    const char* name;
    BOOL highlighted;
    BOOL pressed;
};
// The order must stay that of kPageStates and of the texts array in the styled test, as one index
// is used for all three.
constexpr State kStates[] = {
    {"normal", FALSE, FALSE},
    {"highlighted", TRUE, FALSE},
    {"pressed", FALSE, TRUE},
    {"highlighted and pressed", TRUE, TRUE},
};

class OutlookPageButton : public mfctest::StyleTest {};

TEST_F(OutlookPageButton, ThePlainLookFillsWithTheBarFaceInEveryState)
{
    CMFCVisualManager manager;
    const CGlobalData& data = GetGlobalData();
    for (const State& state : kStates) {
        SCOPED_TRACE(state.name);
        SurfaceDC surface(30, 12);
        COLORREF text = RGB(255, 0, 255);
        manager.OnFillOutlookPageButton(&surface.dc, CRect(2, 2, 28, 10), state.highlighted, state.pressed, text);
        EXPECT_EQ(text, data.clrBarText);
        // A CRect leaves out its right and bottom edges: with (2, 2, 28, 10) the last pixel inside
        // is (27, 9), and (28, 10) is the first one past the corner.
        surface.ExpectProbes({{2, 2, data.clrBarFace},
                              {27, 9, data.clrBarFace},
                              {15, 6, data.clrBarFace},
                              // Nothing outside the rectangle.
                              {1, 1, mfctest::kWhite},
                              {28, 10, mfctest::kWhite}});
    }
    // No device context: only the text colour.
    COLORREF text = 0;
    manager.OnFillOutlookPageButton(nullptr, CRect(0, 0, 4, 4), TRUE, FALSE, text);
    EXPECT_EQ(text, data.clrBarText);
}

TEST_F(OutlookPageButton, TheToolbarHighlightIsTheSystemHighlightInThePlainLook)
{
    CMFCVisualManager manager;
    EXPECT_EQ(manager.GetToolbarHighlightColor(), GetGlobalData().clrHilite);
}

TEST_F(OutlookPageButton, TheStyledLookTakesTheStateImageAndTheTextOfTheState)
{
    StyleModule module(PageButtonStyle(true), PageButtonPictures());
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    // Pressed wins over highlighted for the text, so the fourth state repeats kTextPressed
    // although its picture has a colour of its own.
    const COLORREF texts[] = {kTextNormal, kTextHighlighted, kTextPressed, kTextPressed};
    for (std::size_t i = 0; i < std::size(kStates); ++i) {
        const State& state = kStates[i];
        SCOPED_TRACE(state.name);
        SurfaceDC surface(30, 12);
        COLORREF text = 0;
        manager->OnFillOutlookPageButton(&surface.dc, CRect(2, 2, 28, 10), state.highlighted, state.pressed, text);
        EXPECT_EQ(text, texts[i]);
        // The 4 by 4 state image has to cover a face of 26 by 8 pixels, so both opposite corners
        // and the middle are probed.
        surface.ExpectProbes({{2, 2, kPageStates[i]},
                              {15, 6, kPageStates[i]},
                              {27, 9, kPageStates[i]},
                              {1, 1, mfctest::kWhite},
                              {28, 10, mfctest::kWhite}});
    }
}

TEST_F(OutlookPageButton, WithoutItsPictureTheStyledLookFillsAsThePlainOneInItsOwnTexts)
{
    // The style has neither the picture entries nor a picture, yet it must still count as loaded;
    // otherwise the checks below would not be exercising a styled look.
    StyleModule module(PageButtonStyle(false), {});
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    const CGlobalData& data = GetGlobalData();
    SurfaceDC surface(30, 12);
    COLORREF text = 0;
    manager->OnFillOutlookPageButton(&surface.dc, CRect(2, 2, 28, 10), TRUE, FALSE, text);
    // The face comes from the global bar colour, but the text must be the style's highlighted
    // colour and not clrBarText as in the plain look.
    EXPECT_EQ(text, kTextHighlighted);
    surface.ExpectProbes({{2, 2, data.clrBarFace}, {15, 6, data.clrBarFace}});
}

// --- The menu items' sizes --------------------------------------------------------------------------

// Puts the menu sizes back to the toolbars' at the end: they are process-wide.
class MenuSizes : public testing::Test {
protected:
    // Runs after a failed ASSERT too, so the changed sizes don't reach later tests in the same
    // process.
    void TearDown() override { CMFCToolBar::SetMenuSizes(m_button, m_image); }
    // These initialisers run when the fixture is constructed, before the test body, and so hold
    // the sizes from before the test's changes.
    CSize m_button = CMFCToolBar::GetMenuButtonSize();
    CSize m_image = CMFCToolBar::GetMenuImageSize();
};

TEST_F(MenuSizes, MenuItemsTakeTheirOwnSizesOnceSetAndRefuseSizesThatCannotHoldTheImage)
{
    // Holds only while no menu sizes of their own have been set in this process, so it must come
    // before the SetMenuSizes call.
    EXPECT_EQ(CMFCToolBar::GetMenuImageSize(), CMFCToolBar::GetImages()->GetImageSize());
    ASSERT_TRUE(CMFCToolBar::SetMenuSizes(CSize{30, 28}, CSize{24, 22}));
    EXPECT_EQ(CMFCToolBar::GetMenuImageSize(), CSize(24, 22));
    EXPECT_EQ(CMFCToolBar::GetMenuButtonSize(), CSize(30, 28));
    EXPECT_NE(CMFCToolBar::GetImages()->GetImageSize(), CSize(24, 22)) << "the toolbars keep theirs";

    // Each case breaks one rule. An image side of 0 or -1 is refused even though the button is
    // large enough, and a button side of 15 is one pixel short of an image side of 16.
    const struct Case {
        const char* what;
        CSize button;
        CSize image;
    } refused[] = {
        {"an empty image", {20, 20}, {0, 16}},
        {"a negative image", {20, 20}, {16, -1}},
        {"a button narrower than its image", {15, 20}, {16, 16}},
        {"a button lower than its image", {20, 15}, {16, 16}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CMFCToolBar::SetMenuSizes(c.button, c.image));
        // Both sizes are read again after each refusal, so a call that stored one of them before
        // failing would be noticed.
        EXPECT_EQ(CMFCToolBar::GetMenuImageSize(), CSize(24, 22)) << "nothing changed";
        EXPECT_EQ(CMFCToolBar::GetMenuButtonSize(), CSize(30, 28));
    }
}

}
