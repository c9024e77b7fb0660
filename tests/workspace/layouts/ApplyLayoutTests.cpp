// A real main frame as the application's main window on headless monitors, with the workspace's
// services registered, for applying layouts over the monitors. Extra frames made through the
// working-area services are counted; message boxes are answered by the test.
#include "frames/main/CMainFrame.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowFunctions.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/ApplicationStateScope.h"
#include "tests/frames/main/IdleCountingApplication.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutMonitorList.h"
#include "workspace/layouts/Layouts.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <list>
#include <string>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The workspace's services, counting the extra frames they make.
class CountingAreaServices final : public WorkspaceWorkingAreaServices {
public:
    explicit CountingAreaServices(int* created) : m_created(created) {}
    CWorkingAreaFrameWnd* CreateWorkingAreaFrame(LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect,
                                                 CWnd* owner) override
    {
        ++*m_created;
        return WorkspaceWorkingAreaServices::CreateWorkingAreaFrame(className, title, style, rect, owner);
    }

private:
    int* m_created;
};

// One monitor of the headless host: its bounds with a taskbar of 40 pixels at the bottom.
inline platform::MonitorDescription ApplyMonitorAt(int left, int width = 1920, int height = 1080)
{
    return {{left, 0, left + width, height}, {left, 0, left + width, height - 40}, left == 0};
}

// A screen of the kind whose tree is one pane of one cell, placed as given on monitor `column`.
inline std::unique_ptr<Layouts::SCREEN> ApplyScreenOn(std::int32_t kind, std::int32_t column,
                                                      Layouts::RelativeRect place = {0.0, 0.0, 1.0, 1.0})
{
    std::unique_ptr<Layouts::SCREEN> screen = MakeDefaultScreen();
    screen->kind = kind;
    screen->monitorColumn = column;
    screen->monitorRow = 1;
    screen->left = place.left;
    screen->top = place.top;
    screen->width = place.right - place.left;
    screen->height = place.bottom - place.top;
    return screen;
}

class ApplyLayoutScene {
public:
    // The main frame at `mainRect` on the monitors; answers false when it could not be made.
    bool Build(std::vector<platform::MonitorDescription> monitors, RECT mainRect)
    {
        m_host = platform::UseHeadlessDisplay(std::move(monitors));
        // The real segment manager, so that the layout's pane groups and links reach segments.
        RegisterScreenSegmentServices();
        SetWorkingAreaServices(std::make_unique<CountingAreaServices>(&created));
        mainFrame = new CMainFrame();
        application.m_pMainWnd = mainFrame;
        if (!mainFrame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, mainRect)) {
            mainFrame = nullptr;
            application.m_pMainWnd = nullptr;
            return false;
        }
        // The frame's creation keeps the placement the settings hold: put it where the test says.
        ::MoveWindow(mainFrame->GetSafeHwnd(), mainRect.left, mainRect.top, mainRect.right - mainRect.left,
                     mainRect.bottom - mainRect.top, TRUE);
        return true;
    }
    ~ApplyLayoutScene()
    {
        if (mainFrame != nullptr) {
            const std::list<CWorkingAreaFrameWnd*> frames = mainFrame->GetExtraScreenFrames();
            for (CWorkingAreaFrameWnd* frame : frames) {
                mainFrame->RemoveExtraScreenFrame(frame);
                if (::IsWindow(frame->GetSafeHwnd()) != FALSE)
                    frame->DestroyWindow();
            }
            if (::IsWindow(mainFrame->GetSafeHwnd()) != FALSE)
                mainFrame->DestroyWindow();
        }
        application.m_pMainWnd = nullptr;
        qvtest::DrainQueue();
        SetWorkingAreaServices(nullptr);
        SetScreenSegmentServices(nullptr);
        m_state.Restore();
    }

    // An extra frame as the main frame opens one, at the rectangle; null when none is made.
    CWorkingAreaFrameWnd* OpenExtraFrame(const RECT& rect)
    {
        CWorkingAreaFrameWnd* frame =
            GetWorkingAreaServices().CreateWorkingAreaFrame(nullptr, L"Extra", WS_OVERLAPPEDWINDOW, rect, mainFrame);
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            ::ShowWindow(frame->GetSafeHwnd(), SW_SHOWNORMAL);
        return frame;
    }

    RECT MainFrameRect() const { return WindowRectOf(mainFrame); }
    static RECT WindowRectOf(const CWnd* window)
    {
        RECT rect{};
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            ::GetWindowRect(window->GetSafeHwnd(), &rect);
        return rect;
    }

    // Whether the pieces the whole-layout cases need answer yet: the monitor table, the panes a
    // screen builds and the extra frames.
    bool CanApplyOverMonitors()
    {
        if (layouts.RefreshMonitors() <= 0 || layouts.GetMonitors().empty())
            return false;
        CWorkingAreaWnd* area = ToWorkingAreaWnd(mainFrame->GetWorkingArea());
        if (area == nullptr)
            return false;
        Layouts::PaneGroupTable table;
        std::unique_ptr<Layouts::SCREEN> single = MakeDefaultScreen();
        area->ApplyScreen(single.get(), table, nullptr);
        std::vector<CMultipleViewPane*> panes;
        area->GetPanes(panes);
        if (panes.empty())
            return false;
        CWorkingAreaFrameWnd* probe = OpenExtraFrame(RECT{10, 10, 300, 300});
        const bool framesMade = probe != nullptr && probe->GetWorkingArea() != nullptr;
        if (probe != nullptr) {
            mainFrame->RemoveExtraScreenFrame(probe);
            if (probe->GetSafeHwnd() != nullptr)
                probe->DestroyWindow();
            qvtest::DrainQueue();
        }
        created = 0;
        return framesMade;
    }

    framestest::IdleCountingApplication application{L"Apply Layout"};
    CMainFrame* mainFrame = nullptr;
    CLayoutInfoManager layouts;
    int created = 0;

