#pragma once
// The section a section view computes its image with: a plane and a slab.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "platform/base/Types.h"

#include <cstdint>

class ISection {
public:
    virtual ~ISection() = default;
    // Recomputes the section with the slab mode (0 none, 1 maximum, 2 minimum, 3 average) and
    // thickness; false when no image could be computed. The two points are the section's up and
    // right hints, given only for the slab of a linked pair (null otherwise): a pinned segment
    // bounds that slab by them.
    virtual bool Calculate(std::int32_t mode, double thickness, const zolib::Point3* first,
                           const zolib::Point3* second) = 0;
    // The plane a·x + b·y + c·z + d = 0 of the section.
    virtual zolib::Plane GetPlane() const = 0;
    // The line colour and width of the section's frame, by the section's kind; a section without
    // a style of its own leaves both as they are.
    virtual void GetFrameStyle(COLORREF& /*colour*/, std::int32_t& /*width*/) const {}
};
