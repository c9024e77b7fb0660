/*
 * Lays out a circle with four handles and tests points against it. Layout must run before the hit
 * tests and again whenever the client rectangle changes, since they read only the sizes it stored.
 */
#include "mpr/views/C3DOrbit.h"

#include <algorithm>
#include <cmath>

namespace {

bool Within(const zolib::Point2& point, double x, double y, double radius)
{
    return std::hypot(point.x - x, point.y - y) <= radius;
}

}

void C3DOrbit::Layout(const RECT& client)
{
    const double width = static_cast<double>(client.right - client.left);
    const double height = static_cast<double>(client.bottom - client.top);
    m_centre = {client.left + width / 2.0, client.top + height / 2.0};
    // A 401 by 301 client gives side 300, so the default ratios make the diameter 225 and the
    // handles 30.
    const double side = std::min(width, height) - 1.0;
    m_diameter = m_diameterRatio * side;
    m_handleSize = m_handleRatio * side;
}

bool C3DOrbit::HitsVerticalHandle(const zolib::Point2& point) const
{
    const double half = m_diameter / 2.0;
    const double radius = m_handleSize / 2.0;
    return Within(point, m_centre.x, m_centre.y - half, radius) || Within(point, m_centre.x, m_centre.y + half, radius);
}

bool C3DOrbit::HitsHorizontalHandle(const zolib::Point2& point) const
{
    const double half = m_diameter / 2.0;
    const double radius = m_handleSize / 2.0;
    return Within(point, m_centre.x - half, m_centre.y, radius) || Within(point, m_centre.x + half, m_centre.y, radius);
}

// Each handle is centred on the circle, so a point on a handle hits the ring too; test the handles
// first to tell them apart.
bool C3DOrbit::HitsRing(const zolib::Point2& point) const
{
    const double distance = std::hypot(point.x - m_centre.x, point.y - m_centre.y);
    return std::abs(distance - m_diameter / 2.0) <= m_handleSize / 2.0;
}

bool C3DOrbit::IsInside(const zolib::Point2& point) const
{
    return std::hypot(point.x - m_centre.x, point.y - m_centre.y) < m_diameter / 2.0;
}
