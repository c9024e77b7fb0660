// The frame's zoom manager over fake bitmap views on fake monitors: one screen pixel is 0.25 mm
// on the calibrated monitor (windows left of x = 2000) and has no size on the other. The monitors
// are a member of the application state, made once per process with it: this suite runs alone.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Monitors.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/viewing/CZoomManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/MessageQueue.h"
#include "tests/app/ReceiverMapTable.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeBitmapView.h"
#include "tests/frames/fakes/FakeSegment.h"
#include "tests/frames/main/DescribedMonitors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zoomtest {

using Calls = std::vector<std::string>;

using viewfakes::As;

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

struct ZoomView;

// A view's segment: its zoom and pan go to the view's log.
class ZoomSegment final : public framefakes::FakeSegment {
public:
    explicit ZoomSegment(ZoomView& owner) : m_owner(owner) {}
    void SetZoomAndPan(IFrameView& view, double zoom, double panX, double panY) override;

private:
    ZoomView& m_owner;
};

// A view of a cell. A bitmap view unless `bitmap` is false (then it stands for a 3D view); it logs
// what the zoom manager changes. Its zoom factor is `factor`, its display zoom and pan `zoom`,
// `panX` and `panY`.
struct ZoomView final : framestest::FakeBitmapView {
    ZoomView() { imageGraph = true; }

    Calls* calls = nullptr;
    bool bitmap = true;
    bool cpr = false;
    bool segment = true;
    std::optional<std::pair<double, double>> imageMm{{350, 430}};
    std::unique_ptr<CWnd> ownWindow;
    int mode = 0;
    double factor = 1;
    double fittedFactor = 1; // what fit to view gives
    double roamingX = 0, roamingY = 0;
    std::pair<int, int> roamingCounts{0, 0};
    // The zoom manager the views report their roaming counts to.
    static inline CZoomManager* manager = nullptr;

    ZoomSegment ownSegment{*this};

    void Log(const std::string& text) const { calls->push_back(name + " " + text); }
    CWnd* GetWnd() const override { return ownWindow.get(); }
    IFrameSegment* GetFrameSegment() override { return segment ? &ownSegment : nullptr; }
    void ChangeOrientation(ImageData::ImageProcessingType::OrientationOperation operation, bool toScope) override
    {
        Log("orientation " + std::to_string(static_cast<int>(operation)) + (toScope ? " with scope" : ""));
    }
    IFrameBitmapView* AsFrameBitmapView() override { return bitmap ? this : nullptr; }
    int GetZoomMode() const override { return mode; }
    void SetZoomMode(int zoomModeSet, bool reset) override
    {
        mode = zoomModeSet;
        if (zoomModeSet == 0)
            factor = fittedFactor;
        Log("mode " + std::to_string(zoomModeSet) + (reset ? " reset" : ""));
    }
    double GetZoom() override { return factor; }
    void SetZoom(double zoomFactor) override
    {
        factor = zoomFactor;
        Log("factor " + Number(zoomFactor));
    }
    void SetZoomAndPan(double zoomSet, double x, double y) override
    {
        Log("own zoom " + Number(zoomSet) + " pan " + Number(x) + " " + Number(y));
    }
    void GetRoamingZoomPan(double& zoomOut, double& x, double& y) override
    {
        zoomOut = roamingZoom;
        x = roamingX;
        y = roamingY;
    }
    bool GetPhysicalImageSize(zolib::Point2& size) override
    {
        if (!imageMm)
            return false;
        size = zolib::Point2{imageMm->first, imageMm->second};
        return true;
    }
    // The shift is given per unit of zoom change.
    void GetReanchoringShift(double fromZoom, double toZoom, double& x, double& y) override
    {
        x = shiftX * (toZoom - fromZoom);
        y = shiftY * (toZoom - fromZoom);
    }
    void ComputeRoamingLayout(bool rightSize) override
    {
        Log(rightSize ? "right-size roaming layout" : "roaming layout");
        if (manager != nullptr)
            manager->UpdateRoamingMaxima(roamingCounts.first, roamingCounts.second);
    }
    void PositionForRoaming() override { Log("position for roaming"); }
};

void ZoomSegment::SetZoomAndPan(IFrameView& view, double zoom, double panX, double panY)
{
    EXPECT_EQ(&view, &m_owner);
    m_owner.Log("segment zoom " + Number(zoom) + " pan " + Number(panX) + " " + Number(panY));
}

