#pragma once
// The drawing side of a display shutter. The object model's shapes (odm::CShutterBase and its
// rectangle, circle, polygon and bitmap) hold the geometry in image pixels; the shapes the
// application's shutter factory makes derive from those and from this class, which turns a shape
// into the open area of the view as a region. A shape that does not derive from it cannot be
// drawn.
#include "platform/base/Types.h"

namespace ImageData {
class Graph;
}

class CRgn;

class CShutterBase {
public:
    virtual ~CShutterBase() = default;

    // `target` becomes its intersection with `source` and the shape's open area in view pixels
    // (image pixels divided by `imageSize` and mapped through the graph's zoom and pan). False
    // without a graph or when a region operation fails; true with nothing changed for a shape
    // whose mapped extent is empty.
    [[nodiscard]] virtual bool IntersectWithShape(SIZE imageSize, ImageData::Graph* graph, CRgn* source,
                                                  CRgn* target) = 0;

protected:
    // No state of its own: the shapes copy their object-model side when they are cloned.
    CShutterBase() = default;
    CShutterBase(const CShutterBase&) = default;
    CShutterBase& operator=(const CShutterBase&) = default;
};
