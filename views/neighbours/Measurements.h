#pragma once
// What the views use of the measurements and the mouse tools: the frame's tools handler with its
// ROI segmentation tool, the measurement manager (drawing, editing, labelling and hit-testing
// measurements, the value ratio, the probe tool and its tooltip), a bitmap view's annotation
// editor and the rectangle tracker of a manual-shutter edit. The stand-in answers until
// measurements/ registers its services: no tool, no measurement, no editor and no tracker.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <json/value.h>

#include <memory>
#include <string>

class CBaseView;
class CDC;
class CMeasurement;
class CShutterRectTracker;
class CMouseTool;
class CToolsHandler;

namespace views {

class MeasurementServices {
public:
    virtual ~MeasurementServices() = default;

    // --- The frame's tools handler --------------------------------------------------------------
    // Every tool of the handler works on the view from now on.
    virtual void SetViewForAllTools(CToolsHandler& handler, CBaseView& view) = 0;
    // The tool kept under the ROI segmentation key; null when there is none.
    virtual CMouseTool* GetRoiSegmentationTool(CToolsHandler& handler) = 0;
    virtual void ActivateTool(CToolsHandler& handler, CMouseTool* tool) = 0;
    virtual void DeactivateTool(CToolsHandler& handler, CMouseTool* tool) = 0;
    // The active tools give up the work they have begun.
    virtual void CancelActiveTools(CToolsHandler& handler) = 0;
    // The handler forgets the tools bound to the view (the view goes).
    virtual void DropToolsOfView(CToolsHandler& handler, CBaseView& view) = 0;
    // Whether the ROI segmentation tool belongs to the view and holds a traced contour; its
    // contour drawn on the DC.
    virtual bool HasTracedContour(CMouseTool* tool, CBaseView& view) = 0;
    virtual void DrawTracedContour(CMouseTool* tool, CDC& dc) = 0;
    // Whether the ROI segmentation tool is ready to show its constraint (it has a series with an
    // image and is enabled) and works on the view; its constraint rectangle drawn on the DC.
    virtual bool IsRoiSegmentationToolReadyOn(CMouseTool* tool, CBaseView& view) = 0;
    virtual void DrawRoiSegmentationConstraint(CMouseTool* tool, CDC& dc) = 0;
    // The cursor of a tool of the handler; null when the tool shows none.
    virtual HCURSOR GetMouseToolCursor(CMouseTool* tool) = 0;
    // A mouse tool of the handler: the index of its part at the point (-1 none), made the only
    // active tool (whether it could be), and its drag started at the point.
    virtual int HitTestMouseTool(CMouseTool* tool, CBaseView& view, POINT point) = 0;
    virtual bool ActivateToolExclusively(CMouseTool* tool) = 0;
    virtual void StartMouseToolDrag(CMouseTool* tool, CBaseView& view, POINT point) = 0;
    // A handle of the ROI segmentation tool lies at a client point of the view.
    virtual bool HitsRoiSegmentationHandle(CBaseView& view, POINT point) = 0;
    // The segmentation tool takes a move when active (whether it did); its release ends its
    // stroke.
    virtual bool MoveRoiSegmentationTool(CBaseView& view, UINT flags, POINT point) = 0;
    virtual void ReleaseRoiSegmentationTool(CBaseView& view, POINT point) = 0;

