#pragma once
// What the visibility tests share: a measurement kind that keeps the base's visibility queries
// and starts without point groups, stand-in bitmap views of any type and transversal id, the
// curved reformation's answer whether a view has data, and section answers that also give the
// section's plane geometry.
#include "frames/neighbours/ViewTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"
#include "views/neighbours/CurvedReformation.h"

#include <cstdint>

namespace visibilitytest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// A measurement of any type without groups until the test adds them; every visibility query is
// the base's.
class BaseKind final : public grouptest::GroupOwner {
public:
    explicit BaseKind(std::int32_t type = 1) : GroupOwner(type) {}

    using CMeasurement::SetLoaded;
    using CMeasurement::SetTransversalId;

    // A group of `count` points on the image and frame.
    CMeasurementPointGroup& AddImageGroup(const ImagePtr& image, std::int32_t frame, std::int32_t count)
    {
        auto group = std::make_unique<CMeasurementPointGroup>(GetGroupCount());
        group->AttachToImage(zolib::Point3{0.1, 0.1, 0}, image, frame, *this);
        for (std::int32_t i = 1; i < count; ++i)
            group->AppendPoint(zolib::Point3{0.1 + 0.01 * i, 0.1, 0});
        CMeasurementPointGroup& added = *group;
        AddGroup(std::move(group));
        return added;
    }
    // A plane group of `count` points made on the section while it showed `plane`.
    void AddPlaneGroup(grouptest::VolumeSections& sections, const zolib::Plane& plane, std::int32_t count)
    {
        auto group = std::make_unique<CMeasurementPointGroup>(GetGroupCount());
        const ISection& section = sections.Section(plane);
        group->AttachToSection(plane.ProjectPoint(zolib::Point3{0, 0, 0}), section, *this);
        for (std::int32_t i = 1; i < count; ++i)
            group->AppendPoint(plane.ProjectPoint(zolib::Point3{1.0 * i, 0, 0}));
        AddGroup(std::move(group));
    }
};

// A bitmap view of the type and transversal id the test gives.
class StandInView final : public CBitmapView {
public:
    StandInView(frames::ViewType type, std::int32_t transversal) : m_type(type), m_transversal(transversal) {}
    std::uint32_t GetViewType() override { return frames::ToKind(m_type); }
    std::int32_t GetTransversalId() override { return m_transversal; }
    int GetActionCode(UINT, POINT) override { return action; }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }

    // The mode the view's frame is in.
    int action = 0;

private:
    frames::ViewType m_type;
    std::int32_t m_transversal;
};

// The curved-reformation views that have computed data.
class CurvedData final : public views::CurvedReformationStandIn {
public:
    bool HasCprData(CBaseView& view) override { return &view == withData; }
    CBaseView* withData = nullptr;
};

// The stand-in volume's sections with a plane geometry: a square of `extent` millimetres on the
// section's plane, centred on the point of the plane nearest to the origin.
class SectionsWithGeometry final : public grouptest::VolumeSections {
public:
    bool GetSectionPlaneGeometry(const ISection& section, ImagePlaneGeometry& geometry) override
    {
        const zolib::Plane plane = section.GetPlane();
        const zolib::Point3 centre = plane.ProjectPoint(zolib::Point3{0, 0, 0});
        // A section of the transversal planes the tests use: rows along x, columns along y.
        return geometry.SetCentered(100, 100, extent / 100, extent / 100, centre, zolib::Point3{1, 0, 0},
                                    zolib::Point3{0, 1, 0});
    }
    double extent = 200.0;
};

}