private:
    std::shared_ptr<platform::DisplayHeadless> m_host;
    workspacetest::ApplicationStateScope m_state; // the monitor table makes the state
};

// The windows of the main frame's extra frames, in the list's order.
std::vector<CWorkingAreaFrameWnd*> ApplyExtraFramesOf(const CMainFrame& mainFrame)
{
    const std::list<CWorkingAreaFrameWnd*>& frames = mainFrame.GetExtraScreenFrames();
    return {frames.begin(), frames.end()};
}

std::unique_ptr<Layouts::LAYOUTINFO> ApplyLayoutOf(std::vector<std::unique_ptr<Layouts::SCREEN>> screens,
                                                   std::wstring name = L"Reading")
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->name = std::move(name);
    layout->screens = std::move(screens);
    return layout;
}

std::vector<std::unique_ptr<Layouts::SCREEN>> ApplyScreens(std::initializer_list<std::int32_t> columns)
{
    std::vector<std::unique_ptr<Layouts::SCREEN>> screens;
    for (const std::int32_t column : columns)
        screens.push_back(ApplyScreenOn(
            screens.empty() ? Layouts::SCREEN::kMainFrameKind : Layouts::SCREEN::kExtraFrameKind, column));
    return screens;
}

constexpr RECT kApplyMainRect{100, 100, 900, 700};

std::array<LONG, 4> ApplyCorners(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Marks monitors of the layout monitor list unused for one case and uses every one again after,
// so that no other case inherits the exclusion.
class ApplyMonitorUseScope {
public:
    ApplyMonitorUseScope() { GetLayoutMonitorList().Refresh(); }
    ~ApplyMonitorUseScope()
    {
        state::Monitors& list = GetLayoutMonitorList();
        for (std::int32_t i = 0; i < list.GetCount(); ++i) {
            state::MonitorRecord record;
            if (list.GetMonitor(i, record))
                list.SetUsed(record.adapterKey, record.monitorName, true);
        }
    }
    ApplyMonitorUseScope(const ApplyMonitorUseScope&) = delete;
    ApplyMonitorUseScope& operator=(const ApplyMonitorUseScope&) = delete;

    void SetUsed(std::int32_t index, bool used)
    {
        state::MonitorRecord record;
        ASSERT_TRUE(GetLayoutMonitorList().GetMonitor(index, record));
        GetLayoutMonitorList().SetUsed(record.adapterKey, record.monitorName, used);
    }
};

// --- Faults: nothing moves for an assignment that cannot be applied ---------------------------

struct ApplyEmptyAssignmentCase {
    const char* name;
    std::size_t monitors;
    std::size_t screenLists;
};

class ApplyLayoutEmptyAssignment : public ::testing::TestWithParam<ApplyEmptyAssignmentCase> {};

TEST_P(ApplyLayoutEmptyAssignment, FailsBeforeTheMainFrameMoves)
{
    const ApplyEmptyAssignmentCase& c = GetParam();
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0), ApplyMonitorAt(1920)}, kApplyMainRect));
    CMonitorScreensConfig assignment;
    for (std::size_t i = 0; i < c.monitors; ++i)
        assignment.monitors.push_back({RECT{static_cast<LONG>(1920 * i), 0, static_cast<LONG>(1920 * i + 1920), 1040},
                                       true, static_cast<std::int32_t>(i + 1)});
    // Every list names the second screen, which belongs on the second monitor.
    for (std::size_t i = 0; i < c.screenLists; ++i)
        assignment.screenLists.push_back({1});

    EXPECT_FALSE(scene.layouts.ApplyLayoutToFrames(ApplyLayoutOf(ApplyScreens({1, 2})), assignment, false, false));

    EXPECT_EQ(ApplyCorners(scene.MainFrameRect()), ApplyCorners(kApplyMainRect));
    EXPECT_EQ(scene.created, 0);
    EXPECT_TRUE(scene.mainFrame->GetExtraScreenFrames().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyLayoutEmptyAssignment,
                         ::testing::Values(ApplyEmptyAssignmentCase{"NoMonitorsNoLists", 0, 0},
                                           ApplyEmptyAssignmentCase{"MonitorsWithoutLists", 2, 0},
                                           ApplyEmptyAssignmentCase{"ListsWithoutMonitors", 0, 2},
                                           ApplyEmptyAssignmentCase{"FewerListsThanMonitors", 2, 1}),
                         [](const ::testing::TestParamInfo<ApplyEmptyAssignmentCase>& param) {
                             return std::string(param.param.name);
                         });