    // --- The measurement manager ----------------------------------------------------------------
    virtual void OnMouseLeftView(CBaseView& view) = 0;
    virtual void RedrawMeasurementsOnView(CBaseView& view) = 0;
    // An active measurement lies in the view; it edits one there; the view's active measurement
    // takes a double click (whether it did).
    virtual bool HasActiveMeasurementIn(CBaseView& view) = 0;
    virtual bool IsEditingMeasurementIn(CBaseView& view) = 0;
    virtual bool HandleMeasurementDoubleClick(CBaseView& view, UINT flags, POINT point) = 0;
    // The manager's cursor for the view; null when it gives none.
    virtual HCURSOR GetMeasurementCursor(CBaseView& view) = 0;
    // A measurement lies under a client point of the view; the hover test there, true when the
    // hover state changed.
    virtual bool HitsMeasurement(CBaseView& view, POINT point) = 0;
    virtual bool HoverMeasurements(CBaseView& view, POINT point) = 0;
    // The measurement being created on the view wants a label: its point (normalised image
    // coordinates x, y), the current text and the measurement kind.
    [[nodiscard]] virtual bool QueryMeasurementLabel(CBaseView& view, double& x, double& y, std::wstring& text,
                                                     int& kind) = 0;
    // The label's text; the action code the view goes on with (0 none).
    virtual int SetMeasurementLabel(CBaseView& view, const std::wstring& text) = 0;
    // Starts or continues a measurement at a client point of the view; the flags answered are
    // kMeasurementWantsLabel and kMeasurementResetsTool.
    static constexpr UINT kMeasurementWantsLabel = 0x80;
    static constexpr UINT kMeasurementResetsTool = 0x08;
    virtual UINT StartMeasurementAt(CBaseView& view, POINT point, bool labelBoxOpen) = 0;
    // The view's active measurement takes the client point (the end of a measurement drag); the
    // flag answered is kMeasurementWantsLabel, when the measurement asks for its text next.
    virtual UINT MoveActiveMeasurement(CBaseView& view, POINT point) = 0;
    // The application holds a measurement waiting to be placed on the view of that serial number
    // (read under the application state's lock).
    virtual bool HasPendingMeasurementFor(int viewNumber) = 0;
    // The measurement's type and its second count value, read under the measurement's lock;
    // false when nothing answers.
    virtual bool GetMeasurementTypeAndCount(CMeasurement& measurement, int& type, int& count) = 0;

    // --- The value ratio and the probe tool -------------------------------------------------------
    // The calling thread's value-ratio measurement is active; it is collecting its regions.
    virtual bool IsValueRatioActive() = 0;
    virtual bool IsValueRatioCollecting() = 0;
    virtual bool IsProbeToolActive(CBaseView& view) = 0;
    // The probe tool starts at a client point of the view; its release there.
    virtual void StartProbeTool(CBaseView& view, POINT point) = 0;
    virtual void ReleaseProbeTool(CBaseView& view, POINT point) = 0;
    // The probe tool writes its state into `state`.
    virtual void WriteProbeToolState(CBaseView& view, Json::Value& state) = 0;
    // The probe tool's tip follows the mouse to a client point of the view.
    virtual void TrackProbeTool(CBaseView& view, POINT point) = 0;
    // The density probe's tooltip on the view follows the cursor again.
    virtual void RetrackProbeTooltip(CBaseView& view) = 0;
    // The probe's square side in view pixels; 0 without a probe.
    virtual int GetProbeSize(CBaseView& view) = 0;

    // --- The annotation editor of a view ----------------------------------------------------------
    // The editor takes a mouse move; its answer: 0 not taken, else bit 1 (value 1) taken and bit 2
    // (value 2) a redraw wanted. 0 without an editor.
    virtual int AnnotationEditorMouseMove(CBaseView& view, UINT keys, POINT point) = 0;
    // The point lies on an annotation of the view's editor.
    virtual bool IsPointOnAnnotation(CBaseView& view, POINT point) = 0;

