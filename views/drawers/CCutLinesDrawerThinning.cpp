// The end points of a source's drawn cut lines, and whether a new line passes closer than the
// thinning distance to one of them. A stack's lines are nearly parallel: sorted by their
// projection on one normal, the points near a new line are found by a binary search, and only
// those are measured.
#include "views/drawers/CCutLinesDrawer.h"

#include <algorithm>
#include <cmath>

namespace views {

namespace {

zolib::Point2 NormalOf(const zolib::Line2& segment)
{
    const zolib::Point2 direction = segment.GetDirection();
    return zolib::Point2{-direction.y, direction.x};
}

double Dot(const zolib::Point2& first, const zolib::Point2& second)
{
    return first.x * second.x + first.y * second.y;
}

}

bool CCutLinesDrawer::DrawnEndPoints::AnyCloserThan(const zolib::Line2& segment, double distance) const
{
    if (m_points.empty())
        return false;
    const auto closer = [&](const Kept& kept) { return segment.DistanceToPoint(kept.point) < distance; };
    zolib::Point2 normal = NormalOf(segment);
    if (normal.x == 0 && normal.y == 0)
        return std::any_of(m_points.begin(), m_points.end(), closer);
    if (Dot(normal, m_normal) < 0)
        normal = zolib::Point2{-normal.x, -normal.y};
    // For a kept point p = origin + q (|q| <= radius): its distance from the line is
    // |normal . p - c| >= |key(p) - (c - (normal - m_normal) . origin)| - |normal - m_normal| radius,
    // so only keys within that much of the line can be closer than `distance`.
    const zolib::Point2 turn{normal.x - m_normal.x, normal.y - m_normal.y};
    const double offset = Dot(normal, segment.GetPointA()) - Dot(turn, m_origin);
    const double slack = std::hypot(turn.x, turn.y) * m_radius;
    const double margin = distance + slack + 1e-6 + 1e-9 * (std::fabs(offset) + m_radius);
    const auto first = std::lower_bound(m_points.begin(), m_points.end(), offset - margin,
                                        [](const Kept& kept, double key) { return kept.key < key; });
    for (auto it = first; it != m_points.end() && it->key <= offset + margin; ++it)
        if (closer(*it))
            return true;
    return false;
}

void CCutLinesDrawer::DrawnEndPoints::Add(const zolib::Line2& segment)
{
    if (m_points.empty()) {
        const zolib::Point2 normal = NormalOf(segment);
        if (normal.x != 0 || normal.y != 0)
            m_normal = normal;
        m_origin = segment.GetPointA();
    }
    AddPoint(segment.GetPointA());
    AddPoint(segment.GetPointB());
}

void CCutLinesDrawer::DrawnEndPoints::AddPoint(const zolib::Point2& point)
{
    const Kept kept{Dot(m_normal, point), point};
    m_radius = std::max(m_radius, std::hypot(point.x - m_origin.x, point.y - m_origin.y));
    const auto at = std::upper_bound(m_points.begin(), m_points.end(), kept.key,
                                     [](double key, const Kept& other) { return key < other.key; });
    m_points.insert(at, kept);
}

}
