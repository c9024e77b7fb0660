#pragma once
// The three-dimensional line with nothing of a kind's own, for the tests of the line family's
// base: its copy is its clone, and the tests build its point groups directly (one point each) on
// the images, planes and series a case needs.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement3DLine.h"
#include "measurements/objects/CMeasurementPointGroup.h"

#include <cstdint>
#include <memory>

namespace lines3dtest {

class Line3DKind : public CMeasurement3DLine {
public:
    explicit Line3DKind(std::int32_t type = frames::DISTANCE) : CMeasurement3DLine(nullptr, type) {}
    Line3DKind(const Line3DKind& other) = default;

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new Line3DKind(*this));
    }

    // A new group holding the point on the image at the frame; its index.
    std::int32_t AddOnImage(const zolib::Point3& point, const utility::intrusive_ptr<odm::Image>& image,
                            std::int32_t frame = 0)
    {
        auto group = std::make_unique<CMeasurementPointGroup>(GetGroupCount());
        group->AttachToImage(point, image, frame, *this);
        return AddGroup(std::move(group));
    }
    // A new group of the series without an image, holding the point on the plane; its index.
    std::int32_t AddOnPlane(const zolib::Point3& point, const utility::intrusive_ptr<odm::Series>& series,
                            const zolib::Plane& plane)
    {
        auto group = std::make_unique<CMeasurementPointGroup>(GetGroupCount());
        group->AttachToSeries(point, series, *this);
        group->TakePlane(plane);
        return AddGroup(std::move(group));
    }
    zolib::Point3 Point(std::int32_t group) const { return GetGroup(group)->GetPoint(0); }
    // Makes the point hot as a hit test does, which takes the snapshot a drag moves it from.
    void GrabPoint(std::int32_t index)
    {
        std::int32_t flags = 0;
        SetHotPoint(index, flags, 0);
    }
};

}
