// The frame's MDI client, the thread hooks that choose the owners of new windows, the re-owning
// of windows, and the shell taskbars while a frame is full screen.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/CSubclassMDIClientAreaWnd.h"
#include "frames/generic/LumaScaling.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/fakes/FakeImageView.h"
#include "ui/controls/CSubclassWndMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frame_client_and_owners_tests {

using framestest::TestFrame;

// A frame that lists a second working area: the one on an extra screen, in a frame of its own.
class ScreensFrame : public TestFrame {
public:
    // The extra area is appended after those of the base class, so it is the last one in the list,
    // and it is added whatever `includeEmbedded` says.
    void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded) override
    {
        TestFrame::GetWorkingAreas(areas, includeEmbedded);
        if (extraArea != nullptr)
            areas.push_back(extraArea);
    }
    IFrameView* GetActiveView() override { return activeView; }

    // Both pointers are borrowed. A test that points them at its own locals sets them back to null
    // before those locals go, because the frame lives on until the fixture's teardown.
    IFrameWorkingArea* extraArea = nullptr;
    IFrameView* activeView = nullptr;
};

// `parentOrOwner` becomes the parent when `style` has WS_CHILD and the owner otherwise.
// Registering a class name a second time fails harmlessly: the class from the first call stays and
// is used again, which lets tests ask for the same name repeatedly.
HWND MakeWindow(LPCWSTR className, DWORD style, HWND parentOrOwner, DWORD exStyle = 0)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(exStyle, className, L"", style, 20, 20, 120, 90, parentOrOwner, nullptr, nullptr, nullptr);
}

// Null for a window without an owner and also for a child window, since a child has a parent
// instead.
HWND OwnerOf(HWND window)
{
    return GetWindow(window, GW_OWNER);
}

class FrameClientAndOwners : public framestest::FrameTest {
protected:
    // The hooks go first, so a test that stopped at a failed assertion leaves none behind. The
    // windows are then destroyed newest first: destroying an owner also destroys the windows it
    // owns, so going oldest first would leave stale handles in the list. The extra area is a child
    // of such a window and may already be gone with it, hence the check of its handle.
    void TearDown() override
    {
        CGenericFrameWnd::RemoveThreadHooks();
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            DestroyWindow(*it);
        if (m_extraArea.GetSafeHwnd() != nullptr)
            m_extraArea.DestroyWindow();
        FrameTest::TearDown();
    }

    // The thread's frame, as the hooks find it through the registered frame services.
    ScreensFrame* LoadScreensFrame()
    {
        ScreensFrame* frame = LoadFrameFrom<ScreensFrame>(128);
        frames::RegisterFrameServices();
        return frame;
    }

    // An extra-screen frame owned by `owner` with a working area inside.
    HWND AddExtraScreen(ScreensFrame& frame)
    {
        const HWND extra = Keep(MakeWindow(L"FrameTestsExtraScreen", WS_OVERLAPPED | WS_VISIBLE, frame.GetSafeHwnd()));
        m_extraArea.windowed = true;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function must return a handle.
        EXPECT_TRUE(m_extraArea.Create(nullptr, L"WorkingArea", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50},
                                       CWnd::FromHandle(extra), 1));
        frame.extraArea = &m_extraArea;
        m_fakes.log.extraScreenFrames.push_back(extra);
        return extra;
    }

    // Hands the window to the teardown for destruction and passes the handle through, so that a
    // creation can be wrapped in place.
    HWND Keep(HWND window)
    {
        m_windows.push_back(window);
        return window;
    }

    // In order of creation; the teardown relies on this when it walks the list backwards.
    std::vector<HWND> m_windows;
    framestest::FakeWorkingArea m_extraArea{1, 0};
};

// --- The MDI client ------------------------------------------------------------------------------

TEST(LumaScaling, ScalesTheLumaAndTruncates)
{
    struct Case {
        COLORREF color;
        double factor;
        COLORREF expected;
    };
    // Greys have no chroma, so each channel is simply multiplied: 240 * 0.8 = 192, while 255 *
    // 1.25 = 318.75 is held at 255. For red, green and blue were 0 at luma 76.245; with the luma
    // lowered by 15.249 and the chroma kept they would fall to -15.249, and are held at 0.
    const Case cases[] = {
        {RGB(255, 255, 255), 1.25, RGB(255, 255, 255)}, // clamped
        {RGB(255, 255, 255), 0.8, RGB(204, 204, 204)},
        {RGB(240, 240, 240), 0.8, RGB(192, 192, 192)},
        {RGB(0, 0, 0), 1.25, RGB(0, 0, 0)},
        // Red keeps its chroma: Y 76.245 becomes 60.996, R = 60.996 + 1.402 * 127.5 = 239.751.
        {RGB(255, 0, 0), 0.8, RGB(239, 0, 0)},
    };
    for (const Case& c : cases) {
        // A COLORREF keeps red in its lowest byte, so pure red shows up as ff and pure blue would
        // be ff0000.
        SCOPED_TRACE(testing::Message() << std::hex << c.color << " x " << c.factor);
        EXPECT_EQ(ScaleLuma(c.color, c.factor), c.expected);
    }
}