    // --- The manual-shutter tracker of a bitmap view ----------------------------------------------
    // A rectangle in client pixels with handles, made over `rect` for the view (null when none can
    // be made) and destroyed with DestroyShutterTracker. TrackShutter runs the mouse from the
    // client point until the button is released (with `newRectangle` a new rectangle is dragged,
    // otherwise the press moves or resizes the tracker's one); true when the user finished a
    // rectangle.
    [[nodiscard]] virtual CShutterRectTracker* CreateShutterTracker(CBaseView& view, const RECT& rect) = 0;
    virtual void DestroyShutterTracker(CShutterRectTracker* tracker) = 0;
    [[nodiscard]] virtual bool TrackShutter(CShutterRectTracker* tracker, CBaseView& view, POINT point, UINT flags,
                                            bool newRectangle) = 0;
    virtual RECT GetShutterTrackerRect(CShutterRectTracker* tracker) = 0;
    virtual void SetShutterTrackerRect(CShutterRectTracker* tracker, const RECT& rect) = 0;
    // The tracker (the view's running shutter edit) draws itself.
    virtual void DrawShutterTracker(CShutterRectTracker* tracker, CDC& dc) = 0;
    // The tracker sets its handle cursor at the point itself (then true).
    virtual bool SetShutterHandleCursor(CShutterRectTracker* tracker, CBaseView& view, POINT point) = 0;
};

class MeasurementStandIn : public MeasurementServices {
public:
    // The frame's tools handler.
    void SetViewForAllTools(CToolsHandler&, CBaseView&) override {}
    CMouseTool* GetRoiSegmentationTool(CToolsHandler&) override { return nullptr; }
    void ActivateTool(CToolsHandler&, CMouseTool*) override {}
    void DeactivateTool(CToolsHandler&, CMouseTool*) override {}
    void CancelActiveTools(CToolsHandler&) override {}
    void DropToolsOfView(CToolsHandler&, CBaseView&) override {}
    bool HasTracedContour(CMouseTool*, CBaseView&) override { return false; }
    void DrawTracedContour(CMouseTool*, CDC&) override {}
    bool IsRoiSegmentationToolReadyOn(CMouseTool*, CBaseView&) override { return false; }
    void DrawRoiSegmentationConstraint(CMouseTool*, CDC&) override {}
    HCURSOR GetMouseToolCursor(CMouseTool*) override { return nullptr; }
    int HitTestMouseTool(CMouseTool*, CBaseView&, POINT) override { return -1; }
    bool ActivateToolExclusively(CMouseTool*) override { return false; }
    void StartMouseToolDrag(CMouseTool*, CBaseView&, POINT) override {}
    bool HitsRoiSegmentationHandle(CBaseView&, POINT) override { return false; }
    bool MoveRoiSegmentationTool(CBaseView&, UINT, POINT) override { return false; }
    void ReleaseRoiSegmentationTool(CBaseView&, POINT) override {}
    // The measurement manager.
    void OnMouseLeftView(CBaseView&) override {}
    void RedrawMeasurementsOnView(CBaseView&) override {}
    bool HasActiveMeasurementIn(CBaseView&) override { return false; }
    bool IsEditingMeasurementIn(CBaseView&) override { return false; }
    bool HandleMeasurementDoubleClick(CBaseView&, UINT, POINT) override { return false; }
    HCURSOR GetMeasurementCursor(CBaseView&) override { return nullptr; }
    bool HitsMeasurement(CBaseView&, POINT) override { return false; }
    bool HoverMeasurements(CBaseView&, POINT) override { return false; }
    bool QueryMeasurementLabel(CBaseView&, double&, double&, std::wstring&, int&) override { return false; }
    int SetMeasurementLabel(CBaseView&, const std::wstring&) override { return 0; }
    UINT StartMeasurementAt(CBaseView&, POINT, bool) override { return 0; }
    UINT MoveActiveMeasurement(CBaseView&, POINT) override { return 0; }
    bool HasPendingMeasurementFor(int) override { return false; }
    bool GetMeasurementTypeAndCount(CMeasurement&, int&, int&) override { return false; }
    // The value ratio and the probe tool.
    bool IsValueRatioActive() override { return false; }
    bool IsValueRatioCollecting() override { return false; }
    bool IsProbeToolActive(CBaseView&) override { return false; }
    void StartProbeTool(CBaseView&, POINT) override {}
    void ReleaseProbeTool(CBaseView&, POINT) override {}
    void WriteProbeToolState(CBaseView&, Json::Value&) override {}
    void TrackProbeTool(CBaseView&, POINT) override {}
    void RetrackProbeTooltip(CBaseView&) override {}
    int GetProbeSize(CBaseView&) override { return 0; }
    // The annotation editor of a view.
    int AnnotationEditorMouseMove(CBaseView&, UINT, POINT) override { return 0; }
    bool IsPointOnAnnotation(CBaseView&, POINT) override { return false; }
    // The manual-shutter tracker of a bitmap view.
    CShutterRectTracker* CreateShutterTracker(CBaseView&, const RECT&) override { return nullptr; }
    void DestroyShutterTracker(CShutterRectTracker*) override {}
    bool TrackShutter(CShutterRectTracker*, CBaseView&, POINT, UINT, bool) override { return false; }
    RECT GetShutterTrackerRect(CShutterRectTracker*) override { return RECT{0, 0, 0, 0}; }
    void SetShutterTrackerRect(CShutterRectTracker*, const RECT&) override {}
    void DrawShutterTracker(CShutterRectTracker*, CDC&) override {}
    bool SetShutterHandleCursor(CShutterRectTracker*, CBaseView&, POINT) override { return false; }
};

// Null returns to the stand-in.
void SetMeasurementServices(std::unique_ptr<MeasurementServices> services);
MeasurementServices& GetMeasurementServices();
// A test's answers while the override lives.
app::ServiceOverride<MeasurementServices> OverrideMeasurementServices(MeasurementServices& services);
}
