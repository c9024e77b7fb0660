// The touch-mode frame on its own interface thread: starting and ending the thread from the main
// frame, its placement, creation and close, and the hooks that keep the touch pages' views in
// the modes they work with.
#include "app/core/GuiThreadSlot.h"
#include "app/state/Global_C.h"
#include "app/core/ThreadWindows.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/touch/CTouchModeCineTabDlg.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/CTouchModeGenericDlg.h"
#include "frames/touch/CTouchModeThread.h"
#include "frames/touch/CTouchModeWLTabDlg.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/touch/TouchPanelPaintProbe.h"
#include "tests/frames/main/ApplicationMainFrameTest.h"
#include "tests/studies/StudyTestSupport.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CMyTabelator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>

namespace touch_frame_tests {

std::atomic<int>& DeletedThreads()
{
    static std::atomic<int> deleted{0};
    return deleted;
}

// A panel whose cine page is the real one: the panel's own once it makes one, else a page of
// its own (a panel without its window makes none).
class CinePagePanel final : public CTouchModeGenericDlg {
public:
    ~CinePagePanel() override
    {
        if (m_cinePage == &m_ownCinePage)
            m_cinePage = nullptr;
    }
    CTouchModeCineTabDlg& UseCinePage()
    {
        if (m_cinePage == nullptr)
            m_cinePage = &m_ownCinePage;
        return *m_cinePage;
    }

private:
    CTouchModeCineTabDlg m_ownCinePage;
};

// A touch frame that says whether the program started in touch-screen mode.
class StartModeFrame final : public CTouchModeFrameWnd {
public:
    explicit StartModeFrame(bool touchScreenStart) : m_touchScreenStart(touchScreenStart) {}

protected:
    bool IsTouchScreenStart() const override { return m_touchScreenStart; }
    std::unique_ptr<CTouchModeGenericDlg> MakePanel() override { return std::make_unique<CinePagePanel>(); }

private:
    const bool m_touchScreenStart;
};

// The touch thread with the main frame it finds and the start mode of its frame chosen, counting
// its deletions.
class CountedTouchThread final : public CTouchModeThread {
public:
    CountedTouchThread(bool withMainFrame, bool touchScreenStart)
        : m_withMainFrame(withMainFrame), m_touchScreenStart(touchScreenStart)
    {
    }
    ~CountedTouchThread() override { ++DeletedThreads(); }

protected:
    CTouchModeFrameWnd* MakeFrame() override { return new StartModeFrame(m_touchScreenStart); }
    CWnd* FindMainFrame() override { return m_withMainFrame ? CTouchModeThread::FindMainFrame() : nullptr; }

private:
    const bool m_withMainFrame;
    const bool m_touchScreenStart;
};

// A main window that records the end of touch mode and the close requests, and stays open.
class RecordingMainFrame final : public framestest::TestFrame {
public:
    std::atomic<int> closes{0};
    std::atomic<int> touchModeEnds{0};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        if (message == frames::WM_TOUCH_MODE_ENDED)
            ++touchModeEnds;
        return framestest::TestFrame::WindowProc(message, wParam, lParam);
    }
};

// The touch frame the slot holds once its thread has put its window there; null after ten
// seconds.
CTouchModeFrameWnd* WaitForTouchFrame()
{
    GuiThreadSlot& slot = GetTouchModeThreadSlot();
    if (!framestest::PumpUntil([&slot] { return slot.GetMainWindow() != nullptr; }))
        return nullptr;
    return dynamic_cast<CTouchModeFrameWnd*>(slot.GetMainWindowObject());
}

