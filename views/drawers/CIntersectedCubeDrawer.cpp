#include "views/drawers/CIntersectedCubeDrawer.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"
#include "views/base/CBaseView.h"
#include "views/neighbours/Sections.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace views {

namespace {

using zolib::Point3;

// The margin the picture keeps inside its cell, in pixels.
constexpr int kCellMargin = 10;

constexpr COLORREF kBoxColour = 0x80FF00;
constexpr COLORREF kSectionColour = 0x6496C8;
constexpr COLORREF kSectionBackground = 0xFFFFFF;

// The oblique projection of the picture: x runs to the left, y half-way up and to the left, z up.
struct Projected {
    double x = 0;
    double y = 0;
};

Projected Project(const Point3& p)
{
    return {-p.x - p.y / 2, p.y / 2 - p.z};
}

}

void CIntersectedCubeDrawer::ClearSection()
{
    m_computed = false;
    m_sectionPointCount = 0;
}

void CIntersectedCubeDrawer::SetPlane(const zolib::Plane& plane)
{
    // The plane's own comparison counts a plane facing the other way as the same, but the section
    // winds round the normal, so every coefficient has to match.
    if (plane.A() == m_plane.A() && plane.B() == m_plane.B() && plane.C() == m_plane.C() && plane.D() == m_plane.D())
        return;
    m_plane = plane;
    ClearSection();
}

void CIntersectedCubeDrawer::SetMinCorner(const zolib::Point3& point)
{
    if (point == m_minCorner)
        return;
    m_minCorner = point;
    ClearSection();
}

void CIntersectedCubeDrawer::SetMaxCorner(const zolib::Point3& point)
{
    if (point == m_maxCorner)
        return;
    m_maxCorner = point;
    ClearSection();
}

void CIntersectedCubeDrawer::ComputeSection()
{
    const Point3& low = m_minCorner;
    const Point3& high = m_maxCorner;
    m_corners = {Point3{low.x, low.y, low.z},    Point3{high.x, low.y, low.z}, Point3{high.x, high.y, low.z},
                 Point3{low.x, high.y, low.z},   Point3{low.x, low.y, high.z}, Point3{high.x, low.y, high.z},
                 Point3{high.x, high.y, high.z}, Point3{low.x, high.y, high.z}};
    const double centreX = (high.x - low.x) * 0.5 + low.x;
    m_sectionPointCount = 0;

    // The picture shows the box mirrored in x, so every point of the section is mirrored with it:
    // an edge lying in the plane too, so that no point of one section is drawn in the other frame.
    const auto add = [&](const Point3& point) {
        m_sectionPoints[static_cast<std::size_t>(m_sectionPointCount++)] =
            Point3{2 * centreX - point.x, point.y, point.z};
    };
    const auto cut = [&](const Point3& from, const Point3& to) {
        Point3 crossing;
        switch (m_plane.IntersectSegment(from, to, crossing)) {
        case zolib::Plane::kOnePoint:
            add(crossing);
            break;
        case zolib::Plane::kContained:
            add(to);
            break;
        default:
            break;
        }
    };
    for (std::size_t i = 1; i <= 4; ++i) {
        const std::size_t next = i % 4;
        cut(m_corners[i - 1], m_corners[next]);
        cut(m_corners[4 + i - 1], m_corners[4 + next]);
        cut(m_corners[i - 1], m_corners[4 + i - 1]);
    }
    if (m_sectionPointCount > 3)
        OrderSectionPoints();
    m_computed = true;
}

void CIntersectedCubeDrawer::OrderSectionPoints()
{
    const auto count = static_cast<std::size_t>(m_sectionPointCount);
    Point3 centre;
    for (std::size_t i = 0; i < count; ++i)
        centre += m_sectionPoints[i];
    centre = centre / static_cast<double>(count);

    // The points were mirrored in x, so they lie in the cutting plane mirrored the same way, and
    // that plane's normal tells on which side of the first point's direction a point lies. The
    // cutting plane's own normal would not: standing at 45 degrees to x it is perpendicular to the
    // mirrored one, every side test is rounding noise and the polygon can cross itself.
    const Point3 cutNormal = m_plane.GetNormal();
    const Point3 normal{-cutNormal.x, cutNormal.y, cutNormal.z};
    const Point3 first = m_sectionPoints[0] - centre;
    const Point3 side = Point3::Cross(first, normal);
    std::array<double, kMaxSectionPoints> keys{};
    keys[0] = 1;
    for (std::size_t i = 1; i < count; ++i) {
        const Point3 direction = m_sectionPoints[i] - centre;
        const double lengths = first.Length() * direction.Length();
        double key = lengths == 0 ? 1 : Point3::Dot(first, direction) / lengths;
        if (Point3::Dot(direction, side) < 0)
            key = -2 - key;
        keys[i] = key;
    }
    // Stable, so that points of equal keys (a corner met by several edges) keep their order.
    for (std::size_t i = 1; i < count; ++i) {
        const double key = keys[i];
        const Point3 point = m_sectionPoints[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] > key; --j) {
            keys[j] = keys[j - 1];
            m_sectionPoints[j] = m_sectionPoints[j - 1];
        }
        keys[j] = key;
        m_sectionPoints[j] = point;
    }
}

