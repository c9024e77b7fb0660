#pragma once
#include "objectmodel/CShutterBase.h"
#include "views/bitmap/ShutterRegion.h"

#include <memory>

// A circular display shutter that draws itself: the view is open inside the ellipse that fills
// the rectangle spanned by the circle's bounding corners, each coordinate scaled by its own axis,
// so that the circle of an image that is not square stays round on the image.
class CCircularShutter : public ::CShutterBase, public odm::CCircularShutter {
public:
    CCircularShutter() = default;
    CCircularShutter(const CCircularShutter& other) = default;

    std::unique_ptr<odm::CShutterBase> Clone() const override;
    // The ellipse in the rectangle the corners centre - radius and centre + radius span, whichever
    // way round; a radius of 0 changes nothing.
    [[nodiscard]] bool IntersectWithShape(SIZE imageSize, ImageData::Graph* graph, CRgn* source, CRgn* target) override;
};
