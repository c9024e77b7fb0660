#pragma once
// A bitmap view on the headless screen for the cursor and key-state tests: a child of a host
// window, working with a frame of the main kind made the test thread's frame, in a pane of a
// chosen tag. The measurement manager, the tools and the structure editor are stand-ins whose
// answers the tests set and whose calls they read.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/HeadlessScreen.h"
#include "tests/views/StandInHandle.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/bitmap/CBitmapView.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <memory>
#include <string>
#include <vector>

namespace cursortest {

// What the stand-ins were told, in order.
struct Journal {
    std::vector<std::string> calls;
};

// The tools, the measurement cursor, the structure editor and the probe as the tests set them.
struct ToolAnswers {
    HCURSOR measurementCursor = nullptr;
    bool hasRoiSegmentationTool = false;
    HCURSOR roiSegmentationCursor = nullptr;
    bool hasRoiBrushTool = false;
    HCURSOR roiBrushCursor = nullptr;
    int structureEditorEntries = -1;
    bool valueRatioActive = false;
    bool probeActive = false;
};

class StandInViewServices : public viewstest::ViewNeighbours {
public:
    StandInViewServices(ToolAnswers& answers, Journal& journal) : m_answers(answers), m_journal(journal) {}
    CMouseTool* GetRoiSegmentationTool(CToolsHandler&) override
    {
        return m_answers.hasRoiSegmentationTool ? RoiSegmentationTool() : nullptr;
    }
    CMouseTool* GetRoiBrushTool(CToolsHandler&) override
    {
        return m_answers.hasRoiBrushTool ? RoiBrushTool() : nullptr;
    }
    HCURSOR GetMouseToolCursor(CMouseTool* tool) override
    {
        if (tool == RoiSegmentationTool())
            return m_answers.roiSegmentationCursor;
        return tool == RoiBrushTool() ? m_answers.roiBrushCursor : nullptr;
    }
    HCURSOR GetMeasurementCursor(CBaseView&) override { return m_answers.measurementCursor; }
    int GetStructureEditorEntryCount() override { return m_answers.structureEditorEntries; }
    bool IsValueRatioActive() override { return m_answers.valueRatioActive; }
    bool IsProbeToolActive(CBaseView&) override { return m_answers.probeActive; }
    // The view of the manager stand-in's active measurement owns its working copy.
    bool IsEditingMeasurementIn(CBaseView& view) override
    {
        return workingCopyOwner != nullptr && *workingCopyOwner == &view;
    }
    CBaseView* const* workingCopyOwner = nullptr;
    void RetrackProbeTooltip(CBaseView&) override { m_journal.calls.emplace_back("retrack probe"); }
    void TrackProbeTool(CBaseView&, POINT point) override
    {
        m_journal.calls.emplace_back("track probe " + std::to_string(point.x) + "," + std::to_string(point.y));
    }

private:
    CMouseTool* RoiSegmentationTool() { return viewstest::StandInHandle<CMouseTool>(&m_roiSegmentationTool); }
    CMouseTool* RoiBrushTool() { return viewstest::StandInHandle<CMouseTool>(&m_roiBrushTool); }

    ToolAnswers& m_answers;
    Journal& m_journal;
    int m_roiSegmentationTool = 0;
    int m_roiBrushTool = 0;
};

// The measurement manager: one active measurement or none, which belongs to one view, and the
// current measurement type. Ending the current measurement of its view (or of any view) drops it.
// The measurement's class belongs to a later folder: an address that is never read through
// stands for it.
class StandInMeasurements : public MeasurementManagerStandIn {
public:
    explicit StandInMeasurements(Journal& journal) : m_journal(journal) {}
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override
    {
        return reinterpret_cast<CToolsHandler*>(&m_toolsHandler);
    }
    void DeleteToolsHandler(CToolsHandler*) override {}
    CMeasurementManager* GetMeasurementManager() override
    {
        return hasManager ? reinterpret_cast<CMeasurementManager*>(&m_manager) : nullptr;
    }
    int GetCurrentTool(CMeasurementManager&) override { return measurementType; }
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager&, IFrameView& view) override
    {
        if (activeOwner != &view)
            return nullptr;
        return std::shared_ptr<CMeasurement>(m_keepAlive, reinterpret_cast<CMeasurement*>(m_keepAlive.get()));
    }
    bool IsLocked(CMeasurement&) override { return locked; }
    void EndCurrentMeasurement(CMeasurementManager&, IFrameView* view) override
    {
        m_journal.calls.emplace_back(view != nullptr ? "end measurement of the view" : "end measurement");
        if (view == nullptr || view == activeOwner)
            activeOwner = nullptr;
    }
    void ResetToolForView(CMeasurementManager&, IFrameView&) override { m_journal.calls.emplace_back("reset tool"); }