bool CIntersectedCubeDrawer::ProjectToRect(const RECT& rect)
{
    std::array<Projected, 8> corners{};
    std::transform(m_corners.begin(), m_corners.end(), corners.begin(), Project);
    const auto [left, right] = std::minmax_element(corners.begin(), corners.end(),
                                                   [](const Projected& a, const Projected& b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(corners.begin(), corners.end(),
                                                   [](const Projected& a, const Projected& b) { return a.y < b.y; });
    const double minX = left->x;
    const double maxX = right->x;
    const double minY = top->y;
    const double maxY = bottom->y;
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return false;
    const double width = maxX - minX;
    const double height = maxY - minY;
    if (!std::isfinite(width) || !std::isfinite(height))
        return false;

    // A box narrower than high fills the height against the right edge, any other the width
    // against the left edge.
    const bool tall = width < height;
    const double scale = tall ? (rect.bottom - rect.top) / height : (rect.right - rect.left) / width;
    // A box of no extent would divide by zero.
    if (!std::isfinite(scale))
        return false;
    const double originX = tall ? maxX : minX;
    const double anchorX = tall ? rect.right : rect.left;
    const auto place = [&](const Projected& p) {
        return POINT{static_cast<LONG>((p.x - originX) * scale + anchorX),
                     static_cast<LONG>((p.y - minY) * scale + rect.top)};
    };
    std::transform(corners.begin(), corners.end(), m_projectedCorners.begin(), place);
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_sectionPointCount); ++i)
        m_projectedSectionPoints[i] = place(Project(m_sectionPoints[i]));
    return true;
}

void CIntersectedCubeDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || m_view == nullptr ||
        !frames::HasViewTypeBits(m_view->GetViewType(), frames::ViewType::Section))
        return;
    CViewContext* context = m_view->GetViewContext();
    const auto series =
        context != nullptr ? utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetShownObject(false)) : nullptr;
    const utility::intrusive_ptr<odm::Volume_C> volume = series ? series->GetVolume() : nullptr;
    if (!volume || !volume->HasBounds())
        return;
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    // A view that shows no section has nothing to cut the box with.
    if (!GetSectionServices().GetSectionPlane(*m_view, a, b, c, d))
        return;
    // Nor has one without a direction: its normal could not be made of unit length.
    const double squaredNormal = a * a + b * b + c * c;
    if (!std::isfinite(squaredNormal) || squaredNormal == 0 || !std::isfinite(d))
        return;
    SetMinCorner(volume->GetMin());
    SetMaxCorner(volume->GetMax());
    SetPlane(zolib::Plane(a, b, c, d));
    if (!m_computed)
        ComputeSection();
    const RECT inner{rect.left + kCellMargin, rect.top + kCellMargin, rect.right - kCellMargin,
                     rect.bottom - kCellMargin};
    // A cell too small for its margins would scale the picture negatively, mirrored out of it.
    if (inner.right <= inner.left || inner.bottom <= inner.top || !ProjectToRect(inner))
        return;
    DrawPicture(*dc);
}

void CIntersectedCubeDrawer::DrawPicture(CDC& dc) const
{
    const LOGBRUSH dotBrush{BS_SOLID, kBoxColour, 0};
    const platform::GdiHandle<HPEN> hiddenPen(::ExtCreatePen(PS_DOT, 1, &dotBrush, 0, nullptr));
    const platform::GdiHandle<HPEN> boxPen(::CreatePen(PS_SOLID, 1, kBoxColour));
    const platform::GdiHandle<HPEN> sectionPen(::CreatePen(PS_SOLID, 1, kSectionColour));
    const platform::GdiHandle<HBRUSH> hatch(::CreateHatchBrush(HS_BDIAGONAL, kSectionColour));
    if (!hiddenPen || !boxPen || !sectionPen || !hatch)
        return;
    const auto& c = m_projectedCorners;
    const auto polyline = [&](std::initializer_list<int> corners) {
        std::array<POINT, 7> points{};
        std::size_t n = 0;
        for (const int corner : corners)
            points[n++] = c[static_cast<std::size_t>(corner)];
        dc.Polyline(points.data(), static_cast<int>(n));
    };

    const HGDIOBJ previousPen = dc.SelectObject(static_cast<HGDIOBJ>(hiddenPen.Get()));
    // The edges behind the section, dotted.
    polyline({5, 1, 2});
    polyline({1, 0});

    const int previousMode = dc.SetBkMode(OPAQUE);
    const COLORREF previousBackground = dc.SetBkColor(kSectionBackground);
    dc.SelectObject(static_cast<HGDIOBJ>(sectionPen.Get()));
    const HGDIOBJ previousBrush = dc.SelectObject(static_cast<HGDIOBJ>(hatch.Get()));
    dc.Polygon(m_projectedSectionPoints.data(), m_sectionPointCount);
    dc.SelectObject(previousBrush);
    dc.SetBkMode(previousMode);
    dc.SetBkColor(previousBackground);

    // The edges in front of it.
    dc.SelectObject(static_cast<HGDIOBJ>(boxPen.Get()));
    polyline({5, 6, 2, 3, 0, 4, 5});
    polyline({6, 7, 3});
    polyline({7, 4});
    dc.SelectObject(previousPen);
}

}
