/*
 * Runs boolean operations on planar contours by feeding them to the GLU tessellator and collecting
 * the boundary loops it emits. Each operation lists its contours with a feeding direction, picks a
 * winding rule and a normal, and calls Tessellate; the callbacks fill the shared base record, and
 * the operation then moves resultContours to the caller's output. Normalize, and on request
 * ExclusiveOr for a lone contour, send their result through a second pass in Reorient. A
 * tessellator error stays in errorText and fails later passes until Reset. GroupByPlane uses a
 * fresh object per plane, so an error in one does not carry over.
 */
#include "core/geometry/PolygonAlgebraGL.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace zolib {

namespace {
constexpr double kTessTolerance = 0.1;
constexpr double kPlanarTolerance = 0.005;
// A contour whose plane is not parallel to the reference within this tolerance is left out of the
// groups.
constexpr double kDirectionTolerance = 1e-4;
constexpr double kOppositeTolerance = 0.01;
constexpr double kKeyStep = 0.01;

using Callback = void(GLAPIENTRY*)();

void GLAPIENTRY OnTessBegin(GLenum type, void* data)
{
    if (type == GL_LINE_LOOP)
        static_cast<PolygonAlgebraGL_data*>(data)->resultContours.push_back(std::make_unique<Polygon3>());
}

// The vertex is the pointer given to gluTessVertex or one made by OnTessCombine, so both kinds
// must stay alive until gluTessEndPolygon returns.
void GLAPIENTRY OnTessVertex(void* vertex, void* data)
{
    auto* record = static_cast<PolygonAlgebraGL_data*>(data);
    if (!record->resultContours.empty())
        record->resultContours.back()->AddPoint(*static_cast<const Point3*>(vertex));
}

void GLAPIENTRY OnTessCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out,
                              void* data)
{
    auto* record = static_cast<PolygonAlgebraGL_data*>(data);
    // One heap object per point keeps its address fixed while the vector grows; GLU holds the
    // pointer written to out and passes it to OnTessVertex later.
    record->combinedVertices.push_back(std::make_unique<Point3>(coords[0], coords[1], coords[2]));
    *out = record->combinedVertices.back().get();
}

void GLAPIENTRY OnTessError(GLenum code, void* data)
{
    const GLubyte* text = gluErrorString(code);
    static_cast<PolygonAlgebraGL_data*>(data)->errorText = text ? reinterpret_cast<const char*>(text) : "";
    // An error without a text must still count as one.
    if (static_cast<PolygonAlgebraGL_data*>(data)->errorText.empty())
        static_cast<PolygonAlgebraGL_data*>(data)->errorText = "tessellation error " + std::to_string(code);
}

struct TessDeleter {
    void operator()(GLUtesselator* tess) const noexcept { gluDeleteTess(tess); }
};
}

PolygonAlgebraGL::PolygonAlgebraGL()
{
    Reset();
}

PolygonAlgebraGL::~PolygonAlgebraGL()
{
    Reset();
}

// Clearing errorText makes the object usable again after a failure. resultContours is left alone
// here because Tessellate empties it at the start of each pass.
void PolygonAlgebraGL::Reset()
{
    combinedVertices.clear();
    errorText.clear();
}

// Gives a normal and its negation the same result when one component clearly dominates: (0.1,
// -0.9, 0.2) becomes (-0.1, 0.9, -0.2), and its opposite is returned unchanged.
Point3 PolygonAlgebraGL::CanonicalNormal(const Point3& n)
{
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    double dominant;
    if (ax > ay && ax > az)
        dominant = n.x;
    else if (ay > ax && ay > az)
        dominant = n.y;
    else
        dominant = n.z;
    return dominant < 0.0 ? n * -1.0 : n;
}

