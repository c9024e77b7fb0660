/*
 * Narrows a region to a circle given in image coordinates: two opposite corners of its bounding
 * square go through the graph, and the ellipse filling the rectangle between them is applied to
 * the source region.
 */
#include "measurements/objects/CCircularShutter.h"

#include "measurements/objects/ShutterShapeMapping.h"
#include "platform/mfc/core/CRgn.h"

std::unique_ptr<odm::CShutterBase> CCircularShutter::Clone() const
{
    return std::make_unique<CCircularShutter>(*this);
}

bool CCircularShutter::IntersectWithShape(SIZE imageSize, ImageData::Graph* graph, CRgn* source, CRgn* target)
{
    if (graph == nullptr || !shutters::HasArea(imageSize))
        return false;
    // In double: the centre and radius come from the file and may lie anywhere in 32 bits.
    const double r = radius;
    const POINT first = shutters::MapImagePoint(*graph, imageSize, centreX - r, centreY - r);
    const POINT second = shutters::MapImagePoint(*graph, imageSize, centreX + r, centreY + r);
    const RECT span = shutters::SpanOf(first, second);
    // An ellipse without width or height counts as success and no region is touched, while a
    // missing graph is a failure.
    if (span.left >= span.right || span.top >= span.bottom)
        return true;
    CRgn shape;
    if (!shutters::MakeEllipse(shape, span, source))
        return false;
    return shutters::NarrowByShape(shape, source, target);
}
