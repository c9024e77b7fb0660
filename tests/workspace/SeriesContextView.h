#pragma once
// A view stand-in with the series side of a view context: its current image is what it shows and
// its series object is the one a test gives it.
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/IViewContext.h"

namespace workspacetest {

class SeriesContextView : public StandInView, public IViewContext {
public:
    ImagePtr GetCurrentImage() const override { return shown; }
    SeriesPtr GetSeriesObject() const override { return series; }

    SeriesPtr series;
};

}
