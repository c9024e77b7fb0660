#pragma once
// A pinned segment that a test hands its one view and its images directly, with the resets of
// the third preset counted and the base colour map's invert readable.
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/CImageSet.h"
#include "workspace/CSegment_Pinned.h"

#include <cstdint>
#include <memory>

namespace pinnedtest {

class HeldPinnedSegment : public CSegment_Pinned {
public:
    // The view alone in a one-by-one grid.
    void Hold(ISegmentView& view)
    {
        m_viewGrid.clear();
        m_viewGrid[&view] = {0, 0};
        m_gridSize = {1, 1};
    }
    // The series' images as the set, the series as the selection.
    void Show(const workspacetest::SeriesPtr& series)
    {
        m_selection = ImageSelection(series);
        ReplaceImageSet(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)));
    }
    void ResetThirdPresetOfAll(std::int32_t state) override
    {
        ++thirdPresetResets;
        CSegment_Pinned::ResetThirdPresetOfAll(state);
    }
    void InvertBaseColorMap() { m_baseColorMapInverted = 1; }
    [[nodiscard]] bool IsBaseColorMapInverted() const { return m_baseColorMapInverted != 0; }

    int thirdPresetResets = 0;
};

}
