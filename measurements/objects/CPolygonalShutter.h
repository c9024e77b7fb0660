#pragma once
#include "objectmodel/CShutterBase.h"
#include "views/bitmap/ShutterRegion.h"

#include <memory>

// A polygonal display shutter that draws itself: the view is open inside the polygon of its
// mapped vertices, filled by winding so that a vertex list that crosses itself opens every loop.
class CPolygonalShutter : public ::CShutterBase, public odm::CPolygonalShutter {
public:
    CPolygonalShutter() = default;
    CPolygonalShutter(const CPolygonalShutter& other) = default;

    std::unique_ptr<odm::CShutterBase> Clone() const override;
    // Fewer than three vertices, or vertices that enclose no pixel, open nothing and change
    // nothing.
    [[nodiscard]] bool IntersectWithShape(SIZE imageSize, ImageData::Graph* graph, CRgn* source, CRgn* target) override;
};
