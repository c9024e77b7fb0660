// The dark theme's controls: the glyphs on its dark faces in the menu images' light states, the
// spin halves, the tab close button, the customise button's outline and gradient, the caption-bar
// button text and the toolbar colours it answers per window.
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/docking/CMFCTabCtrl.h"
#include "platform/mfc/looks/CMFCControlRenderer.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/neighbours/Frames.h"
#include "ui/themes/CVisualManagerDark.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace dark_controls_tests {

using mfctest::SurfaceDC;

// The dark theme with the colours its controls are drawn in set apart from each other and from
// the style's pictures, so that a probe tells which one was used.
class DarkLook : public CVisualManagerDark {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr COLORREF kHighlight = RGB(201, 11, 12);
    static constexpr COLORREF kHighlightDown = RGB(13, 202, 14);
    static constexpr COLORREF kMenuItemBorder = RGB(15, 16, 203);
    static constexpr COLORREF kSpinFill = RGB(90, 91, 92);
    static constexpr COLORREF kSpinBorder = RGB(93, 94, 95);
    static constexpr COLORREF kSpinFillDisabled = RGB(96, 97, 98);
    static constexpr COLORREF kSpinBorderDisabled = RGB(99, 100, 101);
    static constexpr COLORREF kSpinBorderHighlighted = RGB(102, 103, 104);
    static constexpr COLORREF kBarDarkShadow = RGB(17, 18, 19);
    static constexpr COLORREF kCustomizeDark = RGB(20, 40, 60);
    static constexpr COLORREF kCustomizeLight = RGB(220, 200, 180);
    static constexpr COLORREF kHighlightGradientDark = RGB(60, 20, 40);
    static constexpr COLORREF kHighlightGradientLight = RGB(180, 220, 200);

    void SetColours()
    {
        m_clrHighlight = kHighlight;
        m_clrHighlightDn = kHighlightDown;
        m_clrMenuItemBorder = kMenuItemBorder;
        RebuildBrushes();
        m_combo.gradientStartNormal = kSpinFill;
        m_combo.btnBorderNormal = kSpinBorder;
        m_combo.gradientStartDisabled = kSpinFillDisabled;
        m_combo.btnBorderDisabled = kSpinBorderDisabled;
        m_combo.btnBorderHighlighted = kSpinBorderHighlighted;
        m_globals.barDkShadow = kBarDarkShadow;
        m_globals.highlightGradientDark = kHighlightGradientDark;
        m_globals.highlightGradientLight = kHighlightGradientLight;
        m_clrCustomizeButtonGradientDark = kCustomizeDark;
        m_clrCustomizeButtonGradientLight = kCustomizeLight;
    }
    // As when the dark scheme was read, as far as the light set's colours go.
    void MarkSchemeRead() { m_scheme.editBackgroundBrush.CreateSolidBrush(RGB(41, 41, 41)); }
    // As when the dark scheme could not be read.
    void ForgetScheme() { m_scheme.Clear(); }
    // As when no style could be read.
    void ForgetStyle() { m_bLoaded = FALSE; }
    DarkLightSet& LightSet() { return m_lightSet; }
    // The scheme's toolbar colours, which windows outside the light set get.
    COLORREF& SchemeToolbarColour(int index)
    {
        COLORREF* const colours[] = {
            &m_clrToolBarGradientDark,          &m_clrToolBarGradientLight,     &m_clrToolbarDisabled,
            &m_clrToolBarGradientVertDark,      &m_clrToolBarGradientVertLight, &m_clrCustomizeButtonGradientDark,
            &m_clrCustomizeButtonGradientLight, &m_clrToolBarBottomLine};
        return *colours[index];
    }
    COLORREF FlatCaptionBarButtonText()
    {
        return CVisualManagerFlat::OnFillCaptionBarButton(nullptr, nullptr, CRect{}, FALSE, FALSE, FALSE, FALSE, FALSE);
    }
    void FlatTabFrameColors(const CMFCBaseTabCtrl* tabs, std::array<COLORREF, 6>& colours, CBrush*& face,
                            CBrush*& black)
    {
        CVisualManagerFlat::GetTabFrameColors(tabs, colours[0], colours[1], colours[2], colours[3], colours[4],
                                              colours[5], face, black);
    }
};
const CRuntimeClass DarkLook::kRuntimeClass =
    CreatableRuntimeClassFor<DarkLook, CVisualManagerDark>("DarkControlsTestsDarkLook");