ZoomView& Of(IFrameView& view)
{
    return static_cast<ZoomView&>(view);
}

using framestest::FakePane;
using framestest::FakeWorkingArea;

class FakeCprViews final : public SectionViewStandIn {
public:
    CCPRView* AsCprView(IFrameView& view) override { return Of(view).cpr ? As<CCPRView>(&Of(view)) : nullptr; }
    std::shared_ptr<CTransversalController> GetTransversalController(CCPRView& view) override
    {
        // The controller stands for its view; the shared pointer owns nothing.
        return std::shared_ptr<CTransversalController>(As<CTransversalController>(&view),
                                                       [](CTransversalController*) {});
    }
    void UpdateTransversalView(CTransversalController& controller, int transversal) override
    {
        As<ZoomView>(&controller)->Log("transversal " + std::to_string(transversal));
    }
};

// The calibrated monitor lies left of x = 2000; the counts of monitors in use and calibrated
// are the described ones.
class FakeMonitors final : public MonitorStandIn {
public:
    int GetUsedMonitorCount(state::Monitors& monitors) override
    {
        return static_cast<framestest::DescribedMonitors&>(monitors).used;
    }
    int GetCalibratedMonitorCount(state::Monitors& monitors) override
    {
        return static_cast<framestest::DescribedMonitors&>(monitors).calibrated;
    }
    bool GetPixelSizeForRect(state::Monitors&, const RECT& rect, double& size) override
    {
        if (rect.left >= 2000)
            return false;
        size = 0.25;
        return true;
    }
};

// A frame that lists the test's working areas; it refuses true and right size when told, as the
// main frame does while a monitor in use is not calibrated.
class ZoomFrame final : public framestest::TestFrame {
public:
    using framestest::TestFrame::TestFrame;
    void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool) override
    {
        areas.clear();
        areas.insert(areas.end(), workingAreas.begin(), workingAreas.end());
    }
    int ValidateZoomMode(int mode) override
    {
        return refuseMillimetres && (mode == 1 || mode == 2) ? 0 : CGenericFrameWnd::ValidateZoomMode(mode);
    }

    std::vector<FakeWorkingArea*> workingAreas;
    bool refuseMillimetres = false;
};

class ZoomManager : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (Global_C::Existing() == nullptr)
            state::MemberMaker<state::Monitors>::Register(
                [] { return std::make_unique<framestest::DescribedMonitors>(); });
        ASSERT_NE(Global_C::Instance().GetMonitors(), nullptr);
        SetMonitorServices(std::make_unique<FakeMonitors>());
        SetSectionViewServices(std::make_unique<FakeCprViews>());
        SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
        platform::ClearRecordedMessageBoxCalls();
        Profile::WriteInt(L"Settings", L"ImageRoamingRightSizeZoom", 0);
        Settings::ResetCache();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        for (auto& view : m_views) {
            if (view->ownWindow && view->ownWindow->GetSafeHwnd() != nullptr)
                view->ownWindow->DestroyWindow();
        }
        ZoomView::manager = nullptr;
        SetSectionViewServices(nullptr);
        SetMonitorServices(nullptr);
        platform::ClearRecordedMessageBoxCalls();
    }

    // The frame, the thread's main window, with one working area of one pane.
    ZoomFrame& MakeFrame(int kind = frames::kMainFrameKind)
    {
        ZoomFrame* frame = LoadFrameFrom<ZoomFrame>(128, kind);
        EXPECT_NE(frame, nullptr);
        frame->workingAreas = {&m_area};
        m_area.panes = {&m_pane};
        m_area.activePane = &m_pane;
        m_frame = frame;
        return *frame;
    }
    CZoomManager& Manager() { return *m_frame->GetZoomManager(); }

    // A view with a window of `width` x `height` pixels at `left` (2000 and right: the monitor
    // without calibration), put into `pane` (none: no cell).
    ZoomView& AddView(const std::string& name, FakePane* pane, int width = 700, int height = 860, int left = 0)
    {
        auto view = std::make_unique<ZoomView>();
        view->name = name;
        view->calls = &m_calls;
        view->ownWindow = std::make_unique<CWnd>();
        EXPECT_TRUE(
            view->ownWindow->CreateEx(0, L"Static", L"", WS_POPUP, CRect(left, 0, left + width, height), nullptr, 0));
        if (pane != nullptr) {
            pane->views.push_back(view.get());
            pane->inUse.push_back(true);
        }
        m_views.push_back(std::move(view));
        return *m_views.back();
    }
    Calls TakeCalls() { return std::exchange(m_calls, {}); }

    ZoomFrame* m_frame = nullptr;
    FakeWorkingArea m_area{1, 0};
    FakePane m_pane;
    Calls m_calls;
    std::vector<std::unique_ptr<ZoomView>> m_views;
};

