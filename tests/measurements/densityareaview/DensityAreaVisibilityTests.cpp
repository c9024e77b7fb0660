// Where a density area shows, on copies of CT_small in one series: on group 0's image (or the one
// that replaced it) at its frame, on the transversal view it is bound to, and on a section of its
// source only when it was drawn on a plane, by the corners of the section without a slab and by the
// slab with one. It answers 1 or -1, never a mask of its many vertices.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/densityareaview/AreaStackFixture.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/visibility/VisibilityScene.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace density_area_visibility_tests {

using densityareaviewtest::AreaUnderTest;
using grouptest::ImagePtr;
using VT = frames::ViewType;

constexpr double kSectionZ = -70.0;

// A closed outline of many vertices: far more than a mask of points has bits.
std::vector<zolib::Point2> ManyVertices()
{
    std::vector<zolib::Point2> vertices;
    for (int k = 0; k < 40; ++k)
        vertices.emplace_back(20.5 + k, 30.5 + (k % 2));
    vertices.push_back(vertices.front());
    return vertices;
}

class AreaVisibility : public densityareaviewtest::AreaStackFixture {
protected:
    void SetUp() override { OpenAreaStack("1.2.826.0.1.3680043.10.543.181.1"); }

    static zolib::Plane AtZ(double z) { return zolib::Plane(0, 0, 1, -z); }

    // An area whose group 0 lies on the image at the frame.
    static utility::intrusive_ptr<AreaUnderTest> AreaOnImage(const ImagePtr& image, std::int32_t frame)
    {
        return AreaStackFixture::AreaOnImage(image, ManyVertices(), frame);
    }

    // An area whose group 0 lies on the plane of the section, drawn while it showed `plane`.
    utility::intrusive_ptr<AreaUnderTest> AreaOnPlane(const zolib::Plane& plane)
    {
        utility::intrusive_ptr<AreaUnderTest> area(new AreaUnderTest());
        AddPlaneGroup(*area, plane);
        return area;
    }

    void AddPlaneGroup(CMeasurement& area, const zolib::Plane& plane)
    {
        auto group = std::make_unique<CMeasurementPointGroup>(area.GetGroupCount());
        const ISection& section = sections.Section(plane);
        const zolib::Point3 origin = plane.ProjectPoint(zolib::Point3{0, 0, 0});
        EXPECT_GT(group->AttachToSection(origin, section, area), 0);
        for (int k = 1; k < 40; ++k)
            group->AppendPoint(plane.ProjectPoint(zolib::Point3{1.0 * k, 0.5 * (k % 2), 0}));
        group->AppendPoint(origin);
        area.AddGroup(std::move(group));
    }
};

