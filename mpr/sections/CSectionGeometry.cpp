// The section's geometry: the depth range of the volume along the normal, the sampling spacing,
// and the in-plane axes and image size of a computation.
#include "mpr/sections/CSection.h"

#include "mpr/sections/SectionBox.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Volume_C.h"
#include "objectmodel/VoxelVolume.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mpr {
namespace {

// The count of samples that spans `extent`; at least 1, also for an extent that is not finite.
std::int32_t SampleCount(double extent, double spacing)
{
    // Adding 0.5 before the truncating cast rounds to the nearest count: extent 100.3 at spacing
    // 0.5 gives 201.1, so 201 samples. A zero spacing gives infinity or NaN here, and the next
    // test turns either into 1.
    const double count = extent / spacing + 0.5;
    if (!std::isfinite(count) || count < 1.0)
        return 1;
    // Checked before the cast, because converting a double beyond the integer's range is
    // undefined.
    if (count > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::max(1, static_cast<std::int32_t>(count));
}

}

bool CSection::IsUsablePlane(const zolib::Plane& plane)
{
    const zolib::Point3 normal = plane.GetNormal();
    return normal.IsFinite() && std::isfinite(plane.D()) && normal.Length() >= 1e-6;
}

// The plane is stored even when it is unusable. The depth range is cleared before the early
// return, so a section that gets no new range can't keep the one of its previous plane.
void CSection::SetPlane(const zolib::Plane& plane)
{
    m_plane = plane;
    m_dirty = 1;
    m_depthRangeValid = false;
    m_depthMinimum = m_depthMaximum = m_depthCurrent = 0.0;
    if (m_frozen || m_is3D || !m_volume || !m_volume->HasBounds() || !IsUsablePlane(plane))
        return;
    zolib::Point3 minimum;
    zolib::Point3 maximum;
    m_volume->GetBounds(minimum, maximum);
    BoxDepthRange(plane.GetNormal(), minimum, maximum, m_depthMinimum, m_depthMaximum);
    // Depth is the dot product of a point with the normal, so a plane at z = 50 facing +z has D =
    // -50 and depth 50, directly comparable with the box's range.
    m_depthCurrent = -plane.D();
    m_depthRangeValid = true;
}

// Returns 0 without a first image, which SampleCount turns into a single sample. Evenly spaced
// slices take the finest of the three spacings, but at least 0.1: 0.5, 0.5 and 3 give 0.5.
// Otherwise the coarser in-plane spacing counts, without that floor.
double CSection::ComputeSamplingSpacing() const
{
    const utility::intrusive_ptr<odm::ImageList_C> images = GetImageList();
    const utility::intrusive_ptr<odm::Image> first = images ? images->GetFirst() : nullptr;
    if (!first)
        return 0.0;
    const double rowSpacing = first->GetRowSpacing();
    const double columnSpacing = first->GetColumnSpacing();
    if (m_voxelVolume && m_voxelVolume->HasEvenSlices())
        return std::max(0.1, std::min({rowSpacing, columnSpacing, m_voxelVolume->GetSliceSpacing()}));
    return std::max(rowSpacing, columnSpacing);
}

CSection::AxesAndSize CSection::ComputeAxesAndSize(const zolib::Point3& firstCorner, const zolib::Point3& secondCorner,
                                                   double spacing, const zolib::Point3* upHint,
                                                   const zolib::Point3* rightHint) const
{
    using zolib::Point3;
    AxesAndSize result;
    // One hint alone counts as none.
    const bool hints = upHint != nullptr && rightHint != nullptr;
    // Unit length matters: the projection below removes the normal's share correctly only for a
    // unit n.
    Point3 n = m_plane.GetNormal().Normalized();
    // The axes projected onto the plane's parallel through the origin.
    const auto project = [&n](const Point3& axis) { return axis - n * Point3::Dot(axis, n); };
    const Point3 px = project({1.0, 0.0, 0.0});
    const Point3 py = project({0.0, 1.0, 0.0});
    const Point3 pz = project({0.0, 0.0, 1.0});
    const double lx = px.Length();
    const double ly = py.Length();
    const double lz = pz.Length();

    if (!hints && m_standardOrientation >= kOrientationAxial && m_standardOrientation <= kOrientationCoronal) {
        switch (m_standardOrientation) {
        case kOrientationAxial:
            result.up = py.Normalized();
            result.right = (px * -1.0).Normalized();
            break;
        case kOrientationSagittal:
            result.up = pz.Normalized();
            result.right = (py * -1.0).Normalized();
            break;
        default:
            result.up = pz.Normalized();
            result.right = (px * -1.0).Normalized();
            break;
        }
    } else if (hints && m_sectionKind == kSectionKindCprTransversal) {
        // Taken as they are, neither normalized nor projected. The extents below are dot products
        // with these axes, so hints that are not unit vectors would scale the image size.
        result.up = *upHint;
        result.right = *rightHint;
    } else {
        // The axis that projects shortest is the one the plane faces most.
        Point3 up;
        double tested = 0.0;
        bool negateWhenPositive = false;
        // For n = (0.8, 0, 0.6) the lengths are 0.6, 1 and 0.8, so x is shortest and z gives the
        // up axis. The axis chosen for up is never the shortest, so its projection can't vanish
        // before it is normalized. With x and y tied below z, the second branch wins.
        if (lx < ly && lx < lz) {
            up = pz;
            tested = n.x;
        } else if (ly < lz) {
            up = pz;
            tested = n.y;
            negateWhenPositive = true;
        } else {
            up = py;
            tested = n.z;
        }
        up = up.Normalized();
        if (hints) {
            if (Point3::Dot(up, *upHint) < 0.0)
                up = up * -1.0;
            // The hints decide which way the section faces, and through the cross product below
            // also the sign of the right axis.
            n = Point3::Cross(*upHint, *rightHint);
        } else if (negateWhenPositive ? tested > 0.0 : tested < 0.0) {
            // Sagittal-like planes keep the normal towards +x, axial-like towards +z and
            // coronal-like towards -y, as the standard normals do.
            n = n * -1.0;
        }
        result.up = up;
        // With n and up perpendicular unit vectors, up x (n x up) gives n back, so the plane
        // rebuilt below faces along n.
        result.right = Point3::Cross(n, up);
    }

    // Rebuilt through the foot of the origin on the current plane, facing up x right.
    const Point3 foot = m_plane.ProjectPoint({0.0, 0.0, 0.0});
    result.plane = zolib::Plane(foot, Point3::Cross(result.up, result.right));

    double rightMinimum = 0.0;
    double rightMaximum = 0.0;
    double upMinimum = 0.0;
    double upMaximum = 0.0;
    // The first corner seeds the limits. Starting from 0 would pull the origin in: a box from 100
    // to 300 would measure 300 instead of 200.
    bool first = true;
    for (const Point3& corner : BoxCorners(firstCorner, secondCorner)) {
        const Point3 projected = result.plane.ProjectPoint(corner);
        const double r = Point3::Dot(projected, result.right);
        const double u = Point3::Dot(projected, result.up);
        rightMinimum = first ? r : std::min(rightMinimum, r);
        rightMaximum = first ? r : std::max(rightMaximum, r);
        upMinimum = first ? u : std::min(upMinimum, u);
        upMaximum = first ? u : std::max(upMaximum, u);
        first = false;
    }
    result.width = SampleCount(rightMaximum - rightMinimum, spacing);
    result.height = SampleCount(upMaximum - upMinimum, spacing);
    return result;
}

// Measures one pixel step in patient space, with image coordinates running from 0 to 1: 400
// columns across 200 units give a step of 0.0025 and a column spacing of 0.5. An empty size leaves
// both spacings unchanged.
void CSection::MeasurePixelSpacings()
{
    if (m_width < 1 || m_height < 1)
        return;
    const double w = 1.0 / m_width;
    const double h = 1.0 / m_height;
    const zolib::Point3 corner = m_geometry.ImageToPatient({w, h});
    m_rowPixelSpacing = zolib::Point3::Distance(m_geometry.ImageToPatient({w, 0.0}), corner);
    m_columnPixelSpacing = zolib::Point3::Distance(m_geometry.ImageToPatient({0.0, h}), corner);
}

}