// The main frame's monitor is not used, so it would move to the monitor that gets the first
// screen; with no usable monitor in the table it stays where it is instead of being squeezed
// into an empty rectangle.
TEST(ApplyLayoutMainFrame, StaysWhereItIsWhenNoMonitorIsUsable)
{
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0), ApplyMonitorAt(1920)}, kApplyMainRect));
    CMonitorScreensConfig assignment;
    assignment.monitors = {{RECT{0, 0, 1920, 1040}, false, 1}, {RECT{1920, 0, 3840, 1040}, true, 2}};
    assignment.screenLists = {{}, {0}};
    // The table stays empty: RefreshMonitors is never asked, so GetMonitorRect finds nothing.

    EXPECT_TRUE(scene.layouts.ApplyLayoutToFrames(ApplyLayoutOf(ApplyScreens({2})), assignment, false, false));

    EXPECT_EQ(ApplyCorners(scene.MainFrameRect()), ApplyCorners(kApplyMainRect));
}

// A layout read from a file may keep an assignment for these monitors that names screens it does
// not have: those are left out, the others are applied.
TEST(ApplyLayoutStoredAssignment, SkipsScreenIndexesTheLayoutLacks)
{
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0)}, kApplyMainRect));
    CMonitorScreensConfig assignment;
    assignment.monitors = {{RECT{0, 0, 1920, 1040}, true, 1}};
    assignment.screenLists = {{0}};
    std::unique_ptr<Layouts::LAYOUTINFO> layout = ApplyLayoutOf(ApplyScreens({1}));
    CMonitorScreensConfig stored = assignment;
    stored.screenLists = {{0, 7, -1, 1}};
    layout->AddMonitorConfig(stored);

    EXPECT_TRUE(scene.layouts.ApplyLayoutToFrames(std::move(layout), assignment, false, false));

    EXPECT_EQ(scene.created, 0) << "no frame for a screen the layout does not have";
    EXPECT_TRUE(scene.mainFrame->GetExtraScreenFrames().empty());
}

// --- The question of more screens than monitors -----------------------------------------------

struct ApplyQuestionCase {
    const char* name;
    const wchar_t* layoutName;
    int answer;
    bool asked;
};

class ApplyLayoutQuestion : public ::testing::TestWithParam<ApplyQuestionCase> {};

