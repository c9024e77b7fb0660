#pragma once
// The rotation gizmo of the rotate tool: a circle centred in the client rectangle with two
// vertical and two horizontal handles on it. A drag on a vertical handle tilts the plane, on a
// horizontal handle turns it; the diameter sets how far a drag turns.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

class C3DOrbit {
public:
    static constexpr double kDefaultDiameterRatio = 0.75;
    static constexpr double kDefaultHandleRatio = 0.1;

    C3DOrbit() = default;
    C3DOrbit(double diameterRatio, double handleRatio) : m_diameterRatio(diameterRatio), m_handleRatio(handleRatio) {}

    // Centred in the rectangle; diameter and handle size from its smaller side minus 1.
    void Layout(const RECT& client);

    const zolib::Point2& GetCentre() const { return m_centre; }
    double GetDiameter() const { return m_diameter; }
    double GetHandleSize() const { return m_handleSize; }

    // The point lies within half a handle size of a handle's centre: the vertical handles at the
    // centre +- d/2 vertically, the horizontal ones +- d/2 horizontally.
    bool HitsVerticalHandle(const zolib::Point2& point) const;
    bool HitsHorizontalHandle(const zolib::Point2& point) const;
    // The point lies on the circle, within half a handle size of it; strictly inside it.
    bool HitsRing(const zolib::Point2& point) const;
    bool IsInside(const zolib::Point2& point) const;

private:
    double m_diameterRatio = kDefaultDiameterRatio;
    double m_handleRatio = kDefaultHandleRatio;
    zolib::Point2 m_centre;
    double m_diameter = 0.0;
    double m_handleSize = 0.0;
};
