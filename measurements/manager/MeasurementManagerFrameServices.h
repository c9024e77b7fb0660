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
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager& manager, IFrameView& view) override;
    bool HasViewMeasurements(CMeasurementManager& manager, IFrameView& view) override;
    bool HasSeriesMeasurements(CMeasurementManager& manager,
                               const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    bool HasStudyMeasurements(CMeasurementManager& manager,
                              const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    std::size_t GetMeasurementCount(CMeasurementManager& manager) override;
    MeasurementContainer* GetMeasurementContainer(CMeasurementManager& manager) override;
    void DrawForView(CMeasurementManager& manager, IFrameView& view, CDC& dc) override;
};
