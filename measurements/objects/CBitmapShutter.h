#pragma once
#include "objectmodel/CShutterBase.h"
#include "views/bitmap/ShutterRegion.h"

#include <memory>

// A bitmap display shutter: what it hides is the marked pixels of its overlay plane, which the
// overlay drawing paints, so it narrows no open area.
class CBitmapShutter : public ::CShutterBase, public odm::CBitmapShutter {
public:
    CBitmapShutter() = default;
    CBitmapShutter(const CBitmapShutter& other) = default;

    std::unique_ptr<odm::CShutterBase> Clone() const override;
    // Changes nothing; true when a graph is given.
    [[nodiscard]] bool IntersectWithShape(SIZE imageSize, ImageData::Graph* graph, CRgn* source, CRgn* target) override;
};