// The menu images' states in colours of their own.
constexpr COLORREF kStateColours[CMenuImages::StateCount] = {
    RGB(255, 0, 255), // black
    RGB(0, 255, 255), // grey: disabled
    RGB(255, 255, 0), // light grey
    RGB(0, 0, 255),   // white
    RGB(255, 0, 0),   // dark grey
    RGB(0, 255, 0),   // black 2
};

// Which state colours `area` of `target` shows, as a bit per state.
unsigned StatesShown(const SurfaceDC& target, const CRect& area)
{
    unsigned shown = 0;
    for (int state = 0; state < CMenuImages::StateCount; ++state)
        if (target.surface.Count(kStateColours[state], area) > 0)
            shown |= 1U << state;
    return shown;
}
constexpr unsigned Shown(CMenuImages::IMAGE_STATE state)
{
    return 1U << state;
}

CWnd* g_darkFrame = nullptr;

// The thread's manager is the dark theme with the thread's style read; a popup without a frame
// (light set) and a registered dark frame.
class DarkControls : public testing::Test {
protected:
    void SetUp() override
    {
        CMFCVisualManager::SetDefaultManager(&DarkLook::kRuntimeClass);
        look = dynamic_cast<DarkLook*>(CMFCVisualManager::GetInstance());
        ASSERT_NE(look, nullptr);
        ASSERT_TRUE(look->IsStyleLoaded());
        look->SetColours();
        for (int state = 0; state < CMenuImages::StateCount; ++state)
            CMenuImages::SetColor(static_cast<CMenuImages::IMAGE_STATE>(state), kStateColours[state]);
        ASSERT_TRUE(light.CreateEx(0, nullptr, L"light", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(dark.CreateEx(0, nullptr, L"dark", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(darkChild.CreateEx(0, nullptr, L"bar", WS_CHILD, 0, 0, 50, 20, dark.GetSafeHwnd(), nullptr));
        g_darkFrame = &dark;
        uitest::Neighbours().isGenericFrame = [](CWnd* window) { return window == g_darkFrame; };
    }
    void TearDown() override
    {
        uitest::Neighbours().isGenericFrame = nullptr;
        g_darkFrame = nullptr;
        darkChild.DestroyWindow();
        dark.DestroyWindow();
        light.DestroyWindow();
        CMenuImages::ResetColors();
        CMFCVisualManager::SetDefaultManager(nullptr);
        qvtest::DrainQueue();
    }

    DarkLook* look = nullptr;
    CWnd light;
    CWnd dark;
    CWnd darkChild;
};

// Where a glyph stands on a dark face it is light grey at rest, white when highlighted and grey
// when disabled; without a style the styled look's black and grey stay.
TEST_F(DarkControls, GlyphsOnDarkFacesTakeTheLightStates)
{
    enum Hook { DropDownArrow, ComboDropButton };
    const struct {
        const char* what;
        Hook hook;
        bool styled;
        bool disabled;
        bool highlighted;
        CMenuImages::IMAGE_STATE expected;
    } cases[] = {
        {"drop-down arrow at rest", DropDownArrow, true, false, false, CMenuImages::ImageLtGray},
        {"drop-down arrow hot", DropDownArrow, true, false, true, CMenuImages::ImageWhite},
        {"drop-down arrow disabled", DropDownArrow, true, true, false, CMenuImages::ImageGray},
        {"drop-down arrow without a style", DropDownArrow, false, false, true, CMenuImages::ImageBlack},
        {"combo button at rest", ComboDropButton, true, false, false, CMenuImages::ImageLtGray},
        {"combo button hot", ComboDropButton, true, false, true, CMenuImages::ImageWhite},
        {"combo button disabled and hot", ComboDropButton, true, true, true, CMenuImages::ImageGray},
        {"combo button without a style", ComboDropButton, false, false, false, CMenuImages::ImageBlack},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManager::SetDefaultManager(&DarkLook::kRuntimeClass);
        look = dynamic_cast<DarkLook*>(CMFCVisualManager::GetInstance());
        ASSERT_NE(look, nullptr);
        look->SetColours();
        if (!test.styled)
            look->ForgetStyle();
        SurfaceDC target(64, 32);
        CRect glyphArea;
        if (test.hook == DropDownArrow) {
            // Through the button, as a toolbar of a dark frame draws it.
            CMFCToolBarMenuButton button(40001, nullptr, -1, L"Open");
            button.m_bDrawDownArrow = TRUE;
            if (test.disabled)
                button.SetStyle(button.GetStyle() | TBBS_DISABLED);
            button.OnDraw(&target.dc, CRect{2, 2, 42, 25}, nullptr, TRUE, FALSE, test.highlighted ? TRUE : FALSE);
            glyphArea = button.GetArrowRect();
        } else {
            glyphArea = CRect{2, 2, 20, 24};
            look->OnDrawComboDropButton(&target.dc, glyphArea, test.disabled ? TRUE : FALSE, FALSE,
                                        test.highlighted ? TRUE : FALSE, nullptr);
        }
        mfctest::SaveWhenAsked(target, (std::string("dark-glyph-") + test.what + ".png").c_str());
        ASSERT_FALSE(glyphArea.IsRectEmpty());
        EXPECT_EQ(StatesShown(target, glyphArea), Shown(test.expected));
        EXPECT_EQ(StatesShown(target, CRect{0, 0, 64, 32}), Shown(test.expected));
    }
}

// The combo box's drop button shows the style picture's image of its state: disabled before
// dropped down before highlighted, as the styled look draws it. Compared on a row above the
// glyph, where only the face shows.
TEST_F(DarkControls, TheComboDropButtonFaceShowsTheImageOfItsState)
{
    CMFCControlRenderer* face = look->GetStyleRenderer("COMBO/BUTTON", "IMAGE");
    ASSERT_NE(face, nullptr);
    ASSERT_GE(face->GetImageCount(), 4U);
    const CRect button{2, 2, 20, 24};
    const int row = button.top + 2;
    // The face row of each picture image, drawn straight from the style.
    std::array<std::vector<COLORREF>, 4> images;
    for (UINT image = 0; image < images.size(); ++image) {
        SurfaceDC expected(24, 28);
        face->Draw(&expected.dc, button, image);
        for (int x = button.left; x < button.right; ++x)
            images[image].push_back(expected.surface.At(x, row));
    }
    for (UINT image = 1; image < images.size(); ++image)
        ASSERT_NE(images[image], images[image - 1])
            << "the style's images " << image - 1 << " and " << image << " cannot be told apart";

    const struct {
        const char* what;
        BOOL disabled;
        BOOL droppedDown;
        BOOL highlighted;
        UINT image;
    } cases[] = {
        {"at rest", FALSE, FALSE, FALSE, 0},
        {"highlighted", FALSE, FALSE, TRUE, 1},
        {"dropped down", FALSE, TRUE, FALSE, 2},
        {"dropped down and hot", FALSE, TRUE, TRUE, 2},
        {"disabled", TRUE, FALSE, FALSE, 3},
        {"disabled and hot", TRUE, FALSE, TRUE, 3},
        {"disabled and dropped down", TRUE, TRUE, FALSE, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        SurfaceDC target(24, 28);
        look->OnDrawComboDropButton(&target.dc, button, test.disabled, test.droppedDown, test.highlighted, nullptr);
        std::vector<COLORREF> drawn;
        for (int x = button.left; x < button.right; ++x)
            drawn.push_back(target.surface.At(x, row));
        EXPECT_EQ(drawn, images[test.image]);
    }
}

// On the screen: a drop-down button on a toolbar of the dark frame shows its arrow in the dark
// states, hot while the pointer is over it.
TEST_F(DarkControls, ADropDownButtonOnAToolbarOfTheDarkFrameShowsADarkArrow)
{
    dark.SetWindowPos(nullptr, 0, 0, 300, 100, SWP_NOZORDER | SWP_SHOWWINDOW);
    CMFCToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&dark, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 500));
    CMFCToolBarMenuButton open(40001, nullptr, -1, L"Open");
    open.m_bDrawDownArrow = TRUE;
    CMFCToolBarMenuButton closed(40002, nullptr, -1, L"Close");
    closed.m_bDrawDownArrow = TRUE;
    closed.SetStyle(TBBS_BUTTON | TBBS_DISABLED);
    ASSERT_EQ(bar.InsertButton(open), 0);
    ASSERT_EQ(bar.InsertButton(closed), 1);
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.MoveWindow(0, 0, size.cx, size.cy);
    bar.AdjustLocations();
    ASSERT_FALSE(CVisualManagerDark::UsesLightSet(&bar));
    // The bar's own copies of the buttons; the second keeps its disabled state.
    auto* first = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(0));
    auto* second = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->SetStyle(TBBS_BUTTON | TBBS_DISABLED);
    uitest::PaintWhole(dark.GetSafeHwnd());
    qvtest::DrainQueue();

    const auto statesOnScreen = [&](const CRect& area) {
        unsigned shown = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                for (int state = 0; state < CMenuImages::StateCount; ++state)
                    if (uitest::ClientPixel(dark.GetSafeHwnd(), bar.GetSafeHwnd(), POINT{x, y}) == kStateColours[state])
                        shown |= 1U << state;
        return shown;
    };
    ASSERT_FALSE(first->GetArrowRect().IsRectEmpty());
    EXPECT_EQ(statesOnScreen(first->GetArrowRect()), Shown(CMenuImages::ImageLtGray));
    EXPECT_EQ(statesOnScreen(second->GetArrowRect()), Shown(CMenuImages::ImageGray));

    platform::InputRecord move;
    move.kind = platform::InputKind::MouseMove;
    move.point = first->Rect().CenterPoint();
    bar.ClientToScreen(&move.point);
    move.time = 10000;
    platform::DeliverInput(move);
    qvtest::DrainQueue();
    uitest::PaintWhole(dark.GetSafeHwnd());
    EXPECT_EQ(statesOnScreen(first->GetArrowRect()), Shown(CMenuImages::ImageWhite));
    if (std::getenv("QV_SCREENSHOT_DIR") != nullptr) {
        const std::vector<COLORREF> pixels = uitest::ClientPixels(dark.GetSafeHwnd(), bar.GetSafeHwnd());
        SurfaceDC copy(size.cx, size.cy);
        for (int i = 0; i < size.cx * size.cy; ++i)
            copy.surface.Bits()[i] = gditest::MemorySurface::ToPixel(pixels[static_cast<std::size_t>(i)]);
        mfctest::SaveWhenAsked(copy, "dark-toolbar-drop-down.png");
    }
    bar.DestroyWindow();
    platform::ResetInputState();
}

// Each half of a spin button: pressed in the highlight-down fill, hot in the highlight fill
// framed in the spin highlight border, else in the button colours (the disabled pair when
// disabled); its arrow in the light states.
TEST_F(DarkControls, SpinHalvesAreFilledAndFramedByTheirOwnState)
{
    using VM = CMFCVisualManager;
    struct Half {
        COLORREF fill;
        COLORREF frame;
        CMenuImages::IMAGES_IDS arrow;
        CMenuImages::IMAGE_STATE state;
    };
    const Half upAtRest{DarkLook::kSpinFill, DarkLook::kSpinBorder, CMenuImages::IdArrowUp, CMenuImages::ImageLtGray};
    const Half downAtRest{DarkLook::kSpinFill, DarkLook::kSpinBorder, CMenuImages::IdArrowDown,
                          CMenuImages::ImageLtGray};
    const struct {
        const char* what;
        BOOL horizontal;
        int state;
        Half first;
        Half second;
    } cases[] = {
        {"at rest", FALSE, 0, upAtRest, downAtRest},
        {"up pressed",
         FALSE,
         VM::AFX_SPIN_PRESSEDUP | VM::AFX_SPIN_HIGHLIGHTEDUP,
         {DarkLook::kHighlightDown, DarkLook::kSpinBorderHighlighted, CMenuImages::IdArrowUp, CMenuImages::ImageWhite},
         downAtRest},
        {"down hot",
         FALSE,
         VM::AFX_SPIN_HIGHLIGHTEDDOWN,
         upAtRest,
         {DarkLook::kHighlight, DarkLook::kSpinBorderHighlighted, CMenuImages::IdArrowDown, CMenuImages::ImageWhite}},
        {"down pressed, the pointer gone",
         FALSE,
         VM::AFX_SPIN_PRESSEDDOWN,
         upAtRest,
         {DarkLook::kHighlightDown, DarkLook::kHighlightDown, CMenuImages::IdArrowDown, CMenuImages::ImageLtGray}},
        {"disabled",
         FALSE,
         VM::AFX_SPIN_DISABLED | VM::AFX_SPIN_HIGHLIGHTEDUP,
         {DarkLook::kSpinFillDisabled, DarkLook::kSpinBorderDisabled, CMenuImages::IdArrowUp, CMenuImages::ImageGray},
         {DarkLook::kSpinFillDisabled, DarkLook::kSpinBorderDisabled, CMenuImages::IdArrowDown,
          CMenuImages::ImageGray}},
        {"horizontal, right hot",
         TRUE,
         VM::AFX_SPIN_HIGHLIGHTEDDOWN,
         {DarkLook::kSpinFill, DarkLook::kSpinBorder, CMenuImages::IdArrowLeft, CMenuImages::ImageLtGray},
         {DarkLook::kHighlight, DarkLook::kSpinBorderHighlighted, CMenuImages::IdArrowRight, CMenuImages::ImageWhite}},
    };
    const CRect spin{0, 0, 16, 24};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        SurfaceDC target(16, 24);
        look->OnDrawSpinButtons(&target.dc, spin, test.state, test.horizontal, nullptr);
        const CRect halves[2] = {
            test.horizontal ? CRect{0, 0, 8, 24} : CRect{0, 0, 16, 12},
            test.horizontal ? CRect{8, 0, 16, 24} : CRect{0, 12, 16, 24},
        };
        const Half* expected[2] = {&test.first, &test.second};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "first half" : "second half");
            const CRect& half = halves[i];
            EXPECT_EQ(target.surface.At(half.left, half.top), expected[i]->frame);
            EXPECT_EQ(target.surface.At(half.right - 1, half.bottom - 1), expected[i]->frame);
            EXPECT_EQ(target.surface.At(half.left + 1, half.top + 1), expected[i]->fill);
            // The arrow, of the half's direction, where the menu images put it in the half.
            SurfaceDC arrow(16, 24, expected[i]->fill);
            CMenuImages::Draw(&arrow.dc, expected[i]->arrow, half, expected[i]->state);
            const COLORREF ink = kStateColours[expected[i]->state];
            EXPECT_GT(arrow.surface.Count(ink, half), 0);
            int mismatched = 0;
            for (int y = half.top; y < half.bottom; ++y)
                for (int x = half.left; x < half.right; ++x)
                    mismatched += (arrow.surface.At(x, y) == ink) != (target.surface.At(x, y) == ink) ? 1 : 0;
            EXPECT_EQ(mismatched, 0);
        }
    }
}

