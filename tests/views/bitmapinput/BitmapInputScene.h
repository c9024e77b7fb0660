#pragma once
// A bitmap view on the headless screen for the input tests: 300 x 300 at (10, 10) of a host
// window, the selected view of a pane of tag 1, working with a frame of the main kind made the
// test thread's frame, with the thread's mouse hooks installed so that injected moves reach the
// view's move dispatch. Its graph runs over a uniform 100 x 50 phantom; the view's zoom setters
// and the press and release handlers its tables hand on are stand-ins that record what they are
// handed. The later folders' services are a stand-in whose answers the test sets.
#include "core/geometry/RegionGrowing_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Rois.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/imagedata/PhantomFrameSource.h"
#include "tests/views/StandInHandle.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"
#include "tests/views/cursors/CursorScene.h"
#include "views/bitmap/CBitmapView.h"
#include "views/base/ViewMouseHooks.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bitmapinputtest {

// What the later folders answer, as the test sets it, and what they were told.
struct ServiceState {
    bool roiSegmentationHit = false;
    bool sectionLineHit = false;
    bool measurementHit = false;
    int trackersMade = 0;
    int trackersDestroyed = 0;
    RECT trackerRect{};
    int wheelsMarked = 0;
    int selectionsCleared = 0;
    int measurementRedraws = 0;
    std::vector<POINT> segmentationReleases;
    bool valueRatioActive = false;
    std::vector<POINT> measurementHovers;
    std::vector<POINT> probeTracks;
};

class InputServices final : public viewstest::ViewNeighbours {
public:
    explicit InputServices(ServiceState& state) : m_state(state) {}
    CShutterRectTracker* CreateShutterTracker(CBaseView&, const RECT& rect) override
    {
        ++m_state.trackersMade;
        m_state.trackerRect = rect;
        return viewstest::StandInHandle<CShutterRectTracker>(&m_tracker);
    }
    void DestroyShutterTracker(CShutterRectTracker* tracker) override
    {
        if (tracker != nullptr)
            ++m_state.trackersDestroyed;
    }
    bool HitsRoiSegmentationHandle(CBaseView&, POINT) override { return m_state.roiSegmentationHit; }
    bool HitsSectionLine(CBaseView&, POINT) override { return m_state.sectionLineHit; }
    bool HitsMeasurement(CBaseView&, POINT) override { return m_state.measurementHit; }
    void MarkWheelUsed() override { ++m_state.wheelsMarked; }
    void RedrawMeasurementsOnView(CBaseView&) override { ++m_state.measurementRedraws; }
    bool IsValueRatioActive() override { return m_state.valueRatioActive; }
    bool HoverMeasurements(CBaseView&, POINT point) override
    {
        m_state.measurementHovers.push_back(point);
        return false;
    }
    void ReleaseRoiSegmentationTool(CBaseView&, POINT point) override { m_state.segmentationReleases.push_back(point); }
    void TrackProbeTool(CBaseView&, POINT point) override { m_state.probeTracks.push_back(point); }

private:
    ServiceState& m_state;
    int m_tracker = 0;
};

// The structure handler, which counts the times its selection was cleared.
class SelectionRois final : public RoiStandIn {
public:
    explicit SelectionRois(ServiceState& state) : m_state(state) {}
    void ResetEditing() override { ++m_state.selectionsCleared; }

private:
    ServiceState& m_state;
};

// The bitmap stand-in of the bitmap tests, taking its action code from its frame as every view
// does, with its zoom setters and the handlers the dispatch tables hand on recorded.
class BitmapInputView : public bitmapviewtest::BitmapViewStandIn {
public:
    BitmapInputView() { zoom = 1.0; }
    int GetActionCode(UINT flags, POINT point) override
    {
        return CBaseView::GetActionCode(flags, point); // NOLINT(bugprone-parent-virtual-call)
    }
    // A plane to select structure contours on.
    bool HasPlaneGeometry() override { return true; }
    void ApplyWheelZoom(double value) override { wheelZooms.push_back(value); }
    void SetZoomAndPan(double value, double, double) override { dragZooms.push_back(value); }
    void SetPan(double x, double y) override { pans.emplace_back(zolib::Point2{x, y}); }
    void OnWindowLevelRectButtonDown(UINT, POINT) override { calls.emplace_back("window/level rectangle press"); }
    void OnShutterRectangleButtonDown(UINT, POINT) override { calls.emplace_back("shutter rectangle press"); }
    void OnShutterEllipseButtonDown(UINT, POINT) override { calls.emplace_back("shutter ellipse press"); }
    void OnShutterEditButtonDown(UINT, POINT) override { calls.emplace_back("shutter edit press"); }
    void OnSelectContourButtonDown(UINT, POINT) override { calls.emplace_back("select contour press"); }
    void OnSelectContourButtonUp(UINT, POINT) override { calls.emplace_back("select contour release"); }
    // Recorded, then the view's own release runs (its measurement services are the scene's).
    void OnMeasurementButtonUp(UINT flags, POINT point) override
    {
        calls.emplace_back("measurement release");
        CBitmapView::OnMeasurementButtonUp(flags, point);
    }
    void OnSectionLineButtonUp(UINT, POINT) override { calls.emplace_back("section line release"); }
    void OnPanButtonUp(UINT flags, POINT point) override
    {
        calls.emplace_back("pan release");
        CBitmapView::OnPanButtonUp(flags, point);
    }

    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    // As the zoom press leaves the view: the anchor and the zoom at drag start.
    void PressZoomAt(POINT anchor, double startZoom)
    {
        m_actionAnchor = anchor;
        m_zoomAtDragStart = startZoom;
    }
    // As the pan press leaves the view.
    void PressPanAt(POINT anchor, zolib::Point2 startPan)
    {
        m_actionAnchor = anchor;
        m_panAtDragStart = startPan;
    }
    CShutterRectTracker* ShutterTracker() const { return m_shutterTracker.get(); }
    // The base view's action-in-progress flag, which a press that starts a drag sets.
    bool ActionInProgress() const { return m_actionInProgress; }
    void SetActionInProgress(bool on) { m_actionInProgress = on; }
    bool HasWandRegion() const { return m_wandRegion != nullptr; }
    // A wand region over a 2 x 2 image of its own.
    void GiveWandRegion()
    {
        static const std::uint8_t pixels[4] = {0, 0, 0, 0};
        SetWandRegion(std::make_unique<zolib::RegionGrowing_C>(pixels, 2, 2));
    }