TEST_F(FrameClientAndOwners, TheClientHasOneSubclasserAndNeverScrolls)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const HWND client = frame->m_hWndMDIClient;
    CSubclassMDIClientAreaWnd* first = CGenericFrameWnd::SubclassMDIClient(client);
    ASSERT_NE(first, nullptr);
    // A second call for the same client must return the existing object instead of stacking
    // another one on it.
    EXPECT_EQ(CGenericFrameWnd::SubclassMDIClient(client), first);
    int subclassers = 0;
    // Walks the whole chain of subclassers on the client and counts those of this type, so
    // subclassers of other types may be present without upsetting the result.
    for (CSubclassWnd* at = FindSubclassWnd(client); at != nullptr; at = at->GetNextSubclass())
        subclassers += dynamic_cast<CSubclassMDIClientAreaWnd*>(at) != nullptr ? 1 : 0;
    EXPECT_EQ(subclassers, 1);
    // The default handling of a scroll message answers 0, so an answer of 1 shows that the message
    // was taken before it got that far.
    EXPECT_EQ(SendMessageW(client, WM_VSCROLL, SB_LINEDOWN, 0), 1);
    EXPECT_EQ(SendMessageW(client, WM_HSCROLL, SB_LINEDOWN, 0), 1);
    EXPECT_EQ(CGenericFrameWnd::SubclassMDIClient(nullptr), nullptr);
}

TEST_F(FrameClientAndOwners, TheFocusGoesToTheActiveViewInsideTheClient)
{
    ScreensFrame* frame = LoadScreensFrame();
    ASSERT_NE(frame, nullptr);
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 40},
                            CWnd::FromHandle(frame->m_hWndMDIClient), 7));
    framestest::FakeView fakeView;
    fakeView.window = &view;
    frame->activeView = &fakeView;
    // SetFocus delivers WM_SETFOCUS before it returns, so the focus has already moved on to the
    // view when the next line asks for it.
    SetFocus(frame->m_hWndMDIClient);
    EXPECT_EQ(GetFocus(), view.GetSafeHwnd());
    // The frame must forget the fake view before this scope ends, as both the fake and the window
    // it points to are locals.
    frame->activeView = nullptr;
    view.DestroyWindow();
}

