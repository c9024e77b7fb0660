#pragma once
// The measurement manager together with the frames' side of one segment view: whoever moves a
// view to another image, frame or slab tells the measurements through it.
class CBaseView;
class ISegmentView;

namespace state {
class Measurements;
}

struct ViewMeasurements {
    state::Measurements* measurements = nullptr; // The program state keeps it.
    CBaseView* view = nullptr;                   // The view folders keep it beside the segment view.

    // Both or neither: without the measurements or the frames' side of the view there is nobody
    // to tell.
    static ViewMeasurements Of(ISegmentView& view);
    explicit operator bool() const { return measurements != nullptr && view != nullptr; }
};