    std::vector<double> wheelZooms;
    std::vector<double> dragZooms;
    std::vector<zolib::Point2> pans;
    std::vector<std::string> calls;
};

// The view's client origin on the screen.
inline constexpr POINT kViewOrigin{10, 10};

class BitmapInputScene {
public:
    BitmapInputScene()
    {
        ImageData::SetMemoryBudgets(std::uint64_t{64} << 20, std::uint64_t{64} << 20, std::uint64_t{64} << 20);
        m_display = qvtest::UseHeadlessScreen();
        platform::ResetInputState();
        m_viewNeighbours.emplace(std::make_unique<InputServices>(services));
        SetRoiServices(std::make_unique<SelectionRois>(services));
        frame = std::make_unique<workspacetest::KindFrame>(frames::kMainFrameKind);
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(frame.get());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Views", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr);
        auto phantom = utility::intrusive_ptr<ImageDataTests::PhantomFrameSource>(
            new ImageDataTests::PhantomFrameSource(100, 50, 8));
        phantom->AddUniformFrame(100);
        view.SetSource(phantom);
        m_ready = view.Create(nullptr, L"View", WS_CHILD | WS_VISIBLE,
                              RECT{kViewOrigin.x, kViewOrigin.y, kViewOrigin.x + 300, kViewOrigin.y + 300}, &host,
                              1) != FALSE;
        view.SetPane(&pane);
        view.UseFrame(frame.get());
        pane.SetSegment(&m_segment);
        m_ready = m_ready && pane.SetGrid(1, 1) && pane.SelectView(0) &&
                  view.SetWindowPos(nullptr, kViewOrigin.x, kViewOrigin.y, 300, 300,
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW) != FALSE &&
                  view.IsSelectedInPane();
        if (m_ready)
            view.SetFocus();
        m_ready = m_ready && SUCCEEDED(InstallViewMouseHooks(true));
    }
    ~BitmapInputScene()
    {
        // Teardown: a failed removal has no one left to report to.
        (void)InstallViewMouseHooks(false);
        if (CBaseView::GetCurrentView() == &view)
            view.LeaveCurrentView();
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        view.SetPane(nullptr);
        pane.SetSegment(nullptr);
        SetRoiServices(nullptr);
        m_viewNeighbours.reset();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }
    BitmapInputScene(const BitmapInputScene&) = delete;
    BitmapInputScene& operator=(const BitmapInputScene&) = delete;

    bool Ready() const { return m_ready; }
    // The graph, built and computed, so that the image's place in the view is known.
    [[nodiscard]] bool BuildGraph()
    {
        ImageData::Graph* graph = view.GetGraph(true);
        return graph != nullptr && graph->GetOutputFrame().IsValid();
    }
    void SetAction(int code) { frame->SetFrameViewMode(code); }
    int Action() const { return frame->GetViewMode(); }

    // Input as the display host reports it, at client points of the view.
    void Move(POINT client) { Deliver(platform::InputKind::MouseMove, client); }
    void Key(UINT virtualKey, bool down)
    {
        platform::InputRecord record;
        record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
        record.virtualKey = virtualKey;
        record.time = ++m_time;
        record.point = ScreenOf(m_lastPoint);
        EXPECT_TRUE(platform::DeliverInput(record));
        qvtest::DrainQueue();
    }
    void Wheel(POINT client, int delta)
    {
        platform::InputRecord record;
        record.kind = platform::InputKind::Wheel;
        record.point = ScreenOf(client);
        record.wheelDelta = delta;
        record.time = ++m_time;
        m_lastPoint = client;
        EXPECT_TRUE(platform::DeliverInput(record));
        qvtest::DrainQueue();
    }
    static POINT ScreenOf(POINT client) { return POINT{client.x + kViewOrigin.x, client.y + kViewOrigin.y}; }

    ServiceState services;
    std::unique_ptr<workspacetest::KindFrame> frame;
    CMultipleViewPane pane{1, 0};
    CWnd host;
    BitmapInputView view;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
    void Deliver(platform::InputKind kind, POINT client)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = ScreenOf(client);
        record.time = ++m_time;
        m_lastPoint = client;
        EXPECT_TRUE(platform::DeliverInput(record));
        qvtest::DrainQueue();
    }

    std::shared_ptr<platform::DisplayHeadless> m_display;
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
    cursortest::PaneSide m_side{view};
    cursortest::SideSegment m_segment{m_side};
    bool m_ready = false;
    DWORD m_time = 1000;
    POINT m_lastPoint{0, 0};
};

}
