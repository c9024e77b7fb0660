// A measurement's points by the kind of view: a point taken on CT_small's view lands at the
// patient point of the mouse and comes back to the same client pixel, only while the measurement
// is shown there; a moved point goes where the mouse is unless the view or the indexes do not
// fit; on a section view a given plane replaces the group's; a replaced image is replaced in the
// groups on it, with the places their labels keep for it.
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementText.h"
#include "tests/measurements/editing/EditingScene.h"
#include "workspace/segments/ISection.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using editingtest::EditingKind;
using editingtest::FreshKind;

// CT_small's first corner in the object model's patient space, and the patient point of the
// image point (0.6, 0.5): its row and column run towards -x and -y, 84.667904 mm long.
constexpr double kCornerX = 158.466537;
constexpr double kCornerY = 179.366531;
constexpr double kSliceZ = -75.699997;
constexpr double kExtent = 128 * 0.661468;
const zolib::Point3 kAtSixTenths{kCornerX - 0.6 * kExtent, kCornerY - 0.5 * kExtent, kSliceZ};

// One section of a fixed plane, for the one section view of the scene.
class FixedSection : public ISection {
public:
    bool Calculate(std::int32_t, double, const zolib::Point3*, const zolib::Point3*) override { return true; }
    zolib::Plane GetPlane() const override { return zolib::Plane(0, 0, 1, -40); }
};

class SectionOfView : public measurements::SectionStandIn {
public:
    ISection* GetSectionOfView(CBaseView& view) override { return &view == sectionView ? &section : nullptr; }
    CBaseView* sectionView = nullptr;
    FixedSection section;
};

class MeasurementPointEditing : public editingtest::EditingScene {};

TEST_F(MeasurementPointEditing, APointTakenOnTheImageLiesAtTheMousesPatientPointAndIsShownOnlyWithItsImage)
{
    FreshKind measurement;
    std::int32_t creation = 0;
    ASSERT_EQ(measurement.AddPointAtScreen(ClientOf({0.6, 0.5}), view, creation), 1);
    const zolib::Point3 stored = measurement.GetGroup(0)->GetPoint(0);
    EXPECT_NEAR(stored.x, kAtSixTenths.x, 1e-4);
    EXPECT_NEAR(stored.y, kAtSixTenths.y, 1e-4);
    EXPECT_NEAR(stored.z, kAtSixTenths.z, 1e-4);
    EXPECT_EQ(measurement.GetStorageMode(), kStoredOnImages);

    POINT client{};
    ASSERT_TRUE(measurement.GetScreenPoint(0, -1, view, client, 0));
    EXPECT_EQ(client.x, 276);
    EXPECT_EQ(client.y, 256);
    zolib::Point2 imagePoint;
    EXPECT_TRUE(measurement.GetImagePoint(0, 0, view, imagePoint));
    EXPECT_FALSE(measurement.GetImagePoint(1, 0, view, imagePoint));
    EXPECT_FALSE(measurement.GetScreenPoint(0, 1, view, client, 0));

    // MR_small is another series: the measurement is not shown there.
    const labeltest::ImagePtr other = ImportFile("MR_small.dcm");
    ASSERT_TRUE(other);
    view->Show(other, 0);
    EXPECT_FALSE(measurement.GetScreenPoint(0, 0, view, client, 0));
    EXPECT_FALSE(measurement.GetImagePoint(0, 0, view, imagePoint));
    creation = 0;
    EXPECT_EQ(measurement.AddPointAtScreen(ClientOf({0.2, 0.2}), view, creation), -1);
    EXPECT_EQ(measurement.GetPointCount(), 1);
}

TEST_F(MeasurementPointEditing, APointThatIsNoNumberOrFarOutHasNoWindowPoint)
{
    // Points read from another installation's item: none of them may become a window pixel.
    const double huge = 1e300;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const zolib::Point3 rows[] = {
        {nan, kCornerY, kSliceZ}, {kCornerX, inf, kSliceZ}, {huge, kCornerY, kSliceZ}, {kCornerX, kCornerY, nan}};
    for (const zolib::Point3& stored : rows) {
        FreshKind measurement;
        std::int32_t creation = 0;
        ASSERT_EQ(measurement.AddPointAtScreen(ClientOf({0.6, 0.5}), view, creation), 1);
        measurement.GetGroup(0)->SetPoint(0, stored);
        POINT client{7, 7};
        EXPECT_FALSE(measurement.GetScreenPoint(0, 0, view, client, 0)) << stored.x << " " << stored.y;
    }
}

