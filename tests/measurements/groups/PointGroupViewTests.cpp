// Point groups on views: the size and spacing a group takes from the image view that shows its
// image or from the section view that shows its plane, and its points in a view's image
// coordinates.
#include "measurements/objects/CMeasurementPointGroup.h"

#include "dicom/PrivateTags.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "views/neighbours/Sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using grouptest::ImagePtr;

// A section view's plane as the views' section answers give it; none while `plane` is empty.
class PlaneAnswers final : public views::SectionStandIn {
public:
    // Answers only for the one view it was given; on false the four outputs keep whatever the
    // caller had in them. The points of a plane satisfy ax + by + cz + d = 0, so 0, 0, 1, -10 is
    // the plane z = 10.
    bool GetSectionPlane(CBaseView& view, double& a, double& b, double& c, double& d) override
    {
        if (&view != sectionView || !plane)
            return false;
        a = (*plane)[0];
        b = (*plane)[1];
        c = (*plane)[2];
        d = (*plane)[3];
        return true;
    }
    // Compared by address, so while this is null no view has a plane.
    CBaseView* sectionView = nullptr;
    std::optional<std::array<double, 4>> plane;
};

class PointGroupOnView : public imageviewtest::ImageViewScene {
protected:
    utility::intrusive_ptr<grouptest::GroupOwner> owner{new grouptest::GroupOwner()};
    grouptest::Converters converters;
};

TEST_F(PointGroupOnView, AnImageViewGivesTheSizeOfTheGroupsImageOnly)
{
    // One image for the group to name and a second one to show as the wrong image.
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 2);
    ASSERT_EQ(images.size(), 2u);
    ASSERT_TRUE(MakeView());
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(images[0]->CopyPlaneGeometry(geometry) && geometry.IsValid());

    // A group read from its item knows its image but not yet the image's size.
    DcmItem item;
    // The block found here is the base of both private elements written below, so it has to be
    // looked up first.
    DcmTagKey block;
    ASSERT_TRUE(PrivateTags::FindOwnInItem(item, block));
    ASSERT_TRUE(measurements::PutOwnString(item, block, 0x2E, EVR_LT, "SLICE"));
    ASSERT_TRUE(item.putAndInsertString(DCM_SeriesInstanceUID, "1.2.3").good());
    const std::string sopUid = images[0]->GetIdentifyingKey().uid;
    ASSERT_TRUE(item.putAndInsertString(DCM_ReferencedSOPInstanceUID, sopUid.c_str()).good());
    ASSERT_TRUE(item.putAndInsertString(DCM_ReferencedFrameNumber, "0").good());
    // Two points as x, y pairs, in fractions of the image. All four values are exact in binary, so
    // storing them in single precision loses nothing.
    ASSERT_TRUE(measurements::PutOwnFloats(item, block, 0x31, {0.25f, 0.5f, 0.625f, 0.75f}));
    CMeasurementPointGroup group(0);
    ASSERT_EQ(group.ReadItem(&item, converters.reader, *owner), 2);
    EXPECT_EQ(group.GetWidth(), 0);

    // The wrong image has to come first: the zeros prove that nothing was taken only while the
    // group has no size yet.
    view->ShowObject(At(images[1]), 0, false, false);
    group.UpdateGeometryFromView(view.get());
    EXPECT_EQ(group.GetWidth(), 0);
    EXPECT_EQ(group.GetPixelSpacingX(), 0);

    view->ShowObject(At(images[0]), 0, false, false);
    group.UpdateGeometryFromView(view.get());
    EXPECT_EQ(group.GetWidth(), 128);
    EXPECT_EQ(group.GetHeight(), 128);
    EXPECT_NEAR(group.GetPixelSpacingX(), 0.661468, 1e-9);
    EXPECT_NEAR(group.GetPixelSpacingY(), 0.661468, 1e-9);

    // The points are patient points now; the view maps them back to its image coordinates.
    const zolib::Point2 expected[] = {{0.25, 0.5}, {0.625, 0.75}};
    for (int i = 0; i < 2; ++i) {
        const zolib::Point2 onView = group.GetPoint2DOnView(i, view.get());
        EXPECT_NEAR(onView.x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(onView.y, expected[i].y, 1e-6) << i;
    }
    // Index 2 is one past the last point and gives the origin.
    EXPECT_EQ(group.GetPoint2DOnView(2, view.get()), zolib::Point2(0, 0));
}

TEST_F(PointGroupOnView, ASectionViewGivesItsSectionsSizeWhenItShowsTheGroupsPlane)
{
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 1);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(MakeView());
    grouptest::VolumeSections sections;
    sections.series = utility::downcast<odm::SeriesBase_C>(images[0]->GetSeries());
    sections.sectionView = view.get();
    PlaneAnswers planes;
    planes.sectionView = view.get();
    const auto sectionOverride = measurements::OverrideSectionServices(sections);
    const auto planeOverride = views::OverrideSectionServices(planes);

    const double tilt = std::acos(0.96); // 1 minus the dot product of the normals: 0.04
    struct Case {
        const char* name;
        std::optional<std::array<double, 4>> plane;
        bool taken;
    };
    // The accepted distance in d ends between 0.049 and 0.051 on either side. Dividing 0, 0, 2,
    // -20 by its normal's length 2 gives the group's plane, and negating all four numbers
    // describes the same plane. The small tilt has the normal (0.28, 0, 0.96) and is taken; at 30
    // degrees 1 minus the dot product is about 0.134, which is too much.
    const Case cases[] = {
        {"the group's plane", std::array<double, 4>{0, 0, 1, -10}, true},
        {"not normalised", std::array<double, 4>{0, 0, 2, -20}, true},
        {"the other way round", std::array<double, 4>{0, 0, -1, 10}, true},
        {"d 0.049 below", std::array<double, 4>{0, 0, 1, -10.049}, true},
        {"d 0.049 above", std::array<double, 4>{0, 0, 1, -9.951}, true},
        {"d 0.051 below", std::array<double, 4>{0, 0, 1, -10.051}, false},
        {"d 0.051 above", std::array<double, 4>{0, 0, 1, -9.949}, false},
        {"tilted a little", std::array<double, 4>{std::sin(tilt), 0, std::cos(tilt), -10}, true},
        {"tilted by 30 degrees", std::array<double, 4>{0.5, 0, std::sqrt(0.75), -10}, false},
        {"no plane", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left 300 x 200 here, so the size is put back before the new group
        // attaches and takes it.
        sections.width = 256;
        sections.height = 192;
        CMeasurementPointGroup group(0);
        ASSERT_EQ(group.AttachToSection({1, 2, 10}, sections.Section(zolib::Plane(0, 0, 1, -10)), *owner), 1);
        // Changed only after attaching, so that 300 x 200 can have come from the view alone and
        // 256 x 192 means the group kept what it had.
        sections.width = 300;
        sections.height = 200;
        planes.plane = c.plane;
        group.UpdateGeometryFromView(view.get());
        EXPECT_EQ(group.GetWidth(), c.taken ? 300 : 256);
        EXPECT_EQ(group.GetHeight(), c.taken ? 200 : 192);
    }
}

}
