// The main frame class: its notification map over the generic one, its control name, the region
// tools it adds to a tools handler, its lazily made resources, the region-target view, its place
// as the application's main frame and the study-loading calls marshalled to its thread.
#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/VolumeRendering.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/registry/RegistryText.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/WindowClassOnce.h"
#include "tests/frames/ViewServiceFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using framestest::MainFrameTest;
using viewfakes::As;

// Walks the entries up to the one with a null handler, which ends the table, so the map must carry
// such an end entry. Order and duplicates are kept, which lets a test compare the exact table.
std::vector<std::uint32_t> OwnCodes(const NotificationMap& map)
{
    std::vector<std::uint32_t> codes;
    for (const NotificationMapEntry* entry = map.entries; entry->handler != nullptr; ++entry)
        codes.push_back(entry->code);
    return codes;
}

// Follows the base pointers until null and merges the codes of each map on the way. Being a set,
// it counts a code that a derived map repeats from its base once and loses the order; a null map
// gives an empty set.
std::set<std::uint32_t> ChainCodes(const NotificationMap* map)
{
    std::set<std::uint32_t> codes;
    for (; map != nullptr; map = map->base) {
        for (const std::uint32_t code : OwnCodes(*map))
            codes.insert(code);
    }
    return codes;
}

// --- Without a window: the map, lazily made objects, the region target ---------------------------

// Stands for the volume-rendering caches; counts what the frame made and freed.
struct CacheLog {
    int made = 0;
    int deleted = 0;
};

class CountingVolumeRendering final : public VolumeRenderingStandIn {
public:
    // Only a reference to the log is kept, so the log must outlive the installed services. The
    // tests therefore put nullptr back before their log leaves scope.
    explicit CountingVolumeRendering(CacheLog& log) : m_log(log) {}
    VlmRndResourceCache* CreateResourceCache() override
    {
        ++m_log.made;
        // The cache is a heap int behind a foreign pointer type. It has to come back through
        // DeleteResourceCache, which casts it to int again before deleting it.
        return As<VlmRndResourceCache>(new int(0));
    }
    void DeleteResourceCache(VlmRndResourceCache* cache) override
    {
        // A null cache is not counted, so the deleted count rises only for caches that really
        // existed.
        if (cache == nullptr)
            return;
        ++m_log.deleted;
        delete As<int>(cache);
    }

private:
    CacheLog& m_log;
};

// A main frame with further working areas before its own, as the frames of other monitors add
// theirs.
class MainFrameWithAreas final : public CMainFrame {
public:
    void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded) override
    {
        // The base fills in the frame's own areas first; the further ones then go in front of
        // them, so a search that simply took the first area would land in the wrong one.
        CMainFrame::GetWorkingAreas(areas, includeEmbedded);
        areas.insert(areas.begin(), furtherAreas.begin(), furtherAreas.end());
    }
    // Borrowed pointers: the fixture owns the areas.
    std::vector<IFrameWorkingArea*> furtherAreas;
};

// Builds a frame without a window over two working areas: its own with the panes first and second,
// and another, listed ahead of it, with the pane third. The frame is optional so that a test can
// end it early, and it is declared last so that it is destroyed before the panes, areas and fake
// services it uses.
class MainFrameObject : public ::testing::Test {
protected:
    MainFrameObject()
    {
        own.panes = {&first, &second};
        other.panes = {&third};
        // Set before the frame is constructed, so the area is there whenever the frame asks for
        // it.
        viewfakes::TheWorld().areas = {&own};
        frame.emplace();
        frame->furtherAreas = {&other};
    }

    viewfakes::FakeServices fakes;
    viewfakes::FakeWorkingArea own, other;
    viewfakes::FakePane first, second, third;
    std::optional<MainFrameWithAreas> frame;
};

TEST_F(MainFrameObject, TheNotificationMapAddsExactlyItsCodesToTheGenericMap)
{
    const NotificationMap& map = frame->GetNotificationMap();
    // Compared as a vector, so the order of the entries and any repeated code matter here, unlike
    // in the check of the whole chain below.
    EXPECT_EQ(OwnCodes(map), (std::vector<std::uint32_t>{110, 111, 53, 15, 1, 8, 4, 109, 28}));
    // Compared by address: the qualified call bypasses the override and gives the generic frame's
    // own map, which must be the very object the chain continues with.
    EXPECT_EQ(map.base, &frame->CGenericFrameWnd::GetNotificationMap()) << "the generic map is the base";
    // The frame answers the generic frame's codes and its own, and no other.
    const std::set<std::uint32_t> expected{69,  70,  68, 114, 126, 112, 129, 134, 135,
                                           110, 111, 53, 15,  1,   8,   4,   109, 28};
    // Nine codes of the generic frame and nine of the main frame, with none in common, make
    // eighteen.
    EXPECT_EQ(ChainCodes(&map), expected);
}

