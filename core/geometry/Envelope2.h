/*
 * Holds points and cached corners side by side: GetPoints hands out the list for editing, and
 * UpdateBounds must follow before corners and sizes reflect the change.
 */
#pragma once
#include <vector>

#include "core/geometry/Point2.h"

namespace zolib {

// A set of points with its bounding rectangle; the corners are recomputed only on request.
class Envelope2 {
public:
    Envelope2() = default;
    Envelope2(const Point2& p, const Point2& q);
    Envelope2(const Envelope2&) = default;
    Envelope2& operator=(const Envelope2&) = default;
    virtual ~Envelope2() = default;

    std::vector<Point2>& GetPoints() { return m_points; }
    void UpdateBounds();
    Point2 GetMin() const { return m_min; }
    Point2 GetMax() const { return m_max; }
    // No pixel is added: corners at x = 2 and 7 give 5, a single point 0.
    double GetWidth() const { return m_max.x - m_min.x; }
    double GetHeight() const { return m_max.y - m_min.y; }
    void Extend(const Envelope2& other);
    void Extend(const Point2& minimum, const Point2& maximum);

private:
    std::vector<Point2> m_points;
    Point2 m_min;
    Point2 m_max;
};

}
