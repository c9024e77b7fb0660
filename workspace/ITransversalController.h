#pragma once
// The controller of the transversal views of a curved reformation, as the scope manager hands
// it orientation and pan changes of one of them.
#include <cstdint>

class ISegmentView;

class ITransversalController {
public:
    virtual ~ITransversalController() = default;
    // Forwards an orientation operation to the transversal views and places them anew.
    virtual void OnSegmentChanged(ISegmentView* view, std::int32_t operation) = 0;
    // Every transversal view's segment takes the zoom and pan; then they redraw.
    virtual void OnPan(ISegmentView* view, double zoom, double panX, double panY) = 0;
};
