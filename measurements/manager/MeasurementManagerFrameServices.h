#pragma once
// The measurement manager's answers to the frames: the manager of the application state, its
// tool, its edit record and its store. What the frames ask beyond these keeps the stand-in's
// "nothing" until the subsystem's later parts answer it.
#include "frames/neighbours/MeasurementManager.h"

class MeasurementManagerFrameServices final : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override;
    bool IsCreatingInView(CMeasurementManager& manager, IFrameView& view) override;
    int GetCurrentTool(CMeasurementManager& manager) override;
    bool AnyOf(MeasurementContainer& container, const MeasurementPredicate& predicate) override;
    bool AnyOf(MeasurementContainer& container, const MeasurementPredicate& filter,
               const MeasurementPredicate& predicate) override;
    // The view key is the number the caller passes.
    std::shared_ptr<CMeasurement> GetSelectedMeasurementOf(int imageNumber) override;
    bool IsLocked(CMeasurement& measurement) override;
    void ReleaseLinkedMeasurementViews(CMeasurementManager& manager) override;
    // The working copy while the view owns one (the measurement still being made, or the copy
    // being changed), else the measurement selected on it.
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager& manager, IFrameView& view) override;
    bool HasViewMeasurements(CMeasurementManager& manager, IFrameView& view) override;
    bool HasSeriesMeasurements(CMeasurementManager& manager,
                               const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    bool HasStudyMeasurements(CMeasurementManager& manager,
                              const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    std::size_t GetMeasurementCount(CMeasurementManager& manager) override;
    MeasurementContainer* GetMeasurementContainer(CMeasurementManager& manager) override;
    void DrawForView(CMeasurementManager& manager, IFrameView& view, CDC& dc) override;

    // The measurement is selected on the calling thread's active view, where the frame shows it
    // next.
    void SelectMeasurement(CMeasurementManager& manager, CMeasurement& measurement) override;
    void EndCurrentMeasurement(CMeasurementManager& manager, IFrameView* view) override;
    void DeleteMeasurement(CMeasurementManager& manager, CMeasurement& measurement) override;
    void ToggleValueSwitch(CMeasurementManager& manager, IFrameView& view, int index) override;
    void ToggleProfileWindow(CMeasurementManager& manager, IFrameView& view) override;
    void SetActiveColor(CMeasurementManager& manager, IFrameView& view, COLORREF colour) override;
    void SetActiveFont(CMeasurementManager& manager, IFrameView& view, const LOGFONTW& font) override;
    void EndCurrentUnlessHit(CMeasurementManager& manager, IFrameView& view, POINT point) override;
    void InvalidateLinkedValues(CMeasurementManager& manager) override;
    // Also on a view that is not the selected one of its pane: the frame asks after resizing it.
    void UpdateCursorState(CMeasurementManager& manager, IFrameView& view) override;
    void RelinkMeasurements(CMeasurementManager& manager) override;
    void ClearViewMeasurements(CMeasurementManager& manager, IFrameView& view) override;
    void ClearSeriesMeasurements(CMeasurementManager& manager,
                                 const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    // Nothing for a series without a study of the studies model.
    void ClearStudyMeasurements(CMeasurementManager& manager,
                                const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    void ClearAllMeasurements(CMeasurementManager& manager) override;
    bool ToggleActiveLock(CMeasurementManager& manager, IFrameView& view) override;
    void UnlockAll(CMeasurementManager& manager) override;
    void KeepActiveSettings(CMeasurementManager& manager, IFrameView& view, bool all) override;
    void ApplyCalibration(CMeasurementManager& manager, IFrameView& view, bool wholeSeries) override;
    void AddCTRToView(CMeasurementManager& manager, IFrameView& view) override;
    void ResetToolForView(CMeasurementManager& manager, IFrameView& view) override;
    void SetMeasurementType(CMeasurementManager& manager, int type) override;

    // --- The frame's tools handler (MeasurementManagerFrameServicesTools.cpp).
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd& frame) override;
    void DeleteToolsHandler(CToolsHandler* handler) override;
    void OnViewModeChanged(CToolsHandler& handler, int oldMode, int newMode) override;
    bool InsertToolOnce(CToolsHandler& handler, CMouseTool* tool) override;
    CMouseTool* CreateRoiSegmentationTool(CToolsHandler& handler) override;

    // --- The value ratio of the calling thread (MeasurementManagerFrameServicesValueRatio.cpp).
    bool CanStartValueRatio(CMeasurementManager& manager) override;
    bool BeginValueRatio(CMeasurementManager& manager, IFrameView& view, CMeasurement* seed) override;
    void ShowValueRatioHint(CMeasurementManager& manager, IFrameView& view, CMeasurement* seed) override;
    bool IsValueRatioCompleteFor(CMeasurement& measurement, IFrameView& view) override;
    void ClearValueRatio() override;

    // --- The frame's measurements list (MeasurementManagerFrameServicesList.cpp).
    CWnd* CreateMeasurementsList(CGenericFrameWnd& frame, UINT templateId) override;
    void DestroyMeasurementsList(CWnd* list) override;

    // --- The calibration dialog (MeasurementManagerFrameServicesCalibration.cpp).
    void RunCalibrationDialog() override;
};
