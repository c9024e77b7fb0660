#pragma once
// The controller of the transversal views of a curved reformation, as the scope manager hands
// it orientation and pan changes of one of them.
#include <cstdint>
#include <vector>

class ISegmentView;

class ITransversalController {
public:
    virtual ~ITransversalController() = default;
    // Forwards an orientation operation to the transversal views and places them anew.
    virtual void OnSegmentChanged(ISegmentView* view, std::int32_t operation) = 0;
    // Every transversal view's segment takes the zoom and pan; then they redraw.
    virtual void OnPan(ISegmentView* view, double zoom, double panX, double panY) = 0;

    // ------------------------------------------------------------------ moving along the path
    // Moves transversal position 2 by the distance, limited to the path; false when it cannot.
    virtual bool MoveBy(double /*distance*/) { return false; }
    // The distance along the path of a transversal position (the segments ask for 2).
    virtual double GetDistance(std::int32_t /*position*/) const { return 0.0; }
    // The sampled distances along the current path; the last one is the path length.
    virtual std::vector<double> GetPathPositions() const { return {}; }
    // The new transversal view takes the old one's place.
    virtual void AttachView(ISegmentView* /*oldView*/, ISegmentView* /*newView*/) {}
};
