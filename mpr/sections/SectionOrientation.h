#pragma once
// The standard orientations of sections: axial (1, normal (0, 0, 1)), sagittal (2, (1, 0, 0)) and
// coronal (3, (0, -1, 0)); 4 is any other orientation.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <cstdint>
#include <string>

namespace mpr {

// The standard plane of the orientation through the point; any code but 1, 2 and 3 gives the
// axial plane.
zolib::Plane MakeStandardSectionPlane(std::int32_t orientation, const zolib::Point3& point);
// 1, 2 or 3 for the first standard normal (axial, sagittal, coronal) that the plane's normal
// equals or opposes within 1e-4; otherwise 4.
std::int32_t GetStandardOrientation(const zolib::Plane& plane);
// The two in-plane axes of a standard orientation; both outputs stay as they are for any other
// code.
void GetStandardInPlaneAxes(std::int32_t orientation, zolib::Point3& first, zolib::Point3& second);
// The program's text of the orientation; the text of "undefined" for any other code.
std::wstring GetOrientationName(std::int32_t orientation);
// Turns the normal to the side of the standard normal it is closest to, so that one geometric
// plane always has one sign: true when the plane was negated.
bool AlignPlaneNormal(zolib::Plane& plane);

}
