// The dark theme: which windows it draws with the light set, its grey Office XP colours, and what
// its popup menus show on the headless screen under the shipped dark scheme, for a light dialog,
// a frame of the dark kind and a waveform view with its own flag.
#include "ui/themes/CVisualManagerDark.h"

#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Waveforms.h"
#include "ui/themes/GreyOfficeXpColors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace darkthemetest {

using skinneddialogtest::RecordingDialog;
using skinneddialogtest::Template;

// A frame the frames' subsystem would count as dark, and a waveform view with its dark-look flag.
class DarkFrame : public CFrameWnd {};

class WaveformView : public CWnd {
public:
    bool darkLook = false;
};

bool IsDarkFrame(CWnd* window)
{
    return dynamic_cast<DarkFrame*>(window) != nullptr;
}

bool IsWaveform(CWnd* window)
{
    return dynamic_cast<WaveformView*>(window) != nullptr;
}

bool WaveformDarkLook(CWnd* window)
{
    auto* view = dynamic_cast<WaveformView*>(window);
    return view != nullptr && view->darkLook;
}

class DarkThemeTest : public skinneddialogtest::SkinnedDialogTest {
protected:
    void SetUp() override
    {
        SkinnedDialogTest::SetUp();
        uitest::Neighbours().isGenericFrame = &IsDarkFrame;
        uitest::Neighbours().isWaveformView = &IsWaveform;
        uitest::Neighbours().waveformDarkLook = &WaveformDarkLook;
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu())
            open->CloseMenu(TRUE);
        qvtest::DrainQueue();
        uitest::Neighbours().isGenericFrame = nullptr;
        uitest::Neighbours().isWaveformView = nullptr;
        uitest::Neighbours().waveformDarkLook = nullptr;
        SkinnedDialogTest::TearDown();
    }

    // A frame frees itself when it is destroyed.
    static DarkFrame* MakeFrame()
    {
        auto* frame = new DarkFrame;
        EXPECT_TRUE(frame->Create(nullptr, L"Dark", WS_POPUP | WS_VISIBLE, RECT{0, 0, 500, 300}));
        return frame;
    }
    static bool MakeChild(CWnd& window, CWnd* parent)
    {
        return window.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{4, 4, 200, 120}, parent, 0) != FALSE;
    }
};

}

using namespace darkthemetest;

// Walking up from the window itself, the first window that decides answers; nothing deciding on
// the way gives the light set.
TEST_F(DarkThemeTest, TheFirstDecidingAncestorChoosesTheSet)
{
    RecordingDialog light;
    RecordingDialog dark;
    RecordingDialog darkInsideLight;
    ASSERT_TRUE(Make(light, Template()));
    ASSERT_TRUE(Make(dark, Template()));
    ASSERT_TRUE(Make(darkInsideLight, Template(WS_CHILD | WS_VISIBLE, 100, 60), &light));
    dark.SetDarkLook(true);
    darkInsideLight.SetDarkLook(true);
    DarkFrame& frame = *MakeFrame();
    // A light dialog owned by the dark frame decides for itself.
    RecordingDialog ownedByFrame;
    ASSERT_TRUE(Make(ownedByFrame, Template(), &frame));

    CWnd inLight, inDark, inNested, inFrame, inOwned, plain;
    WaveformView darkView, lightView;
    darkView.darkLook = true;
    ASSERT_TRUE(MakeChild(inLight, &light));
    ASSERT_TRUE(MakeChild(inDark, &dark));
    ASSERT_TRUE(MakeChild(inNested, &darkInsideLight));
    ASSERT_TRUE(MakeChild(inFrame, &frame));
    ASSERT_TRUE(MakeChild(inOwned, &ownedByFrame));
    ASSERT_TRUE(MakeChild(darkView, &light));
    ASSERT_TRUE(MakeChild(lightView, &frame));
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    CWnd inDarkView, inLightView;
    ASSERT_TRUE(MakeChild(inDarkView, &darkView));
    ASSERT_TRUE(MakeChild(inLightView, &lightView));

    const struct {
        const char* what;
        CWnd* window;
        bool light;
    } cases[] = {
        {"no window", nullptr, true},
        {"a window without parent", &plain, true},
        {"a control of a light dialog", &inLight, true},
        {"a control of a dark dialog", &inDark, false},
        {"a dark dialog inside a light one", &inNested, true},
        {"a control of a dark frame", &inFrame, false},
        {"the dark frame itself", &frame, false},
        {"a light dialog owned by a dark frame", &inOwned, true},
        {"a dark waveform view in a light dialog", &inDarkView, false},
        {"the dark waveform view itself", &darkView, false},
        {"a light waveform view in a dark frame", &inLightView, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CVisualManagerDark::UsesLightSet(c.window), c.light);
    }
    for (CWnd* window : {&inLightView, &inDarkView, static_cast<CWnd*>(&lightView), static_cast<CWnd*>(&darkView),
                         &inOwned, &inFrame, &inNested, &inDark, &inLight, &plain})
        window->DestroyWindow();
    ownedByFrame.DestroyWindow();
    frame.DestroyWindow();
    darkInsideLight.DestroyWindow();
    dark.DestroyWindow();
    light.DestroyWindow();
}

