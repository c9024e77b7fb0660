// The colours skinned controls are given, by the chain of windows they stand in: top-level windows,
// frames, panes, pane dialogs, popup menus, providers of their own, and stand-ins of the later
// subsystems' waveform view and dark frame.
#include "ui/controls/CSkinnedControlColors.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneDialog.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/WindowFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/controls/ColourStandIns.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Waveforms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace controlcolourstest {

// A window that serves the controls it wraps without deciding anything itself.
class WrapperStandIn : public CWnd, public CSkinnedControlColors {};

// A window with a background of its own for everything inside it.
class OwnBackgroundWnd : public CWnd, public CSkinnedControlColors {
public:
    static constexpr COLORREF kColour = RGB(10, 20, 30);
    OwnBackgroundWnd() : m_brush(CreateSolidBrush(kColour)) {}
    ~OwnBackgroundWnd() override { DeleteObject(m_brush); }
    HBRUSH GetBackgroundBrush(CWnd*) override { return m_brush; }

private:
    HBRUSH m_brush;
};

using uitest::DarkThemeStandIn;

// The windows the stand-ins of the later subsystems answer for.
CWnd* g_waveformView = nullptr;
bool g_waveformDark = false;
CWnd* g_darkFrame = nullptr;

// What a control in a chain is given.
struct Expected {
    HBRUSH brush;
    COLORREF background;
    COLORREF surface;
    bool surfaceFlag; // under one of the program's own looks; never under the class library's
    bool dark;
};

void ExpectColours(CWnd* control, const Expected& expected)
{
    EXPECT_EQ(GetControlBackgroundBrush(control), expected.brush);
    EXPECT_EQ(GetControlBackgroundColor(control), expected.background);
    bool flag = true;
    EXPECT_EQ(GetControlSurfaceColor(control, flag), expected.surface);
    EXPECT_FALSE(flag) << "the library's own look reports no surface flag";
    EXPECT_EQ(IsDarkLook(control), expected.dark);

    const uitest::OwnLookScope ownLook;
    flag = !expected.surfaceFlag;
    EXPECT_EQ(GetControlSurfaceColor(control, flag), expected.surface);
    EXPECT_EQ(flag, expected.surfaceFlag) << "under the program's own look";
}

class ControlColours : public testing::Test {
protected:
    // The bar face and the button face are the same system colour; the bars get one of their own
    // here so that a colour shows which of them it was taken from.
    static constexpr COLORREF kBarFace = RGB(90, 120, 150);