// Stops a touch thread still in the slot and waits until every interface thread has ended.
void StopTouchThreads()
{
    if (CGuiThread* thread = GetTouchModeThreadSlot().Take(); thread != nullptr)
        StopGuiThread(thread, false);
    framestest::PumpUntil([] { return GetGuiThreads().empty(); });
    qvtest::DrainQueue();
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

// --- With the application's main frame ------------------------------------------------------------

class TouchModeFrame : public framestest::ApplicationMainFrameTest {
protected:
    void SetUp() override
    {
        ApplicationMainFrameTest::SetUp();
        NotificationManagerHolder::Get().BindCurrentThread();
        m_receiver = std::make_unique<CGuiThread::CMainThreadNotificationReceiver>();
        NotificationManagerHolder::Get().Register(*m_receiver);
    }
    void TearDown() override
    {
        StopTouchThreads();
        m_receiver.reset();
        ApplicationMainFrameTest::TearDown();
    }

    std::unique_ptr<CGuiThread::CMainThreadNotificationReceiver> m_receiver;
};

TEST_F(TouchModeFrame, TheCommandStartsOneThreadWhoseFrameFillsTheScreenBesideItsPanelAndCloses)
{
    CMainFrame* main = CreateAsTheApplicationDoes();
    ASSERT_NE(main, nullptr);
    const HWND mainWindow = main->GetSafeHwnd();
    main->ShowWindow(SW_SHOW);
    GuiThreadSlot& slot = GetTouchModeThreadSlot();

    main->SendMessage(WM_COMMAND, ID_TOUCH_MODE, 0);
    CGuiThread* thread = slot.Peek();
    ASSERT_NE(thread, nullptr);
    CTouchModeFrameWnd* touch = WaitForTouchFrame();
    ASSERT_NE(touch, nullptr);
    const HWND touchWindow = touch->GetSafeHwnd();
    EXPECT_NE(::GetWindowThreadProcessId(touchWindow, nullptr), ::GetCurrentThreadId());
    EXPECT_EQ(GetTouchScreenMainWindow(), touchWindow);
    EXPECT_EQ(::IsWindowVisible(mainWindow), FALSE) << "the main frame hides while touch mode is on";

    // The frame as its thread made it.
    int kind = 0;
    std::wstring name;
    HMENU menu = reinterpret_cast<HMENU>(1);
    bool menuBarShown = true;
    bool statusBarShown = true;
    RECT client{};
    HWND panel = nullptr;
    ASSERT_TRUE(touch->RunInFrameThread(
        [&] {
            kind = touch->GetFrameKind();
            name = touch->GetControlName();
            menu = ::GetMenu(touchWindow);
            menuBarShown = touch->GetMenuBar().IsVisible() != FALSE;
            statusBarShown = touch->GetStatusBar().IsVisible() != FALSE;
            touch->GetClientRect(&client);
            panel = touch->GetPanel() != nullptr ? touch->GetPanel()->GetSafeHwnd() : nullptr;
        },
        false));
    EXPECT_EQ(kind, 33);
    EXPECT_EQ(name, L"QuenryVada.TouchModeFrame");
    EXPECT_EQ(menu, nullptr);
    EXPECT_FALSE(menuBarShown);
    EXPECT_FALSE(statusBarShown);
    const RECT frameRect = WindowRect(touchWindow);
    EXPECT_EQ(frameRect.left, 0);
    EXPECT_EQ(frameRect.top, 0);
    ASSERT_NE(panel, nullptr) << "the panel is docked";
    EXPECT_NE(::IsWindowVisible(panel), FALSE);
    const RECT panelRect = WindowRect(panel);
    const auto width = static_cast<LONG>(std::lround(250 * GetGlobalData().GetInterfaceScale()));
    EXPECT_EQ(panelRect.right, frameRect.left + client.right) << "at the right edge";
    EXPECT_EQ(panelRect.right - panelRect.left, width);
    EXPECT_EQ(panelRect.top, frameRect.top);
    EXPECT_EQ(panelRect.bottom, frameRect.top + client.bottom) << "as high as the frame's work area";
    // The frame paints on its own thread: the picture is taken once that thread has painted it.
    ASSERT_TRUE(touch->RunInFrameThread(
        [touchWindow] {
            ::RedrawWindow(touchWindow, nullptr, nullptr,
                           RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        },
        false));
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(touchWindow, qvtest::BesideThisProgram("touch-mode-frame.png"), error))
        << error;
    // The picture shows the seven buttons and the tab strip where the panel put them, and the
    // window/level page's controls above the tab list's body.
    CTouchModeGenericDlg* shownPanel = touch->GetPanel();
    for (int i = 0; i < kTouchPanelButtonCount; ++i) {
        const CButtonEx* button = shownPanel->GetButton(static_cast<TouchPanelButton>(i));
        ASSERT_NE(button, nullptr) << i;
        touch_paint_probe::ExpectPainted(*m_host, touchWindow, button->GetSafeHwnd(), "button " + std::to_string(i));
    }
    ASSERT_NE(shownPanel->GetTabList(), nullptr);
    touch_paint_probe::ExpectPainted(*m_host, touchWindow, shownPanel->GetTabList()->GetSafeHwnd(), "the tab list");
    ASSERT_NE(shownPanel->GetWindowLevelPage(), nullptr);
    // Its six step buttons, three pictures and three sliders come first in the z-order.
    HWND control = ::GetWindow(shownPanel->GetWindowLevelPage()->GetSafeHwnd(), GW_CHILD);
    for (int i = 0; i < 12 && control != nullptr; ++i, control = ::GetWindow(control, GW_HWNDNEXT))
        touch_paint_probe::ExpectPainted(*m_host, touchWindow, control, "page control " + std::to_string(i));

    EXPECT_EQ(framestest::CommandState(*main, ID_TOUCH_MODE), std::make_pair(true, 1));

    // Closing the frame ends the thread: the slot lets go and the main frame comes back.
    ::PostMessageW(touchWindow, WM_CLOSE, 0, 0);
    ASSERT_TRUE(framestest::PumpUntil([&slot] { return slot.Peek() == nullptr && GetGuiThreads().empty(); }));
    qvtest::DrainQueue();
    EXPECT_EQ(GetTouchScreenMainWindow(), nullptr);
    EXPECT_EQ(::IsWindow(touchWindow), FALSE);
    EXPECT_NE(::IsWindowVisible(mainWindow), FALSE) << "0x40C brought the hidden windows back";
    EXPECT_EQ(framestest::CommandState(*main, ID_TOUCH_MODE), std::make_pair(true, 0));

    // Again: checked only while the frame is visible; a second command starts no thread and
    // shows the frame again.
    main->SendMessage(WM_COMMAND, ID_TOUCH_MODE, 0);
    thread = slot.Peek();
    touch = WaitForTouchFrame();
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(touch->RunInFrameThread([touch] { touch->ShowWindow(SW_HIDE); }, false));
    EXPECT_EQ(framestest::CommandState(*main, ID_TOUCH_MODE), std::make_pair(true, 0));
    main->SendMessage(WM_COMMAND, ID_TOUCH_MODE, 0);
    EXPECT_EQ(slot.Peek(), thread);
    EXPECT_EQ(GetGuiThreads().size(), 1u);
    EXPECT_NE(::IsWindowVisible(touch->GetSafeHwnd()), FALSE);
    EXPECT_EQ(framestest::CommandState(*main, ID_TOUCH_MODE), std::make_pair(true, 1));
}

// --- With a recording main window ------------------------------------------------------------------

class TouchModeThreadLife : public framestest::FrameThreadTest {
protected:
    void SetUp() override
    {
        FrameThreadTest::SetUp();
        // The touch frame's resource 650 is the English pack's.
        AfxSetResourceHandle(m_texts);
        DeletedThreads() = 0;
    }
    void TearDown() override
    {
        StopTouchThreads();
        FrameThreadTest::TearDown();
    }

    // A counted touch thread in the slot, started; null when it could not start.
    CountedTouchThread* Start(bool withMainFrame, bool touchScreenStart)
    {
        auto* thread = new CountedTouchThread(withMainFrame, touchScreenStart);
        GetTouchModeThreadSlot().Put(thread);
        if (!thread->CreateThread(0, 0)) {
            GetTouchModeThreadSlot().Forget(thread);
            delete thread;
            return nullptr;
        }
        return thread;
    }
};

TEST_F(TouchModeThreadLife, WithoutAMainFrameTheThreadEndsAndLeavesTheSlot)
{
    ASSERT_NE(Start(false, false), nullptr);
    ASSERT_TRUE(framestest::PumpUntil([] { return DeletedThreads().load() == 1; }));
    EXPECT_EQ(GetTouchModeThreadSlot().Peek(), nullptr);
    EXPECT_EQ(GetTouchScreenMainWindow(), nullptr);
}

TEST_F(TouchModeThreadLife, ClosingTheFrameTellsTheMainFrameAndClosesItOnlyInTouchScreenStartMode)
{
    for (const bool touchScreenStart : {false, true}) {
        SCOPED_TRACE(touchScreenStart ? "touch-screen start" : "normal start");
        RecordingMainFrame* main = LoadFrameFrom<RecordingMainFrame>(128);
        ASSERT_NE(main, nullptr);
        DeletedThreads() = 0;
        ASSERT_NE(Start(true, touchScreenStart), nullptr);
        CTouchModeFrameWnd* touch = WaitForTouchFrame();
        ASSERT_NE(touch, nullptr);
        EXPECT_EQ(touch->GetOwnerFrame(), main);

        ::PostMessageW(touch->GetSafeHwnd(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(framestest::PumpUntil([] { return DeletedThreads().load() == 1; }));
        qvtest::DrainQueue();
        EXPECT_EQ(GetTouchModeThreadSlot().Peek(), nullptr);
        EXPECT_EQ(main->touchModeEnds.load(), 1);
        EXPECT_EQ(main->closes.load(), touchScreenStart ? 1 : 0);
    }
}

TEST_F(TouchModeThreadLife, AThreadTheMainFrameStopsEndsWithoutAskingTheMainFrameToCloseAgain)
{
    // The main frame's close takes the thread out of the slot and stops it; in touch-screen start
    // mode the closing touch frame then leaves the main frame's close alone.
    RecordingMainFrame* main = LoadFrameFrom<RecordingMainFrame>(128);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(Start(true, true), nullptr);
    CTouchModeFrameWnd* touch = WaitForTouchFrame();
    ASSERT_NE(touch, nullptr);
    const HWND touchWindow = touch->GetSafeHwnd();

    CGuiThread* thread = GetTouchModeThreadSlot().Take();
    ASSERT_NE(thread, nullptr);
    StopGuiThread(thread, false);
    ASSERT_TRUE(framestest::PumpUntil([] { return DeletedThreads().load() == 1; }));
    qvtest::DrainQueue();
    EXPECT_EQ(::IsWindow(touchWindow), FALSE);
    EXPECT_EQ(main->touchModeEnds.load(), 1);
    EXPECT_EQ(main->closes.load(), 0);
}

TEST_F(TouchModeThreadLife, TheFrameOpensOnTheMonitorOfTheMainFramesRestoredPlace)
{
    UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true}, {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}, false}});
    const struct {
        const char* described;
        POINT mainAt;
        bool minimised;
        POINT expected;
    } cases[] = {
        {"on the first monitor", {100, 100}, false, {0, 0}},
        {"on the second monitor", {1400, 100}, false, {1280, 0}},
        {"minimised from the second monitor", {1400, 100}, true, {1280, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.described);
        RecordingMainFrame* main = LoadFrameFrom<RecordingMainFrame>(128);
        ASSERT_NE(main, nullptr);
        main->MoveWindow(c.mainAt.x, c.mainAt.y, 640, 480);
        if (c.minimised)
            main->ShowWindow(SW_MINIMIZE);
        ASSERT_NE(Start(true, false), nullptr);
        CTouchModeFrameWnd* touch = WaitForTouchFrame();
        ASSERT_NE(touch, nullptr);
        const RECT placed = WindowRect(touch->GetSafeHwnd());
        EXPECT_EQ(placed.left, c.expected.x);
        EXPECT_EQ(placed.top, c.expected.y);
        // The full-screen size of the primary monitor: its work area less the caption.
        EXPECT_EQ(placed.right - placed.left, 1280);
        EXPECT_EQ(placed.bottom - placed.top, 984 - ::GetSystemMetrics(SM_CYCAPTION));
        StopTouchThreads();
    }
}

