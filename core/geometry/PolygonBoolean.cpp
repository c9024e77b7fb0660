// The members of Polygon that pass through the polygon algebra.
#include "core/geometry/Polygon.h"

#include "core/geometry/Polygon3.h"
#include "core/geometry/PolygonAlgebraGL.h"

namespace zolib {

// Both polygons are lifted to z = 0 as copies before result is cleared, so either may be an
// element of result. Fewer than three vertices in one of them gives an empty result.
int Polygon::Intersect(const Polygon& other, std::vector<Polygon>& result) const
{
    const Polygon3 a(*this);
    const Polygon3 b(other);
    PolygonAlgebraGL algebra;
    OwnedPolygon3List outlines;
    algebra.Intersect(a, b, outlines);
    result.clear();
    for (const auto& outline : outlines)
        result.emplace_back(*outline);
    return static_cast<int>(result.size());
}

int Polygon::Combine(const std::vector<const Polygon*>& a, const std::vector<const Polygon*>& b, bool add,
                     const Point3& normal, std::vector<Polygon>& result)
{
    // Cleared before the inputs are read, so a and b must not point into result.
    result.clear();
    std::vector<Polygon3> first, second;
    // The lists below store addresses of elements in these vectors; without the reservations,
    // growth would move the elements and invalidate those pointers.
    first.reserve(a.size());
    second.reserve(b.size());
    Polygon3List firstList, secondList;
    for (const Polygon* p : a) {
        first.emplace_back(*p);
        firstList.push_back(&first.back());
    }
    for (const Polygon* p : b) {
        second.emplace_back(*p);
        secondList.push_back(&second.back());
    }
    PolygonAlgebraGL algebra;
    OwnedPolygon3List outlines;
    if (algebra.UnionOrDifference(firstList, secondList, add, normal, outlines, false) == 0)
        return 0;
    for (const auto& outline : outlines)
        result.emplace_back(*outline);
    return static_cast<int>(result.size());
}

}
