// Each look installed on an interface thread of the test, drawing a frame with a flat caption, a
// menu bar, the command toolbar and a status bar, with a flat dialog in front. The screen is
// saved beside the test program as theme-<look>.png, for looking at; the probes must show the
// values of the scheme the theme read: the caption in the menu bar's light gradient colour, the
// menu bar's gradient and the status bar's text colour.
#include "platform/controls/MenuFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "tests/ui/themes/ThemeThread.h"
#include "ui/dialogs/CFlatDialog.h"
#include "ui/neighbours/Frames.h"
#include "ui/themes/CThemeInstaller.h"
#include "ui/themes/CVisualManagerFlat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr UINT kMenuOpen = 4101;
constexpr UINT kStatusIndicator = 4102;

struct LookCase {
    const char* name;
    int look;
};

void PrintTo(const LookCase& look, std::ostream* out)
{
    *out << look.name;
}

std::atomic<CWnd*> g_themeFrame{nullptr};

class FlatFrontDialog : public CFlatDialog {
public:
    FlatFrontDialog() : CFlatDialog(static_cast<UINT>(0)) {}
};

// What the probes read and what the theme's scheme says they must show.
struct Probe {
    std::string what;
    COLORREF seen = CLR_INVALID;
    COLORREF expected = CLR_INVALID;
};

COLORREF PixelAt(HWND window, POINT inWindow)
{
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(window, inWindow, colour)) << inWindow.x << "," << inWindow.y;
    return colour;
}

// A point of `child` in the window coordinates of its top-level `frame`.
POINT InFrame(const CWnd& frame, const CWnd& child, int x, int y)
{
    CPoint point{x, y};
    child.ClientToScreen(&point);
    CRect window;
    frame.GetWindowRect(&window);
    return POINT{point.x - window.left, point.y - window.top};
}

