#pragma once
// The bounding box of a section view's volume in an oblique projection, the section plane's polygon hatched inside it.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "views/drawers/CInformationDrawer.h"

#include <array>
#include <span>

namespace views {

class CIntersectedCubeDrawer : public CInformationDrawer {
public:
    // The most points a plane can cut from the box: one per edge.
    static constexpr int kMaxSectionPoints = 12;

    CIntersectedCubeDrawer() = default;

    int GetType() const override { return static_cast<int>(InformationType::IntersectionCube); }
    std::wstring GetTypeName() const override { return L"IntersectedCubeDrawer"; }
    // Only in section views: the box of the shown series' volume cut by the view's section.
    void DrawAt(CDC* dc, const RECT& rect) override;

    // Each clears the computed section when the value differs.
    void SetPlane(const zolib::Plane& plane);
    void SetMinCorner(const zolib::Point3& point);
    void SetMaxCorner(const zolib::Point3& point);

    // The box's corners and the points where the plane cuts its edges, ordered once around the
    // section when there are more than three.
    void ComputeSection();
    // The corners and section points projected into the rectangle; false, projecting nothing,
    // when the box has no finite extent to scale to it.
    [[nodiscard]] bool ProjectToRect(const RECT& rect);

    bool IsComputed() const { return m_computed; }
    const std::array<zolib::Point3, 8>& GetCorners() const { return m_corners; }
    const std::array<POINT, 8>& GetProjectedCorners() const { return m_projectedCorners; }
    std::span<const zolib::Point3> GetSectionPoints() const
    {
        return std::span<const zolib::Point3>(m_sectionPoints.data(), static_cast<std::size_t>(m_sectionPointCount));
    }
    std::span<const POINT> GetProjectedSectionPoints() const
    {
        return std::span<const POINT>(m_projectedSectionPoints.data(), static_cast<std::size_t>(m_sectionPointCount));
    }

private:
    void ClearSection();
    void OrderSectionPoints();
    void DrawPicture(CDC& dc) const;

    bool m_computed = false;
    zolib::Plane m_plane; // z = 0
    zolib::Point3 m_minCorner;
    zolib::Point3 m_maxCorner;
    // c0 (min, min, min), c1 (max, min, min), c2 (max, max, min), c3 (min, max, min), then c4 to
    // c7 the same at the maximum z.
    std::array<zolib::Point3, 8> m_corners{};
    std::array<POINT, 8> m_projectedCorners{};
    std::array<zolib::Point3, kMaxSectionPoints> m_sectionPoints{};
    std::array<POINT, kMaxSectionPoints> m_projectedSectionPoints{};
    int m_sectionPointCount = 0;
};

}