TEST_F(TouchModeThreadLife, OnlyTheModesOfTheTouchPagesAreAccepted)
{
    ASSERT_NE(LoadFrameFrom<RecordingMainFrame>(128), nullptr);
    ASSERT_NE(Start(true, false), nullptr);
    CTouchModeFrameWnd* touch = WaitForTouchFrame();
    ASSERT_NE(touch, nullptr);
    const struct {
        int mode;
        bool accepted;
    } cases[] = {
        {frames::VM_MOVE, true},
        {frames::VM_ACTIVE_MOVE, true},
        {frames::VM_ZOOM, true},
        {frames::VM_ACTIVE_ZOOM, true},
        {frames::VM_GRAY, true},
        {frames::VM_ACTIVE_GRAY, true},
        {frames::VM_UNKNOWN, true},
        {2, false},
        {20, false},
        {86, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        int before = -1;
        int after = -1;
        BOOL answer = -1;
        std::size_t notified = 0;
        ASSERT_TRUE(touch->RunInFrameThread(
            [&] {
                touch->SetFrameViewMode(frames::VM_MOVE);
                before = touch->GetViewMode();
                framestest::NotificationRecorder<NotificationCode::MouseActionChanged> changes;
                answer = touch->SetFrameViewMode(c.mode);
                after = touch->GetViewMode();
                notified = changes.received.size();
            },
            false));
        if (c.accepted) {
            EXPECT_EQ(after, c.mode);
        } else {
            EXPECT_EQ(answer, FALSE);
            EXPECT_EQ(after, before);
            EXPECT_EQ(notified, 0u) << "no notification 2";
        }
    }
}

// --- The hooks, over fake views ----------------------------------------------------------------------

using viewfakes::As;

class TouchModeFrameHooks : public TouchModeThreadLife {
protected:
    void SetUp() override
    {
        TouchModeThreadLife::SetUp();
        // The main window takes the first area, the touch frame the second.
        viewfakes::TheWorld().areas = {&m_mainArea, &m_touchArea};
        m_touchArea.panes = {&m_pane};
        m_v1.name = "v1";
        m_v2.name = "v2";
        // Presets reach the views as they would through their window/level path.
        m_v1.resolvesPresets = m_v2.resolvesPresets = true;
        m_v1.pane = m_v2.pane = &m_pane;
        m_pane.views = viewfakes::Cells({&m_v1, &m_v2});
        m_pane.selected = 0;
        ASSERT_NE(LoadFrameFrom<RecordingMainFrame>(128), nullptr);
        ASSERT_NE(Start(true, false), nullptr);
        m_touch = WaitForTouchFrame();
        ASSERT_NE(m_touch, nullptr);
        m_v1.frame = m_v2.frame = m_touch;
    }
    void TearDown() override
    {
        StopTouchThreads();
        if (Global_C* state = Global_C::Existing()) {
            state->GetOpenStudies().RemoveAllStudies();
            Global_C::Destroy();
        }
        Profile::DeleteSubKey(L"Modality Settings", L"MR");
        Settings::ResetCache();
        TouchModeThreadLife::TearDown();
    }

    void OnTouchThread(const std::function<void()>& work) { ASSERT_TRUE(m_touch->RunInFrameThread(work, false)); }
    void Command(UINT id)
    {
        OnTouchThread([this, id] { m_touch->SendMessage(WM_COMMAND, id, 0); });
    }

    static utility::intrusive_ptr<odm::SeriesBase_C> MrSeries()
    {
        const utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
        series->SetModality("MR");
        return series;
    }
    static void WritePreset(const wchar_t* name, const wchar_t* window, const wchar_t* key, const wchar_t* type)
    {
        const std::wstring section = std::wstring(L"Modality Settings\\MR\\Presets\\") + name;
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Window", window));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Level", L"40"));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Shape", L"1"));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Key", key));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"WLType", type));
    }

    viewfakes::FakeServices m_fakes;
    viewfakes::FakeWorkingArea m_mainArea;
    viewfakes::FakeWorkingArea m_touchArea;
    viewfakes::FakePane m_pane;
    viewfakes::View m_v1;
    viewfakes::View m_v2;
    CTouchModeFrameWnd* m_touch = nullptr;
};

