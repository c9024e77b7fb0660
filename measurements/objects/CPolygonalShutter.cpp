/*
 * Narrows a drawing region to a polygon: the stored vertices are mapped through the graph to
 * points, built into a winding shape and combined with the source region into the target. False
 * means the shape could not be applied, while true also covers polygons that leave the target as
 * it was.
 */
#include "measurements/objects/CPolygonalShutter.h"

#include "measurements/objects/ShutterShapeMapping.h"
#include "platform/mfc/core/CRgn.h"

#include <limits>
#include <vector>

std::unique_ptr<odm::CShutterBase> CPolygonalShutter::Clone() const
{
    return std::make_unique<CPolygonalShutter>(*this);
}

bool CPolygonalShutter::IntersectWithShape(SIZE imageSize, ImageData::Graph* graph, CRgn* source, CRgn* target)
{
    if (graph == nullptr || !shutters::HasArea(imageSize))
        return false;
    if (vertices.size() < 3)
        return true;
    if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    std::vector<POINT> points;
    points.reserve(vertices.size());
    for (const auto& [column, row] : vertices)
        points.push_back(shutters::MapImagePoint(*graph, imageSize, column, row));
    CRgn shape;
    bool enclosesNothing = false;
    if (!shutters::MakeWindingPolygon(shape, points, source, enclosesNothing))
        return false;
    if (enclosesNothing)
        return true;
    return shutters::NarrowByShape(shape, source, target);
}
