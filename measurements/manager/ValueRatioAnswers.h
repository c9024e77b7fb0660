#pragma once
// The measurements' own questions about the value ratio (its text in the label boxes, the regions,
// the picking), answered from the calling thread's value ratio and the manager.
#include "measurements/MeasurementNeighbours.h"

namespace measurements {

class ValueRatioAnswers final : public ValueRatioServices {
public:
    std::wstring FormatValueRatioText() override;
    bool IsRegion(const CMeasurement& measurement, CBaseView* view, std::int32_t region) override;
    void Restart() override;
    void ResetIncomplete() override;
    void OnRegionRemoved(CMeasurement& measurement) override;
    bool HasValueRatioCandidates(CMeasurementManager& manager) override;
    bool IsCollecting() override;
    bool AcceptsMeasurement(const CMeasurement& measurement) override;
    bool AreBothRegionsComplete() override;
    void AddRegion(CMeasurement& measurement, CBaseView* view) override;
    void ReplaceRegionMeasurement(const CMeasurement& old, CMeasurement& replacement) override;
    void UpdateValueRatioTip(CBaseView* view, CMeasurement* selected) override;
    void HideValueRatioTip(CBaseView* view) override;
};

}
