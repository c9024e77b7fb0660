/*
 * Keeps two corners exactly as given and answers size and point queries from them, so swapped
 * corners show up in the answers.
 */
#pragma once
#include "core/geometry/Point2.h"

namespace zolib {

// Axis-aligned rectangle; (x0, y0) is meant as the minimum corner, but nothing reorders them.
class Rectangle {
public:
    Rectangle() = default;
    Rectangle(double x0, double y0, double x1, double y1) : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1) {}
    Rectangle(const Point2& minimum, const Point2& maximum)
        : m_x0(minimum.x), m_y0(minimum.y), m_x1(maximum.x), m_y1(maximum.y) {}
    Rectangle(const Rectangle&) = default;
    Rectangle& operator=(const Rectangle&) = default;
    virtual ~Rectangle() = default;

    // Returns a copy, so changing the returned rectangle does not affect this one.
    Rectangle Assign(const Rectangle& other)
    {
        *this = other;
        return *this;
    }
    Point2 GetMin() const { return {m_x0, m_y0}; }
    Point2 GetMax() const { return {m_x1, m_y1}; }
    // Negative for swapped corners: x0 = 5 and x1 = 2 give -3.
    double Width() const { return m_x1 - m_x0; }
    double Height() const { return m_y1 - m_y0; }
    // Exact comparison: swapped corners are not empty, yet Contains rejects every point for them.
    bool IsEmpty() const { return m_x1 == m_x0 || m_y1 == m_y0; }
    bool IsZero() const { return m_x0 == 0.0 && m_y0 == 0.0 && m_x1 == 0.0 && m_y1 == 0.0; }
    // Inclusive on all four edges.
    bool Contains(const Point2& p) const { return m_x0 <= p.x && p.x <= m_x1 && m_y0 <= p.y && p.y <= m_y1; }

private:
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_x1 = 0.0;
    double m_y1 = 0.0;
};

}
