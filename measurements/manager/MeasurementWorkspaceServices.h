#pragma once
// The measurement manager's answers to the segments and working areas: the measurement being made
// or changed ends before the panes that show it are rebuilt, and a working area that is hidden
// lets go of the edit of its selected view. The value ratio and the tools keep the answers they
// had. Without a manager nothing is told.
#include "workspace/neighbours/Measurements.h"

namespace measurements {

class MeasurementWorkspaceServices : public workspace::MeasurementStandIn {
public:
    // With a view that is no view object of the views nothing ends: no edit can belong to it.
    void EndCurrentMeasurement(ISegmentView* view) override;
    void ReleaseWorkingArea(CWorkingAreaWnd& area) override;

    // --- The tools of the view's frame (MeasurementWorkspaceServicesTools.cpp).
    void SetViewForAllTools(ISegmentView* view) override;

    // --- The calling thread's value ratio (MeasurementWorkspaceServicesValueRatio.cpp).
    IValueRatio& GetThreadValueRatio() override;
    void ShowValueRatioOnView(ISegmentView& view) override;
};

}