class ThemeScreenshot : public testing::TestWithParam<LookCase> {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        RegisterThemeInstaller(&CThemeInstaller::Get());
        uitest::Neighbours().isGenericFrame = [](CWnd* window) {
            return window != nullptr && window == g_themeFrame.load();
        };
        CMFCToolBar::ResetAllImages();
    }
    void TearDown() override
    {
        uitest::Neighbours().isGenericFrame = nullptr;
        RegisterThemeInstaller(nullptr);
        CMFCToolBar::ResetAllImages();
        qvtest::UseStandardHeadlessDisplay();
    }

    // Draws the frame and the dialog on the thread, saves the screen and reads the probes.
    std::vector<Probe> DrawAndProbe(const std::string& screenshot, int look)
    {
        std::vector<Probe> probes;
        auto* frame = new CFrameWndEx;
        if (!frame->Create(nullptr, L"Theme", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 420})) {
            ADD_FAILURE() << "no frame";
            return probes;
        }
        g_themeFrame = frame;
        EXPECT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));
        const HMENU menu = CreateMenu();
        AppendMenuW(menu, MF_STRING, kMenuOpen, L"&Open");
        CMFCMenuBar menuBar;
        EXPECT_TRUE(menuBar.Create(frame, AFX_DEFAULT_MENUBAR_STYLE, AFX_IDW_MENUBAR));
        menuBar.EnableDocking(CBRS_ALIGN_TOP);
        EXPECT_TRUE(menuBar.CreateFromMenu(menu, TRUE, TRUE));
        EXPECT_TRUE(frame->DockPane(&menuBar));
        CMFCToolBar toolBar;
        EXPECT_TRUE(toolBar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER,
                                     CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR));
        EXPECT_TRUE(
            toolBar.LoadToolBar(look == 5 ? CThemeInstaller::kDarkCommandToolBar : CThemeInstaller::kCommandToolBar));
        toolBar.EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(frame->DockPane(&toolBar));
        CMFCStatusBar statusBar;
        EXPECT_TRUE(statusBar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        const UINT indicators[] = {ID_SEPARATOR, kStatusIndicator};
        EXPECT_TRUE(statusBar.SetIndicators(indicators, 2));
        EXPECT_TRUE(statusBar.SetPaneText(0, L"MMMMMMMM Ready"));
        frame->RecalcLayout();

        FlatFrontDialog dialog;
        const std::vector<std::uint32_t> bytes =
            skinneddialogtest::Template(WS_POPUP | WS_CAPTION | WS_SYSMENU, 160, 80)
                .Add({L"EDIT", L"Edit", 1001, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 14})
                .Add({L"BUTTON", L"OK", IDOK, WS_CHILD | WS_VISIBLE, 10, 40, 50, 14})
                .Build();
        EXPECT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), frame));
        // Under the dark look the dialog is one of the dark ones, as the program's are.
        dialog.SetDarkLook(look == 5);
        dialog.SetWindowPos(nullptr, 360, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        qvtest::DrainQueue();
        frame->SetActiveWindow();
        qvtest::DrainQueue();
        const UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
        frame->RedrawWindow(nullptr, nullptr, redraw);
        dialog.RedrawWindow(nullptr, nullptr, redraw);

        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram(screenshot.c_str()), error)) << error;

        const auto* theme = dynamic_cast<const CVisualManagerFlat*>(CMFCVisualManager::GetInstance());
        EXPECT_NE(theme, nullptr);
        const HWND frameWindow = frame->GetSafeHwnd();
        CRect menuClient;
        menuBar.GetClientRect(&menuClient);
        CRect statusClient;
        statusBar.GetClientRect(&statusClient);
        if (theme != nullptr) {
            // The caption's top rows between the icon cell and the title.
            const int caption = CVisualManagerFlat::GetCaptionHeight();
            probes.push_back(
                {"caption", PixelAt(frameWindow, POINT{caption + 4, 3}), theme->GetMenuBarGradientLightColor()});
            const bool dark = IsDarkVisualManager();
            probes.push_back({"menu bar, top row",
                              PixelAt(frameWindow, InFrame(*frame, menuBar, menuClient.right - 3, 0)),
                              dark ? theme->GetMenuBarGradientDarkColor() : theme->GetMenuBarGradientLightColor()});
            // Some pixel of the status text shows the text colour itself.
            const COLORREF text = theme->GetStatusBarTextNormalColor();
            COLORREF found = CLR_INVALID;
            for (int y = 2; y < statusClient.bottom - 2 && found == CLR_INVALID; ++y)
                for (int x = 2; x < 120 && found == CLR_INVALID; ++x)
                    if (PixelAt(frameWindow, InFrame(*frame, statusBar, x, y)) == text)
                        found = text;
            probes.push_back({"status bar text", found, text});
            // A dark-look dialog fills with the scheme's bar face.
            if (look == 5) {
                probes.push_back({"dark dialog face", PixelAt(dialog.GetSafeHwnd(), InFrame(dialog, dialog, 4, 4)),
                                  theme->GetStyleBarFaceColor()});
            }
        }
        dialog.DestroyWindow();
        g_themeFrame = nullptr;
        frame->DestroyWindow();
        DestroyMenu(menu);
        qvtest::DrainQueue();
        return probes;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
};

TEST_P(ThemeScreenshot, TheFrameShowsTheSchemesColours)
{
    const LookCase& c = GetParam();
    // On the test's own thread, the one the program's main frame runs on, whose theme gives the
    // whole interface its bar colours. The installer is called itself: the application core
    // skips the look this thread installed last, which the thread keeps for the whole run, so a
    // repeated look would find the manager reset below and draw nothing of its theme.
    CThemeInstaller::Get().InstallTheme(c.look);
    const std::vector<Probe> probes = DrawAndProbe(std::string("theme-") + c.name + ".png", c.look);
    CMFCVisualManager::SetDefaultManager(nullptr);
    CMFCVisualManager::GetInstance();
    ASSERT_FALSE(probes.empty());
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_NE(probe.expected, CLR_INVALID);
        EXPECT_EQ(probe.seen, probe.expected) << std::hex << probe.seen << " for " << probe.expected;
    }
}

const LookCase kLooks[] = {{"blue", 1}, {"silver", 2}, {"aqua", 3}, {"dark", 5}};

INSTANTIATE_TEST_SUITE_P(Looks, ThemeScreenshot, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<LookCase>& look) { return std::string(look.param.name); });

} // namespace
