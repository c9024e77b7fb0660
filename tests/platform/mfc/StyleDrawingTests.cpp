// What the styled look draws from its style's images: pixel probes of a status bar and of menu
// items drawn through renderers and image lists of pictures whose every pixel the test knows,
// and the gradient look's drawing where a picture is missing or the screen has 8 bits a pixel.
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StyleModuleSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using striptest::PngOf;
using mfctest::OpaqueArgb;
using mfctest::Probe;
using mfctest::StyleColourText;
using mfctest::StyleModule;
using mfctest::StyleTextBuilder;
using mfctest::SurfaceDC;

constexpr COLORREF kBackEdge = RGB(10, 20, 200);
constexpr COLORREF kBackMiddle = RGB(240, 200, 20);
constexpr COLORREF kSizeBox = RGB(0, 128, 0);
constexpr COLORREF kPaneBorder = RGB(90, 0, 90);
constexpr COLORREF kHighlightEdge = RGB(200, 100, 0);
constexpr COLORREF kHighlightMiddle = RGB(255, 230, 150);
constexpr COLORREF kDisabledMiddle = RGB(220, 220, 220);
constexpr COLORREF kCheckBack = RGB(250, 180, 60);
constexpr COLORREF kCheckMark = RGB(0, 0, 0);
constexpr COLORREF kCheckMarkDisabled = RGB(150, 150, 150);
// The toolbar button's states: highlighted, pressed, checked, checked and highlighted, disabled
// checked.
constexpr COLORREF kButtonStates[] = {RGB(1, 100, 200), RGB(2, 110, 210), RGB(3, 120, 220), RGB(4, 130, 230),
                                      RGB(5, 140, 240)};
constexpr COLORREF kMenuBarStates[] = {RGB(200, 60, 1), RGB(210, 70, 2)};
// The menu bar's gradients (across a horizontal bar, across a vertical one) and texts, and the
// toolbar's texts beside them.
constexpr COLORREF kMenuBarLight = RGB(201, 202, 203);
constexpr COLORREF kMenuBarDark = RGB(101, 102, 103);
constexpr COLORREF kMenuBarVertLight = RGB(211, 212, 213);
constexpr COLORREF kMenuBarVertDark = RGB(111, 112, 113);
constexpr COLORREF kMenuBarText = RGB(1, 2, 3);
constexpr COLORREF kMenuBarTextHighlighted = RGB(4, 5, 6);
constexpr COLORREF kMenuBarTextDisabled = RGB(7, 8, 9);
constexpr COLORREF kToolBarText = RGB(11, 12, 13);
constexpr COLORREF kToolBarTextHighlighted = RGB(14, 15, 16);
constexpr COLORREF kToolBarTextDisabled = RGB(17, 18, 19);

// A framed tile of `side` x `side`: `edge` pixels of the edge colour around the middle colour.
std::uint32_t Framed(int x, int y, int side, int edge, COLORREF edgeColour, COLORREF middle)
{
    const bool onEdge = x < edge || y < edge || x >= side - edge || y >= side - edge;
    return OpaqueArgb(onEdge ? edgeColour : middle);
}

// The test style: a status bar back of 6 x 6 with 2-pixel edges, a 4 x 4 size box, a 2 x 10
// pane border; menu highlights of 6 x 6 with 1-pixel edges; a check back and check marks.
std::string DrawingStyle()
{
    StyleTextBuilder style;
    style.Add("VERSION", "NUMBER", "2007").Add("VERSION", "ID_PREFIX", "TD_");
    const auto image = [&style](const std::string& path, const std::string& size, const std::string& corners) {
        style.Add(path, "SIZE", size).Add(path, "CORNERS", corners);
    };
    image("BARS/STATUSBAR/BACK", "6, 6", "2, 2, 2, 2");
    image("BARS/STATUSBAR/SIZEBOX", "4, 4", "0, 0, 0, 0");
    image("BARS/STATUSBAR/PANEBORDER", "2, 10", "0, 0, 0, 0");
    image("MENU/Highlighted", "6, 6", "1, 1, 1, 1");
    image("MENU/HighlightedDisabled", "6, 6", "1, 1, 1, 1");
    image("MENU/ItemBack", "4, 4", "1, 1, 1, 1");
    image("MENU/ItemCheck", "4, 4", "0, 0, 0, 0");
    image("BARS/TOOLBAR/BUTTON", "4, 4", "1, 1, 1, 1");
    image("BARS/MENUBAR/BUTTON", "4, 4", "1, 1, 1, 1");
    style.Add("BARS/TOOLBAR", "TextNormal", StyleColourText(kToolBarText))
        .Add("BARS/TOOLBAR", "TextHighlighted", StyleColourText(kToolBarTextHighlighted))
        .Add("BARS/TOOLBAR", "TextDisabled", StyleColourText(kToolBarTextDisabled))
        .Add("BARS/MENUBAR", "GradientLight", StyleColourText(kMenuBarLight))
        .Add("BARS/MENUBAR", "GradientDark", StyleColourText(kMenuBarDark))
        .Add("BARS/MENUBAR", "GradientVertLight", StyleColourText(kMenuBarVertLight))
        .Add("BARS/MENUBAR", "GradientVertDark", StyleColourText(kMenuBarVertDark))
        .Add("BARS/MENUBAR", "TextNormal", StyleColourText(kMenuBarText))
        .Add("BARS/MENUBAR", "TextHighlighted", StyleColourText(kMenuBarTextHighlighted))
        .Add("BARS/MENUBAR", "TextDisabled", StyleColourText(kMenuBarTextDisabled));
    return style.Text();
}

