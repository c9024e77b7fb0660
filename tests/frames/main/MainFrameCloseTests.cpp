// The main window's close sequence, as an ordered log of what the later subsystems' fakes were
// asked, with the real study loading queue, on-demand loader and application state; and the
// reaction to a changed display configuration.
#include "app/core/BackgroundComputations.h"
#include "app/core/GuiThreadSlot.h"
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "dicom/STUDY.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowTree.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/FrameKeys.h"
#include "settings/Profile.h"
#include "studies/CJob.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"
#include "studies/StudiesContainer_C.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/fakes/FakeSegmentManager.h"
#include "ui/dialogs/CMemoryStatisticsDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using framestest::FrameThreadTest;

// Where the main frame's docking layout goes (its dock-state key and resource 128).
constexpr wchar_t kLayoutSection[] = L"Windows\\Main\\DockState\\DockingManager-128";
constexpr wchar_t kLayoutValue[] = L"DockingPaneAndPaneDividers";

bool HasStoredLayout()
{
    std::vector<BYTE> stored;
    return Profile::ReadRegistryBinary(kLayoutSection, kLayoutValue, stored);
}

// What the close steps did, in order; the fakes and probes below write it.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// The answers the message boxes give, in order; Yes once they are used up.
std::vector<int>& Answers()
{
    static std::vector<int> answers;
    return answers;
}
// Run inside the first box that is shown (a second close request from within the first).
std::function<void()>& InsideTheBox()
{
    static std::function<void()> action;
    return action;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::size_t OpenStudyCount()
{
    Global_C* state = Global_C::Existing();
    return state != nullptr ? state->GetOpenStudies().GetStudies()->size() : 0;
}

int AnsweringBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    Log().push_back("ask " + Narrow(text != nullptr ? text : L"") + " (open studies " +
                    std::to_string(OpenStudyCount()) + ", default " + std::to_string((style & MB_DEFMASK) >> 8) + ")");
    if (std::function<void()> action = std::exchange(InsideTheBox(), nullptr))
        action();
    if (Answers().empty())
        return IDYES;
    const int answer = Answers().front();
    Answers().erase(Answers().begin());
    return answer;
}

class RecordingSectionCache final : public state::SectionCache {
public:
    void Clear() override { Log().emplace_back("section cache cleared"); }
    void RemoveStudy(const std::string&) override {}
};

class RecordingSectionLines final : public state::SectionLines {
public:
    bool IsSectionLineShownInView(const CBaseView*, const CBaseView*) const override { return false; }
    void Clear() override { Log().emplace_back("section lines cleared"); }
};

class CountingMonitors final : public state::Monitors {
public:
    void Load() override {}
    void Refresh() override { ++refreshes; }
    static inline int refreshes = 0;
};

// A segment manager whose synchronisation runs until it is stopped.
class RecordingSegmentManager final : public framefakes::FakeSegmentManager {
public:
    RecordingSegmentManager() { synchronisationMode = 1; }
    void StopSynchronisation() override { Log().emplace_back("segment synchronisation stopped"); }
};

class RecordingLayouts final : public LayoutStandIn {
public:
    void SaveOnClose() override { Log().emplace_back("layouts stored"); }
};

// The stand-in's tools pane and panel, with the panel's page state stored into the log.
class RecordingToolsPanel final : public ToolsPanelStandIn {
public:
    void SavePageState(CToolsGenericDlg&) override { Log().emplace_back("tools pages saved"); }
};

// A main frame that notes, as soon as its own WM_DESTROY handling is done (its child windows
// still exist then), which of its timers and its tools pane were left; the object goes with
// the window, so the notes are kept outside it.
struct LeftAtDestroy {
    bool seen = false;
    bool timer2 = false;
    bool timer4 = false;
    bool timerIds = false;
    bool toolsPane = false;
    bool toolsPaneWindow = false;
};

class DestroyWatchedMainFrame final : public CMainFrame {
public:
    static inline LeftAtDestroy left;
    HWND toolsPaneWindow = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const HWND window = m_hWnd;
        const LRESULT result = CMainFrame::WindowProc(message, wParam, lParam);
        if (message == WM_DESTROY) {
            left.seen = true;
            // Killing a timer that is still set succeeds.
            left.timer2 = ::KillTimer(window, 2) != FALSE;
            left.timer4 = ::KillTimer(window, 4) != FALSE;
            left.timerIds = GetTimer2Id() != 0 || GetTimer4Id() != 0;
            left.toolsPane = GetToolsPane() != nullptr;
            left.toolsPaneWindow = ::IsWindow(toolsPaneWindow) != FALSE;
        }
        return result;
    }
};