TEST_F(MainFrameObject, AChangedPaneTagDropsTheAppliedProtocolsName)
{
    // Without a successful registration neither send would reach the frame, and the check after
    // code 54 would pass for the wrong reason.
    ASSERT_TRUE(NotificationManagerHolder::Get().Register(*frame));
    frame->SetProtocolName("Chest CT");
    NotificationManagerHolder::Get().Send(54);
    EXPECT_EQ(frame->GetProtocolName(), "Chest CT") << "another code leaves it";
    NotificationManagerHolder::Get().Send(53);
    EXPECT_EQ(frame->GetProtocolName(), "");
    // The frame leaves the manager with its destructor: a later send reaches nobody.
    frame.reset();
    EXPECT_EQ(NotificationManagerHolder::Get().Send(53), 1);
}

// Each deletion goes through a base class pointer, which static_cast may shift to another address
// inside the object. Only a virtual destructor in that base leads back to the main frame's
// destructor. The proof is the resource cache, which the frame frees when it goes.
TEST_F(MainFrameObject, DeletedThroughAnyOfItsInterfacesTheWholeFrameGoes)
{
    CacheLog log;
    SetVolumeRenderingServices(std::make_unique<CountingVolumeRendering>(log));
    using Deletion = void (*)(CMainFrame*);
    const std::pair<const char*, Deletion> deletions[] = {
        {"the embedded areas' owner",
         [](CMainFrame* main) { delete static_cast<CEmbeddedWorkingAreaGenericOwner*>(main); }},
        {"the notification target", [](CMainFrame* main) { delete static_cast<CNotificationTarget*>(main); }},
        {"the event handler pack", [](CMainFrame* main) { delete static_cast<events::handler_pack*>(main); }},
    };
    int expected = 0;
    for (const auto& [name, deletion] : deletions) {
        SCOPED_TRACE(name);
        // Made with plain new because the deletion under test takes ownership.
        auto* main = new CMainFrame;
        // Gives the destructor a cache to free; without one the deleted count could not show that
        // it ran.
        ASSERT_NE(main->GetVlmRndResources(true), nullptr);
        deletion(main);
        // The log is shared by all the rounds, so the count must read 1, 2 and 3 after them.
        EXPECT_EQ(log.deleted, ++expected) << "the main frame's own destructor ran";
    }
    SetVolumeRenderingServices(nullptr);
}

TEST_F(MainFrameObject, TheVolumeRenderingResourcesAreMadeOnlyWhenAskedToAndGoWithTheFrame)
{
    CacheLog log;
    SetVolumeRenderingServices(std::make_unique<CountingVolumeRendering>(log));
    {
        CMainFrame main;
        // With false the call only looks: it returns what exists and makes nothing.
        EXPECT_EQ(main.GetVlmRndResources(false), nullptr);
        EXPECT_EQ(log.made, 0);
        VlmRndResourceCache* cache = main.GetVlmRndResources(true);
        ASSERT_NE(cache, nullptr);
        // Once made, the cache is handed out again whichever flag is passed, so the made count
        // stays at 1.
        EXPECT_EQ(main.GetVlmRndResources(true), cache);
        EXPECT_EQ(main.GetVlmRndResources(false), cache);
        EXPECT_EQ(log.made, 1);
    }
    // The inner scope has ended the frame by now, while the counting services are still installed
    // to receive the deletion.
    EXPECT_EQ(log.deleted, 1);
    SetVolumeRenderingServices(nullptr);
}

// Kinds given to the fake views; the region target depends on the kind of the active view and on
// that of the candidates.
constexpr std::uint32_t k3D = 5;
constexpr std::uint32_t kImage = 11;
constexpr std::uint32_t kSection = 19;
constexpr std::uint32_t kFusionImage = 75;
constexpr std::uint32_t kFusionSection = 147;
constexpr std::uint32_t kCpr = 2051;

