#pragma once
// The parameters of the next rotating projection (maximum or minimum intensity) the main frame
// makes: the image it starts from, a projection stored earlier, the volume and the region it is
// limited to. The frame owns one; the active view refills it and the projection commands read it.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesSubset.h"
#include "studies/StudyContainers.h"

#include <cstdint>

class IFrameView;
class CViewContext;

class CMIPCreateInfo {
public:
    CMIPCreateInfo() = default;
    virtual ~CMIPCreateInfo() = default;

    utility::intrusive_ptr<odm::Image> startImage;
    utility::intrusive_ptr<odm::Image> storedProjection;
    odm::SeriesSubset volume;
    CViewContext* viewContext = nullptr;
    std::int32_t projectionMode = 0; // 0 maximum, 1 minimum
    utility::intrusive_ptr<IStructure> region;
    std::uint8_t hasRegion = 0;
    std::uint8_t regionFlag = 0; // set: the projection covers the outside of the region
    float regionValue = 0.0f;    // the margin around the region, mm
    IFrameView* view = nullptr;
};