    void SetUp() override
    {
        // The thread's first visual manager starts from the system's bar colours when it is made,
        // which would undo the bar face below in the middle of the first test that asks a look.
        CMFCVisualManager::GetInstance();
        CGlobalData& global = GetGlobalData();
        global.brBarFace.DeleteObject();
        ASSERT_TRUE(global.brBarFace.CreateSolidBrush(kBarFace));
        global.clrBarFace = kBarFace;
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        ASSERT_TRUE(Child(m_frameControl, m_frame));
        ASSERT_TRUE(Child(m_frameChild, m_frame));
        ASSERT_TRUE(Child(m_nestedControl, &m_frameChild));

        ASSERT_TRUE(
            m_pane.Create(L"Pane", m_frame, RECT{0, 0, 150, 200}, TRUE, 701, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        m_pane.EnableDocking(CBRS_ALIGN_LEFT);
        ASSERT_TRUE(m_frame->DockPane(&m_pane));
        ASSERT_TRUE(Child(m_paneControl, &m_pane));
        ASSERT_TRUE(Child(m_wrapper, &m_pane));
        ASSERT_TRUE(Child(m_wrappedControl, &m_wrapper));

        ASSERT_TRUE(m_paneDialog.Create(L"Dialog pane", m_frame, RECT{0, 0, 150, 200}, TRUE, 702,
                                        WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
        ASSERT_TRUE(Child(m_paneDialogControl, &m_paneDialog));

        ASSERT_TRUE(TopLevel(m_topLevel));
        ASSERT_TRUE(Child(m_topControl, &m_topLevel));
        ASSERT_TRUE(TopLevel(m_ownBackground));
        ASSERT_TRUE(Child(m_ownBackgroundChild, &m_ownBackground));
        ASSERT_TRUE(Child(m_ownBackgroundControl, &m_ownBackgroundChild));

        ASSERT_TRUE(TopLevel(m_darkFrame));
        ASSERT_TRUE(Child(m_darkFrameControl, &m_darkFrame));
        ASSERT_TRUE(Child(m_waveformView, &m_darkFrame));
        ASSERT_TRUE(Child(m_waveformControl, &m_waveformView));
        g_waveformView = &m_waveformView;
        g_darkFrame = &m_darkFrame;
        uitest::Neighbours().isWaveformView = [](CWnd* window) { return window == g_waveformView; };
        uitest::Neighbours().waveformDarkLook = [](CWnd*) { return g_waveformDark; };
        uitest::Neighbours().isGenericFrame = [](CWnd* window) { return window == g_darkFrame; };
    }

    void TearDown() override
    {
        uitest::Neighbours().isWaveformView = nullptr;
        uitest::Neighbours().waveformDarkLook = nullptr;
        uitest::Neighbours().isGenericFrame = nullptr;
        RegisterThemeInstaller(nullptr);
        g_waveformDark = false;
        for (CWnd* window :
             {static_cast<CWnd*>(&m_topLevel), static_cast<CWnd*>(&m_ownBackground), static_cast<CWnd*>(&m_darkFrame)})
            window->DestroyWindow();
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow();
        qvtest::DrainQueue();
        GetGlobalData().UpdateSysColors();
    }

    static bool Child(CWnd& window, CWnd* parent)
    {
        return window.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 20}, parent, 0) != FALSE;
    }
    static bool TopLevel(CWnd& window)
    {
        return window.CreateEx(0, nullptr, L"Top", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0) != FALSE;
    }

    CFrameWndEx* m_frame = nullptr; // deletes itself with its window
    CWnd m_frameControl;
    CWnd m_frameChild;
    CWnd m_nestedControl;
    CDockablePane m_pane;
    CWnd m_paneControl;
    WrapperStandIn m_wrapper;
    CWnd m_wrappedControl;
    CPaneDialog m_paneDialog;
    CWnd m_paneDialogControl;
    CWnd m_topLevel;
    CWnd m_topControl;
    OwnBackgroundWnd m_ownBackground;
    CWnd m_ownBackgroundChild;
    CWnd m_ownBackgroundControl;
    CWnd m_darkFrame;
    CWnd m_darkFrameControl;
    CWnd m_waveformView;
    CWnd m_waveformControl;
};

TEST_F(ControlColours, ChainsOfWindowsGiveTheirColours)
{
    CGlobalData& global = GetGlobalData();
    const HBRUSH barFace = global.brBarFace;
    const HBRUSH buttonFace = global.brBtnFace;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    DarkThemeStandIn darkTheme;

    struct Case {
        const char* what;
        CWnd* control;
        bool darkTheme;
        bool waveformDark;
        Expected expected;
    };
    const Case cases[] = {
        {"on a plain top-level window", &m_topControl, false, false, {nullptr, face, kNoControlColor, false, false}},
        {"on a plain top-level window, dark theme",
         &m_topControl,
         true,
         false,
         {nullptr, face, kNoControlColor, false, false}},
        {"on a frame", &m_frameControl, false, false, {barFace, kBarFace, kBarFace, true, false}},
        {"on a frame that is no dark frame, dark theme",
         &m_frameControl,
         true,
         false,
         {barFace, kBarFace, kBarFace, true, false}},
        {"in a plain child of a frame", &m_nestedControl, false, false, {barFace, kBarFace, kBarFace, true, false}},
        {"in a docked pane", &m_paneControl, false, false, {barFace, kBarFace, kBarFace, true, false}},
        {"in a docked pane, dark theme", &m_paneControl, true, false, {barFace, kBarFace, kBarFace, true, false}},
        {"a pane dialog itself", &m_paneDialog, false, false, {buttonFace, face, face, true, false}},
        {"in a pane dialog", &m_paneDialogControl, false, false, {barFace, kBarFace, kBarFace, true, false}},
        {"in a pane dialog, dark theme", &m_paneDialogControl, true, false, {barFace, kBarFace, kBarFace, true, true}},
        {"wrapped in a pane", &m_wrappedControl, false, false, {barFace, kBarFace, kBarFace, true, false}},
        {"below a window with its own background",
         &m_ownBackgroundControl,
         false,
         false,
         {m_ownBackground.GetBackgroundBrush(nullptr), OwnBackgroundWnd::kColour, kNoControlColor, false, false}},
        {"on a dark frame", &m_darkFrameControl, false, false, {nullptr, face, kNoControlColor, false, false}},
        {"on a dark frame, dark theme",
         &m_darkFrameControl,
         true,
         false,
         {nullptr, face, kNoControlColor, false, true}},
        {"in a waveform view", &m_waveformControl, false, true, {nullptr, face, kNoControlColor, false, false}},
        {"in a dark waveform view, dark theme",
         &m_waveformControl,
         true,
         true,
         {GetSysColorBrush(COLOR_BTNFACE), face, global.clrBtnFace, true, true}},
        {"in a light waveform view on a dark frame, dark theme",
         &m_waveformControl,
         true,
         false,
         {GetSysColorBrush(COLOR_BTNFACE), face, global.clrBtnFace, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterThemeInstaller(c.darkTheme ? &darkTheme : nullptr);
        g_waveformDark = c.waveformDark;
        ExpectColours(c.control, c.expected);
    }
}

// Two providers that decide nothing, one inside the other, must not hand the question to each
// other without end.
TEST_F(ControlColours, NestedWrappersAskTheWindowsAboveThem)
{
    WrapperStandIn inner;
    ASSERT_TRUE(Child(inner, &m_wrapper));
    CWnd control;
    ASSERT_TRUE(Child(control, &inner));
    EXPECT_EQ(GetSkinnedControlColors(&control), static_cast<CSkinnedControlColors*>(&inner));
    ExpectColours(&control, {GetGlobalData().brBarFace, kBarFace, kBarFace, true, false});
    control.DestroyWindow();
    inner.DestroyWindow();
}

TEST_F(ControlColours, ProviderIsTheControlItsParentOrTheDefault)
{
    CSkinnedControlColors* standard = GetSkinnedControlColors(&m_topControl);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(GetSkinnedControlColors(nullptr), standard);
    EXPECT_EQ(GetSkinnedControlColors(&m_frameControl), standard);
    EXPECT_EQ(GetSkinnedControlColors(&m_wrappedControl), static_cast<CSkinnedControlColors*>(&m_wrapper));
    EXPECT_EQ(GetSkinnedControlColors(&m_wrapper), static_cast<CSkinnedControlColors*>(&m_wrapper));
    // Only the parent is asked: a provider further up is reached through the default walk.
    EXPECT_EQ(GetSkinnedControlColors(&m_ownBackgroundControl), standard);
    // A temporary object of a window with a permanent one is served as the permanent one.
    EXPECT_EQ(GetSkinnedControlColors(CWnd::FromHandle(m_wrappedControl.GetSafeHwnd())),
              static_cast<CSkinnedControlColors*>(&m_wrapper));
}

// A parent without a window object of its own ends the walk as if the control stood alone.
TEST_F(ControlColours, AParentWithoutObjectEndsTheWalk)
{
    const HWND bare = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, m_frame->GetSafeHwnd(),
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    CWnd control;
    ASSERT_TRUE(control.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, CWnd::FromHandle(bare), 0));
    ExpectColours(&control, {nullptr, GetSysColor(COLOR_BTNFACE), kNoControlColor, false, false});
    control.DestroyWindow();
    ::DestroyWindow(bare);
}

TEST_F(ControlColours, PopupMenusServeTheirControlsOrTheirMessageWindow)
{
    // The message window stands in a plain top-level window: a popup is a frame itself, and is
    // not to be taken for the frame of its controls.
    CWnd target;
    ASSERT_TRUE(Child(target, &m_topLevel));
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 41001, L"Item"));

    auto* popup = new CMFCPopupMenu;
    ASSERT_TRUE(popup->Create(&target, 20, 20, menu, FALSE, TRUE));
    ASSERT_EQ(popup->GetMessageWnd(), &target);
    CWnd control;
    ASSERT_TRUE(Child(control, popup));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    {
        SCOPED_TRACE("with a message window on a plain window");
        ExpectColours(&control, {GetGlobalData().brBtnFace, face, kNoControlColor, false, false});
    }
    target.DestroyWindow();
    ASSERT_TRUE(::IsWindow(popup->GetSafeHwnd()));
    ASSERT_EQ(popup->GetMessageWnd(), nullptr);
    {
        SCOPED_TRACE("without a message window");
        ExpectColours(&control, {GetGlobalData().brBtnFace, face, face, true, false});
    }
    control.DestroyWindow();
    popup->CloseMenu(TRUE);
    qvtest::DrainQueue();
    DestroyMenu(menu);
}

TEST_F(ControlColours, TextFrameAndLevelFollowTheStateAndTheLook)
{
    DarkThemeStandIn darkTheme;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    constexpr COLORREF kNormal = RGB(1, 2, 3);
    constexpr COLORREF kDisabled = RGB(4, 5, 6);
    constexpr DWORD kNoLevel = 0xFFFFFFFF;

    struct Case {
        const char* what;
        bool dark;
        int state;
        COLORREF normal;
        COLORREF disabled;
        COLORREF text;
        COLORREF frame;
        DWORD level;
    };
    const Case cases[] = {
        {"light, normal", false, 0, kNoControlColor, kNoControlColor, text, kNoControlColor, kNoLevel},
        {"light, hot", false, 2, kNoControlColor, kNoControlColor, text, kNoControlColor, kNoLevel},
        {"light, pressed", false, 3, kNoControlColor, kNoControlColor, text, kNoControlColor, kNoLevel},
        {"light, disabled", false, 4, kNoControlColor, kNoControlColor, grey, grey, grey},
        {"light, normal given", false, 0, kNormal, kDisabled, kNormal, kNoControlColor, kNoLevel},
        {"light, disabled given", false, 4, kNormal, kDisabled, kDisabled, grey, grey},
        {"dark, normal", true, 0, kNoControlColor, kNoControlColor, RGB(192, 192, 192), RGB(192, 192, 192), 192},
        {"dark, hot", true, 2, kNoControlColor, kNoControlColor, RGB(255, 255, 255), RGB(255, 255, 255), 255},
        {"dark, pressed", true, 3, kNoControlColor, kNoControlColor, RGB(240, 240, 240), RGB(240, 240, 240), 192},
        {"dark, disabled", true, 4, kNoControlColor, kNoControlColor, RGB(111, 111, 111), RGB(111, 111, 111), 128},
        {"dark, other state", true, 7, kNoControlColor, kNoControlColor, RGB(192, 192, 192), RGB(192, 192, 192), 192},
        {"dark, hot given", true, 2, kNormal, kDisabled, kNormal, RGB(255, 255, 255), 255},
        {"dark, disabled given", true, 4, kNormal, kDisabled, kDisabled, RGB(111, 111, 111), 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterThemeInstaller(c.dark ? &darkTheme : nullptr);
        // The same control is light without the dark theme and dark with it.
        CWnd* control = &m_darkFrameControl;
        EXPECT_EQ(GetControlStateColor(control, c.state, c.normal, c.disabled), c.text);
        EXPECT_EQ(GetControlFrameColor(control, c.state), c.frame);
        EXPECT_EQ(GetSkinnedControlColors(control)->GetStateLevel(control, c.state), c.level);
    }
}

}
