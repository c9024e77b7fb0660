// The outline and the interior of a graphic object in client coordinates.
#include "presentation/annotations/CGraphicObject.h"

#include "presentation/annotations/AnnotationGdiplus.h"
#include "presentation/annotations/AnnotationGraphics.h"
#include "platform/gdiplus/GdiplusPath.h"
#include "views/base/CBaseView.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace presentation {

namespace {

constexpr double kPi = 3.141592653589793;
// How finely the widened outline of an interpolated fill is flattened.
constexpr Gdiplus::REAL kWidenFlatness = 0.25F;

// Where an ellipse is drawn: the world transform moves the origin to `origin` and turns it by
// `angle` degrees, and the ellipse fills the box (0, `top`) to (`width`, `top` + `height`).
struct EllipsePlacement {
    // For an axis-aligned ellipse this is the top left corner of its box; for a turned one it is
    // the left end of the axis the box is laid along.
    zolib::Point2 origin;
    double angle = 0.0;
    bool rotated = false;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// From the ends of the major axis (P0, P1) and of the minor axis (P2, P3), mapped.
EllipsePlacement PlaceEllipse(zolib::Point2 p0, zolib::Point2 p1, zolib::Point2 p2, zolib::Point2 p3)
{
    // Both axes are ordered left to right, P0 before P1 and P3 before P2. The x part of the axis
    // is then never negative, which keeps the angle computed below within -90 to 90 degrees.
    if (p0.x > p1.x)
        std::swap(p0, p1);
    if (p3.x > p2.x)
        std::swap(p2, p3);
    // The axes trade roles here and keep their left to right order. The ellipse stays the same,
    // because either axis can give the box's width as long as the other gives its height.
    if (p3.x > p0.x && p0.y > p2.y) {
        std::swap(p0, p3);
        std::swap(p1, p2);
    }
    EllipsePlacement placement;
    // A vertical first axis and a horizontal second one need no turn. P0 (50, 10), P1 (50, 90), P2
    // (30, 50) and P3 (70, 50) give the origin (30, 10), width 40 and height 80.
    if (p0.x == p1.x && p2.y == p3.y) {
        placement.origin = {std::min(p2.x, p3.x), std::min(p0.y, p1.y)};
        placement.width = std::max(p2.x, p3.x) - placement.origin.x;
        placement.height = std::max(p0.y, p1.y) - placement.origin.y;
        return placement;
    }
    if (p0.y == p1.y && p2.x == p3.x) {
        placement.origin = {std::min(p0.x, p1.x), std::min(p2.y, p3.y)};
        placement.width = std::max(p0.x, p1.x) - placement.origin.x;
        placement.height = std::max(p2.y, p3.y) - placement.origin.y;
        return placement;
    }
    placement.rotated = true;
    placement.origin = p0;
    placement.width = zolib::Point2::Distance(p0, p1);
    placement.height = zolib::Point2::Distance(p2, p3);
    const zolib::Point2 axis = p1 - p0;
    // Rounding can push the quotient just past 1, where acos has no value, hence the clamp. An
    // axis of no length counts as lying flat, which also avoids a division by zero.
    const double cosine = placement.width > 0 ? std::clamp(axis.x / placement.width, -1.0, 1.0) : 1.0;
    const double degrees = std::acos(cosine) * (180.0 / kPi);
    // The arc cosine carries no sign, so the y order supplies it: client y grows downwards and
    // GDI+ turns clockwise for positive angles. From (0, 0) to (30, 40) the width is 50, the
    // cosine 0.6 and the angle about 53.13 degrees; from (0, 40) to (30, 0) it is about -53.13.
    placement.angle = p0.y > p1.y ? -degrees : degrees;
    // The origin lies on the axis, so the box has to begin half its height above it: a height of
    // 20 gives -10.
    placement.top = -placement.height / 2;
    return placement;
}

// Sets the world transform of the placement (moved by `shift`), runs `draw` with the box of the
// ellipse, and leaves the transform reset.
template <class Draw>
void WithEllipseTransform(AnnotationGraphics& graphics, const EllipsePlacement& placement, const zolib::Point2& shift,
                          Draw&& draw)
{
    GpGraphics* target = graphics.Get();
    // The shift is added in client coordinates, outside the rotation, so a shadow is displaced the
    // same way whatever the angle of the ellipse.
    const zolib::Point2 origin = placement.origin + shift;
    // With prepended steps the last one set acts first on the points: the box is lifted by `top`,
    // turned about the axis end and then moved to the origin. Appending them would turn the
    // ellipse about the client origin and carry it away from its place.
    graphics.Check(GdipTranslateWorldTransform(target, static_cast<Gdiplus::REAL>(origin.x),
                                               static_cast<Gdiplus::REAL>(origin.y), Gdiplus::MatrixOrderPrepend));
    if (placement.rotated) {
        graphics.Check(
            GdipRotateWorldTransform(target, static_cast<Gdiplus::REAL>(placement.angle), Gdiplus::MatrixOrderPrepend));
        graphics.Check(GdipTranslateWorldTransform(target, 0.0F, static_cast<Gdiplus::REAL>(placement.top),
                                                   Gdiplus::MatrixOrderPrepend));
    }
    graphics.Check(draw(target, Gdiplus::REAL{0}, Gdiplus::REAL{0}, static_cast<Gdiplus::REAL>(placement.width),
                        static_cast<Gdiplus::REAL>(placement.height)));
    // This sets the identity, not the transform found on entry. Shapes drawn later rely on it,
    // since their points are client coordinates already.
    graphics.Check(GdipResetWorldTransform(target));
}

}

void CGraphicObject::DrawOutline(AnnotationGraphics& graphics, CBaseView& view, const Gdiplus::Pen& outlinePen,
                                 const zolib::Point2* shift)
{
    GpPen* pen = outlinePen.Handle();
    if (pen == nullptr || !HasPointsForType())
        return;
    const zolib::Point2 displacement = shift != nullptr ? *shift : zolib::Point2{};
    std::vector<GpPointF> mapped;
    mapped.reserve(points.size());
    for (const zolib::Point2& point : points)
        mapped.push_back(ToPointF(ToClientPoint(view, point, units) + displacement));
    GpGraphics* target = graphics.Get();
    // Closedness is decided on the stored points, so the mapping and the conversion to float have
    // no say in it. HasPointsForType has made sure that there is a first and a last point.
    const bool closed = points.front() == points.back();
    const auto count = static_cast<INT>(mapped.size());

    switch (graphicType) {
    case kTypePoint: {
        const auto arm = static_cast<Gdiplus::REAL>(GetPointMarkerSize(view));
        const GpPointF centre = mapped.front();
        graphics.Check(GdipDrawLine(target, pen, centre.X - arm, centre.Y, centre.X + arm, centre.Y));
        graphics.Check(GdipDrawLine(target, pen, centre.X, centre.Y - arm, centre.X, centre.Y + arm));
        return;
    }
    case kTypePolyline:
        // The polygon call gives a closed figure a line join at its starting corner, where an open
        // line would show two end caps.
        graphics.Check(closed ? GdipDrawPolygon(target, pen, mapped.data(), count)
                              : GdipDrawLines(target, pen, mapped.data(), count));
        return;
    case kTypeInterpolated:
        // A closed curve repeats its first point last; the spline closes itself.
        graphics.Check(closed ? GdipDrawClosedCurve(target, pen, mapped.data(), count - 1)
                              : GdipDrawCurve(target, pen, mapped.data(), count));
        return;
    case kTypeCircle: {
        const zolib::Point2 centre = ToClientPoint(view, points[0], units) + displacement;
        // Both points carry the displacement, so it cancels out of the radius. A centre at (100,
        // 100) and a point at (103, 104) give radius 5 and a box from (95, 95), 10 across.
        const double radius = zolib::Point2::Distance(centre, ToClientPoint(view, points[1], units) + displacement);
        graphics.Check(GdipDrawEllipse(target, pen, static_cast<Gdiplus::REAL>(centre.x - radius),
                                       static_cast<Gdiplus::REAL>(centre.y - radius),
                                       static_cast<Gdiplus::REAL>(2 * radius), static_cast<Gdiplus::REAL>(2 * radius)));
        return;
    }
    case kTypeEllipse: {
        const EllipsePlacement placement =
            PlaceEllipse(ToClientPoint(view, points[0], units), ToClientPoint(view, points[1], units),
                         ToClientPoint(view, points[2], units), ToClientPoint(view, points[3], units));
        // The placement comes from undisplaced points, so the displacement is applied once, by the
        // transform.
        WithEllipseTransform(graphics, placement, displacement,
                             [pen](GpGraphics* on, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL w, Gdiplus::REAL h) {
                                 return GdipDrawEllipse(on, pen, x, y, w, h);
                             });
        return;
    }
    default:
        return;
    }
}

void CGraphicObject::Fill(AnnotationGraphics& graphics, CBaseView& view, const Gdiplus::Pen* mainPen)
{
    if (fillStyle == nullptr || !HasPointsForType() || graphicType == kTypePoint)
        return;
    const bool closed = points.front() == points.back();
    // An open line encloses no interior; Draw still strokes its outline.
    if ((graphicType == kTypePolyline || graphicType == kTypeInterpolated) && !closed)
        return;
    GdiplusBrush brush(fillStyle->CreateBrush(view));
    if (brush == nullptr)
        return;
    std::vector<GpPointF> mapped;
    mapped.reserve(points.size());
    for (const zolib::Point2& point : points)
        mapped.push_back(ToPointF(ToClientPoint(view, point, units)));
    GpGraphics* target = graphics.Get();
    const auto count = static_cast<INT>(mapped.size());

    switch (graphicType) {
    case kTypePolyline: {
        // Alternate mode leaves areas enclosed an even number of times empty: a five-pointed star
        // drawn in one stroke keeps an unfilled centre.
        Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
        if (!IsMade(graphics, path))
            return;
        if (graphics.Check(path.AddLines(mapped.data(), count)) == Gdiplus::Ok)
            graphics.Check(GdipFillPath(target, brush.get(), path.Handle()));
        return;
    }
    case kTypeInterpolated: {
        // The spline's interior without the band the main pen paints along it: a translucent
        // fill would otherwise show through the outline.
        Gdiplus::GraphicsPath area(Gdiplus::FillModeAlternate);
        if (!IsMade(graphics, area))
            return;
        Gdiplus::GraphicsPath band(Gdiplus::FillModeAlternate);
        if (!IsMade(graphics, band))
            return;
        // Both paths drop the repeated last point as DrawOutline does, so the band follows the
        // very spline that is stroked.
        if (graphics.Check(area.AddClosedCurve(mapped.data(), count - 1)) != Gdiplus::Ok ||
            graphics.Check(band.AddClosedCurve(mapped.data(), count - 1)) != Gdiplus::Ok)
            return;
        Gdiplus::Region region(&area);
        if (!IsMade(graphics, region))
            return;
        // Draw calls Fill before it sets dashes on the main pen, so the band is unbroken, and it
        // includes the doubled width of a highlighted pen. When widening fails, the whole interior
        // is filled.
        if (mainPen != nullptr && graphics.Check(band.Widen(mainPen, kWidenFlatness)) == Gdiplus::Ok)
            graphics.Check(region.Exclude(&band));
        graphics.Check(GdipFillRegion(target, brush.get(), region.Handle()));
        return;
    }
    case kTypeCircle: {
        const zolib::Point2 centre = ToClientPoint(view, points[0], units);
        const double radius = zolib::Point2::Distance(centre, ToClientPoint(view, points[1], units));
        graphics.Check(GdipFillEllipse(target, brush.get(), static_cast<Gdiplus::REAL>(centre.x - radius),
                                       static_cast<Gdiplus::REAL>(centre.y - radius),
                                       static_cast<Gdiplus::REAL>(2 * radius), static_cast<Gdiplus::REAL>(2 * radius)));
        return;
    }
    case kTypeEllipse: {
        // The outline is placed from the same points, so fill and outline coincide. No shift is
        // needed, since the shadow pass draws outlines only.
        const EllipsePlacement placement =
            PlaceEllipse(ToClientPoint(view, points[0], units), ToClientPoint(view, points[1], units),
                         ToClientPoint(view, points[2], units), ToClientPoint(view, points[3], units));
        GpBrush* fill = brush.get();
        WithEllipseTransform(graphics, placement, zolib::Point2{},
                             [fill](GpGraphics* on, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL w,
                                    Gdiplus::REAL h) { return GdipFillEllipse(on, fill, x, y, w, h); });
        return;
    }
    default:
        return;
    }
}

}