// A hot close button is filled and framed with a white cross; at rest its cross is dark on the
// active (light) tab and light grey elsewhere.
TEST_F(DarkControls, TheTabCloseButtonDependsOnHotPressedAndTheTabItLiesOn)
{
    CMFCTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(CRect{0, 0, 300, 80}, &light, 100, CMFCBaseTabCtrl::LOCATION_TOP));
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, L"first", WS_CHILD, 0, 0, 10, 10, tabs.GetSafeHwnd(), nullptr));
    ASSERT_TRUE(second.CreateEx(0, nullptr, L"second", WS_CHILD, 0, 0, 10, 10, tabs.GetSafeHwnd(), nullptr));
    tabs.AddTab(&first, L"First page");
    tabs.AddTab(&second, L"Second page");
    tabs.RecalcLayout();
    ASSERT_TRUE(tabs.SetActiveTab(0));
    CRect activeTab;
    CRect otherTab;
    ASSERT_TRUE(tabs.GetTabRect(0, activeTab));
    ASSERT_TRUE(tabs.GetTabRect(1, otherTab));
    const auto closeIn = [](const CRect& tab) {
        const CPoint centre = tab.CenterPoint();
        return CRect{centre.x - 7, centre.y - 7, centre.x + 7, centre.y + 7};
    };
    const struct {
        const char* what;
        CRect rect;
        const CMFCBaseTabCtrl* tabs;
        BOOL highlighted;
        BOOL pressed;
        COLORREF fill;
        COLORREF frame;
        CMenuImages::IMAGE_STATE cross;
    } cases[] = {
        {"hot", closeIn(activeTab), &tabs, TRUE, FALSE, DarkLook::kHighlight, DarkLook::kMenuItemBorder,
         CMenuImages::ImageWhite},
        {"hot and pressed", closeIn(otherTab), &tabs, TRUE, TRUE, DarkLook::kHighlightDown, DarkLook::kMenuItemBorder,
         CMenuImages::ImageWhite},
        {"on the active tab", closeIn(activeTab), &tabs, FALSE, FALSE, mfctest::kWhite, mfctest::kWhite,
         CMenuImages::ImageDkGray},
        {"on another tab", closeIn(otherTab), &tabs, FALSE, FALSE, mfctest::kWhite, mfctest::kWhite,
         CMenuImages::ImageLtGray},
        {"pressed without the pointer", closeIn(activeTab), &tabs, FALSE, TRUE, mfctest::kWhite, mfctest::kWhite,
         CMenuImages::ImageDkGray},
        {"no tab control", closeIn(activeTab), nullptr, FALSE, FALSE, mfctest::kWhite, mfctest::kWhite,
         CMenuImages::ImageLtGray},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        SurfaceDC target(300, 80);
        look->OnDrawTabCloseButton(&target.dc, test.rect, test.tabs, test.highlighted, test.pressed, FALSE);
        EXPECT_EQ(target.surface.At(test.rect.left, test.rect.top), test.frame);
        EXPECT_EQ(target.surface.At(test.rect.right - 1, test.rect.bottom - 1), test.frame);
        EXPECT_EQ(target.surface.At(test.rect.left + 1, test.rect.top + 1), test.fill);
        EXPECT_EQ(StatesShown(target, CRect{0, 0, 300, 80}), Shown(test.cross));
    }
    tabs.DestroyWindow();
}