TEST_F(TouchModeFrameHooks, ClearingAllViewsEmptiesTheActivePaneAndEndsTheViewMode)
{
    OnTouchThread([this] { m_touch->SetFrameViewMode(frames::VM_GRAY); });
    Command(ID_CLEAR_TM_ALL_VIEWS);
    EXPECT_EQ(m_pane.allCleared, 1);
    EXPECT_EQ(m_touch->GetViewMode(), frames::VM_UNKNOWN);

    m_pane.selected = -1;
    Command(ID_CLEAR_TM_ALL_VIEWS);
    EXPECT_EQ(m_pane.allCleared, 1) << "no active pane: nothing";
}

TEST_F(TouchModeFrameHooks, AFunctionKeyAppliesTheFirstPresetBoundToItAndSuvPresetsOnlyWithSuv)
{
    WritePreset(L"Abdomen", L"400", L"F3", L"WL");
    WritePreset(L"Bone", L"2000", L"F3", L"WL");
    WritePreset(L"Pet", L"5", L"F4", L"WL_SUV");
    Settings::ResetCache();
    viewfakes::Show(m_v1, MrSeries());
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CWnd view;
    view.Attach(window);
    m_v1.window = &view;

    const struct {
        const char* described;
        UINT command;
        bool subtraction;
        bool suv;
        double width; // 0: nothing applied
        int kind;
    } cases[] = {
        {"the first preset of F3", ID_WL_PRESET_F3, false, false, 400, ImageData::WindowLevelPreset::kKindUser},
        {"on a subtracted image", ID_WL_PRESET_F3, true, false, 400, ImageData::WindowLevelPreset::kKindUserSubtracted},
        {"an unbound key", ID_WL_PRESET_F5, false, false, 0, 0},
        {"an SUV preset without SUV", ID_WL_PRESET_F4, false, false, 0, 0},
        {"an SUV preset with SUV", ID_WL_PRESET_F4, false, true, 5, ImageData::WindowLevelPreset::kKindUser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.described);
        m_v1.applied.clear();
        m_v1.subtraction = c.subtraction;
        m_v1.suv = c.suv;
        Command(c.command);
        if (c.width == 0) {
            EXPECT_TRUE(m_v1.applied.empty());
            continue;
        }
        ASSERT_EQ(m_v1.applied.size(), 1u);
        EXPECT_EQ(m_v1.applied[0].width, c.width);
        EXPECT_EQ(m_v1.applied[0].kind, c.kind);
    }
    view.Detach();
    ::DestroyWindow(window);
}

