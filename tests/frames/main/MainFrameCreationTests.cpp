// The main frame as the application makes it: through the maker the frame services register,
// loaded from the English pack's frame resource 128 on a 1280 x 1024 headless monitor, with the
// stand-ins of the bars and the tools panel.
#include "app/core/CQuenryApp.h"
#include "app/core/MainFrameServices.h"
#include "app/tools/CExternalToolsInstance.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowPaint.h"
#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "settings/WindowPlacement.h"
#include "tests/SolidPicture.h"
#include "tests/TestProgramPaths.h"
#include "tests/app/core/ChildProcess.h"
#include "tests/frames/main/ApplicationMainFrameTest.h"
#include "tests/frames/MainFrameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace main_frame_creation_tests {

using MainFrameCreation = framestest::ApplicationMainFrameTest;

using framestest::RectInFrame;

// The colours of a row of the frame's picture from `left` to `right` (exclusive).
std::set<COLORREF> RowColours(HWND frame, LONG y, LONG left, LONG right)
{
    // Holds distinct colours, so the size tells a flat strip (1) from one with something drawn on
    // it (2 or more). Pixels that cannot be read are left out; an empty range or an unreadable row
    // gives size 0 and fails the callers' lower bounds.
    std::set<COLORREF> colours;
    for (LONG x = left; x < right; ++x) {
        COLORREF colour = CLR_INVALID;
        if (platform::ReadBackBufferPixel(frame, POINT{x, y}, colour))
            colours.insert(colour);
    }
    return colours;
}

COLORREF PixelAt(HWND frame, POINT point)
{
    // EXPECT, not ASSERT: a failed read is recorded with its point and the test goes on, with the
    // colour starting as CLR_INVALID so that it is never uninitialised.
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(frame, point, colour)) << point.x << "," << point.y;
    return colour;
}