TEST_P(ApplyLayoutQuestion, IsAskedOnceUnlessTheLayoutIsTheStartingOne)
{
    const ApplyQuestionCase& c = GetParam();
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0)}, kApplyMainRect));
    qvtest::MessageBoxRecorder boxes(c.answer);
    std::unique_ptr<Layouts::LAYOUTINFO> layout = ApplyLayoutOf(ApplyScreens({1, 2, 3}), c.layoutName);

    const bool applied = scene.layouts.ApplyLayout(layout.get(), false, LayoutContent{});

    ASSERT_EQ(boxes.boxes.size(), c.asked ? 1U : 0U);
    if (c.asked) {
        EXPECT_EQ(boxes.boxes[0].text, LoadStringText(IDS_LAYOUT_WRNG_1));
        EXPECT_EQ(boxes.boxes[0].style & (MB_TYPEMASK | MB_ICONMASK), MB_YESNOCANCEL | MB_ICONQUESTION);
    }
    if (c.answer == IDCANCEL) {
        EXPECT_FALSE(applied);
        EXPECT_EQ(scene.created, 0);
        EXPECT_EQ(ApplyCorners(scene.MainFrameRect()), ApplyCorners(kApplyMainRect));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyLayoutQuestion,
                         ::testing::Values(ApplyQuestionCase{"Cancel", L"Reading", IDCANCEL, true},
                                           ApplyQuestionCase{"No", L"Reading", IDNO, true},
                                           ApplyQuestionCase{"Yes", L"Reading", IDYES, true},
                                           ApplyQuestionCase{"StartingLayout", L"Starting_layout", IDYES, false}),
                         [](const ::testing::TestParamInfo<ApplyQuestionCase>& param) {
                             return std::string(param.param.name);
                         });

// --- Applying over the monitors ---------------------------------------------------------------

// An extra frame after the call: where it stands (unchecked when it is maximised) and which
// frame that stood before it is (-1: a new one).
struct ApplyFrameAfter {
    RECT rect{};
    bool maximised = false;
    int formerIndex = -1;
};

struct ApplyOverMonitorsCase {
    const char* name;
    std::vector<LONG> monitorLefts;            // monitors of 1920 x 1080 at these left edges
    std::vector<RECT> extraFrames;             // the extra frames before the call
    std::vector<std::int32_t> columns;         // the monitor column of each screen, the first of kind 0
    std::vector<Layouts::RelativeRect> places; // per screen; missing ones cover the work area
    std::wstring layoutName;
    int answer; // the question's answer; 0 when it must not be asked
    bool autoPlacement;
    int created;
    std::vector<ApplyFrameAfter> framesAfter;
};

class ApplyLayoutOverMonitors : public ::testing::TestWithParam<ApplyOverMonitorsCase> {};

TEST_P(ApplyLayoutOverMonitors, KeepsReusesCreatesAndDestroysTheExtraFrames)
{
    const ApplyOverMonitorsCase& c = GetParam();
    std::vector<platform::MonitorDescription> monitors;
    for (const LONG left : c.monitorLefts)
        monitors.push_back(ApplyMonitorAt(left));
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build(monitors, kApplyMainRect));
    ASSERT_TRUE(scene.CanApplyOverMonitors())
        << "the monitor table, the screens' panes or the extra frames do not answer";
    std::vector<CWorkingAreaFrameWnd*> before;
    for (const RECT& rect : c.extraFrames) {
        CWorkingAreaFrameWnd* frame = scene.OpenExtraFrame(rect);
        ASSERT_NE(frame, nullptr);
        before.push_back(frame);
    }
    scene.created = 0;
    std::vector<std::unique_ptr<Layouts::SCREEN>> screens;
    for (std::size_t i = 0; i < c.columns.size(); ++i)
        screens.push_back(ApplyScreenOn(i == 0 ? Layouts::SCREEN::kMainFrameKind : Layouts::SCREEN::kExtraFrameKind,
                                        c.columns[i], i < c.places.size() ? c.places[i] : Layouts::RelativeRect{}));
    std::unique_ptr<Layouts::LAYOUTINFO> layout = ApplyLayoutOf(std::move(screens), c.layoutName);
    qvtest::MessageBoxRecorder boxes(c.answer);

    EXPECT_TRUE(scene.layouts.ApplyLayout(layout.get(), c.autoPlacement, LayoutContent{}));
    qvtest::DrainQueue();

    EXPECT_EQ(boxes.boxes.size(), c.answer != 0 ? 1U : 0U);
    EXPECT_EQ(scene.created, c.created);
    const std::vector<CWorkingAreaFrameWnd*> after = ApplyExtraFramesOf(*scene.mainFrame);
    ASSERT_EQ(after.size(), c.framesAfter.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const ApplyFrameAfter& expected = c.framesAfter[i];
        EXPECT_EQ(after[i]->IsZoomed() != FALSE, expected.maximised) << "frame " << i;
        if (!expected.maximised) {
            EXPECT_EQ(ApplyCorners(ApplyLayoutScene::WindowRectOf(after[i])), ApplyCorners(expected.rect))
                << "frame " << i;
        }
        const auto former = std::find(before.begin(), before.end(), after[i]);
        EXPECT_EQ(former == before.end() ? -1 : static_cast<int>(former - before.begin()), expected.formerIndex)
            << "frame " << i;
    }
    // The main frame's monitor kept the main frame.
    EXPECT_EQ(ApplyCorners(scene.MainFrameRect()), ApplyCorners(kApplyMainRect));
}

