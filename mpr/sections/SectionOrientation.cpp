/*
 * Builds, classifies and sign-aligns section planes against one table of three standard normals.
 * Lookups by code go through Find, which returns null for an unlisted code. Position in the table
 * matters too: AlignPlaneNormal reads entries 0, 1 and 2 as axial, sagittal and coronal, and
 * MakeStandardSectionPlane falls back to entry 0.
 */
#include "mpr/sections/SectionOrientation.h"

#include "views/drawers/OrientationTexts.h"

#include <cmath>

namespace mpr {
namespace {

// In each entry firstAxis x secondAxis equals normal, for example (1, 0, 0) x (0, 0, 1) = (0, -1,
// 0) for coronal; a changed entry must keep this.
struct StandardOrientation {
    std::int32_t code;
    zolib::Point3 normal;
    zolib::Point3 firstAxis;
    zolib::Point3 secondAxis;
};

// In the order the tests run: axial, sagittal, coronal.
const StandardOrientation kStandard[] = {
    {1, {0.0, 0.0, 1.0}, {0.0, -1.0, 0.0}, {1.0, 0.0, 0.0}},
    {2, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {0.0, -1.0, 0.0}},
    {3, {0.0, -1.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},
};

const StandardOrientation* Find(std::int32_t orientation)
{
    for (const StandardOrientation& standard : kStandard)
        if (standard.code == orientation)
            return &standard;
    return nullptr;
}

}

zolib::Plane MakeStandardSectionPlane(std::int32_t orientation, const zolib::Point3& point)
{
    const StandardOrientation* standard = Find(orientation);
    const zolib::Point3 normal = standard != nullptr ? standard->normal : kStandard[0].normal;
    // The offset puts the point on the plane: code 3 through (5, 20, 7) gives normal . point =
    // -20, so the offset is 20 and the plane is y = 20.
    return zolib::Plane(normal.x, normal.y, normal.z, -zolib::Point3::Dot(normal, point));
}

std::int32_t GetStandardOrientation(const zolib::Plane& plane)
{
    for (const StandardOrientation& standard : kStandard)
        if (zolib::IsSameOrOppositeDirection(plane.GetNormal(), standard.normal, 1e-4))
            return standard.code;
    return 4;
}

void GetStandardInPlaneAxes(std::int32_t orientation, zolib::Point3& first, zolib::Point3& second)
{
    if (const StandardOrientation* standard = Find(orientation)) {
        first = standard->firstAxis;
        second = standard->secondAxis;
    }
}

std::wstring GetOrientationName(std::int32_t orientation)
{
    // The views name a section's type by the same codes.
    return views::GetSectionTypeText(orientation);
}

bool AlignPlaneNormal(zolib::Plane& plane)
{
    const zolib::Point3 normal = plane.GetNormal();
    for (const StandardOrientation& standard : kStandard) {
        const zolib::Plane reference(standard.normal.x, standard.normal.y, standard.normal.z, 0.0);
        if (zolib::IsSameOrOppositeDirection(normal, standard.normal, 1e-4) &&
            plane.HasOppositeNormal(reference, 0.01)) {
            plane.Negate();
            return true;
        }
    }
    // Oblique planes get here, and so do standard ones already facing the right way, which stay as
    // they are. The largest absolute dot product picks the standard normal: (0.6, 0, -0.8) is
    // closest to axial with a dot of -0.8, so it becomes (-0.6, 0, 0.8).
    const double axialDot = zolib::Point3::Dot(normal, kStandard[0].normal);
    const double sagittalDot = zolib::Point3::Dot(normal, kStandard[1].normal);
    const double coronalDot = zolib::Point3::Dot(normal, kStandard[2].normal);
    const double a = std::fabs(axialDot);
    const double s = std::fabs(sagittalDot);
    const double c = std::fabs(coronalDot);
    // In a tie the tests run in this order, so a tied plane turns to the first tied normal it
    // points away from.
    const bool negate = (a >= s && a >= c && axialDot < 0.0) || (a <= s && s >= c && sagittalDot < 0.0) ||
                        (a <= c && s <= c && coronalDot < 0.0);
    if (negate)
        plane.Negate();
    return negate;
}

}
