#pragma once
// Which point groups of a measurement a section shows. None unless the section is computed from
// group 0's series and holds group 0's image among its source images; then a group without an
// image of its own shows when its plane lies on the section (every corner of the section's image
// within 0.05 mm of the plane) or, with a slab, in the slab. The visible-point masks sum the
// points of every such group; the view's group index names the first one.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <array>

class CMeasurement;
class CMeasurementPointGroup;
class ISection;

namespace measurements {

class SectionGroupMatch {
public:
    // The section's plane, and without a slab the corners of its image, are read once here.
    SectionGroupMatch(const CMeasurement& measurement, const ISection& section, double slab);

    bool Shows(const CMeasurementPointGroup& group) const;

    // The section is computed from the group's series and one of its source images is the
    // group's image (its own, else its first reference slice).
    static bool IsFromSource(const ISection& section, const CMeasurementPointGroup& group);

private:
    bool m_fromSource = false;
    double m_slab = 0;
    zolib::Plane m_sectionPlane;
    std::array<zolib::Point3, 4> m_corners{};
    bool m_hasCorners = false;
};

}