TEST_F(TouchModeFrameHooks, AnEmptyFirstViewGetsTheFirstImageOfTheFirstOpenSeries)
{
    const StudiesContainer_C::StudyPtr study =
        Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(studytest::kRoot + "120.1"), false);
    ASSERT_TRUE(study);
    const utility::intrusive_ptr<odm::SeriesBase_C> series = MrSeries();
    series->SetSeriesUID(studytest::kRoot + "120.1.1");
    viewfakes::View holder;
    viewfakes::Show(holder, series);
    ASSERT_GE(series->AddImage(holder.image, false), 0);
    ASSERT_TRUE(study->GetSeriesDict().Insert(series));

    OnTouchThread([this] { m_touch->RefreshDisplays(); });
    ASSERT_EQ(m_pane.imagesShown.size(), 1u);
    EXPECT_EQ(m_pane.imagesShown[0].first, As<IFrameView>(&m_v1));
    EXPECT_EQ(m_pane.imagesShown[0].second, holder.image);

    // A view that shows something, or an update without the flag, is left alone.
    OnTouchThread([this] { m_touch->OnObjectUpdated(nullptr, false); });
    viewfakes::Show(m_v1, series);
    OnTouchThread([this] { m_touch->RefreshDisplays(); });
    EXPECT_EQ(m_pane.imagesShown.size(), 1u);
}