    bool hasManager = true;
    int measurementType = 1; // a distance
    CBaseView* activeOwner = nullptr;
    bool locked = false;

private:
    Journal& m_journal;
    int m_toolsHandler = 0;
    int m_manager = 0;
    std::shared_ptr<int> m_keepAlive = std::make_shared<int>(0);
};

class CursorTestView : public CBitmapView {
public:
    ~CursorTestView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
    int GetCursorActionCode() override { return cursorActionCode; }
    void CancelPolygonEdit() override { ++polygonEditsCancelled; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETCURSOR)
            cursorQueries.push_back(lParam);
        else if (message == WM_MOUSEMOVE)
            ++mouseMoves;
        return CBitmapView::WindowProc(message, wParam, lParam);
    }

    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    void SetBrowseDirection(int direction) { m_browseDirection = direction; }
    void SetViewDragMode(int mode) { m_viewDragMode = mode; }
    void SetLastMousePoint(POINT point) { m_lastMousePoint = point; }

    int cursorActionCode = 0;
    int polygonEditsCancelled = 0;
    std::vector<LPARAM> cursorQueries;
    // The moves the view was sent; a cursor refresh sends none.
    int mouseMoves = 0;
};

// The segment side of the view as its pane holds it in a cell: its window is the view's.
class PaneSide : public workspacetest::StandInView {
public:
    explicit PaneSide(CWnd& window) : m_window(window) {}
    CWnd* GetWnd() const override { return &m_window; }

private:
    CWnd& m_window;
};

// The segment of the pane, which gives the pane's cells that side.
class SideSegment : public workspacetest::TestSegment {
public:
    explicit SideSegment(ISegmentView& side) : m_side(side) {}
    ISegmentView* CreateView(ISegmentPane&, std::int32_t) override { return &m_side; }

private:
    ISegmentView& m_side;
};

// The cursor of the English pack with that number.
inline HCURSOR PackCursor(int id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

inline HCURSOR ArrowCursor()
{
    return ::LoadCursorW(nullptr, IDC_ARROW);
}

// The headless screen with a host window, the stand-ins and a frame of the main kind made the
// thread's frame; the view, 200 x 100 at (10, 10) of the host, sits in a pane of tag 1 unless a
// test moves it.
class CursorScene {
public:
    CursorScene()
    {
        m_display = qvtest::UseHeadlessScreen();
        auto viewServices = std::make_unique<StandInViewServices>(answers, journal);
        StandInViewServices* shownViewServices = viewServices.get();
        m_viewNeighbours.emplace(std::move(viewServices));
        auto measurementServices = std::make_unique<StandInMeasurements>(journal);
        measurements = measurementServices.get();
        shownViewServices->workingCopyOwner = &measurements->activeOwner;
        SetMeasurementManagerServices(std::move(measurementServices));
        frame = std::make_unique<workspacetest::KindFrame>(frames::kMainFrameKind);
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(frame.get());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Views", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr);
    }
    ~CursorScene()
    {
        if (CBaseView::GetCurrentView() == &view)
            view.LeaveCurrentView();
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        view.SetPane(nullptr);
        screenPane.SetSegment(nullptr);
        SetMeasurementManagerServices(nullptr);
        m_viewNeighbours.reset();
        qvtest::UseStandardHeadlessDisplay();
    }
    CursorScene(const CursorScene&) = delete;
    CursorScene& operator=(const CursorScene&) = delete;

    [[nodiscard]] bool MakeView()
    {
        if (!view.Create(nullptr, L"View", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 110}, &host, 1))
            return false;
        // Setting the pane looks for the frame among the pane's owners: the frame comes after.
        view.SetPane(&screenPane);
        view.UseFrame(frame.get());
        return true;
    }
    // The view becomes the selected view of its pane: the pane's one cell holds it. The pane has
    // no window to lay its cell out in, so the view is put back where it was.
    [[nodiscard]] bool SelectInPane()
    {
        screenPane.SetSegment(&m_segment);
        if (!screenPane.SetGrid(1, 1) || !screenPane.SelectView(0))
            return false;
        return view.SetWindowPos(nullptr, 10, 10, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW) &&
               view.IsSelectedInPane();
    }
    // The frame's current action, as a tool command would choose it.
    void SetAction(int code) { frame->SetFrameViewMode(code); }
    int Action() const { return frame->GetViewMode(); }

    ToolAnswers answers;
    Journal journal;
    StandInMeasurements* measurements = nullptr;
    std::unique_ptr<workspacetest::KindFrame> frame;
    CMultipleViewPane screenPane{1, 0};
    CMultipleViewPane otherPane{2, 0};
    CWnd host;
    CursorTestView view;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
    std::shared_ptr<platform::DisplayHeadless> m_display;
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
    PaneSide m_side{view};
    SideSegment m_segment{m_side};
};

}