const Layouts::RelativeRect kApplyWholePlace{0.0, 0.0, 1.0, 1.0};
const Layouts::RelativeRect kApplyMiddlePlace{0.25, 0.25, 0.75, 0.75};

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyLayoutOverMonitors,
    ::testing::Values(
        // The two screens without a monitor of their own open at 20 and 40 from the corner.
        ApplyOverMonitorsCase{"OneMonitorThreeScreensNo",
                              {0},
                              {},
                              {1, 2, 3},
                              {},
                              L"Reading",
                              IDNO,
                              false,
                              2,
                              {{{20, 20, 420, 420}, false, -1}, {{40, 40, 440, 440}, false, -1}}},
        ApplyOverMonitorsCase{"OneMonitorThreeScreensYes", {0}, {}, {1, 2, 3}, {}, L"Reading", IDYES, false, 0, {}},
        ApplyOverMonitorsCase{"StartingLayoutWithoutQuestion",
                              {0},
                              {},
                              {1, 2, 3},
                              {},
                              L"Starting_layout",
                              0,
                              false,
                              2,
                              {{{20, 20, 420, 420}, false, -1}, {{40, 40, 440, 440}, false, -1}}},
        // The frame on the second monitor stays there and takes the second screen.
        ApplyOverMonitorsCase{"TwoMonitorsExtraFrameKept",
                              {0, 1920},
                              {{2000, 100, 2600, 700}},
                              {1, 2},
                              {},
                              L"Reading",
                              0,
                              false,
                              0,
                              {{{2000, 100, 2600, 700}, false, 0}}},
        // A frame on the main frame's monitor is not needed there: moved to the second monitor
        // with auto placement, else destroyed for a new one.
        ApplyOverMonitorsCase{"AutoPlacementReusesTheSpareFrame",
                              {0, 1920},
                              {{300, 300, 700, 700}},
                              {1, 2},
                              {},
                              L"Reading",
                              0,
                              true,
                              0,
                              {{{}, true, 0}}},
        ApplyOverMonitorsCase{"WithoutAutoPlacementTheSpareFrameMakesWayForANewOne",
                              {0, 1920},
                              {{300, 300, 700, 700}},
                              {1, 2},
                              {},
                              L"Reading",
                              0,
                              false,
                              1,
                              {{{}, true, -1}}},
        // Of two spare frames the first of the main frame's list is reused, the other goes.
        ApplyOverMonitorsCase{"TheFirstSpareFrameIsReusedFirst",
                              {0, 1920},
                              {{300, 300, 700, 700}, {400, 400, 800, 800}},
                              {1, 2},
                              {},
                              L"Reading",
                              0,
                              true,
                              0,
                              {{{}, true, 0}}},
        // A place well inside the work area opens normal at its rectangle.
        ApplyOverMonitorsCase{"APlaceInsideTheMonitorOpensNormal",
                              {0, 1920},
                              {},
                              {1, 2},
                              {kApplyWholePlace, kApplyMiddlePlace},
                              L"Reading",
                              0,
                              false,
                              1,
                              {{{2400, 260, 3360, 780}, false, -1}}},
        ApplyOverMonitorsCase{
            "APlaceOverTheMonitorOpensMaximised", {0, 1920}, {}, {1, 2}, {}, L"Reading", 0, false, 1, {{{}, true, -1}}},
        // The third monitor gets no screen: its frame goes, or serves the second monitor.
        ApplyOverMonitorsCase{"ThreeMonitorsTwoScreens",
                              {0, 1920, 3840},
                              {{4000, 100, 4600, 700}},
                              {1, 2},
                              {},
                              L"Reading",
                              0,
                              false,
                              1,
                              {{{}, true, -1}}},
        ApplyOverMonitorsCase{"ThreeMonitorsTwoScreensAutoPlacement",
                              {0, 1920, 3840},
                              {{4000, 100, 4600, 700}},
                              {1, 2},
                              {},
                              L"Reading",
                              0,
                              true,
                              0,
                              {{{}, true, 0}}}),
    [](const ::testing::TestParamInfo<ApplyOverMonitorsCase>& param) { return std::string(param.param.name); });

