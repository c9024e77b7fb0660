/*
 * Loads real frame windows and checks what creation leaves behind: the child windows and docked
 * bars, the title, the scale factor and the helpers the frame holds. Fake services count what the
 * frame makes and gives back, so its clean-up can be checked after the frame is gone, also when
 * construction or loading fails. A frame object goes with its window, so a test that destroys one
 * also clears m_frames, which would otherwise keep a dead pointer. Stored settings, the screen and
 * the build kind have to be set before the frame is loaded.
 */
#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "settings/GeneralTextSettings.h"
#include "settings/Profile.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace frame_creation_tests {

using framestest::FrameTest;
using framestest::TestFrame;

class FrameCreation : public FrameTest {};

TEST_F(FrameCreation, TheWorkingAreaIsTheOnlyChildOfTheMdiClient)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    framestest::FakeWorkingArea* area = framestest::AsFake(frame->GetWorkingArea());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->frameKind, 1);
    EXPECT_EQ(area->frameVariant, 0);

    const HWND client = frame->m_hWndMDIClient;
    ASSERT_NE(client, nullptr);
    // GW_CHILD gives the first child; that it has no next sibling proves that it is the only one.
    const HWND child = ::GetWindow(client, GW_CHILD);
    EXPECT_EQ(child, area->GetSafeHwnd());
    EXPECT_EQ(::GetWindow(child, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(::GetParent(child), client);
    wchar_t text[32] = {};
    ::GetWindowTextW(child, text, 32);
    EXPECT_EQ(std::wstring(text), L"WorkingArea");
    // The control id is -1, seen here as an unsigned number.
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(child)), 0xFFFFFFFFu);
    // The bits are WS_CHILD, WS_VISIBLE and WS_CLIPCHILDREN: 0x40000000 + 0x10000000 + 0x02000000.
    // Going through LONG drops the upper half of the 64-bit value before the comparison.
    EXPECT_EQ(static_cast<DWORD>(static_cast<LONG>(::GetWindowLongPtrW(child, GWL_STYLE))), 0x52000000u);
    // The client edge is the frame's own to draw: the MDI client has none.
    EXPECT_EQ(static_cast<LONG>(::GetWindowLongPtrW(client, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE, 0);
}

TEST_F(FrameCreation, TheMenuBarIsDockedAtTheTopAndTheStatusBarAtTheBottom)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    CMFCMenuBar& menuBar = frame->GetMenuBar();
    CMFCRibbonStatusBar& statusBar = frame->GetStatusBar();
    ASSERT_NE(menuBar.GetSafeHwnd(), nullptr);
    ASSERT_NE(statusBar.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetDlgCtrlID(menuBar.GetSafeHwnd()), 59398);
    EXPECT_EQ(::GetDlgCtrlID(statusBar.GetSafeHwnd()), 59393);
    EXPECT_FALSE(menuBar.IsFloating());

    RECT client{};
    ::GetClientRect(frame->GetSafeHwnd(), &client);
    RECT bar{};
    ::GetWindowRect(menuBar.GetSafeHwnd(), &bar);
    // Window rectangles are in screen coordinates, so both corners are converted to the frame's
    // client area before they are compared with it. The RECT is passed as two points, hence the 2.
    MapWindowPoints(nullptr, frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.top, client.top);
    EXPECT_GT(bar.bottom, bar.top);
    RECT status{};
    ::GetWindowRect(statusBar.GetSafeHwnd(), &status);
    MapWindowPoints(nullptr, frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&status), 2);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_LT(status.top, status.bottom);
    wchar_t text[32] = {};
    ::GetWindowTextW(menuBar.GetSafeHwnd(), text, 32);
    EXPECT_EQ(std::wstring(text), L"MenuBar");
    ::GetWindowTextW(statusBar.GetSafeHwnd(), text, 32);
    EXPECT_EQ(std::wstring(text), L"StatusBar");
}

