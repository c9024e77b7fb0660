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
    // The distance to the infinite line is the cross product with its unit direction; a segment
    // of no length measures to its point.
    const zolib::Point2 a = segment.GetPointA();
    const zolib::Point2 direction = segment.GetDirection();
    const bool noLength = direction.x == 0 && direction.y == 0;
    const auto closer = [&](const Kept& kept) {
        const double dx = kept.point.x - a.x;
        const double dy = kept.point.y - a.y;
        return (noLength ? std::hypot(dx, dy) : std::fabs(direction.x * dy - direction.y * dx)) < distance;
    };
    // In a stack the line drawn last is the one a new line most often comes too close to.
    if (closer(Kept{0, m_lastAdded.GetPointA()}) || closer(Kept{0, m_lastAdded.GetPointB()}))
        return true;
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
    const double radius = std::sqrt(m_radiusSquared);
    const double slack = std::hypot(turn.x, turn.y) * radius;
    const double margin = distance + slack + 1e-6 + 1e-9 * (std::fabs(offset) + radius);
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
    m_lastAdded = segment;
}

void CCutLinesDrawer::DrawnEndPoints::AddPoint(const zolib::Point2& point)
{
    const Kept kept{Dot(m_normal, point), point};
    const double dx = point.x - m_origin.x;
    const double dy = point.y - m_origin.y;
    m_radiusSquared = std::max(m_radiusSquared, dx * dx + dy * dy);
    const auto at = std::upper_bound(m_points.begin(), m_points.end(), kept.key,
                                     [](double key, const Kept& other) { return key < other.key; });
    m_points.insert(at, kept);
}

}