// A built-in layout rebuilds only the working area of the selected pane, here an extra frame's.
TEST(ApplyLayoutBuiltIn, RebuildsOnlyTheSelectedPanesWorkingArea)
{
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0), ApplyMonitorAt(1920)}, kApplyMainRect));
    ASSERT_TRUE(scene.CanApplyOverMonitors())
        << "the monitor table, the screens' panes or the extra frames do not answer";
    CWorkingAreaFrameWnd* extra = scene.OpenExtraFrame(RECT{2000, 100, 2600, 700});
    ASSERT_NE(extra, nullptr);
    CWorkingAreaWnd* extraArea = extra->GetWorkingArea();
    ASSERT_NE(extraArea, nullptr);
    Layouts::PaneGroupTable table;
    std::unique_ptr<Layouts::SCREEN> single = MakeDefaultScreen();
    extraArea->ApplyScreen(single.get(), table, nullptr);
    std::vector<CMultipleViewPane*> panes;
    extraArea->GetPanes(panes);
    ASSERT_FALSE(panes.empty());
    ASSERT_TRUE(panes.front()->SelectView(0));
    std::vector<CMultipleViewPane*> mainPanesBefore;
    ToWorkingAreaWnd(scene.mainFrame->GetWorkingArea())->GetPanes(mainPanesBefore);
    // Only the extra frame's pane is selected.
    for (CMultipleViewPane* mainPane : mainPanesBefore)
        mainPane->SelectView(-1);
    ASSERT_EQ(scene.mainFrame->GetActivePane(), panes.front());
    scene.created = 0;

    // Two columns of one pane each.
    std::unique_ptr<Layouts::SCREEN> screen = ApplyScreenOn(Layouts::SCREEN::kMainFrameKind, 1);
    screen->root->columns = 2;
    screen->root->views.clear();
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Layouts::SCREEN> leaf = MakeDefaultScreen();
        leaf->root->splitX = 0.5;
        screen->root->children.push_back(std::move(leaf->root));
    }
    std::vector<std::unique_ptr<Layouts::SCREEN>> screens;
    screens.push_back(std::move(screen));
    std::unique_ptr<Layouts::LAYOUTINFO> layout = ApplyLayoutOf(std::move(screens), L"Two columns");
    layout->builtIn = true;
    qvtest::MessageBoxRecorder boxes(IDCANCEL);

    EXPECT_TRUE(scene.layouts.ApplyLayout(layout.get(), false, LayoutContent{}));

    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(scene.created, 0);
    EXPECT_EQ(ApplyExtraFramesOf(*scene.mainFrame), std::vector<CWorkingAreaFrameWnd*>{extra});
    EXPECT_EQ(ApplyCorners(ApplyLayoutScene::WindowRectOf(extra)), ApplyCorners(RECT{2000, 100, 2600, 700}));
    panes.clear();
    extraArea->GetPanes(panes);
    EXPECT_EQ(panes.size(), 2U);
    std::vector<CMultipleViewPane*> mainPanesAfter;
    ToWorkingAreaWnd(scene.mainFrame->GetWorkingArea())->GetPanes(mainPanesAfter);
    EXPECT_EQ(mainPanesAfter, mainPanesBefore);
    EXPECT_EQ(ApplyCorners(scene.MainFrameRect()), ApplyCorners(kApplyMainRect));
}

// Without extra frames the built-in layout rebuilds the main working area alone, without asking.
TEST(ApplyLayoutBuiltIn, RebuildsTheMainWorkingAreaWhenItsPaneIsSelected)
{
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0)}, kApplyMainRect));
    CWorkingAreaWnd* area = ToWorkingAreaWnd(scene.mainFrame->GetWorkingArea());
    ASSERT_NE(area, nullptr);
    Layouts::PaneGroupTable table;
    std::unique_ptr<Layouts::SCREEN> single = MakeDefaultScreen();
    area->ApplyScreen(single.get(), table, nullptr);
    std::vector<CMultipleViewPane*> panes;
    area->GetPanes(panes);
    ASSERT_FALSE(panes.empty()) << "the default screen builds its pane";
    ASSERT_TRUE(panes.front()->SelectView(0));
    scene.created = 0;

    std::unique_ptr<Layouts::SCREEN> screen = ApplyScreenOn(Layouts::SCREEN::kMainFrameKind, 1);
    screen->root->columns = 2;
    screen->root->splitX = 1.0;
    screen->root->views.clear();
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Layouts::SCREEN> leaf = MakeDefaultScreen();
        leaf->root->splitX = 0.5 * (i + 1);
        leaf->root->splitY = 1.0;
        screen->root->children.push_back(std::move(leaf->root));
    }
    std::vector<std::unique_ptr<Layouts::SCREEN>> screens;
    screens.push_back(ApplyScreenOn(Layouts::SCREEN::kExtraFrameKind, 2));
    screens.push_back(std::move(screen));
    std::unique_ptr<Layouts::LAYOUTINFO> layout = ApplyLayoutOf(std::move(screens), L"Two columns");
    layout->builtIn = true;
    qvtest::MessageBoxRecorder boxes(IDCANCEL);

    EXPECT_TRUE(scene.layouts.ApplyLayout(layout.get(), false, LayoutContent{}));

    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(scene.created, 0);
    EXPECT_TRUE(scene.mainFrame->GetExtraScreenFrames().empty());
    panes.clear();
    area->GetPanes(panes);
    EXPECT_EQ(panes.size(), 2U) << "the first screen of kind 0 is applied, the extra frame's is not";
    // The caller's layout carries the run-time links of the built-in way.
    ASSERT_EQ(panes.size(), 2U);
    for (const std::unique_ptr<Layouts::SEGMENT>& leaf : layout->screens[1]->root->children)
        EXPECT_NE(std::find(panes.begin(), panes.end(), leaf->pane), panes.end());
    EXPECT_EQ(ApplyCorners(scene.MainFrameRect()), ApplyCorners(kApplyMainRect));
}