// Resource 129 already carries the warning in its own title, as the release case shows, so a
// pre-release build must not add a second one. Resource 128 has none and gets it in a pre-release
// build.
TEST_F(FrameCreation, OnlyAPreReleaseBuildWarnsInTheTitleAndOnlyOnce)
{
    const struct {
        bool preRelease;
        UINT resource;
        const wchar_t* title;
    } cases[] = {
        {true, 128, L"Frame Test - NOT FOR CLINICAL USE"},
        {false, 128, L"Frame Test"},
        {true, 129, L"Viewer - NOT FOR CLINICAL USE"},
        {false, 129, L"Viewer - NOT FOR CLINICAL USE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.title) + (c.preRelease ? L" (pre-release)" : L" (release)"));
        // Set before the load, during which the title is put together.
        framestest::TheTestApplication().preRelease = c.preRelease;
        TestFrame* frame = LoadTestFrame(c.resource);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetTitle(), c.title);
        wchar_t text[96] = {};
        ::GetWindowTextW(frame->GetSafeHwnd(), text, 96);
        // The title the frame object keeps and the text of its window are checked separately, as
        // one could change without the other.
        EXPECT_EQ(std::wstring(text), c.title);
        frame->DestroyWindow();
        m_frames.clear();
    }
}

// 1920 / 400 is 4.8 whichever way the monitor is turned, and 800 / 400 is 2.0.
TEST_F(FrameCreation, TheScaleFactorIsTheLongerMonitorSideOver400)
{
    const struct {
        LONG width;
        LONG height;
        double scale;
    } monitors[] = {{1920, 1080, 4.8}, {1080, 1920, 4.8}, {800, 600, 2.0}};
    for (const auto& monitor : monitors) {
        SCOPED_TRACE(std::to_string(monitor.width) + " x " + std::to_string(monitor.height));
        const RECT bounds{0, 0, monitor.width, monitor.height};
        // The fake screen has to be in place before the frame is loaded, or the factor would come
        // from another monitor size.
        UseScreen({{bounds, bounds, true}});
        TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_DOUBLE_EQ(frame->GetUIScaleFactor(), monitor.scale);
        frame->DestroyWindow();
        m_frames.clear();
    }
}

// Asking early makes the frame take a manager before it has a window. Creation then has to reuse
// it: the pointer stays the same and the service has handed out one in total.
TEST_F(FrameCreation, ASegmentManagerAskedForBeforeCreationIsKept)
{
    auto* frame = new TestFrame;
    IFrameSegmentManager* early = frame->GetSegmentManager();
    ASSERT_NE(early, nullptr);
    m_application.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    m_frames.push_back(frame);
    EXPECT_EQ(frame->GetSegmentManager(), early);
    EXPECT_EQ(m_fakes.segmentManager.handedOut, 1);
}

TEST_F(FrameCreation, TheFrameOwnsWhatItMadeAndDeletesItWithItsWindow)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetToolsHandler(), nullptr);
    EXPECT_NE(frame->GetScopeManager(), nullptr);
    // Asking twice gives the same object, and the count below confirms that the second call did
    // not fetch another.
    EXPECT_EQ(frame->GetScopeManager(), frame->GetScopeManager());
    EXPECT_EQ(m_fakes.scopeManager.handedOut, 1);
    // The side edges ask for their auto-hide bars, left then right, and the top for its frame.
    EXPECT_EQ(m_fakes.log.autoHideBarsAsked, (std::vector<DWORD>{CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}));
    EXPECT_EQ(m_fakes.log.autoHidePaneFramesAsked, (std::vector<DWORD>{CBRS_ALIGN_TOP}));

    frame->DestroyWindow();
    m_frames.clear();
    // From here on the checks use the fakes' counters and the application, since the frame can no
    // longer be asked. The working area and the tools handler are deleted, while the segment
    // manager is given back to its service.
    EXPECT_EQ(m_application.m_pMainWnd, nullptr);
    EXPECT_EQ(m_fakes.log.workingAreasDeleted, 1);
    EXPECT_EQ(m_fakes.segmentManager.givenBack, 1);
    EXPECT_EQ(m_fakes.log.toolsHandlersDeleted, 1);
}

// A measurement manager whose tools handler cannot be made: the last step of the construction.
class ThrowingToolsHandlers final : public MeasurementManagerStandIn {
public:
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override { throw std::runtime_error("no tools handler"); }
};

// C++ runs no destructor for an object whose constructor threw, just those of its finished bases
// and members. The count of one deletion shows that the working area is released on that path too.
TEST_F(FrameCreation, AFailedConstructionDeletesTheWorkingAreaItMade)
{
    SetMeasurementManagerServices(std::make_unique<ThrowingToolsHandlers>());
    EXPECT_THROW({ TestFrame frame; }, std::runtime_error);
    EXPECT_EQ(m_fakes.log.workingAreasMade, 1);
    EXPECT_EQ(m_fakes.log.workingAreasDeleted, 1);
}