// 350 x 430 mm in 700 x 860 pixels of 0.25 mm (175 x 215 mm): the larger of 430/215 and 350/175.
TEST_F(ZoomManager, TrueSizeShowsOneImageMillimetrePerScreenMillimetre)
{
    MakeFrame();
    struct Case {
        const char* what;
        void (*prepare)(ZoomView&);
        int left;
        Calls expected;
    };
    const Case cases[] = {
        {"calibrated, with spacing", [](ZoomView&) {}, 0, {"v mode 1 reset", "v factor 2"}},
        {"already at that factor", [](ZoomView& v) { v.factor = 2; }, 0, {"v mode 1 reset"}},
        {"no pixel spacing", [](ZoomView& v) { v.imageMm.reset(); }, 0, {"v mode 0 reset"}},
        {"a zero image size",
         [](ZoomView& v) {
             v.imageMm = {{0, 430}};
         },
         0,
         {"v mode 0 reset"}},
        {"on the monitor without calibration", [](ZoomView&) {}, 2000, {"v mode 0 reset"}},
        {"an export view", [](ZoomView& v) { v.exportView = true; }, 0, {}},
        {"a view nested in another", [](ZoomView& v) { v.host = &v; }, 0, {}},
        {"a view without a window", [](ZoomView& v) { v.ownWindow->DestroyWindow(); }, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_pane.views.clear();
        m_pane.inUse.clear();
        c.prepare(AddView("v", &m_pane, 700, 860, c.left));
        EXPECT_EQ(Manager().ApplyZoomAction(1, true), 1);
        EXPECT_EQ(TakeCalls(), c.expected);
    }
}

// Without the reset flag a roaming view keeps what it shows, re-anchored for the new factor 2:
// the shift is (1, 2) per unit of zoom change.
TEST_F(ZoomManager, TrueSizeCarriesTheRoamingZoomAndPanOver)
{
    MakeFrame();
    ZoomView& view = AddView("v", &m_pane);
    view.shiftX = 1;
    view.shiftY = 2;
    view.roamingZoom = 3;
    view.roamingX = 10;
    view.roamingY = 20;
    view.mode = 4;
    view.factor = 1.5;
    // Roaming: zoom 3 / 2, pan ((10 - 1) x 2, (20 - 2) x 2).
    Manager().ApplyZoomAction(1, false);
    EXPECT_EQ(TakeCalls(), (Calls{"v mode 1", "v segment zoom 1.5 pan 18 36", "v factor 2"}));

    // Right-size roaming from F0 = 4 with zoom 1.5 and pan (8, 12): zoom 4 x 1.5 / 2, pan
    // ((8 / 4 - (2 - 4)) x 2, (12 / 4 - 2 x (2 - 4)) x 2); without a segment on the view itself.
    view.mode = 5;
    view.factor = 4;
    view.zoom = 1.5;
    view.panX = 8;
    view.panY = 12;
    view.segment = false;
    Manager().ApplyZoomAction(1, false);
    EXPECT_EQ(TakeCalls(), (Calls{"v mode 1", "v own zoom 3 pan 8 14", "v factor 2"}));

    // With the reset flag nothing is carried over.
    view.mode = 5;
    view.factor = 4;
    Manager().ApplyZoomAction(1, true);
    EXPECT_EQ(TakeCalls(), (Calls{"v mode 1 reset", "v factor 2"}));
}

// Fit scales 0.5 (350 x 430 mm in 175 x 215 mm) and 0.8 (250 x 250 mm in 200 x 200 mm): both
// show 0.5 screen millimetres per image millimetre.
TEST_F(ZoomManager, RightSizeGivesEveryViewTheSamePhysicalScale)
{
    MakeFrame();
    AddView("a", &m_pane).factor = 3;
    AddView("b", &m_pane, 800, 800).imageMm = {{250, 250}};
    AddView("export", &m_pane).exportView = true;
    AddView("3d", &m_pane).bitmap = false;
    EXPECT_DOUBLE_EQ(Manager().GetCommonFitScale(), 0.5);
    EXPECT_EQ(Manager().ApplyZoomAction(2, true), 2);
    EXPECT_EQ(TakeCalls(),
              (Calls{"a mode 2 reset", "a factor 1", "b mode 2 reset", "b factor 0.625", "export mode 0 reset"}))
        << "the export view is only fitted, the 3D view left alone";
}

TEST_F(ZoomManager, RightSizeWithoutSpacingFitsEveryView)
{
    MakeFrame();
    AddView("a", &m_pane).imageMm.reset();
    AddView("b", &m_pane, 800, 800, 2000); // no calibration
    EXPECT_EQ(Manager().GetCommonFitScale(), 0);
    EXPECT_EQ(Manager().ApplyZoomAction(2, true), 2);
    EXPECT_EQ(TakeCalls(), (Calls{"a mode 0 reset", "b mode 0 reset"}));
}

// Without the reset flag right size keeps what roaming views show. Common scale 0.5: "a" and "c"
// (fit scale 0.5) get 1, "b" (0.8) gets 0.625; the view without an image graph would have the
// smallest scale (0.05) but has none, so it neither counts nor keeps its factor.
TEST_F(ZoomManager, RightSizeCarriesTheRoamingZoomAndPanOver)
{
    MakeFrame();
    ZoomView& a = AddView("a", &m_pane);
    a.mode = 4;
    a.zoom = 2;
    a.panX = 3;
    a.panY = 4;
    ZoomView& b = AddView("b", &m_pane, 800, 800);
    b.imageMm = {{250, 250}};
    b.mode = 4;
    b.roamingZoom = 1.25;
    b.roamingX = 9.625;
    b.roamingY = 19.25;
    b.shiftX = 1;
    b.shiftY = 2;
    ZoomView& c = AddView("c", &m_pane);
    c.mode = 5;
    c.zoom = 0.5;
    ZoomView& d = AddView("d", &m_pane);
    d.mode = 5;
    d.factor = 3;
    ZoomView& noGraph = AddView("no graph", &m_pane);
    noGraph.imageMm = {{3500, 4300}};
    noGraph.imageGraph = false;

    EXPECT_DOUBLE_EQ(Manager().GetCommonFitScale(), 0.5);
    EXPECT_EQ(Manager().ApplyZoomAction(2, false), 2);
    // "b": zoom 1.25 / 0.625, pan ((9.625 - (0.625 - 1)) x 0.625, (19.25 - 2 x (0.625 - 1)) x 0.625).
    EXPECT_EQ(TakeCalls(), (Calls{"a mode 2", "a segment zoom 2 pan 3 4", "b mode 2", "b segment zoom 2 pan 6.25 12.5",
                                  "b factor 0.625", "c mode 2", "c segment zoom 0.5 pan 0 0", "d mode 2", "d factor 1",
                                  "no graph mode 0 reset"}));

    // With the reset flag the views drop their own zoom and pan.
    a.mode = 4;
    b.mode = 4;
    b.factor = 1;
    m_pane.views.resize(2);
    m_pane.inUse.resize(2);
    Manager().ApplyZoomAction(2, true);
    EXPECT_EQ(TakeCalls(), (Calls{"a mode 2 reset", "b mode 2 reset", "b factor 0.625"}));
}

// Right size and the CPR update work on the active pane of each working area, all panes of one
// without an active pane, and skip pinned cells and cells not in use.
TEST_F(ZoomManager, ActivePanesDecideRightSize)
{
    MakeFrame();
    FakePane other;
    m_area.panes.push_back(&other);
    AddView("a", &m_pane);
    AddView("pinned", &m_pane).pinState = PinState::ByUser;
    AddView("unused", &m_pane);
    m_pane.inUse.back() = false;
    AddView("b", &other, 800, 800).imageMm = {{250, 250}};

    Manager().ApplyZoomAction(2, true);
    EXPECT_EQ(TakeCalls(), Calls{"a mode 2 reset"}) << "the active pane only";

    m_area.activePane = nullptr;
    Manager().ApplyZoomAction(2, true);
    EXPECT_EQ(TakeCalls(), (Calls{"a mode 2 reset", "b mode 2 reset", "b factor 0.625"}))
        << "no active pane: every pane";
}

TEST_F(ZoomManager, TrueAndRightSizeUpdateTheTransversalViewsOfCprViews)
{
    MakeFrame();
    ZoomView& cpr = AddView("cpr", &m_pane);
    cpr.bitmap = false;
    cpr.cpr = true;
    for (int action : {1, 2}) {
        SCOPED_TRACE(action);
        Manager().ApplyZoomAction(action, true);
        EXPECT_EQ(TakeCalls(), (Calls{"cpr transversal 1", "cpr transversal 2", "cpr transversal 3"}));
    }
    Manager().ApplyZoomAction(3, true);
    EXPECT_EQ(TakeCalls(), Calls{}) << "one to one moves no plane";
}

// Fit to view acts on export views too; one to one and true size pass them over.
TEST_F(ZoomManager, ExportViewsAreOnlyFitted)
{
    MakeFrame();
    AddView("export", &m_pane).exportView = true;
    AddView("v", &m_pane);
    EXPECT_EQ(Manager().ApplyZoomAction(3, true), 3);
    EXPECT_EQ(TakeCalls(), Calls{"v mode 3 reset"});
    EXPECT_EQ(Manager().ApplyZoomAction(0, true), 0);
    EXPECT_EQ(TakeCalls(), (Calls{"export mode 0 reset", "v mode 0 reset"}));
    EXPECT_EQ(Manager().ApplyZoomAction(17, true), 0) << "an unknown action fits";
    EXPECT_EQ(TakeCalls(), (Calls{"export mode 0 reset", "v mode 0 reset"}));
}

// Leaving roaming keeps what the views show: fit from 5 sets the zoom back through the segment.
TEST_F(ZoomManager, LeavingRoamingKeepsTheShownZoomAndPan)
{
    MakeFrame();
    ZoomView& view = AddView("v", &m_pane);
    view.mode = 5;
    view.factor = 2; // fit gives 1
    view.zoom = 0.5; // read after the fit
    view.panX = 4;
    view.panY = 6;
    view.originX = 1;
    view.originY = 3;
    Manager().ApplyZoomAction(0, false);
    // Zoom 2 x 0.5, pan (4 / 2 + 1, 6 / 2 + 3).
    EXPECT_EQ(TakeCalls(), (Calls{"v mode 0", "v segment zoom 1 pan 3 6"}));

    view.mode = 4;
    view.factor = 2;
    view.fittedFactor = 2;
    Manager().ApplyZoomAction(0, false);
    EXPECT_EQ(TakeCalls(), (Calls{"v mode 0", "v segment zoom 0.5 pan 4 6"})) << "same factor: set again";

    view.mode = 4;
    Manager().ApplyZoomAction(3, false);
    EXPECT_EQ(TakeCalls(), (Calls{"v mode 3", "v segment zoom 0.5 pan 4 6"}));
}

// The frame refuses true size when a monitor in use is not calibrated: the manager fits and the
// command warns. A frame that accepts it (the touch-screen frame keeps every action) lets the
// uncalibrated views fall back one by one.
TEST_F(ZoomManager, TheFrameDecidesWhetherTrueSizeIsOffered)
{
    ZoomFrame& frame = MakeFrame(frames::kTouchModeFrameKind);
    frame.refuseMillimetres = true;
    AddView("calibrated", &m_pane);
    AddView("uncalibrated", &m_pane, 700, 860, 2000);
    EXPECT_EQ(Manager().ApplyZoomAction(1, true), 0);
    EXPECT_EQ(Manager().GetMode(), 0);
    EXPECT_EQ(TakeCalls(), (Calls{"calibrated mode 0 reset", "uncalibrated mode 0 reset"}));

    // The warning's text comes from the language pack, not from the test frame's resources.
    AfxSetResourceHandle(m_texts);
    const std::wstring warning = LoadStringText(IDS_CALIBRATION_MISSING_ZOOM_MODE_FAILED);
    ASSERT_FALSE(warning.empty());
    frame.SendMessage(WM_COMMAND, ID_TRUESIZE_ZOOM_SHORTCUT);
    qvtest::DrainQueue();
    const auto boxes = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, warning);
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    TakeCalls();

    // The touch-screen frame keeps the action while a monitor in use is not calibrated.
    frame.refuseMillimetres = false;
    auto& monitors = static_cast<framestest::DescribedMonitors&>(*Global_C::Instance().GetMonitors());
    monitors.used = 2;
    monitors.calibrated = 1;
    platform::ClearRecordedMessageBoxCalls();
    frame.SendMessage(WM_COMMAND, ID_TRUESIZE_ZOOM_SHORTCUT);
    qvtest::DrainQueue();
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());
    EXPECT_EQ(TakeCalls(), (Calls{"calibrated mode 1 reset", "calibrated factor 2", "uncalibrated mode 0 reset"}));
}

