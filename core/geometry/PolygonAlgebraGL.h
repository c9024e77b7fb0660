#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Polygon3.h"

namespace zolib {

using Polygon3List = std::vector<const Polygon3*>;
// Contours made by the algebra; the list owns them.
using OwnedPolygon3List = std::vector<std::unique_ptr<Polygon3>>;

// What the tessellator's callbacks fill during one tessellation.
struct PolygonAlgebraGL_data {
    OwnedPolygon3List resultContours;
    // Vertices made where edges cross; they stay valid until Reset, since result contours may
    // be handed on as vertex data of a later tessellation.
    std::vector<std::unique_ptr<Point3>> combinedVertices;
    // Empty means no error. Once set, every later operation on the object returns 0.
    std::string errorText;
};

// Boolean operations on planar contours in space through the GLU tessellator in boundary-only
// mode: the winding rule and the direction the second set is fed in select the operation. One
// object per operation or short series. Each returns the number of contours in the output
// (0 on early exits and on tessellator errors).
class PolygonAlgebraGL : public PolygonAlgebraGL_data {
public:
    PolygonAlgebraGL();
    PolygonAlgebraGL(const PolygonAlgebraGL&) = delete;
    PolygonAlgebraGL& operator=(const PolygonAlgebraGL&) = delete;
    virtual ~PolygonAlgebraGL();

    // Union, or (secondForward false) the first set minus the second; appends. Inputs are
    // expected to wind positively about the normal used.
    int UnionOrDifference(const Polygon3List& first, const Polygon3List& second, bool secondForward,
                          const Point3& normal, OwnedPolygon3List& output, bool keepNormal);
    // Intersection in the plane of a; empties the output first.
    int Intersect(const Polygon3& a, const Polygon3& b, OwnedPolygon3List& output);
    int IntersectWithNormal(const Polygon3& a, const Polygon3& b, const Point3& normal, OwnedPolygon3List& output);
    // Regions covered an odd number of times; replaces the output.
    int ExclusiveOr(const Polygon3List& list, const Point3& normal, OwnedPolygon3List& output, bool reorientSingle);
    // Self-intersections resolved, contours oriented consistently; appends.
    int Normalize(const Polygon3& polygon, const Point3& normal, OwnedPolygon3List& output);
    void Reset();

    // Negated when its dominant component is negative (ties go to z).
    static Point3 CanonicalNormal(const Point3& normal);

private:
    enum class Rule { Positive, AbsGeqTwo, Odd, NonZero };
    struct Contour {
        const Polygon3* polygon;
        bool reversed;
    };
    // Runs one tessellation; false when the tessellator reported an error (or one is pending).
    bool Tessellate(const std::vector<Contour>& contours, Rule rule, const Point3& normal, bool copyCoordinates);
    int Reorient(OwnedPolygon3List& list, const Point3& normal, OwnedPolygon3List& output);
};

// Sorts planar contours into parallel planes keyed by the plane offset (rounded to 0.01) and
// merges each plane's contours under the odd rule, so contours inside contours become holes.
// The reference plane is fixed by the first contour with a plane. False for an empty list or
// when a contour is not planar within 0.005 (groups built so far remain).
bool GroupByPlane(const Polygon3List& list, Plane& reference, std::map<double, OwnedPolygon3List>& groups);

}