TEST_F(TouchModeFrameHooks, AStudyOpenBeforeTheFrameStartsShowsItsFirstImageInTheFirstView)
{
    // The frame of the fixture started without a study; this one starts over an open study.
    StopTouchThreads();
    const StudiesContainer_C::StudyPtr study =
        Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(studytest::kRoot + "121.1"), false);
    ASSERT_TRUE(study);
    const utility::intrusive_ptr<odm::SeriesBase_C> series = MrSeries();
    series->SetSeriesUID(studytest::kRoot + "121.1.1");
    viewfakes::View holder;
    viewfakes::Show(holder, series);
    ASSERT_GE(series->AddImage(holder.image, false), 0);
    ASSERT_TRUE(study->GetSeriesDict().Insert(series));
    m_pane.imagesShown.clear();
    // The new frame takes the touch frame's area again.
    viewfakes::TheWorld().nextArea = 1;

    ASSERT_NE(Start(true, false), nullptr);
    m_touch = WaitForTouchFrame();
    ASSERT_NE(m_touch, nullptr);
    m_v1.frame = m_v2.frame = m_touch;
    OnTouchThread([] {});
    ASSERT_EQ(m_pane.imagesShown.size(), 1u);
    EXPECT_EQ(m_pane.imagesShown[0].first, As<IFrameView>(&m_v1));
    EXPECT_EQ(m_pane.imagesShown[0].second, holder.image);
}