// The tab frames keep the flat look's colours but for the black, which is the style's bar dark
// shadow; without a style the flat look's answer stands whole.
TEST_F(DarkControls, TabFramesTakeTheStylesDarkShadowForTheirBlack)
{
    for (const bool styled : {true, false}) {
        SCOPED_TRACE(styled ? "styled" : "no style");
        if (!styled)
            look->ForgetStyle();
        std::array<COLORREF, 6> flat{};
        CBrush* flatFace = nullptr;
        CBrush* flatBlack = nullptr;
        look->FlatTabFrameColors(nullptr, flat, flatFace, flatBlack);
        std::array<COLORREF, 6> dark{};
        CBrush* darkFace = nullptr;
        CBrush* darkBlack = nullptr;
        look->GetTabFrameColors(nullptr, dark[0], dark[1], dark[2], dark[3], dark[4], dark[5], darkFace, darkBlack);
        std::array<COLORREF, 6> expected = flat;
        if (styled)
            expected[1] = DarkLook::kBarDarkShadow;
        EXPECT_EQ(dark, expected);
        EXPECT_EQ(darkFace, flatFace);
        EXPECT_EQ(darkBlack, flatBlack);
    }
}

// No caption-bar window class exists: the only bar is none, which is drawn with the light set
// and so gets the dark blue text.
TEST_F(DarkControls, CaptionBarButtonsOfLightSetWindowsHaveDarkBlueText)
{
    for (const BOOL disabled : {FALSE, TRUE}) {
        SurfaceDC target(40, 20);
        EXPECT_EQ(
            look->OnFillCaptionBarButton(&target.dc, nullptr, CRect{0, 0, 40, 20}, FALSE, TRUE, disabled, FALSE, FALSE),
            RGB(0, 20, 110));
    }
    look->ForgetStyle();
    EXPECT_EQ(look->OnFillCaptionBarButton(nullptr, nullptr, CRect{}, FALSE, FALSE, FALSE, FALSE, FALSE),
              look->FlatCaptionBarButtonText());
}