// Worked by hand from the channel sums, each percentage truncated.
TEST(GreyOfficeXpColors, AreGreysOfTheWindowAndFaceSums)
{
    struct Case {
        const char* what;
        COLORREF window, face, highlight, shadow;
        GreyOfficeXpColors expected;
    };
    const auto grey = [](int v) { return RGB(v, v, v); };
    const Case cases[] = {
        {"a dark highlight (lightness 0.42)",
         RGB(255, 255, 255),
         RGB(240, 240, 240),
         RGB(0, 120, 215),
         RGB(160, 160, 160),
         {grey(252), grey(242), grey(227), grey(132), grey(150), grey(85), RGB(210, 230, 245), RGB(0, 120, 215),
          grey(206), grey(160), grey(132), grey(136), grey(176), 0}},
        {"a light highlight (lightness 0.81)",
         RGB(255, 255, 255),
         RGB(212, 208, 200),
         RGB(180, 201, 233),
         RGB(128, 128, 128),
         {grey(248), grey(214), grey(201), RGB(116, 114, 110), grey(142), grey(182), RGB(236, 240, 245),
          RGB(97, 108, 125), RGB(182, 178, 172), grey(128), RGB(116, 114, 110), grey(108), grey(140), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GreyOfficeXpColors made = MakeGreyOfficeXpColors(c.window, c.face, c.highlight, c.shadow);
        made.tabBack = 0; // below, with the conversion's rounding allowed for
        EXPECT_EQ(made.menuLight, c.expected.menuLight);
        EXPECT_EQ(made.barBackground, c.expected.barBackground);
        EXPECT_EQ(made.menuRarelyUsed, c.expected.menuRarelyUsed);
        EXPECT_EQ(made.inactiveTabText, c.expected.inactiveTabText);
        EXPECT_EQ(made.highlight, c.expected.highlight);
        EXPECT_EQ(made.highlightDown, c.expected.highlightDown);
        EXPECT_EQ(made.highlightChecked, c.expected.highlightChecked);
        EXPECT_EQ(made.menuItemBorder, c.expected.menuItemBorder);
        EXPECT_EQ(made.separator, c.expected.separator);
        EXPECT_EQ(made.paneBorder, c.expected.paneBorder);
        EXPECT_EQ(made.menuBorder, c.expected.menuBorder);
        EXPECT_EQ(made.floatToolBarBorder, c.expected.floatToolBarBorder);
        EXPECT_EQ(made.office2003Separator, c.expected.office2003Separator);
        EXPECT_EQ(made, c.expected);
    }
}

// The tab background lightens the face: a grey halfway to white, a saturated colour into the
// upper half of the lightness (pure blue, lightness 0.5, becomes lightness 0.75 at full
// saturation).
TEST(GreyOfficeXpColors, TabBackgroundLightensTheFace)
{
    const struct {
        const char* what;
        COLORREF face;
        COLORREF expected;
    } cases[] = {
        {"grey", RGB(240, 240, 240), RGB(247, 247, 247)},
        {"dark grey", RGB(61, 61, 61), RGB(158, 158, 158)},
        {"pure blue", RGB(0, 0, 255), RGB(128, 128, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const COLORREF made = MakeGreyOfficeXpColors(RGB(255, 255, 255), c.face, RGB(0, 0, 0), 0).tabBack;
        EXPECT_LE(std::abs(GetRValue(made) - GetRValue(c.expected)), 1) << std::hex << made;
        EXPECT_LE(std::abs(GetGValue(made) - GetGValue(c.expected)), 1) << std::hex << made;
        EXPECT_LE(std::abs(GetBValue(made) - GetBValue(c.expected)), 1) << std::hex << made;
    }
}

namespace darkthemetest {

// The dark theme installed on the test's thread with the dark scheme of the language pack, as
// look 5 installs it.
class DarkSchemeTest : public DarkThemeTest {
protected:
    void SetUp() override
    {
        DarkThemeTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(CVisualManagerDark::SelectStyle()) << "the language pack carries no dark scheme";
        CMFCVisualManager::SetDefaultManager(&CVisualManagerDark::kRuntimeClass);
        m_manager = dynamic_cast<CVisualManagerDark*>(CMFCVisualManager::GetInstance());
        ASSERT_NE(m_manager, nullptr);
        ASSERT_TRUE(m_manager->IsStyleLoaded());
        m_file.CreatePopupMenu();
        m_file.AppendMenu(MF_STRING, 35001, L"&Open");
        m_file.AppendMenu(MF_STRING, 35002, L"&Save");
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu())
            open->CloseMenu(TRUE);
        qvtest::DrainQueue();
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManagerOffice2007::CleanStyle();
        m_file.DestroyMenu();
        DarkThemeTest::TearDown();
    }

    COLORREF ScreenPixel(POINT point) const
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_host->ReadScreenPixel(point, colour)) << point.x << "," << point.y;
        return colour;
    }
    // The background of an open popup: right of its last item's text, half-way down the item.
    COLORREF PopupBackground(CMFCPopupMenu* popup) const
    {
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        CRect item = bar->GetButton(bar->GetCount() - 1)->Rect();
        bar->ClientToScreen(&item);
        return ScreenPixel(POINT{item.right - 3, item.CenterPoint().y});
    }
    // The outer and the inner ring of an open popup's frame, on its left side half-way down.
    std::pair<COLORREF, COLORREF> PopupFrame(CMFCPopupMenu* popup) const
    {
        CRect window;
        popup->GetWindowRect(&window);
        const int y = window.CenterPoint().y;
        return {ScreenPixel(POINT{window.left, y}), ScreenPixel(POINT{window.left + 1, y})};
    }
    // Opens the popup of a bar's only button, shown on the screen.
    static CMFCPopupMenu* OpenFrom(CMFCToolBar& bar)
    {
        auto* button = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(0));
        EXPECT_NE(button, nullptr);
        if (button == nullptr || !button->OpenPopupMenu(&bar))
            return nullptr;
        CMFCPopupMenu* popup = button->GetPopupMenu();
        if (popup != nullptr)
            uitest::PaintWhole(popup->GetSafeHwnd());
        return popup;
    }
    // A bar of `Bar`'s kind on `parent` with one menu button for the file menu.
    template <class Bar>
    bool MakeBar(Bar& bar, CWnd* parent, UINT id)
    {
        if (!bar.CreateEx(parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), id))
            return false;
        if (bar.InsertButton(CMFCToolBarMenuButton(0, m_file, -1, L"File")) < 0)
            return false;
        // A menu bar asks for the whole row: a place of its own keeps it on the screen.
        bar.MoveWindow(0, 0, 180, 26);
        bar.AdjustLocations();
        return true;
    }

    // The screen as the PNG `name` where QV_SCREENSHOT_DIR points, for a look at it.
    void SaveScreenWhenAsked(const char* name) const
    {
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(std::filesystem::path(folder) / name, error)) << error;
    }

    CVisualManagerDark* m_manager = nullptr;
    CMenu m_file;
};