mfctest::StylePictures DrawingPictures()
{
    return {
        {L"TD_IDB_OFFICE2007_STATUSBAR_BACK",
         PngOf(12, 6, [](int x, int y) { return Framed(x % 6, y, 6, 2, kBackEdge, kBackMiddle); })},
        {L"TD_IDB_OFFICE2007_STATUSBAR_SIZEBOX", PngOf(4, 4, [](int, int) { return OpaqueArgb(kSizeBox); })},
        {L"TD_IDB_OFFICE2007_STATUSBAR_PANEBORDER", PngOf(2, 10, [](int, int) { return OpaqueArgb(kPaneBorder); })},
        {L"TD_IDB_OFFICE2007_MENU_BTN",
         PngOf(6, 6, [](int x, int y) { return Framed(x, y, 6, 1, kHighlightEdge, kHighlightMiddle); })},
        {L"TD_IDB_OFFICE2007_MENU_BTN_DISABLED",
         PngOf(6, 6, [](int x, int y) { return Framed(x, y, 6, 1, kHighlightEdge, kDisabledMiddle); })},
        {L"TD_IDB_OFFICE2007_MENU_ITEM_BACK", PngOf(8, 4, [](int, int) { return OpaqueArgb(kCheckBack); })},
        // The marks: normal, disabled; a 2 x 2 dot in the middle of a transparent 4 x 4 square.
        {L"TD_IDB_OFFICE2007_MENU_ITEM_MARKER_C", PngOf(8, 4, [](int x, int y) -> std::uint32_t {
             const bool dot = x % 4 >= 1 && x % 4 <= 2 && y >= 1 && y <= 2;
             if (!dot)
                 return 0;
             return OpaqueArgb(x < 4 ? kCheckMark : kCheckMarkDisabled);
         })},
        {L"TD_IDB_OFFICE2007_TOOLBAR_BTN", PngOf(4, 20, [](int, int y) { return OpaqueArgb(kButtonStates[y / 4]); })},
        // The menu bar's: highlighted, pressed.
        {L"TD_IDB_OFFICE2007_MENUBAR_BTN", PngOf(4, 8, [](int, int y) { return OpaqueArgb(kMenuBarStates[y / 4]); })},
    };
}

class StyleDrawing : public mfctest::StyleTest {
protected:
    // A 40 x 20 status bar: its back, a pane (0..20) border and the size box (30..40, 10..20).
    static void DrawStatusBar(CMFCVisualManager& manager, SurfaceDC& surface)
    {
        CMFCStatusBar bar;
        const CRect client(0, 0, 40, 20);
        manager.OnFillBarBackground(&surface.dc, &bar, client, client);
        manager.OnDrawStatusBarPaneBorder(&surface.dc, &bar, CRect(0, 0, 20, 20), 1, 0);
        manager.OnDrawStatusBarSizeBox(&surface.dc, &bar, CRect(30, 10, 40, 20));
    }

    // A menu item of 60 x 18 highlighted, with a check mark in its 18 x 18 image column.
    static COLORREF DrawMenuItem(CMFCVisualManager& manager, SurfaceDC& surface, bool disabled)
    {
        CMFCToolBarMenuButton item(100, nullptr, -1, L"Item");
        item.SetStyle(TBBS_BUTTON | TBBS_CHECKED | (disabled ? TBBS_DISABLED : 0));
        COLORREF text = 0;
        manager.OnHighlightMenuItem(&surface.dc, &item, CRect(0, 0, 60, 18), text);
        manager.OnDrawMenuCheck(&surface.dc, &item, CRect(0, 0, 18, 18), TRUE, FALSE);
        return text;
    }
};