TEST_F(AreaVisibility, AnImageShowsTheWholeAreaWhenItIsGroupZerosImageOrItsReplacementAtItsFrame)
{
    const auto area = AreaOnImage(stack[0], 2);
    const ImagePtr replacement = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    stack[0]->LinkReplacement(replacement);
    const struct {
        const char* name;
        const odm::Image* image;
        std::int32_t frame;
        std::int32_t visible;
    } rows[] = {
        {"group 0's image at its frame", stack[0].get(), 2, 1},
        {"group 0's image at any frame", stack[0].get(), -1, 1},
        {"group 0's image at another frame", stack[0].get(), 0, -1},
        {"the image that replaced group 0's", replacement.get(), 2, 1},
        {"the replacement at another frame", replacement.get(), 1, -1},
        {"another image of the series", stack[1].get(), 2, -1},
        {"no image", nullptr, -1, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(area->GetVisiblePointsOnImage(row.image, row.frame, 0), row.visible);
    }
    // Without a point group the area is on no image at all.
    utility::intrusive_ptr<AreaUnderTest> empty(new AreaUnderTest());
    EXPECT_EQ(empty->GetVisiblePointsOnImage(stack[0].get(), -1, 0), -1);
}

TEST_F(AreaVisibility, ATransversalViewShowsTheWholeAreaBoundToItsIdentifier)
{
    const struct {
        const char* name;
        std::int32_t areaId;
        std::int32_t viewId;
        bool withGroup;
        std::int32_t visible;
    } rows[] = {
        {"bound to the view's id", 7, 7, true, 1},
        {"bound to another id", 8, 7, true, -1},
        {"bound, but without a point group", 7, 7, false, -1},
        {"not bound", 0, 7, true, -1},
        {"not bound, asked for no id", 0, 0, true, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        utility::intrusive_ptr<AreaUnderTest> area(new AreaUnderTest());
        if (row.withGroup)
            densityareaviewtest::SetOutline(*area, stack[0], ManyVertices());
        area->SetTransversalId(row.areaId);
        EXPECT_EQ(area->GetVisiblePointsOnTransversal(row.viewId), row.visible);
    }
}

TEST_F(AreaVisibility, ASectionShowsOnlyAnAreaDrawnOnAPlaneByItsCornersOrItsSlab)
{
    // The plane through the section's centre turned about the y axis by a slope of 0.001: the
    // corners, 100 mm from the centre along x, lie 0.1 mm off it.
    const zolib::Plane turned(zolib::Point3{0, 0, kSectionZ}, zolib::Point3{-0.001, 0, 1});
    const struct {
        const char* name;
        zolib::Plane groupPlane;
        double slab;
        std::int32_t visible;
    } rows[] = {
        {"on the section", AtZ(kSectionZ), 0, 1},
        {"0.04 mm away", AtZ(kSectionZ + 0.04), 0, 1},
        {"0.06 mm away", AtZ(kSectionZ + 0.06), 0, -1},
        {"through the centre, corners 0.1 mm off", turned, 0, -1},
        {"2 mm slab, at its lower edge", AtZ(kSectionZ - 1.0), 2.0, 1},
        {"2 mm slab, 0.6 mm away", AtZ(kSectionZ + 0.6), 2.0, 1},
        {"2 mm slab, at its upper edge", AtZ(kSectionZ + 1.0), 2.0, -1},
        {"2 mm slab, not parallel", turned, 2.0, -1},
    };
    const ISection* section = nullptr;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto area = AreaOnPlane(row.groupPlane);
        section = &sections.Section(AtZ(kSectionZ));
        EXPECT_EQ(area->GetVisiblePointsOnSection(section, row.slab, 0), row.visible);
    }
    EXPECT_EQ(AreaOnPlane(AtZ(kSectionZ))->GetVisiblePointsOnSection(nullptr, 0, 0), -1) << "no section";
    utility::intrusive_ptr<AreaUnderTest> empty(new AreaUnderTest());
    EXPECT_EQ(empty->GetVisiblePointsOnSection(section, 0, 0), -1) << "no point group";
}

TEST_F(AreaVisibility, AnAreaDrawnOnAnImageIsNeverShownOnASection)
{
    // The section lies in the plane of the first slice, and it is computed from the area's series.
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(stack[0]->CopyPlaneGeometry(geometry) && geometry.IsValid());
    const zolib::Plane slicePlane = geometry.GetPlane();
    const ISection& section = sections.Section(slicePlane);
    const auto onImage = AreaOnImage(stack[0], 0);
    EXPECT_EQ(onImage->GetVisiblePointsOnSection(&section, 0, 0), -1);
    EXPECT_EQ(onImage->GetVisiblePointsOnSection(&section, 2.0, 0), -1);

    // A further group on the section's plane does not make it one: only group 0 counts.
    AddPlaneGroup(*onImage, slicePlane);
    ASSERT_EQ(onImage->GetGroupCount(), 2);
    sections.Section(slicePlane);
    EXPECT_EQ(onImage->GetVisiblePointsOnSection(&section, 0, 0), -1);

    // The same plane group as group 0 shows.
    EXPECT_EQ(AreaOnPlane(slicePlane)->GetVisiblePointsOnSection(&sections.Section(slicePlane), 0, 0), 1);
}

TEST_F(AreaVisibility, ASectionOfOtherImagesOrWithoutASourceDoesNotShowTheArea)
{
    const auto area = AreaOnPlane(AtZ(kSectionZ));
    const ISection& section = sections.Section(AtZ(kSectionZ));
    EXPECT_EQ(area->GetVisiblePointsOnSection(&section, 0, 0), 1);
    // The section now computes from an image that is not among the group's reference slices.
    sections.slices = {qvtest::TestImage::Make(imagecoretest::MakeRecordObject())};
    EXPECT_EQ(area->GetVisiblePointsOnSection(&section, 0, 0), -1);
    sections.slices = stack;
    sections.series = nullptr;
    EXPECT_EQ(area->GetVisiblePointsOnSection(&section, 0, 0), -1) << "no source series";
}

TEST_F(AreaVisibility, ASectionViewShowingThePlaneAsksTheSectionQueryAndAnswersOne)
{
    visibilitytest::StandInView view(VT::Section, 0);
    sections.sectionView = &view;
    const auto area = AreaOnPlane(AtZ(kSectionZ));
    sections.Section(AtZ(kSectionZ));
    EXPECT_EQ(area->GetVisiblePoints(&view, 0), 1);
    sections.Section(AtZ(kSectionZ + 0.5));
    EXPECT_EQ(area->GetVisiblePoints(&view, 0), -1);
}

}
