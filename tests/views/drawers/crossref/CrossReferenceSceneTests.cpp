// Guards the scene's geometry that the cut-line and reference-line tests rely on: both series in
// their panes' views, each view showing its series through its own segment, and the planes
// crossing as those tests assume. A change to the scene that broke these would make the line
// tests' probes look in the wrong places, so it fails here first, with the scene named.
#include "tests/views/drawers/CrossReferenceScene.h"

#include "views/bitmap/BitmapViewPlanes.h"

#include <cmath>

namespace crossreferencetest {
namespace {

using CrossReference = CrossReferenceScene;

TEST_F(CrossReference, BothSeriesAreShownInViewsOfTheirOwnSegments)
{
    ASSERT_TRUE(ShowAAndB());
    EXPECT_EQ(a.images.size(), 20u);
    EXPECT_EQ(b.images.size(), 10u);
    EXPECT_NE(a.segment, b.segment);
    EXPECT_EQ(a.segment->GetImageSelection().series, a.series);
    EXPECT_EQ(b.view->GetSegment(), b.segment);
    // A is axial at z = -75.7 for its first image; B's first image is the plane x = -140.
    const zolib::Plane axial = views::GetImagePlane(*a.view);
    EXPECT_NEAR(std::fabs(axial.C()), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(axial.D()), 75.699997, 1e-4);
    const zolib::Plane sagittal = views::GetImagePlane(*b.view);
    EXPECT_NEAR(std::fabs(sagittal.A()), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(sagittal.D()), 140.0, 1e-4);
}

}
}