TEST_F(StyleDrawing, TheStatusBarIsDrawnFromItsPictures)
{
    StyleModule module(DrawingStyle(), DrawingPictures());
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    SurfaceDC surface(40, 20);
    DrawStatusBar(*manager, surface);
    surface.ExpectProbes({
        {0, 0, kBackEdge},       // corner
        {1, 1, kBackEdge},
        {10, 0, kBackEdge},      // top edge, stretched
        {0, 8, kBackEdge},       // left edge
        {24, 18, kBackEdge},     // bottom edge
        {10, 10, kBackMiddle},   // the middle, stretched both ways
        {25, 5, kBackMiddle},
        {18, 10, kPaneBorder},   // the pane's separator at its right edge, rows 5..14
        {19, 14, kPaneBorder},
        {18, 4, kBackMiddle},
        {37, 17, kSizeBox},      // the size box in the grip's bottom right corner
        {39, 19, kSizeBox},
        {35, 15, kBackMiddle},
    });
}

TEST_F(StyleDrawing, MenuItemsAreDrawnFromTheirPictures)
{
    StyleModule module(DrawingStyle(), DrawingPictures());
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    struct Case {
        bool disabled;
        COLORREF middle;
        COLORREF mark;
    };
    for (const Case& item : {Case{false, kHighlightMiddle, kCheckMark}, Case{true, kDisabledMiddle, kCheckMarkDisabled}}) {
        SCOPED_TRACE(item.disabled ? "disabled" : "enabled");
        SurfaceDC surface(60, 18);
        const COLORREF text = DrawMenuItem(*manager, surface, item.disabled);
        surface.ExpectProbes({
            {0, 0, kHighlightEdge},
            {30, 0, kHighlightEdge},
            {59, 17, kHighlightEdge},
            {30, 9, item.middle},
            {2, 9, kCheckBack},   // the check back inside the column
            {9, 9, item.mark},   // the mark centred in the column
            {8, 8, item.mark},
            {6, 6, kCheckBack},
        });
        EXPECT_EQ(text, item.disabled ? manager->GetMenuTextDisabledColor() : manager->GetMenuTextHighlightedColor());
    }
}

TEST_F(StyleDrawing, ToolbarButtonsTakeTheStateImageOfTheirState)
{
    StyleModule module(DrawingStyle(), DrawingPictures());
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    using State = CMFCVisualManager::AFX_BUTTON_STATE;
    struct Case {
        const char* name;
        State state;
        UINT style;
        COLORREF expected;
    };
    const Case cases[] = {
        {"at rest", CMFCVisualManager::ButtonsIsRegular, 0, mfctest::kWhite},
        {"highlighted", CMFCVisualManager::ButtonsIsHighlighted, 0, kButtonStates[0]},
        {"pressed", CMFCVisualManager::ButtonsIsPressed, 0, kButtonStates[1]},
        {"checked", CMFCVisualManager::ButtonsIsRegular, TBBS_CHECKED, kButtonStates[2]},
        {"checked and highlighted", CMFCVisualManager::ButtonsIsHighlighted, TBBS_CHECKED, kButtonStates[3]},
        {"checked and pressed", CMFCVisualManager::ButtonsIsPressed, TBBS_CHECKED, kButtonStates[1]},
        {"disabled and checked", CMFCVisualManager::ButtonsIsRegular, TBBS_CHECKED | TBBS_DISABLED, kButtonStates[4]},
        {"disabled", CMFCVisualManager::ButtonsIsHighlighted, TBBS_DISABLED, mfctest::kWhite},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        CMFCToolBarButton button;
        button.SetStyle(TBBS_BUTTON | item.style);
        SurfaceDC surface(24, 22);
        manager->OnFillButtonInterior(&surface.dc, &button, CRect(0, 0, 24, 22), item.state);
        surface.ExpectProbes({{0, 0, item.expected}, {12, 11, item.expected}, {23, 21, item.expected}});
    }
    // A button of a menu bar takes the menu bar's pictures.
    CMFCMenuBar menuBar;
    const Case menuCases[] = {
        {"menu at rest", CMFCVisualManager::ButtonsIsRegular, 0, mfctest::kWhite},
        {"menu highlighted", CMFCVisualManager::ButtonsIsHighlighted, 0, kMenuBarStates[0]},
        {"menu open", CMFCVisualManager::ButtonsIsPressed, 0, kMenuBarStates[1]},
    };
    for (const Case& item : menuCases) {
        SCOPED_TRACE(item.name);
        CMFCToolBarButton button;
        button.OnChangeParentWnd(&menuBar);
        SurfaceDC surface(24, 22);
        manager->OnFillButtonInterior(&surface.dc, &button, CRect(0, 0, 24, 22), item.state);
        surface.ExpectProbes({{0, 0, item.expected}, {12, 11, item.expected}});
    }
}

