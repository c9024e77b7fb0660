#pragma once
// What a view that shows sections does for one of them when the section is highlighted or has
// moved. The section views and the fusion section views derive from it, and a 3D view answers it
// for the sections of its scene (mpr/neighbours/ThreeDViews.h). A section reaches these views
// through the cells of its frame's panes (CSection::SetViewsHighlight, CSection::RefreshViews).
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <cstdint>

class IFrameView;

namespace mpr {

class CSection;

class SectionViewsOfSection {
public:
    virtual ~SectionViewsOfSection() = default;

    // A section view: the section is its own. A 3D view: the section is one of its planes.
    virtual bool ShowsSection(const CSection& section) const = 0;
    // Takes the value as the view's highlight state; whether that state changed.
    virtual bool SetSectionHighlight(std::int32_t value) = 0;

    // --- A fusion section view
    // The section's plane with its in-plane axes, through the view's own set-plane operation.
    virtual void SetSectionPlane(const zolib::Plane& /*plane*/, const zolib::Point3& /*up*/,
                                 const zolib::Point3& /*right*/)
    {
    }
    // --- A section view
    // The view's handling of a change of its section made elsewhere.
    virtual void OnSectionChanged() {}
    // --- A 3D view
    // Raises the dirty level of its section at `index` (0 to 2) to at least `level`.
    virtual void MarkSectionsDirty(std::int32_t /*index*/, std::int32_t /*level*/) {}
    // Computes the geometry of its sections in the scene again.
    virtual void RefreshSectionGeometry() {}
    // Marks the scene for rendering again at the next paint.
    virtual void SetRedrawMark() {}
};

// The view's side of the sections it shows: the view itself for a section view, the 3D views'
// answer for a 3D view, and null for any other view.
SectionViewsOfSection* FindSectionViewsOfSection(IFrameView& view);

}