// The main frame offers true and right size only while every monitor in use is calibrated.
TEST_F(ZoomManager, TheMainFrameWarnsWithoutFullCalibration)
{
    auto& monitors = static_cast<framestest::DescribedMonitors&>(*Global_C::Instance().GetMonitors());
    monitors.used = 2;
    monitors.calibrated = 1;
    CMainFrame* frame = LoadFrameFrom<CMainFrame>(128);
    ASSERT_NE(frame, nullptr);
    AfxSetResourceHandle(m_texts);
    const std::wstring warning = LoadStringText(IDS_CALIBRATION_MISSING_ZOOM_MODE_FAILED);
    ASSERT_FALSE(warning.empty());
    framestest::NotificationRecorder<NotificationCode::ZoomManagerModeChanged> announced;

    frame->OnCmdMsg(ID_RIGHTSIZE_ZOOM_SHORTCUT, CN_COMMAND, nullptr, nullptr);
    qvtest::DrainQueue();
    ASSERT_NE(frame->GetZoomManager(), nullptr);
    EXPECT_EQ(frame->GetZoomManager()->GetMode(), 0);
    const auto boxes = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, warning);
    EXPECT_EQ(announced.received.size(), 1U);

    monitors.calibrated = 2;
    platform::ClearRecordedMessageBoxCalls();
    frame->OnCmdMsg(ID_RIGHTSIZE_ZOOM_SHORTCUT, CN_COMMAND, nullptr, nullptr);
    qvtest::DrainQueue();
    EXPECT_EQ(frame->GetZoomManager()->GetMode(), 2);
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());

    // A monitor loses its calibration: the frame falls back to fit to view and says so.
    monitors.calibrated = 1;
    announced.received.clear();
    NotificationManagerHolder::Get().Send(NotificationCode::MonitorsChanged);
    EXPECT_EQ(frame->GetZoomManager()->GetMode(), 0);
    EXPECT_EQ(announced.received.size(), 1U);
}

