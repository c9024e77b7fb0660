#pragma once
// The section (MPR) side of a view: its plane, orientation, line points and orthogonal group.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <utility>
#include <vector>

class COrthogonaler;
class ISection;

namespace odm {
class Series;
class SeriesBase_C;
}

class ISectionView {
public:
    virtual ~ISectionView() = default;
    virtual zolib::Plane GetSectionPlane() const = 0;
    // 1, 2 or 3 for a standard orientation, any other value for an oblique one.
    virtual std::int32_t GetSectionOrientation() const = 0;
    // The view shows one of the three standard orientations.
    virtual bool IsStandardOrientation() const
    {
        const std::int32_t orientation = GetSectionOrientation();
        return orientation >= 1 && orientation <= 3;
    }
    // The two ends of the view's section line.
    virtual void GetLinePoints(zolib::Point3& first, zolib::Point3& second) const = 0;
    // The coupling of the three orthogonal views the view belongs to, or null.
    virtual COrthogonaler* GetOrthogonalGroup() const = 0;
    // Back to the view's standard orientation.
    virtual void ResetOrientation() = 0;
    // Places the section: through the view's MPR segment when it takes it, else the view itself;
    // the line points only for a view of a linked pair (null otherwise).
    virtual void SetPlane(const zolib::Plane& /*plane*/, bool /*force*/, const zolib::Point3* /*lineStart*/,
                          const zolib::Point3* /*lineEnd*/)
    {
    }

    // The view carries a curved-reformation path whose geometry's state flag is not set.
    virtual bool HasUnsetCPRPathState() const { return false; }
    // ------------------------------------------------------------------ section plane and corners
    // The two corner points of the view's section.
    virtual void GetCornerPoints(zolib::Point3& /*first*/, zolib::Point3& /*second*/) const {}
    // Hands the plane to the view's orthogonal group when it has one, else sets the view's own
    // section plane (with the corner points when given) and redraws.
    virtual void SetSectionPlane(const zolib::Plane& /*plane*/, bool /*force*/, const zolib::Point3* /*firstCorner*/,
                                 const zolib::Point3* /*secondCorner*/)
    {
    }

    // ------------------------------------------------------------------ a pinned section view's range, position and slab
    // Whether the section can move at all; without it no position operation acts.
    virtual bool HasRange() const { return false; }
    // The allowed range of the section position and the position now, in millimetres.
    virtual double GetRangeMinimum() const { return 0.0; }
    virtual double GetRangeMaximum() const { return 0.0; }
    virtual double GetSectionPosition() const { return 0.0; }
    // False without range, for a change under 0.01 mm or a position outside the range.
    virtual bool SetSectionPosition(double /*position*/) { return false; }
    // The series' slice spacing along the section normal, in millimetres.
    virtual double GetSliceSpacing() const { return 0.0; }
    // No capture is running and the view's current action allows a step.
    virtual bool AcceptsStep() const { return false; }
    // The segment sets the mark before it changes the slab.
    virtual void SetSlabChanged() {}
    // The section that computes the view's image; null when the view has none.
    virtual ISection* GetSection() const { return nullptr; }
    // The two points that bound the slab of a linked pair.
    virtual void GetSlabBoundingPoints(zolib::Point3& /*first*/, zolib::Point3& /*second*/) const {}
    // Recomputes and redraws the section image after a slab change.
    virtual void OnSlabChanged(bool /*flag*/) {}
    // The series object the view shows (null here, out of line so that including this header
    // needs no series definition) and its dimension key.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const;
    virtual std::vector<std::int32_t> GetDimensionKey() const { return {}; }
    // A curved-reformation transversal view is a section view of its own kind.
    virtual bool IsCPRTransversalView() const { return false; }
    // Places the plane itself, without asking its segment (SetPlane asks the segment first).
    virtual void PlacePlane(const zolib::Plane& /*plane*/, bool /*force*/, const zolib::Point3* /*lineStart*/,
                            const zolib::Point3* /*lineEnd*/)
    {
    }

    // ------------------------------------------------------------------ the orthogonal linker's side
    // The two in-plane axes, first then second.
    using Axes = std::pair<zolib::Point3, zolib::Point3>;
    virtual Axes GetInPlaneAxes() const { return {}; }
    // The linker the view holds a counted reference to (null lets the reference go).
    virtual void SetOrthogonaler(COrthogonaler* /*linker*/) {}
    // The online switch: the view follows the selected point.
    virtual bool IsOnline() const { return false; }
    virtual void SetOnlineSwitch(bool /*online*/) {}
    // The online setter of the view's command: through the linker when linked, else the switch.
    virtual void SetOnline(bool /*online*/, bool /*recentre*/) {}
    // The centre of the view's volume and whether a point lies in its bounding box (bounds
    // included); false without a volume.
    [[nodiscard]] virtual bool GetVolumeCentre(zolib::Point3& /*centre*/) const { return false; }
    virtual bool VolumeContains(const zolib::Point3& /*point*/) const { return false; }
    // Places the plane: a linked view offers it to its linker first; otherwise the section is
    // recomputed (without force only when the plane changed) and the view redrawn. The axes, when
    // given, are the new in-plane axes.
    virtual void SetPlane(const zolib::Plane& /*plane*/, bool /*force*/, const Axes* /*axes*/) {}
    // Through the view's MPR segment when it passes the plane on to its synchronised segments,
    // else SetPlane with force.
    virtual void SetPlaneInSegment(const zolib::Plane& /*plane*/) {}
    // The standard orientation through the linked centre (or the volume centre): through the
    // linker when linked, else the view's own plane.
    virtual void SetStandardOrientation(std::int32_t /*orientation*/, bool /*keepCentre*/) {}
    // Maps the selected 3D point into the view's volume (directly for the same volume, through a
    // registration otherwise); false when it cannot.
    [[nodiscard]] virtual bool MapPointSelection(const zolib::Point3& /*point*/,
                                                 const utility::intrusive_ptr<odm::Series>& /*series*/,
                                                 zolib::Point3& /*mapped*/) const
    {
        return false;
    }
    virtual void Redraw() {}
};