TEST_F(FrameClientAndOwners, ASetAgainClientEdgeIsDrawnInShadesOfTheButtonFace)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    // The expected pixels follow from this colour: 240 * 0.8 = 192 for the dark edge, and 240 *
    // 1.25 = 300, held at 255, for the light one. With another system colour the checks below
    // would mean nothing, so the test stops here.
    ASSERT_EQ(GetGlobalData().clrBtnFace, RGB(240, 240, 240));
    const HWND client = frame->m_hWndMDIClient;
    const int layoutsBefore = framestest::AsFake(frame->GetWorkingArea())->layouts;
    SetWindowLongPtrW(client, GWL_EXSTYLE, GetWindowLongPtrW(client, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    // A changed edge style takes effect on the client area once the frame is recalculated, which
    // SWP_FRAMECHANGED forces; position, size and stacking stay as they are.
    SetWindowPos(client, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // The working area follows the client's smaller client area at the next layout.
    frame->RecalcLayout();
    // Taken before the redraw and the screenshot, so that the difference covers just the style
    // change and the layout above.
    const int layouts = framestest::AsFake(frame->GetWorkingArea())->layouts - layoutsBefore;
    // RDW_UPDATENOW paints before the call returns, so the pixels read below already show the new
    // edge.
    RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(frame->GetSafeHwnd(), qvtest::BesideThisProgram("mdi-client-edge.png"), error))
        << error;

    RECT clientRect{};
    GetWindowRect(client, &clientRect);
    RECT frameRect{};
    GetWindowRect(frame->GetSafeHwnd(), &frameRect);
    // Pixels are read relative to the frame window's top left corner, so screen coordinates are
    // shifted by it. Right and bottom lie one past the last pixel: a client from 10 to 510 in a
    // frame that starts at 2 has its last column at 510 - 1 - 2 = 507.
    const POINT topLeft{clientRect.left - frameRect.left, clientRect.top - frameRect.top};
    const POINT bottomRight{clientRect.right - 1 - frameRect.left, clientRect.bottom - 1 - frameRect.top};
    COLORREF dark = CLR_INVALID;
    COLORREF light = CLR_INVALID;
    ASSERT_TRUE(platform::ReadBackBufferPixel(frame->GetSafeHwnd(), topLeft, dark));
    ASSERT_TRUE(platform::ReadBackBufferPixel(frame->GetSafeHwnd(), bottomRight, light));
    EXPECT_EQ(dark, RGB(192, 192, 192)) << std::hex << dark;
    EXPECT_EQ(light, RGB(255, 255, 255)) << std::hex << light;
    CWnd* area = frame->GetWorkingArea()->GetAreaWindow();
    ASSERT_NE(area, nullptr);
    RECT areaRect{};
    GetClientRect(area->GetSafeHwnd(), &areaRect);
    RECT inner{};
    GetClientRect(client, &inner);
    // Client rectangles start at 0, 0, so equal right and bottom values mean equal sizes.
    EXPECT_EQ(areaRect.right, inner.right);
    EXPECT_EQ(areaRect.bottom, inner.bottom);
    EXPECT_EQ(layouts, 1) << "the working area was laid out again once";
}

// --- Hooks and owners ----------------------------------------------------------------------------

TEST_F(FrameClientAndOwners, ANewDialogBelongsToTheLastScreensFrameUnlessAModalStateDisabledIt)
{
    ScreensFrame* frame = LoadScreensFrame();
    ASSERT_NE(frame, nullptr);
    const HWND extra = AddExtraScreen(*frame);
    CGenericFrameWnd::InstallThreadHooks();
    CGenericFrameWnd::InstallThreadHooks();
    // Both installations are passed on to the views' hooks, whereas the frame's own hooks ignore
    // the repetition, as the single removal below shows.
    EXPECT_EQ(m_fakes.log.viewHooksInstalled, (std::vector<bool>{true, true}));

    // Created with no owner, so the owner found afterwards can come from nothing but the hook.
    const HWND dialog = Keep(MakeWindow(L"FrameTestsDialog", WS_POPUP, nullptr));
    EXPECT_EQ(OwnerOf(dialog), extra);
    const HWND child = Keep(MakeWindow(L"FrameTestsDialog", WS_CHILD, frame->GetSafeHwnd()));
    EXPECT_EQ(OwnerOf(child), nullptr);

    // Installed twice, the hooks were installed once: one removal takes them away.
    CGenericFrameWnd::RemoveThreadHooks();
    const HWND after = Keep(MakeWindow(L"FrameTestsDialog", WS_POPUP, nullptr));
    EXPECT_EQ(OwnerOf(after), nullptr);
}

TEST_F(FrameClientAndOwners, ADisabledExtraScreenFrameGetsNoNewWindows)
{
    ScreensFrame* frame = LoadScreensFrame();
    ASSERT_NE(frame, nullptr);
    CGenericFrameWnd::InstallThreadHooks();
    // The extra screen's frame as the class library keeps it: a permanent object whose modal
    // state flag the hook reads.
    const HWND owner = Keep(MakeWindow(L"FrameTestsExtraScreen", WS_OVERLAPPED | WS_VISIBLE, frame->GetSafeHwnd()));
    framestest::FakeWorkingArea area(1, 0);
    area.windowed = true;
    CWnd ownerObject;
    ASSERT_TRUE(ownerObject.Attach(owner));
    ASSERT_TRUE(area.Create(nullptr, L"WorkingArea", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &ownerObject, 2));
    frame->extraArea = &area;
    // The flag is set by hand and the window itself stays enabled, so it is the flag that decides.
    // While it is set the dialog gets no owner at all; it does not fall back to the main frame.
    ownerObject.m_nFlags |= WF_MODALDISABLE;
    const HWND dialog = Keep(MakeWindow(L"FrameTestsDialog", WS_POPUP, nullptr));
    EXPECT_EQ(OwnerOf(dialog), nullptr);
    ownerObject.m_nFlags &= ~WF_MODALDISABLE;
    const HWND next = Keep(MakeWindow(L"FrameTestsDialog", WS_POPUP, nullptr));
    EXPECT_EQ(OwnerOf(next), owner);
    // The order matters: the frame lets go of the area before its window is destroyed, and the
    // owner object is detached before it goes out of scope, because the destructor of an attached
    // CWnd would destroy the window that the teardown still has in its list.
    frame->extraArea = nullptr;
    area.DestroyWindow();
    ownerObject.Detach();
}

TEST_F(FrameClientAndOwners, ActivatingAnExtraScreenFrameHandsItsWindowsToItsOwner)
{
    ScreensFrame* frame = LoadScreensFrame();
    ASSERT_NE(frame, nullptr);
    const HWND extra = AddExtraScreen(*frame);
    CGenericFrameWnd::InstallThreadHooks();
    const HWND dialog = Keep(MakeWindow(L"FrameTestsDialog", WS_POPUP | WS_VISIBLE, nullptr));
    ASSERT_EQ(OwnerOf(dialog), extra);
    // The extra frame was created with the main frame as its owner, so that is where the dialog
    // must end up. Activation messages are sent, not posted, and no message loop is needed before
    // the check.
    SetActiveWindow(extra);
    EXPECT_EQ(OwnerOf(dialog), frame->GetSafeHwnd());
}

TEST_F(FrameClientAndOwners, ReowningKeepsTheStackingAndLeavesTheShadowsWithTheirFrame)
{
    ScreensFrame* frame = LoadScreensFrame();
    ASSERT_NE(frame, nullptr);
    const HWND extra = AddExtraScreen(*frame);
    const HWND target = Keep(MakeWindow(L"FrameTestsTarget", WS_OVERLAPPED | WS_VISIBLE, nullptr));
    // Created bottom first: each new window goes to the top of the windows its owner owns.
    const HWND bottom = Keep(MakeWindow(L"FrameTestsDialog", WS_POPUP | WS_VISIBLE, extra));
    // Same styles and same owner as its two neighbours; the class name is what sets it apart and
    // keeps it with its frame.
    const HWND shadow = Keep(MakeWindow(L"FlatWindowShadow", WS_POPUP | WS_VISIBLE, extra));
    const HWND top = Keep(MakeWindow(L"FrameTestsDialog", WS_POPUP | WS_VISIBLE, extra));

    // Climbs the z-order from `lower` towards the top; reaching the top without meeting `upper`
    // gives false.
    const auto above = [](HWND upper, HWND lower) {
        for (HWND at = GetWindow(lower, GW_HWNDPREV); at != nullptr; at = GetWindow(at, GW_HWNDPREV)) {
            if (at == upper)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(above(top, bottom));

    frame->HandOwnedWindowsTo(CWnd::FromHandle(target));
    EXPECT_EQ(OwnerOf(bottom), target);
    EXPECT_EQ(OwnerOf(top), target);
    EXPECT_EQ(OwnerOf(shadow), extra);
    EXPECT_TRUE(above(top, bottom));

    // Now from `target` back to `extra`, with the source as the first argument. The shadow never
    // left `extra`, so the two dialogs are what has to move.
    CGenericFrameWnd::ReownWindows(target, extra);
    EXPECT_EQ(OwnerOf(bottom), extra);
    EXPECT_EQ(OwnerOf(top), extra);
    EXPECT_TRUE(above(top, bottom));
}

// --- Taskbars ------------------------------------------------------------------------------------

TEST_F(FrameClientAndOwners, TaskbarsAreDemotedOnlyWhenThereAreTopmostOnes)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetFullScreenMode(1);
    const HWND other = Keep(MakeWindow(L"FrameTestsTarget", WS_OVERLAPPED | WS_VISIBLE, nullptr));
    // The window at the top of the z-order before activation, for comparison: without a taskbar
    // the activation must not restack anything.
    const HWND firstBefore = GetWindow(other, GW_HWNDFIRST);
    frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_FALSE(frame->GetTaskbarsWereTopmost());
    EXPECT_EQ(GetWindow(other, GW_HWNDFIRST), firstBefore) << "no taskbar: no z-order change";

    struct Case {
        const char* name;
        bool topmost;
        bool flagged;
    };
    // `flagged` is what the frame should remember while active. A topmost taskbar loses its
    // topmost style on activation and regains it on deactivation. One that was not topmost must
    // not be raised on deactivation, which is what the remembered flag prevents.
    const Case cases[] = {
        {"a topmost taskbar", true, true},
        {"a taskbar that is not topmost", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not handed to Keep, since each case destroys its own taskbar; one left over from the
        // first case would still be there during the second.
        const HWND taskbar =
            MakeWindow(L"Shell_TrayWnd", WS_POPUP | WS_VISIBLE, nullptr, c.topmost ? WS_EX_TOPMOST : 0);
        frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
        EXPECT_EQ(frame->GetTaskbarsWereTopmost(), c.flagged);
        EXPECT_EQ(platform::ExStyleOf(taskbar) & WS_EX_TOPMOST, 0u);
        frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
        // Deactivation also clears the flag, so the next case starts from a clean state.
        EXPECT_FALSE(frame->GetTaskbarsWereTopmost());
        EXPECT_EQ((platform::ExStyleOf(taskbar) & WS_EX_TOPMOST) != 0, c.topmost);
        DestroyWindow(taskbar);
    }
    frame->SetFullScreenMode(0);
}

}