TEST_F(ZoomManager, WithoutAFrameNothingIsCollected)
{
    CZoomManager manager;
    EXPECT_EQ(manager.ApplyZoomAction(1, true), 1) << "nobody refuses";
    EXPECT_EQ(manager.GetCommonFitScale(), 0);
}

TEST_F(ZoomManager, RoamingStartsFromZeroMaxima)
{
    MakeFrame();
    AddView("a", &m_pane).roamingCounts = {3, 1};
    AddView("b", &m_pane).roamingCounts = {2, 5};
    AddView("export", &m_pane).exportView = true;
    struct Case {
        int setting;
        int mode;
        const char* layout;
    };
    for (const Case& c : {Case{1, 5, "right-size roaming layout"}, Case{0, 4, "roaming layout"}}) {
        SCOPED_TRACE(c.setting);
        ASSERT_TRUE(Profile::WriteInt(L"Settings", L"ImageRoamingRightSizeZoom", c.setting));
        Settings::ResetCache();
        Manager().UpdateRoamingMaxima(40, 40); // the layouts report nothing: the maxima as the action left them
        EXPECT_EQ(Manager().ApplyZoomAction(4, true), c.mode);
        EXPECT_EQ(Manager().GetRoamingMaxima(), std::make_pair(0, 0));
        const std::string mode = "mode " + std::to_string(c.mode) + " reset";
        EXPECT_EQ(TakeCalls(),
                  (Calls{"a " + mode, "b " + mode, "a " + std::string(c.layout), "b " + std::string(c.layout)}))
            << "the export view does not roam";
    }
    // Reported counts: each maximum the largest.
    ZoomView::manager = &Manager();
    Manager().ApplyZoomAction(4, true);
    EXPECT_EQ(Manager().GetRoamingMaxima(), std::make_pair(3, 5));
    Manager().RestartRoaming();
    EXPECT_EQ(TakeCalls(), (Calls{"a mode 4 reset", "b mode 4 reset", "a roaming layout", "b roaming layout",
                                  "a position for roaming", "b position for roaming", "export position for roaming",
                                  "a roaming layout", "b roaming layout"}));
    EXPECT_EQ(Manager().GetRoamingMaxima(), std::make_pair(3, 5));
}

