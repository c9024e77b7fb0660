#pragma once
#include "objectmodel/CShutterBase.h"
#include "views/bitmap/ShutterRegion.h"

#include <memory>

// A rectangular display shutter that draws itself: the view is open inside the rectangle its two
// corners span, whichever way the view turns them.
class CRectangularShutter : public ::CShutterBase, public odm::CRectangularShutter {
public:
    CRectangularShutter() = default;
    CRectangularShutter(const CRectangularShutter& other) = default;

    std::unique_ptr<odm::CShutterBase> Clone() const override;
    // The rectangle the two corners span, whichever way round they are given; one without width
    // or height changes nothing.
    [[nodiscard]] bool IntersectWithShape(SIZE imageSize, ImageData::Graph* graph, CRgn* source, CRgn* target) override;
};
