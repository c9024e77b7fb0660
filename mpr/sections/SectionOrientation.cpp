#include "mpr/sections/SectionOrientation.h"

#include "app/core/LanguagePacks.h"

#include <cmath>

namespace mpr {
namespace {

struct StandardOrientation {
    std::int32_t code;
    zolib::Point3 normal;
    zolib::Point3 firstAxis;
    zolib::Point3 secondAxis;
    unsigned nameId;
};

constexpr unsigned kUndefinedNameId = 17809; // IDS_UNDEFINED

// In the order the tests run: axial, sagittal, coronal.
const StandardOrientation kStandard[] = {
    {1, {0.0, 0.0, 1.0}, {0.0, -1.0, 0.0}, {1.0, 0.0, 0.0}, 13324}, // IDS_AXIAL
    {2, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {0.0, -1.0, 0.0}, 13325}, // IDS_SAGITTAL
    {3, {0.0, -1.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, 13326}, // IDS_CORONAL
};
constexpr unsigned kArbitraryNameId = 13327; // IDS_ARBITRARY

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
    unsigned id = kUndefinedNameId;
    if (const StandardOrientation* standard = Find(orientation))
        id = standard->nameId;
    else if (orientation == 4)
        id = kArbitraryNameId;
    return LoadResourceStringPart(id, -1);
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
    const double axialDot = zolib::Point3::Dot(normal, kStandard[0].normal);
    const double sagittalDot = zolib::Point3::Dot(normal, kStandard[1].normal);
    const double coronalDot = zolib::Point3::Dot(normal, kStandard[2].normal);
    const double a = std::fabs(axialDot);
    const double s = std::fabs(sagittalDot);
    const double c = std::fabs(coronalDot);
    // In a tie the tests run in this order, so a tied plane turns to the first tied normal it
    // points away from.
    bool negate = false;
    if (a >= s && a >= c && axialDot < 0.0)
        negate = true;
    else if (a <= s && s >= c && sagittalDot < 0.0)
        negate = true;
    else if (a <= c && s <= c && coronalDot < 0.0)
        negate = true;
    if (negate)
        plane.Negate();
    return negate;
}

}