// A 3D view in a cell is passed over while the bitmap views are turned upright and switch to
// right-size roaming.
TEST_F(ZoomManager, RightSizeRoamingPassesOverViewsOfOtherKinds)
{
    MakeFrame();
    AddView("a", &m_pane);
    AddView("3d", &m_pane).bitmap = false;
    AddView("b", &m_pane);
    EXPECT_EQ(Manager().ApplyZoomAction(5, true), 5);
    EXPECT_EQ(TakeCalls(), (Calls{"a orientation 0 with scope", "b orientation 0 with scope", "a mode 5 reset",
                                  "b mode 5 reset", "a right-size roaming layout", "b right-size roaming layout"}));
}

TEST_F(ZoomManager, TheModeBeforeRoaming)
{
    MakeFrame();
    CZoomManager& manager = Manager();
    EXPECT_EQ(manager.ApplyZoomAction(3, true), 3);
    EXPECT_EQ(manager.GetModeBeforeRoaming(), 0) << "only recorded while roaming";
    manager.ApplyZoomAction(5, true);
    manager.ApplyZoomAction(4, true);
    EXPECT_EQ(manager.GetModeBeforeRoaming(), 0) << "asking to roam while roaming";
    manager.SetModeBeforeRoaming(5);
    manager.SetModeBeforeRoaming(4);
    EXPECT_EQ(manager.GetModeBeforeRoaming(), 0);
    manager.SetModeBeforeRoaming(3);
    EXPECT_EQ(manager.GetModeBeforeRoaming(), 3) << "a view entering roaming by itself";
    manager.ApplyZoomAction(5, true);
    EXPECT_EQ(manager.GetModeBeforeRoaming(), 3);
    EXPECT_EQ(manager.ApplyZoomAction(0, true), 0);
    EXPECT_EQ(manager.GetModeBeforeRoaming(), 0) << "fit asked for in mode 5";
    manager.SetModeBeforeRoaming(1);
    manager.ApplyZoomAction(2, true);
    EXPECT_EQ(manager.GetModeBeforeRoaming(), 1) << "not roaming any more";

    // The frame answers for the action before it is recorded: a refused true size is a fit.
    manager.SetModeBeforeRoaming(3);
    manager.ApplyZoomAction(4, true);
    m_frame->refuseMillimetres = true;
    EXPECT_EQ(manager.ApplyZoomAction(1, true), 0);
    EXPECT_EQ(manager.GetModeBeforeRoaming(), 0) << "the frame's answer, not the action";

    manager.UpdateRoamingMaxima(2, 7);
    manager.UpdateRoamingMaxima(4, 3);
    EXPECT_EQ(manager.GetRoamingMaxima(), std::make_pair(4, 7));
    manager.UpdateRoamingMaxima(0, 0);
    EXPECT_EQ(manager.GetRoamingMaxima(), std::make_pair(0, 0));
}