// The memory-statistics window the frame owns, or null.
HWND FindMemoryStatisticsWindow(HWND frame)
{
    struct Search {
        HWND frame;
        HWND found;
    } search{frame, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(data);
            if (::GetWindow(window, GW_OWNER) == wanted.frame &&
                dynamic_cast<CMemoryStatisticsDlg*>(CWnd::FromHandlePermanent(window)) != nullptr) {
                wanted.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Notes, when the closing is announced, what had already stopped by then.
class LoadersStoppedProbe final : public CNotificationTarget {
public:
    const NotificationMap& GetNotificationMap() const override;
    INT_PTR OnLoadersStopped(UINT_PTR, UINT_PTR)
    {
        std::string entry = "25";
        if (queue != nullptr)
            entry += queue->m_hThread == nullptr ? ", queue stopped" : ", queue running";
        for (HWND window : otherFrames)
            entry += ::IsWindow(window) != FALSE ? ", other frame open" : ", other frame gone";
        for (HWND window : ownedByTheMainFrame)
            entry += ::GetWindow(window, GW_OWNER) == mainFrame ? ", extra frame owned" : ", extra frame not owned";
        if (frame != nullptr) {
            const std::vector<int>& numbers = frame->GetThumbnailsBarNumbers();
            entry += ", further bars " + std::to_string(std::count_if(numbers.begin(), numbers.end(),
                                                                      [](int number) { return number != 1; }));
        }
        Log().push_back(entry);
        return 1;
    }

    CQueueManager* queue = nullptr;
    CMainFrame* frame = nullptr;
    HWND mainFrame = nullptr;
    std::vector<HWND> otherFrames;
    std::vector<HWND> ownedByTheMainFrame;
};

const NotificationMapEntry kLoadersStoppedEntries[] = {
    NotificationEntry<&LoadersStoppedProbe::OnLoadersStopped>(static_cast<std::uint32_t>(25)), kEndOfNotificationMap};
const NotificationMap kLoadersStoppedMap{nullptr, kLoadersStoppedEntries};
const NotificationMap& LoadersStoppedProbe::GetNotificationMap() const
{
    return kLoadersStoppedMap;
}

class MainFrameClose : public FrameThreadTest {
protected:
    void SetUp() override
    {
        FrameThreadTest::SetUp();
        // The class library's profile is the program's, as the application object sets it.
        m_application.SetRegistryKey(L"Morvask Software");
        m_application.m_pszProfileName = framestest::TheTestApplication().GetProfileName();
        Log().clear();
        Answers().clear();
        InsideTheBox() = nullptr;
        platform::RegisterMessageBoxReplacement(&AnsweringBox);
        state::MemberMaker<state::SectionCache>::Register([] { return std::make_unique<RecordingSectionCache>(); });
        state::MemberMaker<state::SectionLines>::Register([] { return std::make_unique<RecordingSectionLines>(); });
        CProgressDlg::RegisterMaker(
            [](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
                return std::unique_ptr<CProgressDlg>(
                    std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent));
            });
        SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&m_segmentManager));
        SetLayoutServices(std::make_unique<RecordingLayouts>());
        SetToolsPanelServices(std::make_unique<RecordingToolsPanel>());
        GetBackgroundComputations().AddStopper([this] {
            Log().push_back(std::string("background computations stopped") +
                            (::IsWindow(m_printWindow) != FALSE ? ", other frames open" : ""));
        });
        NotificationManagerHolder::Get().Register(m_probe);
    }
    void TearDown() override
    {
        NotificationManagerHolder::Get().Unregister(m_probe);
        if (::IsWindow(m_extraWindow) != FALSE)
            ::DestroyWindow(m_extraWindow);
        // The frames go while the fakes that made their objects are still there.
        FrameThreadTest::TearDown();
        Profile::DeleteRegistryValue(L"Settings", L"ExitConfirmation");
        Profile::DeleteRegistryValue(L"Settings", L"MemoryStatistics");
        SetToolsPanelServices(nullptr);
        SetLayoutServices(nullptr);
        SetScreenSegmentServices(nullptr);
        CProgressDlg::RegisterMaker(nullptr);
        if (Global_C* state = Global_C::Existing(); state != nullptr)
            state->GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        state::MemberMaker<state::SectionCache>::Register(nullptr);
        state::MemberMaker<state::SectionLines>::Register(nullptr);
        platform::RemoveMessageBoxReplacement();
    }

    // A main frame with a started queue, a segment manager and one open study; the probe of the
    // closing announcement watches its queue.
    template <class Frame = CMainFrame>
    Frame* LoadClosableFrame()
    {
        auto* frame = LoadFrameFrom<Frame>(128);
        if (frame == nullptr)
            return nullptr;
        EXPECT_TRUE(frame->GetQueueManager().Start());
        EXPECT_NE(frame->GetSegmentManager(), nullptr);
        STUDY record;
        record.studyInstanceUID = "1.2.826.0.1.3680043.10.543.151.1";
        EXPECT_TRUE(Global_C::Instance().GetOpenStudies().OpenStudy(record, false));
        m_probe.queue = &frame->GetQueueManager();
        m_probe.frame = frame;
        m_probe.mainFrame = frame->GetSafeHwnd();
        return frame;
    }

    // The frame and its window went: the fixture must not touch the object again.
    void Forget(CMainFrame* frame) { std::erase(m_frames, static_cast<CWnd*>(frame)); }

    // Whether WM_QUIT with `code` waits in this thread's queue behind the messages posted before
    // it, which are handled first (the quit comes out only once they are gone).
    static bool TakeQuit(WPARAM code)
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            if (message.message == WM_QUIT)
                return message.wParam == code;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return false;
    }

    // A frame of an extra monitor; it deletes itself with its window.
    CWorkingAreaFrameWnd* MakeExtraFrame()
    {
        auto* extra = new CWorkingAreaFrameWnd;
        if (!extra->Create(nullptr, L"extra screen", WS_OVERLAPPEDWINDOW)) {
            delete extra;
            return nullptr;
        }
        m_extraWindow = extra->GetSafeHwnd();
        return extra;
    }

    void CloseAndCheckEveryStep(const std::function<void(CMainFrame&)>& request);

    LoadersStoppedProbe m_probe;
    RecordingSegmentManager m_segmentManager;
    HWND m_printWindow = nullptr;
    HWND m_extraWindow = nullptr;
};

