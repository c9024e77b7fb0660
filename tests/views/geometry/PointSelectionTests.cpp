// A click of the point-selection tool in an image view sets the application's selected point
// from the shown image's plane, with the image and its series; on a localizer or an image
// without plane it changes nothing.
#include "tests/views/geometry/PointSelectionFixture.h"
#include "views/neighbours/ProjectionPointSource.h"
#include "tests/views/ViewNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using geometrytest::ExpectPoint;
using geometrytest::ImagePtr;
using geometrytest::kTolerance;
using geometrytest::PointSelectionTest;

TEST_F(PointSelectionTest, AClickSetsThePointOfTheImagePlaneWithItsImageAndSeries)
{
    const zolib::Point2 normalized{0.25, 0.75};
    ClickAt(first[0], normalized);
    const Global_C::PointSelection selection = Global_C::Instance().GetPointSelection();
    EXPECT_EQ(selection.flags, Global_C::PointSelection::kPoint2Valid | Global_C::PointSelection::kPoint3Valid);
    EXPECT_EQ(selection.image, first[0]);
    EXPECT_EQ(selection.series, first[0]->GetSeries());
    // The view point is whole pixels: the point is that of the pixel's own normalised place.
    const zolib::Point2 clicked = view->ToImagePoint(view->ToViewPoint(normalized));
    EXPECT_NEAR(selection.point2.x, clicked.x, kTolerance);
    EXPECT_NEAR(selection.point2.y, clicked.y, kTolerance);
    ExpectPoint(selection.point3, PatientPointOf(*first[0], clicked));
}

TEST_F(PointSelectionTest, AClickOnALocalizerOrAnImageWithoutPlaneChangesNothing)
{
    const ImagePtr withoutPlane = ImportSeries("1.2.826.0.1.3680043.8.498.71.3", 1, [](DcmDataset& data) {
                                      data.findAndDeleteElement(DCM_ImagePositionPatient);
                                      data.findAndDeleteElement(DCM_ImageOrientationPatient);
                                  }).at(0);
    ASSERT_FALSE(withoutPlane->HasPlaneGeometry());
    ClickAt(first[0], zolib::Point2{0.5, 0.5});
    const Global_C::PointSelection before = Global_C::Instance().GetPointSelection();

    first[0]->SetLocalizer(true);
    ClickAt(first[0], zolib::Point2{0.1, 0.9});
    first[0]->SetLocalizer(false);
    ClickAt(withoutPlane, zolib::Point2{0.1, 0.9});

    const Global_C::PointSelection after = Global_C::Instance().GetPointSelection();
    EXPECT_EQ(after.flags, before.flags);
    EXPECT_EQ(after.image, before.image);
    EXPECT_EQ(after.series, before.series);
    ExpectPoint(after.point3, before.point3);
    EXPECT_EQ(after.point2.x, before.point2.x);
    EXPECT_EQ(after.point2.y, before.point2.y);
}

// The projections' answers as the test sets them: every shown image is a projection frame, and
// a pixel is located at `point` in `image` while `locates`.
class ProjectionServices : public viewstest::ViewNeighbours {
public:
    using ProjectionPointSource = views::ProjectionPointSource;
    bool ShowsProjectionImage(CBaseView&) override { return true; }
    bool LocateProjectionPoint(CBaseView&, int frame, double x, double y, ProjectionPointSource& source) override
    {
        askedFrame = frame;
        asked = zolib::Point2{x, y};
        if (!locates)
            return false;
        source.point = point;
        source.image = image;
        return true;
    }
    bool GetProjectionSourceSeries(CBaseView&, ProjectionPointSource& source) override
    {
        source.series = sourceSeries;
        return sourceSeries != nullptr;
    }

    bool locates = true;
    zolib::Point3 point{1, 2, 3};
    ImagePtr image;
    utility::intrusive_ptr<odm::Series> sourceSeries;
    int askedFrame = -1;
    zolib::Point2 asked;
};

// The views' neighbours back to "none" at the end of the test.
using ServicesScope = viewstest::ViewNeighboursScope;

TEST_F(PointSelectionTest, AProjectionFrameTakesTheProjectionsPointElseItsOwnPlanesInTheSourceSeries)
{
    auto owned = std::make_unique<ProjectionServices>();
    ProjectionServices& services = *owned;
    services.image = second[0];
    services.sourceSeries = second[0]->GetSeries();
    const ServicesScope scope(std::move(owned));
    const zolib::Point2 normalized{0.25, 0.5};

    ClickAt(first[0], normalized);
    const zolib::Point2 clicked = view->ToImagePoint(view->ToViewPoint(normalized));
    EXPECT_EQ(services.askedFrame, 0);
    EXPECT_NEAR(services.asked.x, clicked.x, kTolerance);
    Global_C::PointSelection selection = Global_C::Instance().GetPointSelection();
    EXPECT_EQ(selection.image, second[0]);
    EXPECT_EQ(selection.series, second[0]->GetSeries());
    ExpectPoint(selection.point3, services.point);

    // Not located: the point of the frame's plane, in the series the projection was made of.
    services.locates = false;
    ClickAt(first[0], normalized);
    selection = Global_C::Instance().GetPointSelection();
    EXPECT_EQ(selection.image, nullptr);
    EXPECT_EQ(selection.series, second[0]->GetSeries());
    ExpectPoint(selection.point3, PatientPointOf(*first[0], clicked));
}
}
