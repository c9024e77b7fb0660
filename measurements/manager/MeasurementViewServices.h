#pragma once
// The measurement manager's answers to the views: a view's mouse steps, its cursor and its label
// editor reach the manager of the application state, and the view learns whether it owns the
// measurement being made or changed. Every other row (the tools handler, the value ratio, the
// annotation editor) keeps the answer it had, so a later part of
// the measurements derives from this class and overrides its own rows in turn. Without a manager
// every row answers as if nothing were measured.
#include "views/neighbours/Measurements.h"

namespace measurements {

class MeasurementViewServices : public views::MeasurementStandIn {
public:
    void OnMouseLeftView(CBaseView& view) override;
    void RedrawMeasurementsOnView(CBaseView& view) override;
    // The view's serial number is the key of the edit it owns.
    bool HasActiveMeasurementIn(CBaseView& view) override;
    bool IsEditingMeasurementIn(CBaseView& view) override;
    // Only a density profile does anything with a double click (its graph window comes up), so
    // only a selected profile takes it; any other measurement leaves it to the view.
    bool HandleMeasurementDoubleClick(CBaseView& view, UINT flags, POINT point) override;
    HCURSOR GetMeasurementCursor(CBaseView& view) override;
    bool HitsMeasurement(CBaseView& view, POINT point) override;
    // The pick or drag step of a move: true when the move picked or dragged something, or the
    // hover state changed, so the view repaints.
    bool HoverMeasurements(CBaseView& view, POINT point) override;
    [[nodiscard]] bool QueryMeasurementLabel(CBaseView& view, double& x, double& y, std::wstring& text,
                                             int& kind) override;
    int SetMeasurementLabel(CBaseView& view, const std::wstring& text) override;
    UINT StartMeasurementAt(CBaseView& view, POINT point, bool labelBoxOpen) override;
    // The release ends the step the press began.
    UINT MoveActiveMeasurement(CBaseView& view, POINT point) override;
    // A stored measurement selected on the view of that number waits for the press that edits it.
    bool HasPendingMeasurementFor(int viewNumber) override;
    // The measurement's type; its count is 0, since no kind keeps a second count of its own.
    bool GetMeasurementTypeAndCount(CMeasurement& measurement, int& type, int& count) override;

    // --- The frame's tools handler (MeasurementViewServicesTools.cpp).
    void SetViewForAllTools(CToolsHandler& handler, CBaseView& view) override;
    void ActivateTool(CToolsHandler& handler, CMouseTool* tool) override;
    void DeactivateTool(CToolsHandler& handler, CMouseTool* tool) override;
    void CancelActiveTools(CToolsHandler& handler) override;
    void DropToolsOfView(CToolsHandler& handler, CBaseView& view) override;
    HCURSOR GetMouseToolCursor(CMouseTool* tool) override;
    int HitTestMouseTool(CMouseTool* tool, CBaseView& view, POINT point) override;
    bool ActivateToolExclusively(CMouseTool* tool) override;
    void StartMouseToolDrag(CMouseTool* tool, CBaseView& view, POINT point) override;
    // The segmentation tool of the handler, its mask and box on the view, and its drag.
    CMouseTool* GetRoiSegmentationTool(CToolsHandler& handler) override;
    bool HasTracedContour(CMouseTool* tool, CBaseView& view) override;
    void DrawTracedContour(CMouseTool* tool, CDC& dc) override;
    bool IsRoiSegmentationToolReadyOn(CMouseTool* tool, CBaseView& view) override;
    void DrawRoiSegmentationConstraint(CMouseTool* tool, CDC& dc) override;
    bool HitsRoiSegmentationHandle(CBaseView& view, POINT point) override;
    bool MoveRoiSegmentationTool(CBaseView& view, UINT flags, POINT point) override;
    void ReleaseRoiSegmentationTool(CBaseView& view, POINT point) override;

    // --- The manual-shutter tracker of a bitmap view (MeasurementViewServicesShutter.cpp).
    CShutterRectTracker* CreateShutterTracker(CBaseView& view, const RECT& rect) override;
    void DestroyShutterTracker(CShutterRectTracker* tracker) override;
    bool TrackShutter(CShutterRectTracker* tracker, CBaseView& view, POINT point, UINT flags,
                      bool newRectangle) override;
    RECT GetShutterTrackerRect(CShutterRectTracker* tracker) override;
    void SetShutterTrackerRect(CShutterRectTracker* tracker, const RECT& rect) override;
    void DrawShutterTracker(CShutterRectTracker* tracker, CDC& dc) override;
    bool SetShutterHandleCursor(CShutterRectTracker* tracker, CBaseView& view, POINT point) override;

    // --- The calling thread's value ratio (MeasurementViewServicesValueRatio.cpp).
    bool IsValueRatioActive() override;
    bool IsValueRatioCollecting() override;

    // --- The view's probe tool tip (MeasurementViewServicesProbe.cpp). Each view has one, made at
    // the probe's first start there; it goes with the view's window.
    bool IsProbeToolActive(CBaseView& view) override;
    void StartProbeTool(CBaseView& view, POINT point) override;
    void ReleaseProbeTool(CBaseView& view, POINT point) override;
    void WriteProbeToolState(CBaseView& view, Json::Value& state) override;
    void TrackProbeTool(CBaseView& view, POINT point) override;
    void RetrackProbeTooltip(CBaseView& view) override;
    // The probe's diameter on the view; 0 while the view has no probe.
    int GetProbeSize(CBaseView& view) override;
};

}