// The whole sequence on a frame with its bars, tools pane and timers, two other frames' threads,
// an extra-screen frame and further thumbnails bars, started by `request`.
void MainFrameClose::CloseAndCheckEveryStep(const std::function<void(CMainFrame&)>& request)
{
    // Two other frames on threads of their own, in the application's slots.
    framestest::TestFrame* print = StartFrameThread(frames::kDicomPrintFrameKind);
    framestest::TestFrame* touch = StartFrameThread(frames::kTouchModeFrameKind);
    ASSERT_NE(print, nullptr);
    ASSERT_NE(touch, nullptr);
    GetDicomPrintThreadSlot().Put(m_threads[0]);
    GetTouchModeThreadSlot().Put(m_threads[1]);
    m_printWindow = print->GetSafeHwnd();
    m_probe.otherFrames = {print->GetSafeHwnd(), touch->GetSafeHwnd()};

    CMainFrame* frame = LoadClosableFrame();
    ASSERT_NE(frame, nullptr);
    CWorkingAreaFrameWnd* extra = MakeExtraFrame();
    ASSERT_NE(extra, nullptr);
    frame->AddExtraScreenFrame(extra);
    m_probe.ownedByTheMainFrame = {extra->GetSafeHwnd()};
    // A further thumbnails bar, floating and docked: both go before the layout is stored.
    ASSERT_NE(frame->CreateThumbnailsBar(true, false), nullptr);
    ASSERT_NE(frame->CreateThumbnailsBar(false, false), nullptr);
    ASSERT_EQ(std::count_if(frame->GetThumbnailsBarNumbers().begin(), frame->GetThumbnailsBarNumbers().end(),
                            [](int number) { return number != 1; }),
              2);
    ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"ExitConfirmation", L"Really leave?"));
    const std::wstring positions = Settings::GetWindowPositionsKey(frame);
    Profile::DeleteValue(positions.c_str(), L"MainFrame");
    Profile::DeleteRegistryValue(kLayoutSection, kLayoutValue);
    const HWND window = frame->GetSafeHwnd();

    ASSERT_NE(frame->GetMainToolBar(), nullptr);
    ASSERT_NE(frame->GetToolsDialog(), nullptr);
    CBasePane* mainToolBar = frame->GetMainToolBar();

    request(*frame);

    EXPECT_FALSE(::IsWindow(window));
    Forget(frame);
    m_threads.clear(); // stopped by the close; the fixture's receiver deletes them
    EXPECT_EQ(GetDicomPrintThreadSlot().Peek(), nullptr);
    EXPECT_EQ(GetTouchModeThreadSlot().Peek(), nullptr);
    // The layouts were never initialised by a first show, so they are not stored.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "ask Really leave? (open studies 0, default 1)",
                         "section cache cleared",
                         "section lines cleared",
                         "background computations stopped, other frames open",
                         "segment synchronisation stopped",
                         "tools pages saved",
                         "25, queue stopped, other frame gone, other frame gone, extra frame owned, further bars 0",
                     }));
    EXPECT_EQ(m_fakes.log.mainToolbarsSaved, std::vector<CBasePane*>{mainToolBar});
    EXPECT_EQ(OpenStudyCount(), 0u);
    // Shown, so its placement and its docking layout were stored.
    EXPECT_FALSE(Profile::ReadString(positions.c_str(), L"MainFrame").empty());
    EXPECT_TRUE(HasStoredLayout());
    EXPECT_TRUE(TakeQuit(0));
}