// The caption painting of the dark theme, reachable for probes on a memory surface.
class DarkCaption : public CVisualManagerDark {
public:
    using CVisualManagerFlat::DrawCaptionButton;
};

}

// A popup menu takes the set of the window it opens over: the light one (black on near white) in a
// stand-alone dialog without dark look, the scheme's dark one (light grey on grey) in a dark
// frame.
TEST_F(DarkSchemeTest, PopupMenusAreLightOrDarkByTheWindowTheyOpenOver)
{
    RecordingDialog light;
    ASSERT_TRUE(Make(light, Template()));
    DarkFrame& frame = *MakeFrame();
    const struct {
        const char* what;
        CWnd* owner;
        COLORREF background;
        COLORREF text;
        const char* screenshot;
    } cases[] = {
        {"a dialog without dark look", &light, RGB(250, 250, 250), RGB(0, 0, 0), "dark-theme-light-popup.png"},
        {"a dark frame", &frame, RGB(71, 71, 71), RGB(192, 192, 192), "dark-theme-dark-popup.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* popup = new CMFCPopupMenu;
        ASSERT_TRUE(popup->Create(c.owner, 60, 50, m_file.GetSafeHmenu()));
        uitest::PaintWhole(popup->GetSafeHwnd());
        SaveScreenWhenAsked(c.screenshot);
        EXPECT_EQ(PopupBackground(popup), c.background);
        auto* item = dynamic_cast<CMFCToolBarMenuButton*>(popup->GetMenuBar()->GetButton(0));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(m_manager->GetMenuItemTextColor(item, FALSE, FALSE), c.text);
        popup->CloseMenu(TRUE);
        qvtest::DrainQueue();
    }
    frame.DestroyWindow();
    light.DestroyWindow();
}

// A menu bar is filled across its thickness from its edges to the light colour along its middle:
// the scheme's (37, 37, 37) in the dark windows, the light set's flat (83, 83, 83) elsewhere. A
// waveform view's own flag wins over the window it lies in.
TEST_F(DarkSchemeTest, MenuBarsOfWaveformViewsFollowTheirOwnFlag)
{
    RecordingDialog light;
    ASSERT_TRUE(Make(light, Template()));
    DarkFrame& frame = *MakeFrame();
    WaveformView darkView, lightView;
    darkView.darkLook = true;
    ASSERT_TRUE(MakeChild(darkView, &light));
    ASSERT_TRUE(MakeChild(lightView, &frame));
    const struct {
        const char* what;
        CWnd* parent;
        CWnd* top;
        COLORREF middle;
    } cases[] = {
        {"the dark frame", &frame, &frame, RGB(37, 37, 37)},
        {"the dialog without dark look", &light, &light, RGB(83, 83, 83)},
        {"a dark waveform view in that dialog", &darkView, &light, RGB(37, 37, 37)},
        {"a waveform view without its flag in the dark frame", &lightView, &frame, RGB(83, 83, 83)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMFCMenuBar bar;
        ASSERT_TRUE(MakeBar(bar, c.parent, AFX_IDW_MENUBAR));
        uitest::PaintWhole(c.top->GetSafeHwnd());
        CRect client;
        bar.GetClientRect(&client);
        // Read from the window's own picture: the frame and the dialog lie over each other.
        CPoint middle(client.right - 2, client.Height() / 2);
        bar.ClientToScreen(&middle);
        CRect top;
        c.top->GetWindowRect(&top);
        EXPECT_EQ(mfctest::BackBufferPixel(c.top->GetSafeHwnd(), POINT{middle.x - top.left, middle.y - top.top}),
                  c.middle);
        bar.DestroyWindow();
    }
    darkView.DestroyWindow();
    lightView.DestroyWindow();
    frame.DestroyWindow();
    light.DestroyWindow();
}

// In a dark frame the frame of a popup tells where its chain was opened: from the menu bar the
// scheme's menu border, from a toolbar the light set's toolbar-menu border; the inner ring is the
// menu's own light colour. In a light dialog it is the light set's border around its light.
TEST_F(DarkSchemeTest, PopupFramesShowWhereTheirChainWasOpened)
{
    DarkFrame& frame = *MakeFrame();
    RecordingDialog light;
    ASSERT_TRUE(Make(light, Template()));
    CMFCMenuBar menuBar;
    CMFCToolBar toolBar;
    CMFCToolBar dialogBar;
    ASSERT_TRUE(MakeBar(menuBar, &frame, AFX_IDW_MENUBAR));
    ASSERT_TRUE(MakeBar(toolBar, &frame, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(MakeBar(dialogBar, &light, AFX_IDW_TOOLBAR));
    const struct {
        const char* what;
        CMFCToolBar* bar;
        COLORREF outer;
        COLORREF inner;
    } cases[] = {
        {"the dark frame's menu bar", &menuBar, RGB(17, 17, 17), RGB(71, 71, 71)},
        {"the dark frame's toolbar", &toolBar, RGB(192, 192, 192), RGB(71, 71, 71)},
        {"a toolbar of the light dialog", &dialogBar, RGB(145, 153, 164), RGB(250, 250, 250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMFCPopupMenu* popup = OpenFrom(*c.bar);
        ASSERT_NE(popup, nullptr);
        const auto [outer, inner] = PopupFrame(popup);
        EXPECT_EQ(outer, c.outer);
        EXPECT_EQ(inner, c.inner);
        popup->CloseMenu(TRUE);
        qvtest::DrainQueue();
    }
    menuBar.DestroyWindow();
    toolBar.DestroyWindow();
    dialogBar.DestroyWindow();
    light.DestroyWindow();
    frame.DestroyWindow();
}

// An active window's minimise button: light grey on the caption colour at rest, a black glyph on a
// lighter grey while the pointer is over it.
TEST_F(DarkSchemeTest, CaptionButtonsOfAnActiveWindow)
{
    DarkCaption caption;
    caption.OnUpdateSystemColors();
    const struct {
        const char* what;
        CVisualManagerFlat::CaptionButtonState state;
        COLORREF back;
        COLORREF glyph;
    } cases[] = {
        {"at rest", CVisualManagerFlat::CaptionButtonNormal, RGB(37, 37, 37), RGB(205, 205, 205)},
        {"hovered", CVisualManagerFlat::CaptionButtonHot, RGB(80, 80, 80), RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mfctest::SurfaceDC target(46, 30, mfctest::kMagenta);
        caption.DrawCaptionButton(&target.dc, CRect(0, 0, 46, 30), SC_MINIMIZE, c.state, TRUE);
        mfctest::SaveWhenAsked(target, c.state == CVisualManagerFlat::CaptionButtonHot ? "dark-caption-hot.png"
                                                                                       : "dark-caption.png");
        EXPECT_EQ(target.surface.At(3, 3), c.back) << std::hex;
        EXPECT_EQ(target.surface.At(44, 27), c.back) << std::hex;
        int glyph = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 46; ++x)
                glyph += target.surface.At(x, y) == c.glyph ? 1 : 0;
        EXPECT_GE(glyph, 6) << "the minimise line in the glyph colour";
    }
}

// The texts of a menu bar's buttons: the light set's white, black when highlighted and grey when
// disabled in the light dialog; the scheme's menu-bar texts in the dark frame.
TEST_F(DarkSchemeTest, MenuBarButtonTextsFollowTheSetOfTheBar)
{
    RecordingDialog light;
    ASSERT_TRUE(Make(light, Template()));
    DarkFrame& frame = *MakeFrame();
    CMFCMenuBar lightBar;
    CMFCMenuBar darkBar;
    ASSERT_TRUE(MakeBar(lightBar, &light, AFX_IDW_MENUBAR));
    ASSERT_TRUE(MakeBar(darkBar, &frame, AFX_IDW_MENUBAR));
    using State = CMFCVisualManager::AFX_BUTTON_STATE;
    const struct {
        const char* what;
        CMFCToolBar* bar;
        State state;
        bool disabled;
        COLORREF text;
    } cases[] = {
        {"light, at rest", &lightBar, CMFCVisualManager::ButtonsIsRegular, false, RGB(255, 255, 255)},
        {"light, highlighted", &lightBar, CMFCVisualManager::ButtonsIsHighlighted, false, RGB(0, 0, 0)},
        {"light, pressed", &lightBar, CMFCVisualManager::ButtonsIsPressed, false, RGB(0, 0, 0)},
        {"light, disabled", &lightBar, CMFCVisualManager::ButtonsIsHighlighted, true, RGB(194, 194, 194)},
        {"dark, at rest", &darkBar, CMFCVisualManager::ButtonsIsRegular, false, RGB(155, 155, 155)},
        {"dark, disabled", &darkBar, CMFCVisualManager::ButtonsIsRegular, true, RGB(100, 100, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMFCToolBarButton* button = c.bar->GetButton(0);
        ASSERT_NE(button, nullptr);
        const UINT style = button->GetStyle();
        button->SetStyle(c.disabled ? style | TBBS_DISABLED : style & ~TBBS_DISABLED);
        EXPECT_EQ(m_manager->GetToolbarButtonTextColor(button, c.state), c.text);
        button->SetStyle(style);
    }
    lightBar.DestroyWindow();
    darkBar.DestroyWindow();
    frame.DestroyWindow();
    light.DestroyWindow();
}

// A toolbar separator across a horizontal bar is a vertical pair of lines through its middle, a
// fifth of its length short at each end: the first line in the bar's set's separator colour, the
// second beside it. The dark windows' pair is the scheme's bottom line (51, 51, 51) and that line
// lightened towards white, (51 x 200 + 255 x 55) / 255 = 95; the light windows' ends in white.
TEST_F(DarkSchemeTest, ToolbarSeparatorsAreShortenedPairsOfTheBarsSet)
{
    RecordingDialog light;
    ASSERT_TRUE(Make(light, Template()));
    DarkFrame& frame = *MakeFrame();
    CMFCToolBar lightBar;
    CMFCToolBar darkBar;
    ASSERT_TRUE(MakeBar(lightBar, &light, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(MakeBar(darkBar, &frame, AFX_IDW_TOOLBAR));
    LOGPEN lightFirst{};
    ASSERT_EQ(GetObjectW(m_manager->GetLightSet().toolbarSeparatorPen.GetSafeHandle(), sizeof(lightFirst), &lightFirst),
              static_cast<int>(sizeof(lightFirst)));
    const struct {
        const char* what;
        CMFCToolBar* bar;
        COLORREF first;
        COLORREF second;
    } cases[] = {
        {"dark frame", &darkBar, RGB(51, 51, 51), RGB(95, 95, 95)},
        {"light dialog", &lightBar, lightFirst.lopnColor, RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 25 high: 5 pixels left out at each end, the lines from row 5 to row 19.
        mfctest::SurfaceDC target(20, 25, mfctest::kMagenta);
        m_manager->OnDrawSeparator(&target.dc, c.bar, CRect(6, 0, 14, 25), TRUE);
        target.ExpectProbes({{10, 4, mfctest::kMagenta},
                             {10, 5, c.first},
                             {10, 19, c.first},
                             {10, 20, mfctest::kMagenta},
                             {11, 12, c.second},
                             {9, 12, mfctest::kMagenta},
                             {12, 12, mfctest::kMagenta}});
    }
    lightBar.DestroyWindow();
    darkBar.DestroyWindow();
    frame.DestroyWindow();
    light.DestroyWindow();
}

// A page button is framed in the scheme's MENU/Separator2 (111, 111, 111) whatever its state.
TEST_F(DarkSchemeTest, PageButtonsAreFramedInTheMenuSeparatorColour)
{
    for (const BOOL highlighted : {FALSE, TRUE}) {
        SCOPED_TRACE(highlighted);
        mfctest::SurfaceDC target(30, 20, mfctest::kMagenta);
        CRect button(2, 2, 28, 18);
        m_manager->OnDrawOutlookPageButtonBorder(&target.dc, button, highlighted, FALSE);
        target.ExpectProbes({{2, 2, RGB(111, 111, 111)},
                             {27, 17, RGB(111, 111, 111)},
                             {2, 10, RGB(111, 111, 111)},
                             {10, 10, mfctest::kMagenta},
                             {1, 1, mfctest::kMagenta}});
    }
}

// Cleaning up forgets what the dark scheme gave along with the light set: no edit background is
// left, and a window of the light set no longer takes the emptied set's colours (black) but the
// same toolbar colours as the dark windows. Reading the scheme again brings both back.
TEST_F(DarkSchemeTest, CleaningUpForgetsTheSchemeAndItsLightColours)
{
    DarkFrame& frame = *MakeFrame();
    ASSERT_EQ(m_manager->GetDarkEditBackgroundColor(), RGB(41, 41, 41));
    ASSERT_NE(m_manager->GetDarkEditBackgroundBrush().GetSafeHandle(), nullptr);

    m_manager->CleanUp();
    EXPECT_EQ(m_manager->GetDarkEditBackgroundColor(), RGB(0, 0, 0));
    EXPECT_EQ(m_manager->GetDarkEditBackgroundBrush().GetSafeHandle(), nullptr);
    EXPECT_EQ(m_manager->GetToolbarGradientDarkColor(nullptr), m_manager->GetToolbarGradientDarkColor(&frame));
    EXPECT_EQ(m_manager->GetToolbarBottomLineColor(nullptr), m_manager->GetToolbarBottomLineColor(&frame));

    m_manager->OnUpdateSystemColors();
    EXPECT_EQ(m_manager->GetDarkEditBackgroundColor(), RGB(41, 41, 41));
    EXPECT_NE(m_manager->GetDarkEditBackgroundBrush().GetSafeHandle(), nullptr);
    EXPECT_EQ(m_manager->GetToolbarGradientDarkColor(nullptr), m_manager->GetLightSet().toolbarGradientDark);
    frame.DestroyWindow();
}
