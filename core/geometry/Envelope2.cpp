/*
 * Keeps a rectangle around a point list: UpdateBounds rebuilds it from the points, while Extend
 * widens only the corners, so a later UpdateBounds on a non-empty list discards what Extend added.
 */
#include "core/geometry/Envelope2.h"

#include <algorithm>

namespace zolib {

Envelope2::Envelope2(const Point2& p, const Point2& q) : m_points{p, q}
{
    UpdateBounds();
}

void Envelope2::UpdateBounds()
{
    // An empty list keeps the former corners.
    if (m_points.empty())
        return;
    m_min = m_max = m_points.front();
    for (const Point2& p : m_points) {
        m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y)};
        m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y)};
    }
}

void Envelope2::Extend(const Envelope2& other)
{
    Extend(other.m_min, other.m_max);
}

void Envelope2::Extend(const Point2& minimum, const Point2& maximum)
{
    m_min = {std::min(m_min.x, minimum.x), std::min(m_min.y, minimum.y)};
    m_max = {std::max(m_max.x, maximum.x), std::max(m_max.y, maximum.y)};
}

}