TEST_F(MainFrameClose, TheStepsRunInOrderAndTheWindowGoesWithAQuitOfZero)
{
    CloseAndCheckEveryStep([](CMainFrame& frame) { frame.SendMessage(WM_CLOSE, 0, 0); });
}

TEST_F(MainFrameClose, TheExitCommandRunsTheSameSequence)
{
    CloseAndCheckEveryStep([](CMainFrame& frame) { frame.SendMessage(WM_COMMAND, ID_APP_EXIT, 0); });
}

TEST_F(MainFrameClose, TheMemoryStatisticsWindowGoesFirstAndStaysGoneWhenTheCloseIsRefused)
{
    // Read once per process: stored before the frame asks.
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"MemoryStatistics", 1));
    AfxSetResourceHandle(m_texts); // the dialog's template is the program's
    CMainFrame* frame = LoadClosableFrame();
    ASSERT_NE(frame, nullptr);
    const HWND statistics = FindMemoryStatisticsWindow(frame->GetSafeHwnd());
    ASSERT_NE(statistics, nullptr);
    EXPECT_NE(::IsWindowVisible(statistics), FALSE);
    utility::intrusive_ptr<CJob> job(new CJob(1));
    job->study.studyInstanceUID = "1.2.826.0.1.3680043.10.543.151.3";
    {
        const std::lock_guard guard(frame->GetQueueManager().jobLock);
        ASSERT_EQ(frame->GetQueueManager().activeJobs.Add(job, true, false, false), job);
    }
    bool goneAtTheQuestion = false;
    InsideTheBox() = [&] { goneAtTheQuestion = ::IsWindow(statistics) == FALSE; };
    Answers() = {IDNO};

    frame->SendMessage(WM_CLOSE, 0, 0);

    EXPECT_TRUE(goneAtTheQuestion) << "the window goes before the pending jobs are asked about";
    ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    EXPECT_FALSE(::IsWindow(statistics));
    EXPECT_EQ(FindMemoryStatisticsWindow(frame->GetSafeHwnd()), nullptr);
    {
        const std::lock_guard guard(frame->GetQueueManager().jobLock);
        EXPECT_TRUE(frame->GetQueueManager().activeJobs.Remove(job.get()));
    }

    // The next close finds no window to destroy and goes through.
    const HWND window = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(window));
    Forget(frame);
    EXPECT_TRUE(TakeQuit(0));
}