// The table varies the active view's kind and series and those of the first candidate, while the
// second candidate always fits. For example, an active image view (11) with a target of kind 5 but
// another series skips the target and yields later.
TEST_F(MainFrameObject, TheRegionTargetIsTheActive3DViewOrThe3DViewOfTheSameSeriesInItsWorkingArea)
{
    using viewfakes::View;
    const viewfakes::SeriesPtr shown = odm::SeriesBase_C::Create(nullptr);
    const viewfakes::SeriesPtr otherSeries = odm::SeriesBase_C::Create(nullptr);
    // The first pane's second cell is the active view; candidates follow it.
    View active, wrongSeries, target, later, elsewhere;
    // Cell 0 holds a 3D view of the other series and cell 1 the active view, so the search meets a
    // 3D view it must pass over before it gets to the second pane.
    first.views = viewfakes::Cells({&wrongSeries, &active});
    second.views = viewfakes::Cells({&target, &later});
    third.views = viewfakes::Cells({&elsewhere});
    // Each view also needs the pointer back to its pane, since the cells alone only lead from pane
    // to view.
    for (View* view : {&wrongSeries, &active})
        view->pane = &first;
    for (View* view : {&target, &later})
        view->pane = &second;
    elsewhere.pane = &third;

    struct Case {
        const char* name;
        std::uint32_t activeType;
        bool activeShowsSeries;
        bool targetIs3D;
        bool targetShowsSeries;
        View* expected;
    };
    const Case cases[] = {
        {"an active 3D view is its own target", k3D, true, true, true, &active},
        {"an image view finds the first 3D view of its series", kImage, true, true, true, &target},
        {"so does a section view", kSection, true, true, true, &target},
        {"and the fusion views", kFusionImage, true, true, true, &target},
        {"", kFusionSection, true, true, true, &target},
        {"a 3D view of another series does not count", kImage, true, true, false, &later},
        {"nor a view of the series that is no 3D view", kSection, true, false, true, &later},
        {"a curved reformation view has no target", kCpr, true, true, true, nullptr},
        {"an image view that shows nothing has none", kImage, false, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cell 1 of the first pane is the active view.
        first.selected = 1;
        active.kind = c.activeType;
        active.series = c.activeShowsSeries ? shown : nullptr;
        // Assigning a fresh view also wipes the pane pointer, so it has to be set again.
        wrongSeries = View{};
        wrongSeries.pane = &first;
        wrongSeries.kind = k3D;
        wrongSeries.series = otherSeries;
        target.kind = c.targetIs3D ? k3D : kImage;
        target.series = c.targetShowsSeries ? shown : otherSeries;
        later.kind = k3D;
        later.series = shown;
        // Views are compared by address. In the first case target would fit as well, so getting
        // active shows that a 3D view is taken without a search.
        EXPECT_EQ(frame->GetRoiTargetView(), As<IFrameView>(c.expected));
    }

    // A 3D view of the series in another working area (listed first) is not looked at.
    active.kind = kImage;
    active.series = shown;
    // Both candidates in the frame's own area now show the other series, leaving elsewhere as the
    // only 3D view that fits.
    target.series = otherSeries;
    later.series = otherSeries;
    elsewhere.kind = k3D;
    elsewhere.series = shown;
    EXPECT_EQ(frame->GetRoiTargetView(), nullptr);
    // Without an active view there is no target.
    first.selected = -1;
    EXPECT_EQ(frame->GetRoiTargetView(), nullptr);
}

// A refused mode comes back as 0 and an accepted one unchanged, so mode 0 gives 0 in either case.
TEST_F(MainFrameObject, TrueSizeZoomNeedsTheMonitorsItIsMeasuredOn)
{
    // Without a monitor list nothing can be counted, so the true-size modes are refused and
    // others pass.
    for (const int mode : {1, 2})
        EXPECT_EQ(frame->ValidateZoomMode(mode), 0) << mode;
    for (const int mode : {0, 3, 4})
        EXPECT_EQ(frame->ValidateZoomMode(mode), mode) << mode;
}

// --- The region tools -----------------------------------------------------------------------------

// A tools handler whose tools are keyed by their class, as the mouse tools' registry keeps them;
// the tool objects are tokens of their class.
struct ToolsWorld {
    bool makeHandler = true;
    bool brushFails = false;
    std::set<std::string> present; // the classes the handler holds before the frame adds any
    std::vector<std::string> inserted;
    // Lists the attempts, including a brush that then fails, whereas inserted lists only the tools
    // that were taken in.
    std::vector<std::string> created;
};

// Only the addresses of these two matter: they tell the tools apart.
int g_brushToken = 0;
int g_segmentationToken = 0;

class RegionToolsFake final : public MeasurementManagerStandIn {
public:
    explicit RegionToolsFake(ToolsWorld& world) : m_world(world) {}
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override
    {
        return m_world.makeHandler ? new CToolsHandler : nullptr;
    }
    void DeleteToolsHandler(CToolsHandler* handler) override { delete handler; }
    CMouseTool* CreateRoiBrushTool(CToolsHandler&) override
    {
        // Noted before the outcome is known, so a failing brush still appears in created.
        m_world.created.push_back("brush");
        return m_world.brushFails ? nullptr : As<CMouseTool>(&g_brushToken);
    }
    CMouseTool* CreateRoiSegmentationTool(CToolsHandler&) override
    {
        m_world.created.push_back("segmentation");
        return As<CMouseTool>(&g_segmentationToken);
    }
    bool InsertToolOnce(CToolsHandler&, CMouseTool* tool) override
    {
        const std::string name = tool == As<CMouseTool>(&g_brushToken) ? "brush" : "segmentation";
        // The set's insert reports false for a class already held; the tool is then refused and
        // not listed as inserted.
        if (!m_world.present.insert(name).second)
            return false;
        m_world.inserted.push_back(name);
        return true;
    }

private:
    ToolsWorld& m_world;
};

// Asks the window for its control name in two sends: the first, with no buffer, returns the size
// in bytes, and the second fills a buffer of that size. An answer of size 0 gives an empty name.
std::wstring ControlNameOf(HWND window)
{
    const UINT message = GetControlNameMessage();
    const auto size = static_cast<std::size_t>(::SendMessageW(window, message, 0, 0));
    std::vector<BYTE> buffer(size);
    ::SendMessageW(window, message, size, reinterpret_cast<LPARAM>(buffer.data()));
    std::wstring name;
    // Two bytes make one character, low byte first: 0x51 and 0x00 give 'Q'. A single byte left
    // over is ignored. A terminating null counted in the size would stay in the name and fail the
    // comparison, so the 20 characters expected below take 40 bytes.
    for (std::size_t i = 0; i + 1 < buffer.size(); i += 2)
        name.push_back(static_cast<wchar_t>(buffer[i] | (buffer[i + 1] << 8)));
    return name;
}

class MainFrameClass : public MainFrameTest {};

TEST_F(MainFrameClass, TheRegionToolsJoinAToolsHandlerOnceAndTheControlNameIsSetEitherWay)
{
    struct Case {
        const char* name;
        bool makeHandler;
        bool brushFails;
        std::set<std::string> present;
        std::vector<std::string> created;
        std::vector<std::string> inserted;
    };
    // In the second case the brush is created although its class is present, because the refusal
    // comes only when it is inserted. In the last one created stays empty, as there is no handler
    // to make tools for.
    const Case cases[] = {
        {"both tools, brush first", true, false, {}, {"brush", "segmentation"}, {"brush", "segmentation"}},
        {"a class already present is not added again",
         true,
         false,
         {"brush"},
         {"brush", "segmentation"},
         {"segmentation"}},
        {"a brush that cannot be made is left out", true, true, {}, {"brush", "segmentation"}, {"segmentation"}},
        {"without a tools handler no tool is made", false, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolsWorld world;
        world.makeHandler = c.makeHandler;
        world.brushFails = c.brushFails;
        world.present = c.present;
        // Must be installed before the frame is loaded, since the tools handler and its tools are
        // made during loading.
        SetMeasurementManagerServices(std::make_unique<RegionToolsFake>(world));
        CMainFrame* frame = LoadMainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetToolsHandler() != nullptr, c.makeHandler);
        EXPECT_EQ(world.created, c.created);
        EXPECT_EQ(world.inserted, c.inserted);
        EXPECT_EQ(frame->GetControlName(), L"QuenryVada.MainFrame");
        // Reads the same name from outside, through the window message.
        EXPECT_EQ(ControlNameOf(frame->GetSafeHwnd()), L"QuenryVada.MainFrame");
        EXPECT_EQ(frame->GetFrameKind(), 3);
        // The order matters: the frame goes first, while the fake that deletes its tools handler
        // is still installed, and the fake goes before the world it refers to.
        frame->DestroyWindow();
        m_frames.clear();
        SetMeasurementManagerServices(nullptr);
    }
}

TEST_F(MainFrameClass, AsTheApplicationsMainWindowItIsTheMainFrameOfStudyLoading)
{
    frames::RegisterFrameServices();
    EXPECT_EQ(ApplicationFrames::MainFrame(), nullptr) << "no main window yet";
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    IMainFrame* main = ApplicationFrames::MainFrame();
    // The cast gives the address of the IMainFrame part of the frame, which is what the lookup
    // returns.
    ASSERT_EQ(main, static_cast<IMainFrame*>(frame));
    EXPECT_EQ(&main->GetQueueManager(), &frame->GetQueueManager());
    EXPECT_EQ(main->GetSafeHwnd(), frame->GetSafeHwnd());
    EXPECT_FALSE(main->IsCorrelationDialogVisible()) << "no correlation list exists";
    // The application's lookups of the thread's frame and of its main window find it too.
    for (IFrameWindow* found : {::GetThreadFrameWnd(), ApplicationFrames::ThreadFrame()}) {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(dynamic_cast<CGenericFrameWnd*>(found), frame);
    }
    // Its working area is the main kind, and as owner of embedded areas it hosts them over its
    // MDI client, with none shown yet.
    ASSERT_NE(frame->GetWorkingArea(), nullptr);
    // This is the kind recorded by the working area, and it differs from the frame's own
    // GetFrameKind, which is 3.
    EXPECT_EQ(framestest::AsFake(frame->GetWorkingArea())->frameKind, 1);
    EXPECT_EQ(framestest::AsFake(frame->GetWorkingArea())->frameVariant, 0);
    CEmbeddedWorkingAreaGenericOwner& owner = *frame;
    ASSERT_NE(owner.GetHostWindow(), nullptr);
    EXPECT_EQ(owner.GetHostWindow()->GetSafeHwnd(), frame->m_hWndMDIClient);
    // Rules out that the comparison above held only because both handles were null.
    EXPECT_NE(frame->m_hWndMDIClient, nullptr);
    EXPECT_EQ(owner.GetFrame(), frame);
    EXPECT_EQ(owner.GetMainWorkingArea(), frame->GetWorkingArea());
    EXPECT_EQ(owner.GetEmbeddedWorkingArea(), nullptr);
    // A generic frame as main window is no main frame.
    frame->DestroyWindow();
    // The main frame must be gone before the generic one is loaded, so that the lookup sees only
    // the latter.
    m_frames.clear();
    ASSERT_NE(LoadTestFrame(), nullptr);
    EXPECT_EQ(ApplicationFrames::MainFrame(), nullptr);
}

// Watches the frame's cross-thread calls: whether the arrangement was held back around each.
class WatchedMainFrame final : public CMainFrame {
public:
    // One entry for each run-in-thread message: the thread that handled it and whether arrangement
    // was deferred just before and just after.
    struct Call {
        DWORD thread;
        bool before;
        bool after;
    };
    std::vector<Call> calls;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Other messages pass straight through, so the size of calls equals the number of
        // marshalled calls.
        if (message != frames::WM_RUN_IN_FRAME_THREAD)
            return CMainFrame::WindowProc(message, wParam, lParam);
        const bool before = IsArrangementDeferred();
        const LRESULT result = CMainFrame::WindowProc(message, wParam, lParam);
        calls.push_back({::GetCurrentThreadId(), before, IsArrangementDeferred()});
        return result;
    }
};