// A built-in layout without a screen of kind 0 applies nothing.
TEST(ApplyLayoutBuiltIn, FailsWithoutAMainFrameScreen)
{
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0)}, kApplyMainRect));
    CWorkingAreaWnd* area = ToWorkingAreaWnd(scene.mainFrame->GetWorkingArea());
    ASSERT_NE(area, nullptr);
    Layouts::PaneGroupTable table;
    std::unique_ptr<Layouts::SCREEN> single = MakeDefaultScreen();
    area->ApplyScreen(single.get(), table, nullptr);
    std::vector<CMultipleViewPane*> panes;
    area->GetPanes(panes);
    ASSERT_FALSE(panes.empty()) << "the default screen builds its pane";
    ASSERT_TRUE(panes.front()->SelectView(0));
    std::unique_ptr<Layouts::LAYOUTINFO> layout = ApplyLayoutOf(ApplyScreens({1, 2}));
    layout->screens[0]->kind = Layouts::SCREEN::kExtraFrameKind;
    layout->builtIn = true;

    EXPECT_FALSE(scene.layouts.ApplyLayout(layout.get(), false, LayoutContent{}));

    std::vector<CMultipleViewPane*> after;
    area->GetPanes(after);
    EXPECT_EQ(after, panes);
}

// New frames carry the working area's title and start disabled while the main frame is, as they
// would while a modal window of the main frame is open.
TEST(ApplyLayoutNewFrames, AreTitledAndDisabledWhileTheMainFrameIs)
{
    for (const bool mainFrameEnabled : {true, false}) {
        ApplyLayoutScene scene;
        ASSERT_TRUE(scene.Build({ApplyMonitorAt(0), ApplyMonitorAt(1920)}, kApplyMainRect));
        ASSERT_TRUE(scene.CanApplyOverMonitors())
            << "the monitor table, the screens' panes or the extra frames do not answer";
        ::EnableWindow(scene.mainFrame->GetSafeHwnd(), mainFrameEnabled ? TRUE : FALSE);
        std::unique_ptr<Layouts::LAYOUTINFO> layout = ApplyLayoutOf(ApplyScreens({1, 2}));

        EXPECT_TRUE(scene.layouts.ApplyLayout(layout.get(), false, LayoutContent{}));

        const std::vector<CWorkingAreaFrameWnd*> frames = ApplyExtraFramesOf(*scene.mainFrame);
        ASSERT_EQ(frames.size(), 1U) << "main frame enabled " << mainFrameEnabled;
        EXPECT_EQ(::IsWindowEnabled(frames[0]->GetSafeHwnd()) != FALSE, mainFrameEnabled);
        std::wstring title(256, L'\0');
        title.resize(static_cast<std::size_t>(::GetWindowTextW(frames[0]->GetSafeHwnd(), title.data(), 256)));
        EXPECT_EQ(title, LoadStringText(IDS_WORKING_AREA));
        ::EnableWindow(scene.mainFrame->GetSafeHwnd(), TRUE);
    }
}

// --- Every screen away from the main frame's monitor ------------------------------------------

