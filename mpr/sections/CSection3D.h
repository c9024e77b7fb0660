#pragma once
// The section kind of the 3D view: a section that is also a managed-memory object and owns an
// image-data graph over itself, through which the view turns the section's square image into a
// texture. It keeps, for the view, the polygon where its plane meets the view's volume and the
// segment where it meets the next section.
//
// Used only by its 3D view, on that view's thread.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Line3.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "imagedata/ManagedObject.h"
#include "mpr/sections/CSection.h"

#include <array>
#include <cstdint>

namespace ImageData {
class Graph;
class Section;
}

namespace mpr {

// The dirty level of a section whose plane or images changed: its image must be computed again.
inline constexpr std::int32_t kDirtyLevelRecompute = 4;

class CSection3D : public CSection, public ManagedMemory::ManagedObject {
public:
    // An empty section (no images) at dirty level 4.
    CSection3D();
    // A copy of the section's state (as the section copy makes it) at dirty level 0.
    explicit CSection3D(const CSection& section);
    CSection3D(const CSection3D&) = delete;
    CSection3D& operator=(const CSection3D&) = delete;
    // The graph goes first, then its source, then the managed-memory membership.
    ~CSection3D() override;

    // The section holds no buffer of its own (its image lives in its cache item): eviction has
    // nothing to free.
    void Release() override {}

    // Builds the section's own graph, replacing the previous one: a section source over a plain
    // provider of this section, with zoom 1, pan (0, 0), the zoom/pan stage and the window/level
    // stages before and after it, and the source series' colour map; with `fusion` also the
    // fusion stage (and no extended grey, which the fusion stage cannot blend).
    void BuildGraph(bool fusion);
    ImageData::Graph* GetGraph() const { return m_graph.get(); }
    ImageData::Section* GetGraphSource() const { return m_source.get(); }

    // The first of the two values the 3D view keeps in the section (0 until it sets one).
    std::int32_t GetViewMark() const { return m_viewMark; }
    void SetViewMark(std::int32_t value) { m_viewMark = value; }
    // 0 clean; 4 (kDirtyLevelRecompute) when the image must be computed again.
    std::int32_t GetDirtyLevel() const { return m_dirtyLevel; }
    void SetDirtyLevel(std::int32_t level) { m_dirtyLevel = level; }
    // A further value of the 3D view's (0 until it sets one).
    std::int32_t GetViewValue() const { return m_viewValue; }
    void SetViewValue(std::int32_t value) { m_viewValue = value; }

    // The section polygon of the 3D view: the plane it lies in and its points.
    const zolib::Plane& GetPolygonPlane() const { return m_polygonPlane; }
    void SetPolygonPlane(const zolib::Plane& plane) { m_polygonPlane = plane; }
    std::array<zolib::Point3, 12>& GetPolygonPoints() { return m_polygonPoints; }
    const std::array<zolib::Point3, 12>& GetPolygonPoints() const { return m_polygonPoints; }
    // Where the plane meets the next section.
    const zolib::Line3& GetNextSectionLine() const { return m_nextSectionLine; }
    void SetNextSectionLine(const zolib::Line3& line) { m_nextSectionLine = line; }

private:
    std::int32_t m_viewMark = 0;
    std::int32_t m_dirtyLevel = 0;
    utility::intrusive_ptr<ImageData::Graph> m_graph;
    utility::intrusive_ptr<ImageData::Section> m_source;
    std::int32_t m_viewValue = 0;
    zolib::Plane m_polygonPlane;
    std::array<zolib::Point3, 12> m_polygonPoints{};
    zolib::Line3 m_nextSectionLine;
};

}
