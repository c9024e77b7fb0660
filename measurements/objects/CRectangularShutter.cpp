/*
 * Maps the two corners through the graph, spans a rectangle between the results and narrows the
 * target region by it; a missing graph or an image without area answers false.
 */
#include "measurements/objects/CRectangularShutter.h"

#include "measurements/objects/ShutterShapeMapping.h"
#include "platform/mfc/core/CRgn.h"

std::unique_ptr<odm::CShutterBase> CRectangularShutter::Clone() const
{
    return std::make_unique<CRectangularShutter>(*this);
}

bool CRectangularShutter::IntersectWithShape(SIZE imageSize, ImageData::Graph* graph, CRgn* source, CRgn* target)
{
    if (graph == nullptr || !shutters::HasArea(imageSize))
        return false;
    const POINT first = shutters::MapImagePoint(*graph, imageSize, left, top);
    const POINT second = shutters::MapImagePoint(*graph, imageSize, right, bottom);
    const RECT span = shutters::SpanOf(first, second);
    // An empty span is success with the target untouched, so false stays reserved for failures.
    if (span.left >= span.right || span.top >= span.bottom)
        return true;
    CRgn shape;
    if (!shape.CreateRectRgnIndirect(&span))
        return false;
    return shutters::NarrowByShape(shape, source, target);
}