TEST_F(MainFrameClose, PendingLoadJobsAnsweredNoKeepTheWindowWithItsStudies)
{
    CMainFrame* frame = LoadClosableFrame();
    ASSERT_NE(frame, nullptr);
    utility::intrusive_ptr<CJob> job(new CJob(1));
    job->study.studyInstanceUID = "1.2.826.0.1.3680043.10.543.151.2";
    {
        const std::lock_guard guard(frame->GetQueueManager().jobLock);
        ASSERT_EQ(frame->GetQueueManager().activeJobs.Add(job, true, false, false), job);
    }
    Answers() = {IDNO};

    frame->SendMessage(WM_CLOSE, 0, 0);

    ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    EXPECT_FALSE(frame->IsClosing());
    EXPECT_EQ(Log(), (std::vector<std::string>{"ask " + Narrow(LoadStringText(IDS_JOB_ACTIVE__ASK_TO_EXIT)) +
                                               " (open studies 1, default 0)"}));
    EXPECT_EQ(OpenStudyCount(), 1u);
    EXPECT_NE(frame->GetQueueManager().m_hThread, nullptr) << "the queue goes on";
    EXPECT_FALSE(TakeQuit(0));
    const std::lock_guard guard(frame->GetQueueManager().jobLock);
    EXPECT_TRUE(frame->GetQueueManager().activeJobs.Remove(job.get()));
}

TEST_F(MainFrameClose, TheExitQuestionAnsweredNoKeepsTheWindowWithNoStudyAndAnyLengthIsAsked)
{
    CMainFrame* frame = LoadClosableFrame();
    ASSERT_NE(frame, nullptr);
    const std::wstring question(5000, L'?');
    ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"ExitConfirmation", question.c_str()));
    Answers() = {IDNO};

    frame->SendMessage(WM_CLOSE, 0, 0);

    ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    EXPECT_EQ(Log(), (std::vector<std::string>{"ask " + Narrow(question) + " (open studies 0, default 1)"}));
    EXPECT_EQ(OpenStudyCount(), 0u);
    EXPECT_NE(frame->GetQueueManager().m_hThread, nullptr);

    // A later close goes through.
    Log().clear();
    Answers() = {IDYES};
    const HWND window = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(window));
    Forget(frame);
    EXPECT_EQ(Log().front(), "ask " + Narrow(question) + " (open studies 0, default 1)");
    EXPECT_TRUE(TakeQuit(0));
}

TEST_F(MainFrameClose, ACloseRequestFromInsideTheFirstDoesNothing)
{
    CMainFrame* frame = LoadClosableFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"ExitConfirmation", L"Leave?"));
    const HWND window = frame->GetSafeHwnd();
    bool openDuringTheSecond = false;
    InsideTheBox() = [&] {
        ::SendMessageW(window, WM_CLOSE, 0, 0);
        openDuringTheSecond = ::IsWindow(window) != FALSE;
    };

    frame->SendMessage(WM_CLOSE, 0, 0);

    EXPECT_TRUE(openDuringTheSecond);
    EXPECT_FALSE(::IsWindow(window));
    Forget(frame);
    // One question and one announcement: the inner request ran no step.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "ask Leave? (open studies 0, default 1)"), 1);
    EXPECT_EQ(
        std::count_if(Log().begin(), Log().end(), [](const std::string& entry) { return entry.starts_with("25"); }), 1);
    // After the close the window is gone: a further request reaches nothing.
    EXPECT_EQ(::SendMessageW(window, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(TakeQuit(0));
}

TEST_F(MainFrameClose, AHiddenFrameStoresNoPlacementAndNoLayout)
{
    CMainFrame* frame = LoadClosableFrame();
    ASSERT_NE(frame, nullptr);
    const std::wstring positions = Settings::GetWindowPositionsKey(frame);
    Profile::DeleteValue(positions.c_str(), L"MainFrame");
    Profile::DeleteRegistryValue(kLayoutSection, kLayoutValue);
    frame->ShowWindow(SW_HIDE);

    frame->SendMessage(WM_CLOSE, 0, 0);

    Forget(frame);
    EXPECT_TRUE(Profile::ReadString(positions.c_str(), L"MainFrame").empty());
    EXPECT_FALSE(HasStoredLayout());
    EXPECT_TRUE(TakeQuit(0));
}

TEST_F(MainFrameClose, DestroyingTheWindowClosesTheEmbeddedAreaForGoodAndStopsTheBackgroundWork)
{
    DestroyWatchedMainFrame* frame = LoadClosableFrame<DestroyWatchedMainFrame>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsPane(), nullptr);
    frame->toolsPaneWindow = GetToolsPanelServices().GetPaneOf(*frame->GetToolsPane())->GetSafeHwnd();
    ASSERT_NE(::IsWindow(frame->toolsPaneWindow), FALSE);
    ASSERT_NE(frame->GetTimer2Id(), 0u);
    ASSERT_NE(frame->GetTimer4Id(), 0u);
    DestroyWatchedMainFrame::left = {};
    // Only its identity matters: the fake services never look inside.
    alignas(8) static char embeddedArea[8];
    frame->SetEmbeddedWorkingArea(reinterpret_cast<CEmbeddedWorkingAreaWnd*>(embeddedArea));
    CEmbeddedWorkingAreaGenericOwner* owner = frame;

    // Destroyed without a close, as when the program ends otherwise.
    frame->DestroyWindow();

    Forget(frame);
    EXPECT_EQ(m_fakes.log.embeddedAreasClosed,
              (std::vector<std::pair<CEmbeddedWorkingAreaGenericOwner*, bool>>{{owner, true}}));
    EXPECT_EQ(Log(), std::vector<std::string>{"background computations stopped"});
    // The timers and the tools pane went in the frame's own WM_DESTROY, before its children.
    ASSERT_TRUE(DestroyWatchedMainFrame::left.seen);
    EXPECT_FALSE(DestroyWatchedMainFrame::left.timer2);
    EXPECT_FALSE(DestroyWatchedMainFrame::left.timer4);
    EXPECT_FALSE(DestroyWatchedMainFrame::left.timerIds);
    EXPECT_FALSE(DestroyWatchedMainFrame::left.toolsPane);
    EXPECT_FALSE(DestroyWatchedMainFrame::left.toolsPaneWindow);
    EXPECT_TRUE(TakeQuit(0));
}

