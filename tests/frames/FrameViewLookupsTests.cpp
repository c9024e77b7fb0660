// What other folders ask of the frame's view state: the effective view mode behind the button
// modes, and the active view of the calling thread's frame as a 3D view and as a window.
#include "app/core/ThreadWindows.h"
#include "app/state/Global_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/ui/dialogs/StoredSetting.h"
#include "ui/neighbours/Frames.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>

namespace {

using namespace viewfakes;

// Each row enters mode 2 first, then applies a button mode that is resolved through the last mode.
// With last mode 2, mode 86 keeps point selection visible; with 20 it turns it off.
TEST(FrameViewModeSettings, TheButtonModesStandForTheLastMode)
{
    uitest::StoredSetting automatic(L"AutoVisiblePointSelection", 1);
    ASSERT_TRUE(automatic.Written());
    // Drops cached settings so that the value just stored is the one read.
    Settings::ResetCache();
    FakeServices fakes;
    Global_C& state = Global_C::Instance();
    const struct {
        int buttonMode;
        int lastMode;
        bool visible;
        const char* what;
    } cases[] = {
        {86, 2, true, "a button action during point selection keeps it visible"},
        {87, 3, true, "so does its active form during the active point selection"},
        {86, 0, false, "without a last mode the button mode leaves point selection"},
        {86, 20, false, "a last mode that is no point selection leaves it too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewTestFrame frame;
        // The state is shared by all rows, so each starts from visible; a false result then comes
        // from the button mode and not from the row before.
        frame.SetFrameViewMode(2);
        ASSERT_TRUE(state.IsPointSelectionVisible());
        // Must precede the button mode, whose effect depends on it.
        frame.SetLastViewMode(c.lastMode);
        frame.SetFrameViewMode(c.buttonMode);
        EXPECT_EQ(state.IsPointSelectionVisible(), c.visible);
    }
    // Removes the stored visibility and the cached copy so that later tests do not inherit them.
    Profile::DeleteRegistryValue(L"Settings", L"IsPointSelectionVisible");
    Settings::ResetCache();
}

TEST(FrameActiveViewLookups, AnswerTheSelectedViewOfTheThreadsFrameOnly)
{
    FakeServices fakes;
    FakeWorkingArea area;
    FakePane pane;
    View plain, volume;
    CWnd plainWindow, volumeWindow;
    area.panes = {&pane};
    // The order gives the indices the rows select: 0 is the plain view, 1 the 3D view, and -1
    // selects none.
    pane.views = viewfakes::Cells({&plain, &volume});
    TheWorld().areas = {&area};
    ViewTestFrame frame;
    // One view is a 3D view; every view has a window of its own.
    volume.rendering = true;
    plain.window = &plainWindow;
    volume.window = &volumeWindow;
    frames::RegisterFrameServices();
    CWinApp application(L"Frames");

    const struct {
        bool isThreadsFrame;
        int selected;
        C3DView* view3D;
        CWnd* window;
        const char* what;
    } cases[] = {
        {true, -1, nullptr, nullptr, "no selected view"},
        {true, 0, nullptr, &plainWindow, "a selected view that is no 3D view"},
        {true, 1, volume.As3DView(), &volumeWindow, "a selected 3D view"},
        {false, 1, nullptr, nullptr, "the thread's main window is no frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last row keeps the 3D view selected, so its null answers can only come from the main
        // window not being a frame.
        application.m_pMainWnd = c.isThreadsFrame ? &frame : nullptr;
        pane.selected = c.selected;
        EXPECT_EQ(GetActive3DViewOfThread(), c.view3D);
        EXPECT_EQ(GetThreadFrameActiveView(), c.window);
    }

    // Another thread has no frame, whatever the test's thread shows.
    application.m_pMainWnd = &frame;
    C3DView* elsewhere3D = As<C3DView>(&plain);
    // Starts non-null, so the null expected below proves that the other thread's lookup overwrote
    // it.
    CWnd* elsewhereWindow = &plainWindow;
    // The lambda writes the test's locals by reference; joining at once makes them complete before
    // they are checked.
    std::thread([&] {
        elsewhere3D = GetActive3DViewOfThread();
        elsewhereWindow = GetThreadFrameActiveView();
    }).join();
    EXPECT_EQ(elsewhere3D, nullptr);
    EXPECT_EQ(elsewhereWindow, nullptr);
    application.m_pMainWnd = nullptr;
}

}