TEST_F(TouchModeFrameHooks, AViewsZoomAndPanReachItsPanesSegmentOnlyWhenItHasPaneAndSegment)
{
    // The view's own segment is not the one that makes the pane's other views follow.
    viewfakes::Segment ownSegment;
    viewfakes::Segment paneSegment;
    m_v1.segment = &ownSegment;
    const auto apply = [this](viewfakes::View* view) {
        OnTouchThread([this, view] { m_touch->ApplyViewZoomPanToSegment(As<IFrameView>(view)); });
    };
    apply(&m_v1);
    apply(nullptr);
    EXPECT_TRUE(ownSegment.zoomPanViews.empty());
    EXPECT_TRUE(paneSegment.zoomPanViews.empty()) << "a pane without a segment";

    m_pane.segment = &paneSegment;
    apply(&m_v2);
    const std::vector<IFrameView*> expected{As<IFrameView>(&m_v2)};
    EXPECT_EQ(paneSegment.zoomPanViews, expected);
    m_v2.pane = nullptr;
    apply(&m_v2);
    EXPECT_EQ(paneSegment.zoomPanViews, expected) << "a view without a pane";
    EXPECT_TRUE(ownSegment.zoomPanViews.empty());
}

TEST_F(TouchModeFrameHooks, StoppingTheCineForThePanelStopsTheActiveViewsCineThroughTheCinePage)
{
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "a playing cine" : "no cine");
        m_v1.stops.clear();
        m_v1.cinePlaying = playing;
        m_v2.cinePlaying = true;
        const IFrameImageView* pageView = nullptr;
        OnTouchThread([this, &pageView] {
            auto* panel = dynamic_cast<CinePagePanel*>(m_touch->GetPanel());
            ASSERT_NE(panel, nullptr);
            CTouchModeCineTabDlg& page = panel->UseCinePage();
            m_touch->StopCineForPanel();
            pageView = page.GetCurrentView();
        });
        EXPECT_EQ(m_v1.stops, playing ? std::vector<bool>{true} : std::vector<bool>{}) << "back to the first frame";
        EXPECT_FALSE(m_v1.cinePlaying);
        EXPECT_TRUE(m_v2.stops.empty()) << "only the active view";
        EXPECT_EQ(pageView, As<IFrameImageView>(&m_v1));
    }
}
}