// The notifications re-apply the mode as the handler table says.
TEST_F(ZoomManager, TheHandlersReapplyTheMode)
{
    MakeFrame();
    ZoomView& a = AddView("a", &m_pane);
    ZoomView& b = AddView("b", &m_pane, 800, 800);
    b.imageMm = {{250, 250}};
    ZoomView& cpr = AddView("cpr", &m_pane);
    cpr.bitmap = false;
    cpr.cpr = true;
    qvtest::ExpectOwnNotificationCodes("CZoomManager", Manager().GetNotificationMap());
    const Calls transversals{"cpr transversal 1", "cpr transversal 2", "cpr transversal 3"};
    const auto with = [](Calls calls, const Calls& more) {
        calls.insert(calls.end(), more.begin(), more.end());
        return calls;
    };
    struct Case {
        int mode;
        INT_PTR viewAnswer;
        Calls viewChanged; // for view a, flag 1
        Calls paneChanged; // for the pane
        Calls areaMoved;   // for the working area
        Calls monitors;    // after the monitors changed
    };
    const Calls rightSize{"a mode 2", "b mode 2", "b factor 0.625"};
    const Case cases[] = {
        {0, 0, {"a mode 0"}, {}, {}, {}},
        {1,
         0,
         {"a mode 1", "a factor 2"},
         with({"a mode 1 reset", "a factor 2", "b mode 1 reset", "b factor 1.25"}, transversals),
         with({"a mode 1 reset", "a factor 2", "b mode 1 reset", "b factor 1.25"}, transversals),
         with({"a mode 1 reset", "a factor 2", "b mode 1 reset", "b factor 1.25"}, transversals)},
        {2, 0, rightSize, rightSize, rightSize, rightSize},
        {3, 0, {"a mode 3 reset"}, {}, {}, {}},
        {4, 1, {}, {}, {}, {}},
        {5, 1, {}, {}, {}, {}},
    };
    CNotificationManager& notifications = NotificationManagerHolder::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Manager().ApplyZoomAction(c.mode, true);
        for (ZoomView* view : {&a, &b})
            view->factor = 1; // as a view shows after a change
        TakeCalls();
        EXPECT_EQ(Manager().OnViewChanged(reinterpret_cast<UINT_PTR>(static_cast<IFrameView*>(&a)), 1), c.viewAnswer);
        EXPECT_EQ(TakeCalls(), c.viewChanged) << "a view changed";
        for (NotificationCode code : {NotificationCode::SectionChanged, NotificationCode::ViewFrameChanged,
                                      NotificationCode::ViewSizeChanged, NotificationCode::ViewGeometryChanged}) {
            for (ZoomView* view : {&a, &b})
                view->factor = 1;
            notifications.Send(code, reinterpret_cast<UINT_PTR>(static_cast<IFrameView*>(&a)), 1);
            EXPECT_EQ(TakeCalls(), c.viewChanged) << "code " << static_cast<int>(code);
        }
        for (ZoomView* view : {&a, &b})
            view->factor = 1;
        notifications.Send(NotificationCode::PanesSwapped,
                           reinterpret_cast<UINT_PTR>(static_cast<IFramePane*>(&m_pane)));
        EXPECT_EQ(TakeCalls(), c.paneChanged) << "the pane changed";
        for (ZoomView* view : {&a, &b})
            view->factor = 1;
        notifications.Send(NotificationCode::FrameMoved,
                           reinterpret_cast<UINT_PTR>(static_cast<IFrameWorkingArea*>(&m_area)));
        EXPECT_EQ(TakeCalls(), c.areaMoved) << "the working area moved";
        for (ZoomView* view : {&a, &b})
            view->factor = 1;
        notifications.Send(NotificationCode::MonitorsChanged);
        EXPECT_EQ(TakeCalls(), c.monitors) << "the monitors changed";
        EXPECT_EQ(Manager().GetMode(), c.mode);
    }
}

