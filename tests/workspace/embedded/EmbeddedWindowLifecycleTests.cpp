// The embedded working area's window: made under its owner's host with an inner working area of
// one pane, covering the host whenever it is shown, telling its moves, and leaving nothing when
// it goes.
#include "app/notify/NotificationCode.h"
#include "core/events/Event.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CRect.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using embeddedwindowtest::WindowTestArea;
using embeddedwindowtest::WindowTestOwner;
using WindowScene = embeddedwindowtest::WindowTestScene<>;
using AreaMoved = framestest::NotificationRecorder<NotificationCode::FrameMoved>;

// Most cases build a WindowScene, which makes an owner with a host window and an area created in
// it, then act on the area by plain window calls or OnClose and read back its state. Rectangles
// are compared in screen coordinates, which is what the two helpers return. EmbeddedShownLog
// listens to the area's shown and hidden events and keeps their order. Each case runs on its own
// headless screen; the scene is a local of the case, so it is gone before TearDown drains the
// queue and puts the standard display back.
class EmbeddedWindowLifecycle : public ::testing::Test {
protected:
    void SetUp() override { m_screen = qvtest::UseHeadlessScreen(); }
    void TearDown() override
    {
        // Messages a case left behind are handled before its display is replaced.
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    static CRect WindowRectOf(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }
    static CRect ClientRectOf(const CWnd& window)
    {
        CRect rect;
        window.GetClientRect(&rect);
        // Moves both corners into screen coordinates, so the result can be compared directly with
        // WindowRectOf of another window.
        window.ClientToScreen(&rect);
        return rect;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

// Records the shown and hidden events on the test thread.
class EmbeddedShownLog : public events::handler_pack {
public:
    explicit EmbeddedShownLog(CEmbeddedWorkingAreaWnd& area)
    {
        // The area's address is the key of both connections.
        Connect(
            static_cast<const void*>(&area), area.event_EmbeddedWorkingAreaShown,
            [this](CEmbeddedWorkingAreaWnd* shown) {
                entries.push_back(shown == m_area ? L"shown" : L"other");
                // Where the area stands when its showing is told.
                CRect place;
                shown->GetWindowRect(&place);
                // The place is stored during the event. Read after ShowWindow returned, it could
                // not tell whether the area was laid over the host before or after the event.
                shownAt.push_back(place);
            },
            nullptr);
        Connect(
            static_cast<const void*>(&area), area.event_EmbeddedWorkingAreaHidden,
            [this](CEmbeddedWorkingAreaWnd* hidden) { entries.push_back(hidden == m_area ? L"hidden" : L"other"); },
            nullptr);
        // The handlers read this member when an event arrives, not when they are connected, so
        // setting it last is enough as long as no event comes in between.
        m_area = &area;
    }
    // The handlers hold a pointer to this log, so they are disconnected before its members go. The
    // log is declared after the scene in its case and therefore goes before the area it listens
    // to.
    ~EmbeddedShownLog() override { DisconnectEmitters(); }
    // A copy would not be reached by the handlers, which stay bound to the first object.
    EmbeddedShownLog(const EmbeddedShownLog&) = delete;
    EmbeddedShownLog& operator=(const EmbeddedShownLog&) = delete;

    // Both events go into one list, so their order relative to each other can be checked.
    std::vector<std::wstring> entries;
    std::vector<CRect> shownAt;

private:
    CEmbeddedWorkingAreaWnd* m_area = nullptr;
};

TEST_F(EmbeddedWindowLifecycle, CreatedUnderTheHostWithAnInnerWorkingAreaOfOnePane)
{
    WindowScene scene;
    ASSERT_TRUE(scene.created);
    CEmbeddedWorkingAreaWnd& area = *scene.area;
    EXPECT_EQ(scene.owner.GetEmbeddedWorkingArea(), &area);
    EXPECT_EQ(area.GetParent(), &scene.owner.Host());
    // Masked to the four styles of interest, so other style bits the window may have do not
    // matter.
    EXPECT_EQ(area.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    std::wstring text;
    area.GetWindowText(text);
    EXPECT_EQ(text, L"Window test area");

    CWorkingAreaWnd* inner = area.GetInnerWorkingArea();
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->GetSafeHwnd(), nullptr);
    EXPECT_EQ(inner->GetParent(), &area);
    EXPECT_EQ(inner->GetHostMode(), 2);
    std::vector<CMultipleViewPane*> panes;
    inner->GetPanes(panes);
    EXPECT_EQ(panes.size(), 1U);
    // One tool per caption button with a hit code: the close button's.
    ASSERT_NE(area.GetToolTip(), nullptr);
    EXPECT_EQ(area.GetToolTip()->GetToolCount(), 1);
}

TEST_F(EmbeddedWindowLifecycle, NoOwnerOrNoHostWindowMakesNoWindowAndLeavesTheOwnerAlone)
{
    WindowTestArea area;
    EXPECT_FALSE(area.CreateInOwner(nullptr));
    EXPECT_EQ(area.GetSafeHwnd(), nullptr);

    WindowTestOwner owner;
    ASSERT_TRUE(owner.hostCreated);
    // Only the host window goes; the owner object stays. That separates an owner without a host
    // from the null owner above.
    owner.Host().DestroyWindow();
    EXPECT_FALSE(area.CreateInOwner(&owner));
    EXPECT_EQ(area.GetSafeHwnd(), nullptr);
    EXPECT_EQ(owner.GetEmbeddedWorkingArea(), nullptr);
}

TEST_F(EmbeddedWindowLifecycle, TheScrollBarsFollowTheMainWorkingAreaSetting)
{
    for (const bool shown : {false, true}) {
        // The setting is written before the scene creates the area and, being declared first, it
        // outlasts the scene. Both values are tried, so a fixed default could not pass.
        const workspacetest::ProfileSettingScope profile(L"ShowMainfrmWAScrollbars", shown);
        WindowScene scene;
        ASSERT_TRUE(scene.created);
        EXPECT_EQ(scene.area->GetInnerWorkingArea()->GetScrollBarsVisible(), shown) << shown;
    }
}

TEST_F(EmbeddedWindowLifecycle, TheInnerWorkingAreaFillsTheClientAreaBelowTheCaption)
{
    WindowScene scene;
    ASSERT_TRUE(scene.created);
    CEmbeddedWorkingAreaWnd& area = *scene.area;
    ASSERT_TRUE(area.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE);
    const CRect client = ClientRectOf(area);
    // The caption is part of the non-client area: the client area starts exactly one caption
    // height below the window's top.
    EXPECT_EQ(client.top - WindowRectOf(area).top, area.GetCaptionHeight());
    EXPECT_EQ(WindowRectOf(*area.GetInnerWorkingArea()), client);
}

TEST_F(EmbeddedWindowLifecycle, ShowingCoversTheHostEvenAfterItWasResizedWhileHidden)
{
    WindowScene scene(RECT{10, 20, 410, 320});
    ASSERT_TRUE(scene.created);
    CEmbeddedWorkingAreaWnd& area = *scene.area;
    // Connected after the scene has shown the area once, so the log starts empty and holds only
    // the hide and show below.
    EmbeddedShownLog log(area);
    area.ShowWindow(SW_HIDE);
    // The host takes a new place and size while the area is hidden: left 30 plus width 500 gives
    // 530, top 40 plus height 350 gives 390.
    ASSERT_TRUE(scene.owner.Host().SetWindowPos(nullptr, 30, 40, 500, 350, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE);
    area.ShowWindow(SW_SHOW);
    EXPECT_EQ(WindowRectOf(area), ClientRectOf(scene.owner.Host()));
    EXPECT_EQ(WindowRectOf(area), (CRect{30, 40, 530, 390}));
    EXPECT_EQ(log.entries, (std::vector<std::wstring>{L"hidden", L"shown"}));
    // The area covers the host before its showing is told.
    EXPECT_EQ(log.shownAt, (std::vector<CRect>{CRect{30, 40, 530, 390}}));
}

TEST_F(EmbeddedWindowLifecycle, AMoveIsToldWithTheInnerWorkingAreaAsSender)
{
    WindowScene scene;
    ASSERT_TRUE(scene.created);
    // Made after the creation, so it records only what the move below causes.
    AreaMoved moved;
    ASSERT_TRUE(scene.area->SetWindowPos(nullptr, 5, 6, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE);
    // Reading the last entry of an empty list would be undefined, so the case stops here if no
    // move was told.
    ASSERT_FALSE(moved.received.empty());
    // The frames get the area as their role of it.
    const IFrameWorkingArea* inner = scene.area->GetInnerWorkingArea();
    // The pointer is converted to the interface first because a base class can lie at another
    // address inside the object, and the notification carries the plain number.
    EXPECT_EQ(moved.received.back().first, reinterpret_cast<UINT_PTR>(inner));
}

TEST_F(EmbeddedWindowLifecycle, DestroyingTheWindowTakesTheInnerWorkingAreaAndTheButtons)
{
    WindowScene scene;
    ASSERT_TRUE(scene.created);
    // The handle is taken first, because the area no longer gives an inner working area once its
    // window is gone.
    const HWND inner = scene.area->GetInnerWorkingArea()->GetSafeHwnd();
    // Only the window goes; the scene still owns the object, which is why it can be asked for its
    // state afterwards.
    ASSERT_TRUE(scene.area->DestroyWindow() != FALSE);
    EXPECT_EQ(scene.area->GetInnerWorkingArea(), nullptr);
    EXPECT_TRUE(scene.area->GetCaptionButtons().empty());
    EXPECT_EQ(scene.area->GetToolTip(), nullptr);
    EXPECT_FALSE(::IsWindow(inner));
}

TEST_F(EmbeddedWindowLifecycle, DeletingTheObjectWithItsWindowLeavesNoWindow)
{
    WindowTestOwner owner;
    auto area = std::make_unique<WindowTestArea>();
    ASSERT_TRUE(area->CreateInOwner(&owner));
    // Both handles are copied out while the object exists, since nothing can be asked of it after
    // the reset.
    const HWND window = area->GetSafeHwnd();
    const HWND inner = area->GetInnerWorkingArea()->GetSafeHwnd();
    area.reset();
    // The owner would otherwise keep a pointer to the deleted area.
    owner.SetEmbeddedWorkingArea(nullptr);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(::IsWindow(inner));
}

TEST_F(EmbeddedWindowLifecycle, ClosingMarksEveryPaneOfTheInnerWorkingAreaHidden)
{
    WindowScene scene;
    ASSERT_TRUE(scene.created);
    std::vector<CMultipleViewPane*> panes;
    scene.area->GetInnerWorkingArea()->GetPanes(panes);
    ASSERT_FALSE(panes.empty());
    // The panes start out not hidden, so the marks found after the close come from the close.
    for (const CMultipleViewPane* pane : panes)
        ASSERT_FALSE(pane->IsHidden());
    // The window stays after this call, so the pane pointers collected above can still be read.
    scene.area->OnClose(false);
    for (const CMultipleViewPane* pane : panes)
        EXPECT_TRUE(pane->IsHidden());

    // Without its window the area has no inner working area left to close.
    ASSERT_TRUE(scene.area->DestroyWindow() != FALSE);
    // A close can also come after the window has gone; it must then get by without an inner
    // working area.
    scene.area->OnClose(true);
    EXPECT_EQ(scene.area->GetInnerWorkingArea(), nullptr);
}
}