// The customise button is cut at a slant at its near end, filled with a gradient along the bar
// (the customise colours at rest, the highlight colours when hot or pressed) and shows its glyphs
// in the light states: the customise arrow at the far end, the more-buttons mark at the near end.
TEST_F(DarkControls, TheCustomizeButtonIsClippedGradedAlongTheBarAndMarked)
{
    using VM = CMFCVisualManager;
    constexpr COLORREF kOutside = RGB(1, 2, 3);
    const struct {
        const char* what;
        BOOL horizontal;
        VM::AFX_BUTTON_STATE state;
        COLORREF start;
        COLORREF end;
        CMenuImages::IMAGE_STATE glyph;
    } cases[] = {
        {"horizontal bar at rest", TRUE, VM::ButtonsIsRegular, DarkLook::kCustomizeDark, DarkLook::kCustomizeLight,
         CMenuImages::ImageLtGray},
        {"horizontal bar hot", TRUE, VM::ButtonsIsHighlighted, DarkLook::kHighlightGradientDark,
         DarkLook::kHighlightGradientLight, CMenuImages::ImageWhite},
        {"vertical bar pressed", FALSE, VM::ButtonsIsPressed, DarkLook::kHighlightGradientDark,
         DarkLook::kHighlightGradientLight, CMenuImages::ImageWhite},
        {"vertical bar at rest", FALSE, VM::ButtonsIsRegular, DarkLook::kCustomizeDark, DarkLook::kCustomizeLight,
         CMenuImages::ImageLtGray},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // A strip across the bar: 12 along it, 40 across it.
        const int width = test.horizontal ? 12 : 40;
        const int height = test.horizontal ? 40 : 12;
        for (const bool customize : {true, false}) {
            SCOPED_TRACE(customize ? "customize" : "more buttons");
            SurfaceDC target(width, height, kOutside);
            look->DrawCustomizeButton(&target.dc, CRect{0, 0, width, height}, test.horizontal, test.state,
                                      customize ? TRUE : FALSE, customize ? FALSE : TRUE);
            mfctest::SaveWhenAsked(
                target, (std::string("dark-customize-") + test.what + (customize ? "" : " more") + ".png").c_str());
            // Along the bar (x on a horizontal bar, y on a vertical one), in the middle across it.
            const auto at = [&](int along) {
                return test.horizontal ? target.surface.At(along, height / 2) : target.surface.At(width / 2, along);
            };
            const auto acrossAt = [&](int along, int across) {
                return test.horizontal ? target.surface.At(along, across) : target.surface.At(across, along);
            };
            // The slant: the first two pixels of the near end lie outside, in the middle.
            EXPECT_EQ(at(0), kOutside);
            EXPECT_EQ(at(1), kOutside);
            // The far end's column (row) is the gradient's last colour; nearer ones lie between.
            EXPECT_EQ(acrossAt(11, 1), test.end);
            const COLORREF near = acrossAt(4, 1);
            EXPECT_NE(near, test.end);
            EXPECT_GE(GetRValue(near), std::min(GetRValue(test.start), GetRValue(test.end)));
            EXPECT_LE(GetRValue(near), std::max(GetRValue(test.start), GetRValue(test.end)));
            // The far corner across the bar is inside: the outline is cut at the near end only.
            EXPECT_EQ(acrossAt(11, (test.horizontal ? height : width) - 1), test.end);

            // The glyph at its end of the strip, nothing at the other.
            const int across = test.horizontal ? height : width;
            const CRect nearHalf = test.horizontal ? CRect{0, 0, width, across / 2} : CRect{0, 0, across / 2, height};
            const CRect farHalf =
                test.horizontal ? CRect{0, across / 2, width, height} : CRect{across / 2, 0, width, height};
            EXPECT_EQ(StatesShown(target, customize ? farHalf : nearHalf), Shown(test.glyph));
            EXPECT_EQ(StatesShown(target, customize ? nearHalf : farHalf), 0U);
        }
    }
}

