#pragma once
// Which pixels a region measurement's statistics read on a view: on a cross-section of a curved
// reformation the view's only frame while the measurement is bound to it, on an image view the
// shown frame (or, for a slab cell's forced update, the slice the measurement was drawn on), on a
// section view the section's image.
#include "measurements/objects/LentFrame.h"

class CBaseView;
class CMeasurement;

namespace measurements {

enum class ValueFrameChoice {
    None,    // no source on this view: the values stay as they are
    Loading, // the view's data are still loading: no pixels yet, and no failed source either
    Chosen   // `lent` holds the frame (its pixels may still be null)
};

// The view's on-demand loading reports its data loaded.
bool IsViewDataLoaded(CBaseView& view);

ValueFrameChoice ChooseValueFrame(CMeasurement& measurement, CBaseView* view, bool force, LentFrame& lent);

}
