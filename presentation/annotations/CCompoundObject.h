#pragma once
// A compound graphic as its reader found it (a ruler, an axis, a crosshair, ...). Compound
// graphics are kept with their layer but draw nothing and are never hit.
#include "presentation/annotations/CGraphicAnnotationObject.h"

#include <memory>
#include <string>
#include <vector>

namespace presentation {

struct GraphicMajorTick {
    float position = 0.0F;
    std::wstring label;
    std::int32_t tickAlignment = 0;
    std::int32_t labelAlignment = 0;
    bool showLabel = false;
    bool filled = false;
    std::int32_t graphicGroupId = -1;
};

class CCompoundObject : public CGraphicAnnotationObject {
public:
    CCompoundObject() noexcept = default;

    int units = kUnitsOther;
    int compoundType = 0; // no type is recognised
    double rotationAngle = 0.0;
    zolib::Point2 rotationPoint;
    double gapLength = 0.0;
    double diameterOfVisibility = 0.0;
    std::vector<std::unique_ptr<GraphicMajorTick>> majorTicks;

protected:
    ~CCompoundObject() override = default;
};

}