// --- The display configuration changed ----------------------------------------------------------

class MainFrameDisplayChange : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CountingMonitors::refreshes = 0;
        state::MemberMaker<state::Monitors>::Register([] { return std::make_unique<CountingMonitors>(); });
        ASSERT_NE(Global_C::Instance().GetMonitors(), nullptr);
    }
    void TearDown() override
    {
        if (::IsWindow(m_extraWindow) != FALSE)
            ::DestroyWindow(m_extraWindow);
        FrameTest::TearDown();
        Global_C::Destroy();
        state::MemberMaker<state::Monitors>::Register(nullptr);
    }

    // Whether the frame got 0x408 with both parameters 0 (taken out of the queue).
    static bool TakeRecreate3DViews(HWND frame)
    {
        MSG message;
        return PeekMessageW(&message, frame, WM_USER + 8, WM_USER + 8, PM_REMOVE) != FALSE && message.wParam == 0 &&
               message.lParam == 0;
    }

    HWND m_extraWindow = nullptr;
};

TEST_F(MainFrameDisplayChange, TheMonitorsAreReadAgainTheViewsRecreatedAndOnlyFullScreenFramesLaidOut)
{
    auto* frame = LoadFrameFrom<CMainFrame>(128);
    ASSERT_NE(frame, nullptr);
    auto* extra = new CWorkingAreaFrameWnd;
    ASSERT_TRUE(extra->Create(nullptr, L"extra screen", WS_OVERLAPPEDWINDOW));
    m_extraWindow = extra->GetSafeHwnd();
    frame->AddExtraScreenFrame(extra);

    const struct {
        int mode;
        int layouts;
    } cases[] = {{0, 0}, {1, 1}};
    int refreshes = 0;
    for (const auto& c : cases) {
        frame->SetFullScreenMode(c.mode);
        qvtest::DrainQueue();
        framestest::AsFake(frame->GetWorkingArea())->layouts = 0;
        extra->layouts = 0;

        EXPECT_EQ(frame->SendMessage(WM_DISPLAYCHANGE, 32, (1024 << 16) | 1280), 1) << c.mode;

        EXPECT_EQ(CountingMonitors::refreshes, ++refreshes) << c.mode;
        EXPECT_TRUE(TakeRecreate3DViews(frame->GetSafeHwnd())) << c.mode;
        EXPECT_EQ(framestest::AsFake(frame->GetWorkingArea())->layouts, c.layouts) << c.mode;
        EXPECT_EQ(extra->layouts, c.layouts) << c.mode;
    }
    frame->SetFullScreenMode(0);
}

}