bool PolygonAlgebraGL::Tessellate(const std::vector<Contour>& contours, Rule rule, const Point3& normal,
                                  bool copyCoordinates)
{
    resultContours.clear();
    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess) {
        errorText = "out of memory";
        return false;
    }
    GLdouble windingRule = GLU_TESS_WINDING_POSITIVE;
    switch (rule) {
    case Rule::Positive:
        windingRule = GLU_TESS_WINDING_POSITIVE;
        break;
    case Rule::AbsGeqTwo:
        windingRule = GLU_TESS_WINDING_ABS_GEQ_TWO;
        break;
    case Rule::Odd:
        windingRule = GLU_TESS_WINDING_ODD;
        break;
    case Rule::NonZero:
        windingRule = GLU_TESS_WINDING_NONZERO;
        break;
    }
    gluTessProperty(tess.get(), GLU_TESS_BOUNDARY_ONLY, GL_TRUE);
    gluTessProperty(tess.get(), GLU_TESS_TOLERANCE, kTessTolerance);
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, windingRule);
    // Fixes the projection plane and the side from which windings are counted; flipping the normal
    // flips the sign of every winding number, which matters for the positive rule.
    gluTessNormal(tess.get(), normal.x, normal.y, normal.z);
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnTessBegin));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnTessVertex));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnTessCombine));
    // Every operation reports its tessellator errors, the exclusive-or included: otherwise a
    // failed tessellation would hand back partial contours as a success.
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnTessError));

    // The tessellator keeps the coordinate pointers until the polygon ends.
    std::vector<Point3> copies;
    if (copyCoordinates) {
        std::size_t total = 0;
        for (const Contour& c : contours)
            total += static_cast<std::size_t>(c.polygon->GetSize());
        // Reserving the full count is required, not just faster: GLU keeps pointers into copies,
        // and a reallocation during push_back would leave them dangling.
        copies.reserve(total);
    }
    // The callbacks cast the void pointer straight back to the base record. This class adds a
    // virtual table, so its own address may differ from that of the base part; the conversion must
    // happen before the type is lost.
    auto* data = static_cast<PolygonAlgebraGL_data*>(this);
    gluTessBeginPolygon(tess.get(), data);
    for (const Contour& c : contours) {
        gluTessBeginContour(tess.get());
        const int n = c.polygon->GetSize();
        for (int k = 0; k < n; ++k) {
            const Point3& point = c.polygon->GetPoint(c.reversed ? n - 1 - k : k);
            // The tessellator reads the coordinates and hands the vertex data back unchanged.
            auto* vertex = const_cast<Point3*>(&point);
            // GLU reads three doubles from this address, so Point3 must keep x, y and z adjacent
            // and in that order.
            GLdouble* coordinates = &vertex->x;
            if (copyCoordinates) {
                copies.push_back(point);
                coordinates = &copies.back().x;
            }
            gluTessVertex(tess.get(), coordinates, vertex);
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    // Also true for an error left by an earlier call, in which case the fresh contours are dropped
    // as well.
    if (!errorText.empty()) {
        resultContours.clear();
        return false;
    }
    return true;
}

// With both sets winding +1, a union sees 1 in either set alone and 2 in the overlap, all
// positive. For a difference the second set counts -1: the overlap sums to 0 and the rest of the
// second set to -1, so only the uncovered part of the first remains. On failure the output is
// untouched.
int PolygonAlgebraGL::UnionOrDifference(const Polygon3List& first, const Polygon3List& second, bool secondForward,
                                        const Point3& normal, OwnedPolygon3List& output, bool keepNormal)
{
    if (first.empty() && second.empty())
        return 0;
    std::vector<Contour> contours;
    for (const Polygon3* p : first)
        contours.push_back({p, false});
    if (secondForward) {
        for (const Polygon3* p : second)
            contours.push_back({p, false});
    } else {
        // Fed backwards, the second set's regions count negatively and drop out of the first.
        for (const Polygon3* p : second)
            contours.push_back({p, true});
    }
    if (!Tessellate(contours, Rule::Positive, keepNormal ? normal : CanonicalNormal(normal), false))
        return 0;
    for (auto& contour : resultContours)
        output.push_back(std::move(contour));
    resultContours.clear();
    // Counts the whole output, including contours that were there before the call.
    return static_cast<int>(output.size());
}

int PolygonAlgebraGL::Intersect(const Polygon3& a, const Polygon3& b, OwnedPolygon3List& output)
{
    output.clear();
    if (a.GetSize() <= 2 || b.GetSize() <= 2)
        return 0;
    return IntersectWithNormal(a, b, a.GetNormal(), output);
}

int PolygonAlgebraGL::IntersectWithNormal(const Polygon3& a, const Polygon3& b, const Point3& normal,
                                          OwnedPolygon3List& output)
{
    output.clear();
    if (a.GetSize() <= 2 || b.GetSize() <= 2)
        return 0;
    const double areaA = a.SignedArea(normal);
    const double areaB = b.SignedArea(normal);
    // The rule needs a winding of 2 or -2 in the overlap, so both contours must turn the same way;
    // opposite ones would cancel to 0. Areas of 4 and -3 cause b to be fed backwards. A zero area
    // of a is treated as positive.
    const bool reverseB = (areaA < 0.0 && areaB > 0.0) || (areaA >= 0.0 && areaB < 0.0);
    if (!Tessellate({{&a, false}, {&b, reverseB}}, Rule::AbsGeqTwo, normal, true))
        return 0;
    for (auto& contour : resultContours)
        output.push_back(std::move(contour));
    resultContours.clear();
    return static_cast<int>(output.size());
}

// Only parity counts, so the direction of the inputs is irrelevant: a square inside another gives
// 1 in the ring and 2 or 0 in the middle, which becomes a hole.
int PolygonAlgebraGL::ExclusiveOr(const Polygon3List& list, const Point3& normal, OwnedPolygon3List& output,
                                  bool reorientSingle)
{
    if (list.empty())
        return 0;
    std::vector<Contour> contours;
    for (const Polygon3* p : list)
        contours.push_back({p, false});
    const Point3 canonical = CanonicalNormal(normal);
    if (!Tessellate(contours, Rule::Odd, canonical, false))
        return 0;
    // Taken out of resultContours first, because Reorient tessellates again and that pass begins
    // by clearing resultContours, which would destroy its own input.
    OwnedPolygon3List produced = std::move(resultContours);
    resultContours.clear();
    output.clear();
    if (produced.size() == 1 && reorientSingle)
        return Reorient(produced, canonical, output);
    output = std::move(produced);
    return static_cast<int>(output.size());
}

// The non-zero rule keeps both lobes of a figure eight, although one winds +1 and the other -1.
// The second pass then runs on those loops under the positive rule.
int PolygonAlgebraGL::Normalize(const Polygon3& polygon, const Point3& normal, OwnedPolygon3List& output)
{
    if (polygon.GetSize() == 0)
        return 0;
    const Point3 canonical = CanonicalNormal(normal);
    if (!Tessellate({{&polygon, false}}, Rule::NonZero, canonical, false))
        return 0;
    OwnedPolygon3List produced = std::move(resultContours);
    resultContours.clear();
    return Reorient(produced, canonical, output);
}

// Passes the contours through the positive rule once more. The list must own them until the pass
// ends, since only raw pointers are fed.
int PolygonAlgebraGL::Reorient(OwnedPolygon3List& list, const Point3& normal, OwnedPolygon3List& output)
{
    if (list.empty())
        return 0;
    Polygon3& first = *list.front();
    Point3 low, high;
    first.GetBounds(low, high);
    const double diagonal = Point3::Distance(low, high);
    Point3 a, b, c;
    Plane(first.GetPoint(0), normal).GetThreePoints(a, b, c);
    const Point3 u = (b - a).Normalized();
    const Point3 v = (c - a).Normalized();
    // A triangle outside the contours, fed backwards: it cannot change the positive-rule
    // combination, which orients every contour consistently.
    Polygon3 triangle;
    // Distances scale with the bounds of the first contour: a diagonal of 10 puts the corner 20
    // away from its first vertex, while no point of that contour is farther than 10.
    const Point3 t0 = first.GetPoint(0) + u * (2.0 * diagonal);
    triangle.AddPoint(t0);
    triangle.AddPoint(t0 + u * (0.2 * diagonal));
    triangle.AddPoint(t0 + v * (0.2 * diagonal));
    Polygon3List contours;
    for (const auto& p : list)
        contours.push_back(p.get());
    return UnionOrDifference(contours, {&triangle}, false, normal, output, false);
}

bool GroupByPlane(const Polygon3List& list, Plane& reference, std::map<double, OwnedPolygon3List>& groups)
{
    groups.clear();
    if (list.empty())
        return false;
    // Contours are collected here and groups is filled only after the loop, so a non-planar
    // contour ends the call with groups empty, though reference may already be set.
    std::map<double, Polygon3List> members;
    bool haveReference = false;
    for (const Polygon3* polygon : list) {
        bool found = false;
        Plane plane;
        if (!polygon->IsPlanar(found, plane, kPlanarTolerance))
            return false;
        // A contour that yields no plane is skipped rather than failing the whole list.
        if (!found)
            continue;
        const double a = plane.A(), b = plane.B(), c = plane.C();
        double dominant;
        if (std::fabs(a) > std::fabs(b) && std::fabs(a) > std::fabs(c))
            dominant = a;
        else if (std::fabs(a) < std::fabs(b) && std::fabs(b) > std::fabs(c))
            dominant = b;
        else
            dominant = c;
        // Contours wound opposite ways in one plane need the same normal sign, or their offsets
        // would differ in sign and fall under different keys.
        if (dominant < 0.0)
            plane.Negate();
        if (!haveReference) {
            reference = Plane(plane.A(), plane.B(), plane.C(), 0.0);
            haveReference = true;
        } else if (!IsSameOrOppositeDirection(plane.GetNormal(), reference.GetNormal(), kDirectionTolerance)) {
            continue;
        } else if (plane.HasOppositeNormal(reference, kOppositeTolerance)) {
            // Near a tie the dominant component can switch between almost equal directions: (0.8,
            // -0.7, 0) keeps its sign but (0.7, -0.8, 0) is negated. Aligning with the reference
            // undoes such a flip for nearly parallel planes.
            plane.Negate();
        }
        const double offset = -plane.D();
        const double sign = offset > 0.0 ? 1.0 : (offset < 0.0 ? -1.0 : 0.0);
        // Rounds the magnitude, so both signs behave alike: 1.237 gives 124 steps and key 1.24,
        // -1.237 gives -1.24. Equal step counts produce identical doubles, which the map needs to
        // bring contours together; 0.0 and -0.0 compare equal.
        const double key = sign * std::floor(std::fabs(offset) / kKeyStep + 0.5) * kKeyStep;
        members[key].push_back(polygon);
    }
    for (const auto& [key, contours] : members) {
        PolygonAlgebraGL algebra;
        OwnedPolygon3List merged;
        algebra.ExclusiveOr(contours, reference.GetNormal(), merged, false);
        groups[key] = std::move(merged);
    }
    return !groups.empty();
}

}
