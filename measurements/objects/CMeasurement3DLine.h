#pragma once
// The base of the line measurements whose points may lie on different images of a series: the
// distance, the angle, the Cobb angle and the ratio. Every point has a point group of its own, so
// it keeps the image, frame and plane it was placed on. On images with a plane geometry the points
// are patient millimetres and every length and angle is measured in patient space: a user puts
// the first end of a distance on one slice, scrolls, and puts the second end on another. On images
// without one the points are fractions of the image and lengths are pixels scaled by the pixel
// spacing.
//
// The class decides on which image, frame or section each point shows, projects points onto the
// plane a view shows, keeps the point being placed under the cursor while the user scrolls or
// moves a section, and measures two, three or four points. It adds no data member.
#include "measurements/objects/CMeasurement2DLine.h"

#include <cstdint>
#include <vector>

namespace measurements {

// GetPoint's option: the point only on a view that shows the group's own image (or, with a plane
// geometry on both sides, the group's series); without it, on any view that shows the measurement.
inline constexpr std::int32_t kPointStrict = 0x40000000;

}

class CMeasurement3DLine : public CMeasurement2DLine {
public:
    // The angle ComputeValues answers when an arm or a line is shorter than 1e-6.
    static constexpr double kUndefinedAngle = 2147483647.0;

    // The plane of a group that lies on no plane at all, which the visibility tests skip (the
    // cardiothoracic ratio's template points carry it too).
    static zolib::Plane UnplacedPlane() { return zolib::Plane{1.0, 0.0, 0.0, -100000.0}; }

    CMeasurement3DLine(utility::intrusive_ptr<Study_C> owner, std::int32_t type);
    CMeasurement3DLine(const CMeasurement3DLine& other) = default;

    // --- Overrides of the 2D line, in slot order.
    // A point only on a view that shows the measurement; the first group as the base makes it.
    std::int32_t AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    // A click always starts a new point group.
    std::int32_t AddPointOnClick(POINT point, CBaseView* view, std::int32_t& flags) override;
    // The point in the view's image coordinates (projected onto the view's plane); flags may hold
    // measurements::kPointStrict.
    bool GetPoint(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                  std::int32_t flags) override;
    std::int32_t GetVisiblePointsOnSection(const ISection* section, double slab, std::int32_t flags) override;
    // Bit i for group i, or -1 when none shows.
    std::int32_t GetVisiblePointsOnImage(const odm::Image* image, std::int32_t frame, std::int32_t flags) override;
    // Refused when no point shows on the view; the values follow the drag.
    bool Drag(POINT point, CBaseView* view, std::int32_t& hitFlags) override;
    void OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image, std::int32_t flags,
                        std::int32_t& code) override;
    void OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags, std::int32_t& code) override;
    // Point 0 of group 0.
    bool GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex) override;
    // With at most two groups: group 0 gives (P0, P1), group 1 (P1, P0).
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    // Group 0's image lies among the section's images, between its first and its last.
    bool IsShownOnSectionView(CBaseView* view) override;
    // Every moved point back onto its own group's plane.
    void RestorePoints() override;

    // --- Added operation.
    // For n = 2 the length; n = 3 both arms and the angle at P1 in degrees; n = 4 the distance of
    // the infinite lines P0P1 and P2P3 (first) and their angle folded to at most 90 (second 0).
    // Patient millimetres when HasPhysicalGeometry, else pixels of each group's image size scaled
    // by group 0's pixel spacing. Outputs start at -1; false for another count, for a group
    // without a point, and when a point (as measured) is not finite: a point read from a foreign
    // item may be NaN or infinite, and then no length or angle is defined, so every output stays
    // -1 and the labels show nothing.
    virtual bool ComputeValues(double& firstLength, double& secondLength, double& angle, CBaseView* view);

    // Whether every coordinate is a finite number. GetPoint (so GetScreenPoint) refuses a point
    // that is not, so no such point is ever turned into a window point.
    static bool IsFinitePoint(const zolib::Point3& point);

protected:
    // The plane of the image when it has a valid plane geometry.
    static bool GetImagePlane(const odm::Image& image, zolib::Plane& plane);
    // The group holding a point by its global index (the snapshot's numbering) and the point's
    // index within it; null when no group holds it.
    CMeasurementPointGroup* FindGroupOfPoint(std::int32_t globalIndex, std::int32_t& local) const;

    // The plane a group shows on: its image's plane when the image has a plane geometry, else its
    // stored plane; false for a group on UnplacedPlane.
    bool GetGroupPlaneForVisibility(std::int32_t group, zolib::Plane& plane) const;
    // Point 0 of every group as lengths are measured between them on the view: patient millimetres,
    // or pixels of each group's image scaled by group 0's pixel spacing (z 0). False, with the list
    // empty, when a group has no point or a point is no finite number.
    bool GetMeasuredPoints(CBaseView* view, std::vector<zolib::Point3>& points) const;

private:
    // GetVisiblePointsOnImage's cases off its common path: an image without a plane geometry,
    // and a point within the showing limit of the image's plane but not on its own image.
    std::int32_t GetVisiblePointsOnImageWithoutPlane(const odm::Image& image, std::int32_t frame) const;
    bool IsNearPointShown(std::int32_t group, const odm::Image& image, const zolib::Plane& imagePlane,
                          const zolib::Point3& point, double distance) const;
};
