#pragma once
// The view folders' fusion tests answered as a test sets them; the fusion view it asks for is
// handed out as made, and the record it was made from is kept.
#include "imagedata/ViewSettings.h"
#include "objectmodel/FusionSettings.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <optional>

namespace workspacetest {

class FusionAnswerServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    bool CanFuseWithSeries(const ImageSelection&, const ImageSelection&) override { return withSeries; }
    bool CanFuseSelections(const ImageSelection&, const ImageSelection&) override { return selections; }
    ISegmentView* CreateFusionImageView(ISegmentPane&, const FusionSettings& fusion,
                                        const ImageData::ViewSettings&) override
    {
        madeFrom = fusion;
        return made;
    }
    // Both answers at once.
    void SetFuses(bool fuses) { withSeries = selections = fuses; }

    bool withSeries = true;
    bool selections = true;
    ISegmentView* made = nullptr;
    std::optional<FusionSettings> madeFrom;

private:
    StandInValueRatio m_ratio;
};

}