// The main frame's monitor is one layouts may not use: the main frame moves to the monitor that
// receives the first screen and shows that screen there; no extra frame is made for it.
TEST(ApplyLayoutAwayFromMainFrame, MovesTheMainFrameToTheMonitorOfTheFirstScreen)
{
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0), ApplyMonitorAt(1920)}, kApplyMainRect));
    ASSERT_TRUE(scene.CanApplyOverMonitors())
        << "the monitor table, the screens' panes or the extra frames do not answer";
    ApplyMonitorUseScope use;
    use.SetUsed(0, false);
    std::unique_ptr<Layouts::LAYOUTINFO> layout = ApplyLayoutOf(ApplyScreens({1}));
    qvtest::MessageBoxRecorder boxes(IDCANCEL);

    EXPECT_TRUE(scene.layouts.ApplyLayout(layout.get(), false, LayoutContent{}));
    qvtest::DrainQueue();

    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(scene.created, 0);
    EXPECT_TRUE(scene.mainFrame->GetExtraScreenFrames().empty());
    EXPECT_EQ(ApplyCorners(scene.MainFrameRect()), ApplyCorners(RECT{1920, 0, 3840, 1040}));
}

// --- Links a layout restores between its panes --------------------------------------------------

// Two panes whose segments name each other: the first link in walk order makes the first pane
// follow the second; the reversed one after it is refused by the segments, which stay linked.
TEST(ApplyLayoutLinks, TwoSegmentsNamingEachOtherEndLinked)
{
    ApplyLayoutScene scene;
    ASSERT_TRUE(scene.Build({ApplyMonitorAt(0)}, kApplyMainRect));
    ASSERT_TRUE(scene.CanApplyOverMonitors())
        << "the monitor table, the screens' panes or the extra frames do not answer";
    CSegmentManager* manager = AsSegmentManager(scene.mainFrame->GetSegmentManager());
    ASSERT_NE(manager, nullptr);
    std::unique_ptr<Layouts::SCREEN> screen = ApplyScreenOn(Layouts::SCREEN::kMainFrameKind, 1);
    screen->root->columns = 2;
    screen->root->splitX = 1.0;
    screen->root->views.clear();
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Layouts::SCREEN> leaf = MakeDefaultScreen();
        leaf->root->splitX = 0.5 * (i + 1);
        leaf->root->splitY = 1.0;
        leaf->root->id = 10 + i;
        leaf->root->groupIndex = i;
        leaf->root->groupExtra = 11 - i;
        screen->root->children.push_back(std::move(leaf->root));
    }
    std::vector<std::unique_ptr<Layouts::SCREEN>> screens;
    screens.push_back(std::move(screen));
    CMonitorScreensConfig assignment;
    assignment.monitors = {{RECT{0, 0, 1920, 1040}, true, 1}};
    assignment.screenLists = {{0}};
    ASSERT_FALSE(manager->HasSynchronisedSegments());

    EXPECT_TRUE(scene.layouts.ApplyLayoutToFrames(ApplyLayoutOf(std::move(screens)), assignment, false, false));

    std::vector<CMultipleViewPane*> panes;
    ToWorkingAreaWnd(scene.mainFrame->GetWorkingArea())->GetPanes(panes);
    ASSERT_EQ(panes.size(), 2U);
    EXPECT_TRUE(manager->HasSynchronisedSegments());
}

// --- A default screen ---------------------------------------------------------------------------

TEST(ApplyLayoutDefaultScreen, IsOneExtraFramePaneOfOneCellOverTheWholeWorkArea)
{
    const std::unique_ptr<Layouts::SCREEN> screen = MakeDefaultScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->kind, Layouts::SCREEN::kExtraFrameKind);
    EXPECT_EQ(screen->monitorColumn, -1);
    EXPECT_EQ(screen->monitorRow, -1);
    EXPECT_EQ(screen->aspectX, 1.0);
    EXPECT_EQ(screen->aspectY, 1.0);
    EXPECT_EQ((Layouts::RelativeRect{screen->left, screen->top, screen->width, screen->height}),
              (Layouts::RelativeRect{0.0, 0.0, 1.0, 1.0}));
    ASSERT_NE(screen->root, nullptr);
    EXPECT_EQ(screen->root->columns, 1);
    EXPECT_EQ(screen->root->rows, 1);
    EXPECT_EQ(screen->root->splitX, 100.0);
    EXPECT_EQ(screen->root->splitY, 100.0);
    EXPECT_EQ(screen->root->orientation, 0);
    EXPECT_TRUE(screen->root->children.empty());
    ASSERT_EQ(screen->root->views.size(), 1U);
    EXPECT_EQ(screen->root->views[0]->orientation, 0);
}

}
