#pragma once
// Section views that the orthogonal linker is tested with: each holds a real plane with its two
// in-plane axes, an online switch, a box volume with its centre and a counted reference to its
// linker, and offers every plane change to the linker before it places the plane itself, as the
// section views of the later folders do. They are recording cell views, so that they can stand
// in the cells of real panes; without a pane they work on their own.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "frames/neighbours/ViewTypes.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/segments/ISectionView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/embedded/COrthogonaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linkedsections {

using workspacetest::CellViewJournal;

// The normal of standard orientation 1 (axial), 2 (sagittal) or 3 (coronal); zero for another.
inline zolib::Point3 StandardNormal(std::int32_t orientation)
{
    switch (orientation) {
    case 1:
        return {0.0, 0.0, 1.0};
    case 2:
        return {1.0, 0.0, 0.0};
    case 3:
        return {0.0, -1.0, 0.0};
    default:
        return {};
    }
}

// The in-plane axes a section of a standard orientation starts with.
inline ISectionView::Axes StandardAxes(std::int32_t orientation)
{
    switch (orientation) {
    case 1:
        return {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
    case 2:
        return {{0.0, 1.0, 0.0}, {0.0, 0.0, -1.0}};
    case 3:
        return {{1.0, 0.0, 0.0}, {0.0, 0.0, -1.0}};
    default:
        return {};
    }
}

// The standard orientation of a normal (either sign, exactly), 0 for an oblique one.
inline std::int32_t OrientationOfNormal(const zolib::Point3& normal)
{
    for (std::int32_t orientation = 1; orientation <= 3; ++orientation) {
        const zolib::Point3 standard = StandardNormal(orientation);
        if (normal == standard || normal == standard * -1.0)
            return orientation;
    }
    return 0;
}

// An axis-aligned box of patient space: bounds included.
struct LinkedVolume {
    zolib::Point3 low{0.0, 0.0, 0.0};
    zolib::Point3 high{100.0, 100.0, 100.0};

    zolib::Point3 Centre() const { return (low + high) * 0.5; }
    bool Contains(const zolib::Point3& p) const
    {
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
    }
};

// One plane the view placed itself (after its linker declined it).
struct LinkedPlacement {
    zolib::Plane plane;
    bool force = false;
    bool withAxes = false;
};

class LinkedSectionView : public workspacetest::WindowCellView, public ISectionView {
public:
    // A view of its own standard orientation through the centre of the volume.
    LinkedSectionView(CellViewJournal& journal, std::int32_t ownOrientation, LinkedVolume box = {})
        : WindowCellView(journal, frames::ToKind(frames::ViewType::Section)),
          own(ownOrientation),
          volume(box),
          m_plane(box.Centre(), StandardNormal(ownOrientation)),
          m_axes(StandardAxes(ownOrientation))
    {
    }
    // A dying member lets every member go, so that no linker keeps a view that is gone.
    ~LinkedSectionView() override
    {
        if (const utility::intrusive_ptr<COrthogonaler> held = linker)
            held->DetachAll();
    }

    // --- ISectionView
    using ISectionView::SetPlane;
    zolib::Plane GetSectionPlane() const override { return m_plane; }
    std::int32_t GetSectionOrientation() const override { return OrientationOfNormal(m_plane.GetNormal()); }
    void GetLinePoints(zolib::Point3&, zolib::Point3&) const override {}
    COrthogonaler* GetOrthogonalGroup() const override { return linker.get(); }
    void ResetOrientation() override { SetStandardOrientation(own, false); }
    // The layout application's plane setter.
    void SetPlane(const zolib::Plane& plane, bool force, const zolib::Point3*, const zolib::Point3*) override
    {
        SetPlane(plane, force, static_cast<const Axes*>(nullptr));
    }

    Axes GetInPlaneAxes() const override { return m_axes; }
    void SetOrthogonaler(COrthogonaler* value) override { linker = value; }
    bool IsOnline() const override { return online; }
    void SetOnlineSwitch(bool value) override { online = value; }
    void SetOnline(bool value, bool recentre) override
    {
        if (linker)
            linker->SetOnline(value, recentre);
        else
            online = value;
    }
    bool GetVolumeCentre(zolib::Point3& centre) const override
    {
        centre = volume.Centre();
        return true;
    }
    bool VolumeContains(const zolib::Point3& point) const override { return volume.Contains(point); }
    void SetPlane(const zolib::Plane& plane, bool force, const Axes* axes) override
    {
        if (linker) {
            const std::optional<Axes> offered = axes != nullptr ? std::optional<Axes>(*axes) : std::nullopt;
            if (linker->OnPlaneChanged(*this, plane, offered))
                return;
        }
        Place(plane, force, axes);
    }
    void SetPlaneInSegment(const zolib::Plane& plane) override
    {
        ++inSegment;
        SetPlane(plane, true, static_cast<const Axes*>(nullptr));
    }
    void SetStandardOrientation(std::int32_t orientation, bool keepCentre) override
    {
        const zolib::Point3 point = keepCentre && linker ? linker->GetCentre() : volume.Centre();
        if (linker) {
            linker->SetOrientation(*this, orientation, point);
            return;
        }
        Place(zolib::Plane(point, StandardNormal(orientation)), true, nullptr);
    }
    bool MapPointSelection(const zolib::Point3& point, const utility::intrusive_ptr<odm::Series>&,
                           zolib::Point3& mapped) const override
    {
        if (!mapsPoints)
            return false;
        mapped = point + mapOffset;
        return true;
    }
    void Redraw() override { ++redraws; }

    // The plane and axes a test starts from, bypassing the linker and the records.
    void Start(const zolib::Plane& plane, const Axes& axes)
    {
        m_plane = plane;
        m_axes = axes;
    }

    std::int32_t own;
    LinkedVolume volume;
    utility::intrusive_ptr<COrthogonaler> linker;
    bool online = false;
    // MapPointSelection: whether the point maps, and by how much it moves.
    bool mapsPoints = true;
    zolib::Point3 mapOffset{};
    std::vector<LinkedPlacement> placed;
    int inSegment = 0;
    int redraws = 0;

private:
    // Without axes a standard plane takes its standard axes and another keeps the old axes,
    // projected into the new plane.
    void Place(const zolib::Plane& plane, bool force, const Axes* axes)
    {
        placed.push_back({plane, force, axes != nullptr});
        m_plane = plane;
        if (axes != nullptr) {
            m_axes = *axes;
            return;
        }
        if (const std::int32_t orientation = OrientationOfNormal(plane.GetNormal()); orientation != 0) {
            m_axes = StandardAxes(orientation);
            return;
        }
        const zolib::Point3 n = plane.GetNormal();
        const zolib::Point3 u = m_axes.first - n * zolib::Point3::Dot(m_axes.first, n);
        const zolib::Point3 v = m_axes.second - n * zolib::Point3::Dot(m_axes.second, n);
        if (u.Length() > 1e-9 && v.Length() > 1e-9)
            m_axes = {u.Normalized(), v.Normalized()};
    }

    zolib::Plane m_plane;
    Axes m_axes;
};

// The linker's points and planes match the expected ones to this.
inline constexpr double kLinkedExact = 1e-12;

inline void ExpectPointNear(const zolib::Point3& actual, const zolib::Point3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kLinkedExact);
    EXPECT_NEAR(actual.y, expected.y, kLinkedExact);
    EXPECT_NEAR(actual.z, expected.z, kLinkedExact);
}

// The view's plane has the normal and passes through the point.
inline void ExpectPlaneThrough(const LinkedSectionView& view, const zolib::Point3& normal, const zolib::Point3& point)
{
    const zolib::Plane plane = view.GetSectionPlane();
    ExpectPointNear(plane.GetNormal(), normal);
    EXPECT_NEAR(plane.SignedDistance(point), 0.0, kLinkedExact);
}

// Three views of the standard orientations 1, 3 and 2 (axial, coronal, sagittal) over one volume.
struct LinkedTriple {
    explicit LinkedTriple(CellViewJournal& journal, LinkedVolume box = {})
        : axial(journal, 1, box), coronal(journal, 3, box), sagittal(journal, 2, box)
    {
    }

    LinkedSectionView axial;
    LinkedSectionView coronal;
    LinkedSectionView sagittal;
};

}