// The menu bar is filled across its thickness in the menu bar's own gradient, light at the top
// (the left column when docked vertically), and its items are written in its own texts.
TEST_F(StyleDrawing, TheMenuBarHasItsOwnGradientAndTexts)
{
    StyleModule module(DrawingStyle(), DrawingPictures());
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    CMFCMenuBar menuBar;
    menuBar.SetPaneStyle(CBRS_ALIGN_TOP);
    SurfaceDC across(40, 20);
    manager->OnFillBarBackground(&across.dc, &menuBar, CRect(0, 0, 40, 20), CRect(0, 0, 40, 20));
    across.ExpectProbes({{20, 0, kMenuBarLight}, {20, 19, kMenuBarDark}});
    menuBar.SetPaneStyle(CBRS_ALIGN_LEFT);
    SurfaceDC down(20, 40);
    manager->OnFillBarBackground(&down.dc, &menuBar, CRect(0, 0, 20, 40), CRect(0, 0, 20, 40));
    down.ExpectProbes({{0, 20, kMenuBarVertLight}, {19, 20, kMenuBarVertDark}});

    using State = CMFCVisualManager::AFX_BUTTON_STATE;
    struct Case {
        const char* name;
        bool onMenuBar;
        State state;
        UINT style;
        COLORREF expected;
    };
    const Case cases[] = {
        {"menu item at rest", true, CMFCVisualManager::ButtonsIsRegular, 0, kMenuBarText},
        {"menu item highlighted", true, CMFCVisualManager::ButtonsIsHighlighted, 0, kMenuBarTextHighlighted},
        {"menu item open", true, CMFCVisualManager::ButtonsIsPressed, 0, kMenuBarTextHighlighted},
        {"menu item disabled", true, CMFCVisualManager::ButtonsIsRegular, TBBS_DISABLED, kMenuBarTextDisabled},
        {"toolbar button at rest", false, CMFCVisualManager::ButtonsIsRegular, 0, kToolBarText},
        {"toolbar button highlighted", false, CMFCVisualManager::ButtonsIsHighlighted, 0, kToolBarTextHighlighted},
        {"toolbar button disabled", false, CMFCVisualManager::ButtonsIsRegular, TBBS_DISABLED, kToolBarTextDisabled},
    };
    CMFCToolBar toolBar;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        CMFCToolBarButton button(100, -1, L"Open");
        button.SetStyle(TBBS_BUTTON | item.style);
        button.OnChangeParentWnd(item.onMenuBar ? static_cast<CWnd*>(&menuBar) : &toolBar);
        EXPECT_EQ(manager->GetToolbarButtonTextColor(&button, item.state), item.expected);
    }
}

// A toolbar border picture without SIDES has edges as wide as its corners: the gradient runs
// inside them, from its light colour on the first row below the edge to its dark colour on the
// last above it, and the picture's edges frame it.
TEST_F(StyleDrawing, TheToolBarGradientRunsInsideTheBorderEdgesGivenByItsCorners)
{
    constexpr COLORREF kLight = RGB(230, 40, 40);
    constexpr COLORREF kDark = RGB(40, 40, 230);
    constexpr COLORREF kEdge = RGB(0, 90, 0);
    StyleTextBuilder style;
    style.Add("VERSION", "NUMBER", "2007")
        .Add("VERSION", "ID_PREFIX", "TD_")
        .Add("BARS/TOOLBAR", "GradientLight", StyleColourText(kLight))
        .Add("BARS/TOOLBAR", "GradientDark", StyleColourText(kDark))
        .Add("BARS/TOOLBAR/BORDER", "SIZE", "6, 6")
        .Add("BARS/TOOLBAR/BORDER", "CORNERS", "2, 2, 2, 2");
    StyleModule module(style.Text(), {{L"TD_IDB_OFFICE2007_TOOLBAR_BORDER", PngOf(6, 6, [](int x, int y) {
                                           return Framed(x, y, 6, 2, kEdge, RGB(255, 255, 255));
                                       })}});
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    CMFCToolBar bar;
    bar.SetPaneStyle(CBRS_ALIGN_TOP);
    CRect client(0, 0, 40, 20);
    SurfaceDC surface(40, 20);
    manager->OnFillBarBackground(&surface.dc, &bar, client, client);
    manager->OnDrawBarBorder(&surface.dc, &bar, client);
    surface.ExpectProbes({{20, 1, kEdge}, {20, 2, kLight}, {20, 17, kDark}, {20, 18, kEdge}, {1, 10, kEdge}});
}