TEST_F(MeasurementPointEditing, AMovedPointGoesToTheMouseOnlyOnItsImageAndWithIndexesThatNameIt)
{
    CBaseView* transversal = MakeStandIn(frames::ToKind(frames::ViewType::CprTransversal), 3);
    ASSERT_NE(transversal, nullptr);
    const labeltest::ImagePtr other = ImportFile("MR_small.dcm");
    ASSERT_TRUE(other);
    struct Row {
        const char* name;
        std::int32_t point;
        std::int32_t group;
        bool otherImage;
        bool onTransversal;
        std::int32_t result;
    };
    const Row rows[] = {
        {"point 1 of group 0", 1, 0, false, false, 2},
        {"a point the group does not have", 2, 0, false, false, -1},
        {"a group the measurement does not have", 0, 1, false, false, -1},
        {"another image", 1, 0, true, false, -1},
        {"a transversal view", 1, 0, false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view->Show(row.otherImage ? other : image, 0);
        EditingKind measurement;
        measurement.AttachToImage(image, 0);
        measurement.SetPoints({{10, 20}, {30, 40}});
        CBaseView* on = row.onTransversal ? transversal : view;
        EXPECT_EQ(measurement.MovePoint(row.point, row.group, ClientOf({0.6, 0.5}), on), row.result);
        const zolib::Point3 moved = measurement.Point(1);
        if (row.result > 0) {
            EXPECT_NEAR(moved.x, kAtSixTenths.x, 1e-4);
            EXPECT_NEAR(moved.y, kAtSixTenths.y, 1e-4);
        } else {
            EXPECT_EQ(moved, (zolib::Point3{30, 40, 0}));
        }
    }
}

TEST_F(MeasurementPointEditing, OnASectionViewAGivenPlaneReplacesTheGroupsPlane)
{
    // Closing the image view notifies the other views, which the section stand-in cannot answer:
    // the image view goes before the section view comes.
    imageView.reset();
    view = nullptr;
    SectionOfView sections;
    const app::ServiceOverride<measurements::SectionServices> sectionOverride =
        measurements::OverrideSectionServices(sections);
    CBaseView* section = MakeSectionView(zolib::Plane(0, 0, 1, -40));
    ASSERT_NE(section, nullptr);
    sections.sectionView = section;

    FreshKind measurement;
    ASSERT_EQ(measurement.CreateGroup(zolib::Point3{1, 2, 40}, section, 0), 1);
    EXPECT_EQ(measurement.GetStorageMode(), kStoredOnPlanes);
    EXPECT_EQ(measurement.GetGroup(0)->GetPlane(), zolib::Plane(0, 0, 1, -40));

    const zolib::Plane given(0, 1, 0, -7);
    EXPECT_EQ(measurement.AddPoint(zolib::Point3{3, 7, 41}, section, 0, nullptr, given), 2);
    EXPECT_EQ(measurement.GetGroup(0)->GetPlane(), given);
    // Without a plane the point is taken on the section's.
    EXPECT_EQ(measurement.AddPoint(zolib::Point3{5, 6, 40}, section, 0, nullptr, CMeasurementText::UnsetSectionPlane()),
              3);
    EXPECT_EQ(measurement.GetGroup(0)->GetPlane(), zolib::Plane(0, 0, 1, -40));
    EXPECT_EQ(measurement.GetGroup(0)->GetPoint(1), (zolib::Point3{3, 7, 41}));
}

TEST_F(MeasurementPointEditing, AReplacedImageIsReplacedInTheGroupsOnItAndInTheirLabelsPlaces)
{
    const labeltest::ImagePtr replacement = ImportFile("MR_small.dcm");
    const labeltest::ImagePtr unrelated = ImportFourFrames();
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(unrelated);
    EditingKind measurement;
    measurement.SetAllowsFixedFont(false);
    measurement.AttachToImage(image, 0);
    auto second = std::make_unique<CMeasurementPointGroup>(1);
    second->AttachToImage(zolib::Point3{0.5, 0.5, 0}, unrelated, 0, measurement);
    measurement.AddGroup(std::move(second));
    measurement.GetGroup(0)->SetMainLabelText(0, L"Label");
    CMeasurementText& label = *measurement.GetGroup(0)->GetMainLabel();
    std::int32_t hitFlags = 0;
    measurement.SetHotLabel(&label, 0, hitFlags);
    POINT corner{};
    // Placing the label on the view showing CT_small keeps a place for that image.
    ASSERT_TRUE(label.GetTopLeft(view, measurement, 0, 0, corner));
    ASSERT_EQ(label.GetImagePositions().size(), 1u);
    ASSERT_EQ(label.GetImagePositions().begin()->first.image, image);

    measurement.ReplaceImage(image.get(), replacement);
    EXPECT_EQ(measurement.GetGroup(0)->GetImage(), replacement);
    EXPECT_EQ(measurement.GetGroup(1)->GetImage(), unrelated);
    ASSERT_EQ(label.GetImagePositions().size(), 1u);
    EXPECT_EQ(label.GetImagePositions().begin()->first.image, replacement);
}

}