// Refuses the menu bar's window as the window layer refuses a window to a CBT hook.
LRESULT RefuseMenuBar(int code, WPARAM wParam, LPARAM)
{
    // For HCBT_CREATEWND, wParam is the handle of the new window and a non-zero result stops its
    // creation. The menu bar is picked out by its control id, so other windows pass.
    if (code == HCBT_CREATEWND && ::GetDlgCtrlID(reinterpret_cast<HWND>(wParam)) == 59398)
        return 1;
    return 0;
}

TEST_F(FrameCreation, AMenuBarThatCannotBeMadeFailsTheLoad)
{
    const wchar_t* placement = L"Settings\\ReportDockingPanes\\Main";
    ASSERT_TRUE(Profile::WriteInt(placement, L"IsDocked", 1));
    // An unusual height that serves as a marker: it can still be read at the end if nothing wrote
    // over it.
    ASSERT_TRUE(Profile::WriteInt(placement, L"DockingHeight", 123));
    const HHOOK hook = SetWindowsHookExW(WH_CBT, &RefuseMenuBar, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    auto* frame = new TestFrame;
    m_application.m_pMainWnd = frame;
    const BOOL loaded = frame->LoadFrame(128, WS_OVERLAPPEDWINDOW);
    // Removed before the first check on the result, so a failed check cannot leave the hook active
    // for later tests.
    UnhookWindowsHookEx(hook);
    // The frame object is already gone after a failed load, so the pointer must not stay behind.
    m_application.m_pMainWnd = nullptr;
    EXPECT_FALSE(loaded);
    // The failed window took its object with it, and the object what it had made.
    EXPECT_EQ(m_fakes.log.workingAreasDeleted, m_fakes.log.workingAreasMade);
    // The frame never read the stored report pane placement, so it did not write it back either.
    EXPECT_EQ(Profile::ReadInt(placement, L"IsDocked", -1), 1u);
    EXPECT_EQ(Profile::ReadInt(placement, L"DockingHeight", -1), 123u);
}

// --- Creation under stored settings: each case in a process of its own ----------------------------

class FrameCreationSettings : public FrameTest {
protected:
    // The look is applied while the program starts, before its first frame is made.
    TestFrame* LoadAfterStartUp()
    {
        // Tests write their settings before calling this, so that the look and the load both see
        // them.
        CGenericFrameWnd::ApplyThreadLook(CQuenryApp::GetThreadLook());
        return LoadTestFrame();
    }
};

TEST_F(FrameCreationSettings, AFlatWindowRecalculatesTheFrameDuringCreation)
{
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"FlatWindow", 1));
    TestFrame* frame = LoadAfterStartUp();
    ASSERT_NE(frame, nullptr);
    // A lower bound, because Windows may ask for the calculation more than once while a window is
    // made.
    EXPECT_GE(frame->nonClientCalculationsDuringCreation, 1);
}

TEST_F(FrameCreationSettings, TheDarkLookRecalculatesTheFrameDuringCreation)
{
    // Rules out the flat window as the cause, so the recalculation has to come from the look.
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"FlatWindow", 0));
    Settings::SetApplicationLook(5);
    TestFrame* frame = LoadAfterStartUp();
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(frame->nonClientCalculationsDuringCreation, 1);
}

// The counterpart of the two tests above: with the flat window off and another look the count is
// exactly zero, so their recalculations come from the settings and not from creation itself.
TEST_F(FrameCreationSettings, NeitherLeavesTheFrameAlone)
{
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"FlatWindow", 0));
    Settings::SetApplicationLook(2);
    TestFrame* frame = LoadAfterStartUp();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->nonClientCalculationsDuringCreation, 0);
}

// The stamp says 1.0 and the current scale is 1.5, so the stored docking state no longer fits and
// is dropped. The stamp is written as the raw bytes of a double, the scale as text.
TEST_F(FrameCreationSettings, ADockingStateOfAnotherScaleIsGoneAfterCreation)
{
    const double stamp = 1.0;
    ASSERT_TRUE(Profile::WriteRegistryBinary(L"Settings", L"GUIScaleStamp", reinterpret_cast<const BYTE*>(&stamp),
                                             sizeof stamp));
    ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"GUIScale", L"1.5"));
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Windows\\Main\\DockState", L"Visible", 1));
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    // The -1 is the default for a missing value; a state that survived would give the 1 written
    // above.
    EXPECT_EQ(static_cast<int>(Profile::ReadRegistryInt(L"Windows\\Main\\DockState", L"Visible", -1)), -1);
}

}