TEST_F(StyleDrawing, WithoutItsPictureAnElementIsDrawnAsTheGradientLookDrawsIt)
{
    auto pictures = DrawingPictures();
    pictures.erase(L"TD_IDB_OFFICE2007_STATUSBAR_BACK");
    pictures.erase(L"TD_IDB_OFFICE2007_MENU_BTN");
    StyleModule module(DrawingStyle(), pictures);
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    CMFCVisualManagerOffice2003 gradient;
    gradient.OnUpdateSystemColors();

    CMFCStatusBar bar;
    const CRect client(0, 0, 40, 20);
    SurfaceDC styled(40, 20);
    SurfaceDC expected(40, 20);
    manager->OnFillBarBackground(&styled.dc, &bar, client, client);
    gradient.OnFillBarBackground(&expected.dc, &bar, client, client);
    for (const int y : {0, 10, 19})
        EXPECT_EQ(styled.surface.At(20, y), expected.surface.At(20, y)) << y;

    // The menu highlight falls back; the check marks, whose pictures are there, do not.
    SurfaceDC menu(60, 18);
    DrawMenuItem(*manager, menu, false);
    CMFCToolBarMenuButton item(100, nullptr, -1, L"Item");
    SurfaceDC gradientMenu(60, 18);
    COLORREF text = 0;
    gradient.OnHighlightMenuItem(&gradientMenu.dc, &item, CRect(0, 0, 60, 18), text);
    EXPECT_EQ(menu.surface.At(30, 9), gradientMenu.surface.At(30, 9));
    EXPECT_EQ(menu.surface.At(9, 9), kCheckMark);
}

TEST_F(StyleDrawing, AtEightBitsAPixelNoPictureIsDrawn)
{
    platform::ScreenFormat format = platform::GetScreenFormat();
    format.bitsPerPixel = 8;
    platform::SetScreenFormat(format);
    StyleModule module(DrawingStyle(), DrawingPictures());
    const auto manager = module.Load();
    EXPECT_FALSE(manager->IsStyleLoaded());
    SurfaceDC surface(40, 20);
    DrawStatusBar(*manager, surface);
    EXPECT_NE(surface.surface.At(10, 10), kBackMiddle);
    EXPECT_NE(surface.surface.At(37, 17), kSizeBox);
}

// The status bar (40 x 20) and, copied below it, a menu item (60 x 18) under the test style on
// one white surface: each keeps to its rectangle, the row between them and the surface right of
// the bar stay white. Saved as "styled-drawing.png" where QV_SCREENSHOT_DIR points.
TEST_F(StyleDrawing, TheStatusBarAndAMenuItemKeepToTheirRectangles)
{
    StyleModule module(DrawingStyle(), DrawingPictures());
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    SurfaceDC target(60, 40);
    DrawStatusBar(*manager, target);
    SurfaceDC menu(60, 18);
    DrawMenuItem(*manager, menu, false);
    BitBlt(target.dc.GetSafeHdc(), 0, 21, 60, 18, menu.dc.GetSafeHdc(), 0, 0, SRCCOPY);
    SaveWhenAsked(target, "styled-drawing.png");
    target.ExpectProbes({
        {0, 0, kBackEdge},
        {10, 10, kBackMiddle},
        {39, 19, kSizeBox},
        {40, 10, mfctest::kWhite},
        {59, 0, mfctest::kWhite},
        {20, 20, mfctest::kWhite},
        {0, 21, kHighlightEdge},
        {30, 30, kHighlightMiddle},
        {9, 30, kCheckMark},
        {2, 30, kCheckBack},
        {59, 38, kHighlightEdge},
        {30, 39, mfctest::kWhite},
    });
}

}
