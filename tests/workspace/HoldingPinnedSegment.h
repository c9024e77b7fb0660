#pragma once
// A pinned segment that holds the one view a test gives it, with its images, selection and slab
// set directly, the resets of the third preset counted and the base colour map's invert
// readable, and the count of density-profile refreshes a bridged view was told about.
#include "objectmodel/SeriesBase_C.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment_Pinned.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace workspacetest {

class HoldingPinnedSegment : public CSegment_Pinned {
public:
    void Hold(ISegmentView& view)
    {
        m_viewGrid.clear();
        m_viewGrid[&view] = PackedPosition{0, 0};
        m_gridSize = PackedPosition{1, 1};
    }
    // The series' images as the set, the series as the selection.
    void Show(const SeriesPtr& series)
    {
        m_selection = ImageSelection(series);
        ReplaceImageSet(std::make_unique<CImageSet>(ImagesOf(series)));
    }
    void ResetThirdPresetOfAll(std::int32_t state) override
    {
        ++thirdPresetResets;
        CSegment_Pinned::ResetThirdPresetOfAll(state);
    }
    void InvertBaseColorMap() { m_baseColorMap.inverted = true; }
    bool IsBaseColorMapInverted() const { return m_baseColorMap.inverted; }
    int thirdPresetResets = 0;

    void Select(const ImageSelection& selection) { m_selection = selection; }
    void SetSlabState(std::int32_t mode, double thickness)
    {
        m_slabMode = mode;
        m_slabThickness = thickness;
    }
    double Thickness() const { return m_slabThickness; }
    // One more measurement state by plane, to see the states dropped.
    void AddPlaneState() { m_planeMeasurementStates[nullptr].states.push_back({}); }
};

// How often the recording measurements were told to refresh the view's density profiles.
inline std::size_t DensityProfileRefreshes(ISegmentView& view)
{
    std::size_t count = 0;
    for (const CBaseView* told : RecordingMeasurements::profiles)
        count += told == AsBridgedView(view) ? 1 : 0;
    return count;
}

}
