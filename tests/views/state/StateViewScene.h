#pragma once
// A view on the headless screen for the state and window/level tests: a test view over a host
// window, a frame without window made the test thread's frame (with a tools handler and a scope
// manager when asked), and recording services of the tools, the measurements and the section
// lines.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "tests/views/StandInHandle.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/base/CBaseView.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "workspace/segments/IViewContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace viewstatetest {

// What the tools, the probe and the section lines were told, in order.
struct ToolJournal {
    std::vector<std::string> calls;
};

// The ROI brush and segmentation tool stand-ins and the other tool calls a view makes, recorded.
class RecordingViewServices : public viewstest::ViewNeighbours {
public:
    explicit RecordingViewServices(ToolJournal& journal) : m_journal(journal) {}
    void SetViewForAllTools(CToolsHandler&, CBaseView&) override { m_journal.calls.emplace_back("view for all tools"); }
    CMouseTool* GetRoiSegmentationTool(CToolsHandler&) override { return SegmentationTool(); }
    CMouseTool* GetRoiBrushTool(CToolsHandler&) override { return BrushTool(); }
    void ActivateTool(CToolsHandler&, CMouseTool* tool) override
    {
        m_journal.calls.push_back("activate " + Name(tool));
    }
    void DeactivateTool(CToolsHandler&, CMouseTool* tool) override
    {
        m_journal.calls.push_back("deactivate " + Name(tool));
    }
    void CancelActiveTools(CToolsHandler&) override { m_journal.calls.emplace_back("cancel tools"); }
    void ReleaseProbeTool(CBaseView&, POINT) override { m_journal.calls.emplace_back("release probe"); }
    void ClearSectionLineHighlight() override { m_journal.calls.emplace_back("clear section highlight"); }

private:
    CMouseTool* SegmentationTool() { return viewstest::StandInHandle<CMouseTool>(&m_segmentationTool); }
    CMouseTool* BrushTool() { return viewstest::StandInHandle<CMouseTool>(&m_brushTool); }
    std::string Name(CMouseTool* tool)
    {
        return tool == BrushTool() ? "brush" : tool == SegmentationTool() ? "segmentation" : "other";
    }

    ToolJournal& m_journal;
    int m_segmentationTool = 0;
    int m_brushTool = 0;
};

// Gives every frame made while it lives the one tools handler. The handler's type belongs to a
// later folder and stays incomplete here: the views only pass its address on to the services
// above, so an address that is never read through stands for it.
class ToolsHandlerServices : public MeasurementManagerStandIn {
public:
    explicit ToolsHandlerServices(void* handler) : m_handler(static_cast<CToolsHandler*>(handler)) {}
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override { return m_handler; }
    void DeleteToolsHandler(CToolsHandler*) override {}

private:
    CToolsHandler* m_handler;
};

// A view of a chosen type whose overridable answers the tests set: the action code at one
// point, the marks it blocks, the default preset, the series object it shows; it counts what the
// base hands to its derived views.
class StateTestView : public CBaseView, public IViewContext {
public:
    std::uint32_t GetViewType() override { return viewType; }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 4095; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 4095; }

    int GetActionCode(UINT flags, POINT point) override
    {
        if (codeAtProbe >= 0 && point.x == probePoint.x && point.y == probePoint.y)
            return codeAtProbe;
        return CBaseView::GetActionCode(flags, point);
    }
    bool IsMarkBlocked(std::uint32_t bits) override
    {
        return blocksEveryMark ? CBaseView::IsMarkBlocked(bits) : (bits & blockedMarks) != 0;
    }
    void SetZoom(double zoom) override { calls.push_back("zoom " + std::to_string(zoom)); }
    void SetNativeSize(bool on) override { calls.emplace_back(on ? "native size" : "native size off"); }
    void ResetWindowLevel() override { calls.emplace_back("reset window/level"); }
    void RebuildGraph(std::uint32_t flags, std::uint32_t) override
    {
        calls.push_back("rebuild " + std::to_string(flags));
    }
    bool GetDefaultWindowLevelPreset(WindowLevelPreset& preset) override
    {
        if (!hasDefaultPreset)
            return false;
        preset = defaultPreset;
        return true;
    }
    // A view of series objects that shows no image.
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return seriesObject; }

    // The fields the tests set up or read.
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    void SetPreviousWindowLevel(const WindowLevelPreset& preset) { m_previousWindowLevel = preset; }
    void SetProcessingFlags(std::uint32_t flags) { m_processing.flags = flags; }
    const ImageData::ImageProcessingType& Processing() const { return m_processing; }
    bool IsInvertOn() const { return m_invert; }
    bool IsActionInProgress() const { return m_actionInProgress; }
    void SetActionInProgress(bool on) { m_actionInProgress = on; }
    int GetBrowseDirection() const { return m_browseDirection; }
    void SetZoomModeField(int mode) { m_zoomMode = mode; }
    // The last paint as long ago as the redraw interval and more.
    void AgeLastPaint() { m_lastPaintTime -= 2 * m_immediateRedrawInterval; }

    std::uint32_t viewType = 0x3;
    int codeAtProbe = -1;
    POINT probePoint{-1, -1};
    bool blocksEveryMark = true;
    std::uint32_t blockedMarks = 0;
    bool hasDefaultPreset = false;
    WindowLevelPreset defaultPreset;
    utility::intrusive_ptr<odm::SeriesBase_C> seriesObject;
    std::vector<std::string> calls;
};

// The headless screen with a host window, the recording services and a frame of the main kind
// made the thread's frame; the view is made on demand as a visible child of the host.
class StateViewScene {
public:
    StateViewScene()
    {
        m_display = qvtest::UseHeadlessScreen();
        m_viewNeighbours.emplace(std::make_unique<RecordingViewServices>(journal));
        SetMeasurementManagerServices(std::make_unique<ToolsHandlerServices>(&m_toolsHandler));
        frame = std::make_unique<workspacetest::KindFrame>(frames::kMainFrameKind);
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(frame.get());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Views", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr);
    }
    ~StateViewScene()
    {
        // A test that failed may leave the view current; the next test must not find it.
        if (CBaseView::GetCurrentView() == &view)
            view.LeaveCurrentView();
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        // The view object goes before the frame (the members' order), asking it for its tools.
        SetMeasurementManagerServices(nullptr);
        m_viewNeighbours.reset();
        qvtest::UseStandardHeadlessDisplay();
    }
    StateViewScene(const StateViewScene&) = delete;
    StateViewScene& operator=(const StateViewScene&) = delete;

    // The view's window, 200 x 100 at (10, 10) of the host; the view works with the frame.
    [[nodiscard]] bool MakeView()
    {
        if (!view.Create(nullptr, L"View", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 110}, &host, 1))
            return false;
        view.UseFrame(frame.get());
        return true;
    }
    ToolJournal journal;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
    int m_toolsHandler = 0; // the tools handler's address

public:
    std::unique_ptr<workspacetest::KindFrame> frame;
    CWnd host;
    StateTestView view;

private:
    std::shared_ptr<platform::DisplayHeadless> m_display;
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
};

}
