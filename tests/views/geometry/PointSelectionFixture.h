#pragma once
// The fixture of the point-selection tests: two transversal series of CT_small in a factory-made
// view of the geometry scene, and the checks of a patient point.
#include "tests/views/geometry/GeometryScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace geometrytest {

constexpr double kTolerance = 1e-6;

inline void ExpectPoint(const zolib::Point3& actual, const zolib::Point3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class PointSelectionTest : public GeometryScene {
protected:
    // Two transversal series of CT_small: the second lies 10 mm further right and 20 mm further
    // back in the patient, as its registration says.
    void SetUp() override
    {
        first = ImportSeries("1.2.826.0.1.3680043.8.498.71.1");
        second = ImportSeries("1.2.826.0.1.3680043.8.498.71.2");
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        ASSERT_NE(first[0]->GetSeries(), second[0]->GetSeries());
        ASSERT_TRUE(first[0]->HasPlaneGeometry());
        view = MakeFactoryView();
        ASSERT_NE(view, nullptr);
    }

    // The selection a click of the tool at the image's normalised point sets in a view of
    // `image`.
    void ClickAt(const ImagePtr& image, const zolib::Point2& normalized)
    {
        view->ShowObject(At(image), 0, false, false);
        Paint(*view);
        view->OnPointAction(MK_LBUTTON, view->ToViewPoint(normalized));
    }

    std::vector<ImagePtr> first, second;
    CImageView* view = nullptr;
    const zolib::Point3 shift{10.0, 20.0, 0.0};
};

}