// Every action announces the mode once; a calibration change announces only a refusal.
TEST_F(ZoomManager, EveryModeChangeIsAnnouncedOnce)
{
    ZoomFrame& frame = MakeFrame();
    AddView("v", &m_pane);
    framestest::NotificationRecorder<NotificationCode::ZoomManagerModeChanged> announced;
    CZoomManager& manager = Manager();
    for (int action : {0, 1, 2, 3, 4, 5, 2, 2}) {
        SCOPED_TRACE(action);
        announced.received.clear();
        manager.ApplyZoomAction(action, true);
        EXPECT_EQ(announced.received.size(), 1U);
    }
    announced.received.clear();
    TakeCalls();
    NotificationManagerHolder::Get().Send(NotificationCode::MonitorsChanged);
    EXPECT_TRUE(announced.received.empty()) << "right size stays";
    EXPECT_EQ(manager.GetMode(), 2);

    frame.refuseMillimetres = true;
    TakeCalls();
    NotificationManagerHolder::Get().Send(NotificationCode::MonitorsChanged);
    EXPECT_EQ(announced.received.size(), 1U);
    EXPECT_EQ(manager.GetMode(), 0);
    EXPECT_EQ(TakeCalls(), Calls{"v mode 0 reset"});
}

// The frame's zoom shortcuts and orientation reach the manager through the bars services.
TEST_F(ZoomManager, TheFrameMakesItsManagerOnFirstUse)
{
    ZoomFrame& frame = MakeFrame();
    AddView("v", &m_pane);
    CZoomManager* manager = frame.GetZoomManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(frame.GetZoomManager(), manager);
    BarsPaneServices& bars = GetBarsPaneServices();
    EXPECT_EQ(bars.ApplyZoomAction(*manager, 3, true), 3);
    EXPECT_EQ(bars.GetZoomMode(*manager), 3);
    bars.ApplyZoomAction(*manager, 4, true);
    bars.ApplyZoomAction(*manager, 1, false);
    EXPECT_EQ(bars.GetRememberedZoomMode(*manager), 1);
}

}
