/*
 * Copies itself through its copy constructor, and leaves both regions untouched when intersecting.
 */
#include "measurements/objects/CBitmapShutter.h"

std::unique_ptr<odm::CShutterBase> CBitmapShutter::Clone() const
{
    return std::make_unique<CBitmapShutter>(*this);
}

bool CBitmapShutter::IntersectWithShape(SIZE, ImageData::Graph* graph, CRgn*, CRgn*)
{
    return graph != nullptr;
}