// Checks the frame in stages: class and size before the show, the same size after it, the bars'
// rectangles against each other, then the painted pixels at places taken from those rectangles.
// The later stages depend on the earlier ones, because a wrong rectangle would make the pixel
// checks look at the wrong bar.
TEST_F(MainFrameCreation, TheMainWindowShowsItsBarsAroundTheMdiClient)
{
    CMainFrame* frame = CreateAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    EXPECT_EQ(m_application.m_pMainWnd, frame);

    wchar_t className[64] = {};
    ASSERT_GT(::GetClassNameW(window, className, 64), 0);
    EXPECT_EQ(std::wstring(className), L"QuenryWindowClass");
    RECT first{};
    ::GetWindowRect(window, &first);
    EXPECT_EQ(first.right - first.left, 1020);
    EXPECT_EQ(first.bottom - first.top, 730);
    // Masking first means that all the bits of the mask must be set while others, such as
    // WS_VISIBLE, may have either value.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)) & 0x00CF8000u, 0x00CF8000u);

    // Without a stored placement the first show keeps the first size.
    frame->ShowFirstTime();
    EXPECT_NE(::IsWindowVisible(window), FALSE);
    RECT shown{};
    ::GetWindowRect(window, &shown);
    EXPECT_EQ(shown.right - shown.left, 1020);
    EXPECT_EQ(shown.bottom - shown.top, 730);
    // Messages still posted may change the layout, so they are handled first. RDW_UPDATENOW then
    // paints the frame and its children before RedrawWindow returns, and the pixel reads below see
    // a finished picture.
    qvtest::DrainQueue();
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("main-frame-created.png"), error))
        << error;

    ASSERT_NE(frame->GetMainToolBar(), nullptr);
    ASSERT_NE(frame->GetQuickAccessToolBar(), nullptr);
    ASSERT_NE(frame->GetToolsPane(), nullptr);
    ASSERT_NE(frame->GetMainThumbnailsBar(), nullptr);
    // The opposite case, with a tool configured, is in TheExternalToolsToolBarExistsOnlyWithTools.
    EXPECT_EQ(frame->GetExternalToolsBar(), nullptr) << "no external tool is configured";
    // The frame hands out its own pane and bar objects; the docking panes that have the windows
    // come from the services. Both getters are dereferenced here, which is why the checks above
    // are ASSERTs.
    CDockablePane* tools = GetToolsPanelServices().GetPaneOf(*frame->GetToolsPane());
    CDockablePane* thumbnails = GetBarsPaneServices().GetThumbnailsPane(*frame->GetMainThumbnailsBar());
    const HWND client = frame->m_hWndMDIClient;
    ASSERT_NE(client, nullptr);

    // All these rectangles count from the window's top left corner, caption and borders included,
    // which are also the coordinates that the pixel reads take.
    const CRect menu = RectInFrame(frame->GetMenuBar().GetSafeHwnd(), window);
    const RECT toolbar = RectInFrame(frame->GetMainToolBar()->GetSafeHwnd(), window);
    const RECT pane = RectInFrame(tools->GetSafeHwnd(), window);
    const RECT bar = RectInFrame(thumbnails->GetSafeHwnd(), window);
    const RECT status = RectInFrame(frame->GetStatusBar().GetSafeHwnd(), window);
    const RECT mdi = RectInFrame(client, window);
    CRect inside;
    ::GetClientRect(window, &inside);
    // Moves the client rectangle into the same window coordinates. With the window at (100, 50) on
    // the screen and its client area starting at (108, 81), the offset is (8, 31). `shown` must
    // still be the current window rectangle, so nothing may move the frame in between.
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    inside.OffsetRect(origin.x - shown.left, origin.y - shown.top);

    // Top to bottom: menu bar, main toolbar, the panes with the MDI client, status bar.
    EXPECT_EQ(menu.top, inside.top);
    // Edges that touch the client area are compared exactly; neighbouring bars are compared with
    // an inequality, which forbids an overlap but allows a gap such as a divider between them.
    EXPECT_GE(toolbar.top, menu.bottom);
    EXPECT_EQ(toolbar.left, inside.left);
    EXPECT_EQ(status.bottom, inside.bottom);
    EXPECT_EQ(pane.left, inside.left);
    EXPECT_EQ(bar.right, inside.right);
    EXPECT_GE(pane.top, toolbar.bottom);
    EXPECT_LE(pane.bottom, status.top);
    EXPECT_GE(mdi.left, pane.right);
    EXPECT_LE(mdi.right, bar.left);
    EXPECT_GE(mdi.top, toolbar.bottom);
    EXPECT_LE(mdi.bottom, status.top);
    // The outer width is 1020, so the two side panes, the dividers and the borders together must
    // take less than 420.
    EXPECT_GT(mdi.right - mdi.left, 600);

    // What the picture shows there.
    const LONG menuRow = (menu.top + menu.bottom) / 2;
    // The row runs through the middle of the menu bar, where the letters are: the background alone
    // would give one colour.
    EXPECT_GE(RowColours(window, menuRow, menu.left, menu.left + 100).size(), 2u) << "the menu's texts";
    const LONG toolbarRow = (toolbar.top + toolbar.bottom) / 2;
    // Three colours are wanted here, since a flat background with a mark in a single colour would
    // already give two.
    EXPECT_GE(RowColours(window, toolbarRow, toolbar.left + 8, toolbar.left + 40).size(), 3u)
        << "the first command images of resource 402";
    // A fixed distance below the pane's top, because the middle of the pane lies in the panel
    // under the caption.
    const LONG captionRow = pane.top + 8;
    EXPECT_GE(RowColours(window, captionRow, pane.left + 2, pane.left + 40).size(), 2u) << "the caption \"Tools\"";
    const COLORREF windowColour = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(PixelAt(window, {(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2}), windowColour)
        << "the empty tools panel";
    EXPECT_EQ(PixelAt(window, {(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2}), windowColour)
        << "the empty thumbnails palette";
    // The centre of the MDI client must differ from the status bar and from the window colour of
    // the two panes, so neither a pane lying over it nor a client painted like one would pass.
    const COLORREF mdiCentre = PixelAt(window, {(mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2});
    EXPECT_NE(mdiCentre, PixelAt(window, {(status.left + status.right) / 2, status.top + 2}));
    EXPECT_NE(mdiCentre, windowColour);

    // The timers run from the creation on.
    EXPECT_NE(frame->GetTimer2Id(), 0u);
    EXPECT_NE(frame->GetTimer4Id(), 0u);
    // A stored id does not prove that a timer is running. KillTimer succeeds for a timer that is
    // still set, so it confirms that both exist under the ids 2 and 4.
    EXPECT_NE(frame->KillTimer(2), FALSE);
    EXPECT_NE(frame->KillTimer(4), FALSE);
}

TEST_F(MainFrameCreation, ExitClosesTheFrameAndIsAlwaysEnabled)
{
    CMainFrame* frame = CreateAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    // Taken before the command, because the frame object is deleted together with its window;
    // afterwards just the handle may be used.
    const HWND window = frame->GetSafeHwnd();
    // The probe has no menu or toolbar behind it: with the command id filled in, DoUpdate asks the
    // frame's handler, and the state that the handler sets is read back from the probe.
    CTCmdUI probe;
    probe.m_nID = ID_APP_EXIT;
    EXPECT_TRUE(probe.DoUpdate(frame, TRUE)) << "an update handler answers";
    EXPECT_TRUE(probe.IsEnabled());
    ::SendMessageW(window, WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_EQ(::IsWindow(window), FALSE);
    // The frame took itself away, and the application's main window with it.
    m_frames.clear();
    EXPECT_EQ(m_application.m_pMainWnd, nullptr);
    MSG message{};
    // Taking the message out matters as much as finding it: a WM_QUIT left in this thread's queue
    // would end a message loop that runs later.
    ASSERT_NE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), FALSE);
    EXPECT_EQ(message.wParam, 0u);
}

// The first frame is still alive when the second is made, so the window class is already
// registered by then. Creation has to accept that instead of treating it as a failure.
TEST_F(MainFrameCreation, ASecondFrameSharesTheWindowClass)
{
    CMainFrame* first = CreateAsTheApplicationDoes();
    CMainFrame* second = CreateAsTheApplicationDoes();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    wchar_t className[64] = {};
    ASSERT_GT(::GetClassNameW(second->GetSafeHwnd(), className, 64), 0);
    EXPECT_EQ(std::wstring(className), L"QuenryWindowClass");
}

TEST_F(MainFrameCreation, CreatingTheBarsAgainStartsFromNothing)
{
    CMainFrame* frame = CreateAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    // Window handles are kept rather than the bar objects, since CreateBars replaces the objects
    // and old pointers could not be asked afterwards.
    const HWND toolbar = frame->GetMainToolBar()->GetSafeHwnd();
    const HWND tools = GetToolsPanelServices().GetPaneOf(*frame->GetToolsPane())->GetSafeHwnd();
    ASSERT_TRUE(frame->CreateBars());
    EXPECT_EQ(::IsWindow(toolbar), FALSE);
    EXPECT_EQ(::IsWindow(tools), FALSE);
    EXPECT_NE(::IsWindow(frame->GetMainToolBar()->GetSafeHwnd()), FALSE);
    // After DestroyBars the getters must give null and not the old pointers, as other code uses
    // null to recognise a missing bar.
    frame->DestroyBars();
    EXPECT_EQ(frame->GetMainToolBar(), nullptr);
    EXPECT_EQ(frame->GetQuickAccessToolBar(), nullptr);
    EXPECT_EQ(frame->GetToolsPane(), nullptr);
    EXPECT_EQ(frame->GetToolsDialog(), nullptr);
}

TEST_F(MainFrameCreation, LoadingTheFrameStateShowsTheMainToolbar)
{
    CMainFrame* frame = CreateAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    CBasePane* toolbar = frame->GetMainToolBar();
    toolbar->ShowPane(FALSE, FALSE, FALSE);
    ASSERT_EQ(toolbar->IsVisible(), FALSE);
    frame->LoadFrameState();
    // The frame is not shown in this test, so IsWindowVisible would be false in either case.
    // IsVisible reports the bar's own state, which LoadFrameState has to set.
    EXPECT_NE(toolbar->IsVisible(), FALSE);
}

TEST_F(MainFrameCreation, TheApplicationsToolbarCreatorLoadsItsResourceAsTheBarsOwnImages)
{
    CMainFrame* frame = CreateAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    // Resources 879 and 871 both end with 0 buttons; `made` is what tells a set that loaded empty
    // from one that could not be loaded.
    const struct {
        const char* name;
        UINT resource;
        bool made;
        int buttons;
    } cases[] = {
        {"the quick-access set", 870, true, 4},
        {"the external tools' empty set", 879, true, 0},
        {"a resource that does not exist", 871, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMFCToolBar toolbar;
        EXPECT_EQ(CQuenryApp::CreateToolBar(c.resource, toolbar, *frame), c.made);
        // The window is made before the resource is read, so a failed load leaves it there.
        ASSERT_NE(toolbar.GetSafeHwnd(), nullptr);
        EXPECT_EQ(toolbar.GetDlgCtrlID(), static_cast<int>(c.resource));
        EXPECT_NE(toolbar.GetPaneStyle() & CBRS_GRIPPER, 0u);
        EXPECT_EQ(toolbar.GetCount(), c.buttons);
        if (c.made) {
            // A locked CMFCToolBar draws from images of its own instead of the list that toolbars
            // share, so the button images of another bar cannot get mixed with these.
            EXPECT_NE(toolbar.IsLocked(), FALSE);
        }
        // Destroyed here while the object is whole; during the destructor of a base class the
        // toolbar's own overrides would no longer run. The next case starts with a new object.
        toolbar.DestroyWindow();
    }
}

// --- Settings read at creation -----------------------------------------------------------------------

class MainFrameCreationSettings : public MainFrameCreation {
protected:
    void TearDown() override
    {
        // The frames go first, while the tools that their bar was built from still exist. Deleting
        // the instance then makes the next test read its tools anew.
        MainFrameCreation::TearDown();
        CExternalToolsInstance::DeleteInstance();
    }
};

TEST_F(MainFrameCreationSettings, WithoutTheStatusBarSettingTheFirstPaintHasNoStatusBar)
{
    // Must come before the creation, since that is when the frame reads the setting.
    ASSERT_TRUE(Settings::SetIsStatusbarVisible(false));
    CMainFrame* frame = CreateAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    // Already hidden before the first show, so the status bar cannot flash up and vanish.
    EXPECT_EQ(frame->GetStatusBar().IsVisible(), FALSE);
    frame->ShowFirstTime();
    qvtest::DrainQueue();
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(frame->GetSafeHwnd(),
                                             qvtest::BesideThisProgram("main-frame-without-status-bar.png"), error))
        << error;
    // The panes reach the client's bottom edge.
    const HWND client = frame->m_hWndMDIClient;
    RECT mdi = RectInFrame(client, frame->GetSafeHwnd());
    RECT inside{};
    ::GetClientRect(frame->GetSafeHwnd(), &inside);
    POINT origin{0, 0};
    ::ClientToScreen(frame->GetSafeHwnd(), &origin);
    RECT shown{};
    ::GetWindowRect(frame->GetSafeHwnd(), &shown);
    // The client's bottom edge in window coordinates: a client height of 700 that starts 31 below
    // the window's top gives 731. The MDI client must end exactly there, with no empty strip where
    // the status bar would be.
    EXPECT_EQ(mdi.bottom, inside.bottom + origin.y - shown.top);
    // Back to visible, so that frames made later have their status bar again.
    ASSERT_TRUE(Settings::SetIsStatusbarVisible(true));
}

TEST_F(MainFrameCreationSettings, TheFirstShowRestoresAStoredPlacement)
{
    CMainFrame* first = CreateAsTheApplicationDoes();
    ASSERT_NE(first, nullptr);
    first->ShowFirstTime();
    // Moved after the first show, which would otherwise set the size and position itself.
    ASSERT_NE(first->SetWindowPos(nullptr, 120, 80, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE), FALSE);
    Settings::SaveWindowPlacement(L"MainFrame", first->GetSafeHwnd());

    // The first frame stays open; the second one knows the placement from the settings alone.
    CMainFrame* second = CreateAsTheApplicationDoes();
    ASSERT_NE(second, nullptr);
    RECT made{};
    ::GetWindowRect(second->GetSafeHwnd(), &made);
    EXPECT_EQ(made.right - made.left, 1020) << "the first size holds until the first show";
    second->ShowFirstTime();
    EXPECT_NE(::IsWindowVisible(second->GetSafeHwnd()), FALSE);
    RECT shown{};
    ::GetWindowRect(second->GetSafeHwnd(), &shown);
    // SetWindowPos was given a width and a height, so the restored rectangle runs from 120 to 920
    // and from 80 to 680.
    EXPECT_EQ(shown.left, 120);
    EXPECT_EQ(shown.top, 80);
    EXPECT_EQ(shown.right - shown.left, 800);
    EXPECT_EQ(shown.bottom - shown.top, 600);
    // The stored placement stays in this test's own settings home.
}

TEST_F(MainFrameCreationSettings, TheExternalToolsToolBarExistsOnlyWithTools)
{
    const std::filesystem::path folder = qvtest::BesideThisProgram("main-frame-external-tools");
    std::filesystem::create_directories(folder);
    // The order matters: the pass without a tool has to run before the second pass writes one into
    // the settings.
    for (const bool withTool : {false, true}) {
        SCOPED_TRACE(withTool ? "one tool" : "no tool");
        if (withTool) {
            // Each tool has a subsection of its own below the tools' section, and the last part of
            // the path is its name.
            const std::wstring section = std::wstring(kExternalToolsSection) + L"\\Notes";
            ASSERT_TRUE(Profile::WriteString(section.c_str(), L"Command", L"notes %patientid%"));
            // The picture is 16 x 16 so that the toolbar's image size can be compared with it
            // below; the file has to exist when the frame loads its bars.
            ASSERT_TRUE(Profile::WriteString(section.c_str(), L"Image",
                                             qvtest::WriteSolidPicture(folder / "notes.png", 16, 16).c_str()));
        }
        // The instance keeps the tools it has read. Without deleting it, the second pass would
        // still see the empty list of the first.
        CExternalToolsInstance::DeleteInstance();
        CMainFrame* frame = CreateAsTheApplicationDoes();
        ASSERT_NE(frame, nullptr);
        if (!withTool) {
            EXPECT_EQ(frame->GetExternalToolsBar(), nullptr);
            continue;
        }
        ASSERT_NE(frame->GetExternalToolsBar(), nullptr);
        CMFCToolBar* toolbar = GetBarsPaneServices().GetToolBarOf(*frame->GetExternalToolsBar());
        ASSERT_NE(toolbar, nullptr);
        ASSERT_NE(toolbar->GetSafeHwnd(), nullptr);
        // Hidden in a shown frame, where the main toolbar shows.
        frame->ShowFirstTime();
        EXPECT_NE(::IsWindowVisible(frame->GetMainToolBar()->GetSafeHwnd()), FALSE);
        EXPECT_EQ(::IsWindowVisible(toolbar->GetSafeHwnd()), FALSE);
        ASSERT_EQ(toolbar->GetCount(), 1);
        EXPECT_EQ(toolbar->GetItemID(0), 18100u);
        EXPECT_EQ(toolbar->GetControlName(), L"ExternalToolsToolBar");
        std::wstring text;
        toolbar->GetWindowText(text);
        EXPECT_EQ(text, L"External Tools");
        EXPECT_EQ(toolbar->GetImageSize(), CSize(16, 16));
    }
    // Removes the tool from the settings, so that frames made by later tests have no external
    // tools bar.
    ASSERT_TRUE(Profile::DeleteSubKey(L"Settings", L"ExternalTools"));
    std::filesystem::remove_all(folder);
}

// --- The first show ------------------------------------------------------------------------------------

// A layout store that records when it reads and when it stores its lists.
class RecordingLayouts final : public LayoutStandIn {
public:
    explicit RecordingLayouts(std::vector<std::string>& log) : m_log(log) {}
    void LoadLayouts() override { m_log.push_back("read"); }
    void SaveOnClose() override { m_log.push_back("stored"); }

private:
    // A reference to the fixture's list, because the services take ownership of this object while
    // the test reads the entries. The list must outlive it; the fixture's TearDown ends the
    // services before its members go.
    std::vector<std::string>& m_log;
};

// The close ends the on-demand loader and the background computations for good.
class MainFrameFirstShow : public MainFrameCreation {
protected:
    void SetUp() override
    {
        MainFrameCreation::SetUp();
        // In place before a test makes its first frame, so the first read is recorded too.
        SetLayoutServices(std::make_unique<RecordingLayouts>(m_layouts));
    }
    void TearDown() override
    {
        // Frames that are still open are closed here and may yet call the layout store, so the
        // store is removed after them.
        MainFrameCreation::TearDown();
        SetLayoutServices(nullptr);
    }
    // Closes the frame as the user does; the frame object goes with its window.
    void Close(CMainFrame* frame)
    {
        const HWND window = frame->GetSafeHwnd();
        ::SendMessageW(window, WM_CLOSE, 0, 0);
        // A failed ASSERT leaves just this helper, and the frame then stays in m_frames for the
        // fixture to destroy. Once the window is gone the entry must be erased, as it points to a
        // deleted object.
        ASSERT_EQ(::IsWindow(window), FALSE);
        std::erase(m_frames, frame);
    }

    std::vector<std::string> m_layouts;
};

// The close stores the layouts if a show has read them before. A frame that was never shown has
// read nothing, and storing then would write lists that were never loaded.
TEST_F(MainFrameFirstShow, TheLayoutsAreReadAtTheFirstShowAndStoredAtTheCloseOnlyAfterIt)
{
    const struct {
        const char* name;
        int shows;
        std::vector<std::string> log;
    } cases[] = {
        {"never shown", 0, {}},
        {"shown once", 1, {"read", "stored"}},
        {"shown twice", 2, {"read", "stored"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's list, so the entries of the case before must go.
        m_layouts.clear();
        CMainFrame* frame = CreateAsTheApplicationDoes();
        ASSERT_NE(frame, nullptr);
        for (int show = 0; show < c.shows; ++show)
            frame->ShowFirstTime();
        EXPECT_EQ(::IsWindowVisible(frame->GetSafeHwnd()) != FALSE, c.shows > 0);
        // "stored" is written during the close, so the frame has to be closed before the list is
        // compared.
        Close(frame);
        EXPECT_EQ(m_layouts, c.log);
    }
}

TEST_F(MainFrameFirstShow, ALaterCallBringsAMinimisedFrameBackWhereTheUserLeftIt)
{
    CMainFrame* frame = CreateAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    ASSERT_NE(frame->SetWindowPos(nullptr, 50, 40, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE), FALSE);
    Settings::SaveWindowPlacement(CMainFrame::kPlacementName, window);
    // Away from the placement just stored; otherwise a left edge of 50 would not show that the
    // first call restored it.
    ASSERT_NE(frame->SetWindowPos(nullptr, 0, 0, 1020, 730, SWP_NOZORDER | SWP_NOACTIVATE), FALSE);

    frame->ShowFirstTime();
    RECT rect{};
    ::GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 50) << "the first call restores the stored placement";
    // The user moves the window, then minimises it.
    ASSERT_NE(frame->SetWindowPos(nullptr, 120, 80, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE), FALSE);
    frame->ShowWindow(SW_MINIMIZE);
    ASSERT_NE(::IsIconic(window), FALSE);

    // This call must go back to the position from before the minimising and not to the stored
    // placement: restoring the latter again would give 50, 40 and 700 x 500 instead of 120, 80 and
    // 800 x 600.
    frame->ShowFirstTime();
    EXPECT_EQ(::IsIconic(window), FALSE);
    EXPECT_NE(::IsWindowVisible(window), FALSE);
    ::GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 600);
    // Compared before the close, which adds "stored".
    EXPECT_EQ(m_layouts, std::vector<std::string>{"read"}) << "the lists are read once";
    Close(frame);
}

// --- Creation failures --------------------------------------------------------------------------------

// The bars' stand-in with the main toolbar's factory or the thumbnails bars failing.
class FailingBars final : public BarsPaneStandIn {
public:
    FailingBars(bool toolbarFails, bool thumbnailsFail) : m_toolbarFails(toolbarFails), m_thumbnailsFail(thumbnailsFail)
    {
    }
    CBasePane* CreateMainToolbar(CGenericFrameWnd& frame) override
    {
        return m_toolbarFails ? nullptr : BarsPaneStandIn::CreateMainToolbar(frame);
    }
    CImageThumbnailsBar* NewThumbnailsBar(CGenericFrameWnd& frame, bool asMain, int number) override
    {
        return m_thumbnailsFail ? nullptr : BarsPaneStandIn::NewThumbnailsBar(frame, asMain, number);
    }

private:
    const bool m_toolbarFails;
    const bool m_thumbnailsFail;
};

using MainFrameCreationFailures = MainFrameCreation;

// The first case is the control: the same steps with working bars must come out as 7, which shows
// that a 0 in the other two comes from the missing bar and not from the set-up.
TEST_F(MainFrameCreationFailures, AMissingMandatoryBarEndsTheProgramWithCodeZero)
{
    const struct {
        const char* name;
        bool toolbarFails;
        bool thumbnailsFail;
        int exitCode; // 7: the frame was made and the application went on
    } cases[] = {
        {"every bar made", false, false, 7},
        {"the main toolbar's factory fails", true, false, 0},
        {"no main thumbnails bar", false, true, 0},
    };
    const HINSTANCE texts = m_texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs in a child process, because ending the program is the expected result and would
        // take the test run with it.
        const apptest::ChildEnd end = apptest::RunInChild([&] {
            // Set before the application makes its frame, since the bars are requested during that
            // creation.
            SetBarsPaneServices(std::make_unique<FailingBars>(c.toolbarFails, c.thumbnailsFail));
            auto* application = new CQuenryApp;
            AfxSetResourceHandle(texts);
            application->CreateMainFrame();
        });
        // Checked apart from the code, so that a child that did not exit normally is not judged by
        // a meaningless exit code; its error output goes into the failure message.
        ASSERT_TRUE(end.exited) << end.errorOutput;
        EXPECT_EQ(end.exitCode, c.exitCode) << end.errorOutput;
    }
}

}