// A worker thread makes three loading calls while the test's thread, which owns the frame's
// window, pumps messages. Each call must arrive as one message and be handled here.
TEST_F(MainFrameClass, TheLoadingCallsOfAWorkerRunOnTheFramesThread)
{
    auto* frame = LoadFrameFrom<WatchedMainFrame>(128);
    ASSERT_NE(frame, nullptr);
    // Atomic because the worker sets it while this thread polls it.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        frame->SetBackgroundLoading(true);
        frame->RememberOpenSeries();
        frame->RememberOpenSeriesInBackground();
        done = true;
    });
    // The worker's calls are carried out by this thread's message handling, so it has to pump
    // before joining; joining first would leave nobody to run them.
    const bool finished = framestest::PumpUntil([&] { return done.load(); });
    worker.join();
    // Checked only after the join: returning with a thread still joinable would terminate the
    // program.
    ASSERT_TRUE(finished);
    ASSERT_EQ(frame->calls.size(), 3U);
    for (const WatchedMainFrame::Call& call : frame->calls)
        EXPECT_EQ(call.thread, ::GetCurrentThreadId());
    // Entry 0 is SetBackgroundLoading(true): arrangement was not deferred when the message came in
    // and was when it had been handled.
    EXPECT_FALSE(frame->calls[0].before);
    EXPECT_TRUE(frame->calls[0].after) << "the flag changed inside the frame's own message";

    // On the frame's own thread the call runs at once, without a message.
    frame->SetBackgroundLoading(false);
    EXPECT_FALSE(frame->IsArrangementDeferred());
    // Still the three entries of the worker, so this last call sent no message.
    EXPECT_EQ(frame->calls.size(), 3U);
}

}