// The eight toolbar colours are the light set's for a window drawn with it (and for none), the
// scheme's for a window in a dark frame.
TEST_F(DarkControls, ToolbarColoursComeFromTheLightSetByWindow)
{
    using Getter = COLORREF (CMFCVisualManagerOffice2003::*)(CWnd*) const;
    DarkLightSet& set = look->LightSet();
    const struct {
        const char* what;
        Getter getter;
        COLORREF* light;
    } cases[] = {
        {"gradient dark", &CMFCVisualManagerOffice2003::GetToolbarGradientDarkColor, &set.toolbarGradientDark},
        {"gradient light", &CMFCVisualManagerOffice2003::GetToolbarGradientLightColor, &set.toolbarGradientLight},
        {"disabled", &CMFCVisualManagerOffice2003::GetToolbarDisabledColor, &set.toolbarDisabled},
        {"vertical dark", &CMFCVisualManagerOffice2003::GetToolbarGradientVertDarkColor, &set.toolbarGradientVertDark},
        {"vertical light", &CMFCVisualManagerOffice2003::GetToolbarGradientVertLightColor,
         &set.toolbarGradientVertLight},
        {"customize dark", &CMFCVisualManagerOffice2003::GetCustomizeButtonGradientDarkColor,
         &set.toolbarCustomizeGradientDark},
        {"customize light", &CMFCVisualManagerOffice2003::GetCustomizeButtonGradientLightColor,
         &set.toolbarCustomizeGradientLight},
        {"bottom line", &CMFCVisualManagerOffice2003::GetToolbarBottomLineColor, &set.toolbarBottomLine},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        *cases[i].light = RGB(10 + i, 110 + i, 210 + i);
        look->SchemeToolbarColour(i) = RGB(200 + i, 100 + i, i);
    }
    const CMFCVisualManagerOffice2003& office = *look;
    // Until the dark scheme was read the light set has no colours: the scheme's stand in.
    look->ForgetScheme();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ((office.*cases[i].getter)(&light), RGB(200 + i, 100 + i, i));
        EXPECT_EQ((office.*cases[i].getter)(nullptr), RGB(200 + i, 100 + i, i));
    }
    look->MarkSchemeRead();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ((office.*cases[i].getter)(&light), RGB(10 + i, 110 + i, 210 + i));
        EXPECT_EQ((office.*cases[i].getter)(nullptr), RGB(10 + i, 110 + i, 210 + i));
        EXPECT_EQ((office.*cases[i].getter)(&darkChild), RGB(200 + i, 100 + i, i));
        EXPECT_EQ((office.*cases[i].getter)(&dark), RGB(200 + i, 100 + i, i));
    }
}

}