namespace {

// The magnifier of the bars: a token that records whom it was asked to follow.
class FollowingMagnifierBars final : public BarsPaneStandIn {
public:
    // The list belongs to the test and must outlive this object, which keeps only a reference.
    explicit FollowingMagnifierBars(std::vector<std::pair<IFrameView*, bool>>& followed) : m_followed(followed) {}
    CMagnifierCursor* CreateMagnifierCursor(CGenericFrameWnd&) override { return As<CMagnifierCursor>(&m_token); }
    void AttachToView(CMagnifierCursor&, IFrameView* view, bool flag) override { m_followed.emplace_back(view, flag); }

private:
    int m_token = 0;
    std::vector<std::pair<IFrameView*, bool>>& m_followed;
};

// Leaves every message to the system's default handling; the test needs only a real window handle.
LRESULT PlainViewWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(MainFrameObject, TheActiveMagnifierFollowsANewImageOfAViewWithoutPanesOfItsOwn)
{
    std::vector<std::pair<IFrameView*, bool>> followed;
    SetBarsPaneServices(std::make_unique<FollowingMagnifierBars>(followed));
    // A real window, since the frame asks whether the view's window still exists; the end of the
    // test destroys it for that reason. It is never shown.
    const HWND handle = ::CreateWindowExW(0, qvtest::WindowClassOnce(L"MainFrameViewTest", &PlainViewWindowProcedure),
                                          L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    CWnd viewWindow;
    ASSERT_TRUE(viewWindow.Attach(handle));
    viewfakes::View view;
    view.window = &viewWindow;

    struct Case {
        const char* name;
        int viewMode;
        bool childPane;
        bool follows;
    };
    // Mode 79 is the one in which the magnifier is active. The second case changes only the child
    // pane and the third only the mode, so each condition is seen to block by itself.
    const Case cases[] = {
        {"the active magnifier follows", 79, false, true},
        {"a view with a pane of its own leaves it", 79, true, false},
        {"another mode leaves it", 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same frame and list serve all the cases, so what an earlier case recorded has to go.
        followed.clear();
        view.viewMode = c.viewMode;
        view.childPane = c.childPane;
        frame->OnViewImageChanged(As<IFrameView>(&view));
        // Either one entry, the view with the flag true, or none. Both branches name the type
        // because a bare braced list cannot be an operand of the conditional operator.
        const std::vector<std::pair<IFrameView*, bool>> expected =
            c.follows ? std::vector<std::pair<IFrameView*, bool>>{{As<IFrameView>(&view), true}}
                      : std::vector<std::pair<IFrameView*, bool>>{};
        EXPECT_EQ(followed, expected);
    }

    // Nothing follows a view whose window is gone, nor no view.
    followed.clear();
    // Back to the values of the case that follows, so that only the missing window can explain an
    // empty list.
    view.viewMode = 79;
    view.childPane = false;
    ::DestroyWindow(handle);
    // The view still points to its window object here, but the handle behind it is destroyed; the
    // next two calls try a view without a window object and no view at all.
    frame->OnViewImageChanged(As<IFrameView>(&view));
    view.window = nullptr;
    frame->OnViewImageChanged(As<IFrameView>(&view));
    frame->OnViewImageChanged(nullptr);
    EXPECT_TRUE(followed.empty());
    // Lets go of the handle, which no longer names a window, before the wrapper leaves scope.
    viewWindow.Detach();
    // The frame belongs to the fixture and would outlive this body, so it is ended here while the
    // fake bars and the list they write to still exist.
    frame.reset();
    SetBarsPaneServices(nullptr);
}

}
