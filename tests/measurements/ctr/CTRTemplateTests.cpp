// The cardiothoracic ratio made at one press on copies of CT_small written with dcmodify: the
// template of six points by the image's View Position, in single-precision fractions widened to
// double (exactly on a copy without plane geometry, through the plane geometry on one with it),
// the press that ends the creation without a seventh point, and the image's own calibration.
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/Image.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/ctr/CTRScene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ctr_template_tests {

using ctrtest::CTRScene;
using ctrtest::ImagePtr;

// The template's single-precision fractions 0.3f and so on, widened to double: the exact values a
// new ratio starts from and stores.
const std::array<zolib::Point2, 6> kFrontal{{{0.30000001192092896, 0.64999997615814209},
                                             {0.5, 0.64999997615814209},
                                             {0.5, 0.60000002384185791},
                                             {0.60000002384185791, 0.60000002384185791},
                                             {0.10000000149011612, 0.85000002384185791},
                                             {0.89999997615814209, 0.85000002384185791}}};
const std::array<zolib::Point2, 6> kOther{{{0.40000000596046448, 0.60000002384185791},
                                           {0.5, 0.60000002384185791},
                                           {0.5, 0.64999997615814209},
                                           {0.69999998807907104, 0.64999997615814209},
                                           {0.10000000149011612, 0.85000002384185791},
                                           {0.89999997615814209, 0.85000002384185791}}};

const std::vector<std::string> kNoGeometry{"(0020,0032)", "(0020,0037)"};

class CTRTemplate : public CTRScene {
protected:
    void ImportBeforeMainFrame() override
    {
        frontal = ImportCtSmallCopy({"(0018,5101)=AP"});
        frontalFlat = ImportCtSmallCopy({"(0018,5101)=AP"}, kNoGeometry);
        lateralFlat = ImportCtSmallCopy({"(0018,5101)=LL"}, kNoGeometry);
        blankFlat = ImportCtSmallCopy({"(0018,5101)=AP"}, kNoGeometry);
        calibrated = ImportCtSmallCopy({}, kNoGeometry);
        ASSERT_TRUE(frontal && frontalFlat && lateralFlat && blankFlat && calibrated);
    }

    ImagePtr frontal;
    ImagePtr frontalFlat;
    ImagePtr lateralFlat;
    ImagePtr blankFlat;
    ImagePtr calibrated;
};

TEST_F(CTRTemplate, TheViewPositionAPChoosesTheFrontalTemplateAndAnyOtherTextTheOther)
{
    ASSERT_FALSE(frontalFlat->HasPlaneGeometry());
    ASSERT_EQ(frontalFlat->GetViewPosition().ValueOr(L""), L"AP");
    // DICOM's padding is gone once the file is read, so the blank is put on the image itself.
    blankFlat->SetViewPosition(std::wstring(L"AP "));
    ASSERT_EQ(calibrated->GetViewPosition().ValueOr(L""), L"");
    struct Row {
        const char* name;
        ImagePtr shown;
        const std::array<zolib::Point2, 6>* expected;
    };
    const Row rows[] = {
        {"AP", frontalFlat, &kFrontal},
        {"LL", lateralFlat, &kOther},
        {"AP and a blank", blankFlat, &kOther},
        {"an empty view position", calibrated, &kOther},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view->Show(row.shown, 0);
        const auto ctr = MakeCTR();
        ASSERT_EQ(ctr->GetGroupCount(), 1);
        ASSERT_EQ(ctr->GetPointCount(), 6);
        EXPECT_EQ(ctr->GetGroupImage(0), row.shown);
        // Without a plane geometry the group keeps the fractions themselves: exact doubles.
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            const zolib::Point3 stored = ctr->GetGroup(0)->GetPoint(k);
            EXPECT_EQ(stored.x, (*row.expected)[static_cast<std::size_t>(k)].x);
            EXPECT_EQ(stored.y, (*row.expected)[static_cast<std::size_t>(k)].y);
        }
    }
}

TEST_F(CTRTemplate, OnAnImageWithPlaneGeometryThePointsArePatientPointsOfTheFrontalFractions)
{
    ASSERT_TRUE(frontal->HasPlaneGeometry());
    view->Show(frontal, 0);
    const auto ctr = MakeCTR();
    ASSERT_EQ(ctr->GetPointCount(), 6);
    const std::array<zolib::Point2, 6> points = Normalized(*ctr);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // 0.3 and 0.30000001192092896 lie 1.2e-8 apart: far beyond the round trip's error.
        EXPECT_NEAR(points[static_cast<std::size_t>(k)].x, kFrontal[static_cast<std::size_t>(k)].x, 1e-12);
        EXPECT_NEAR(points[static_cast<std::size_t>(k)].y, kFrontal[static_cast<std::size_t>(k)].y, 1e-12);
        // Patient millimetres on CT_small's plane, not fractions.
        EXPECT_NEAR(ctr->GetGroup(0)->GetPoint(k).z, -75.699997, 1e-6);
    }
    // The frontal template's half-widths are 0.2 and 0.1 of the image.
    std::wstring text;
    ASSERT_TRUE(ctr->GetValueText(text, 0, 0));
    EXPECT_EQ(text, L"0.38");
}

TEST_F(CTRTemplate, TheNextPressEndsTheCreationWithoutASeventhPoint)
{
    const auto ctr = MakeCTR();
    ASSERT_EQ(ctr->GetPointCount(), 6);
    std::int32_t creation = measurements::kHitCreating;
    EXPECT_EQ(ctr->AddPointOnClick(POINT{300, 300}, view, creation), 6);
    EXPECT_EQ(creation & measurements::kHitCreating, 0);
    EXPECT_EQ(ctr->GetPointCount(), 6);
    EXPECT_EQ(ctr->GetGroupCount(), 1);
}

TEST_F(CTRTemplate, UnderTheManagersPressesTheFirstMakesTheWholeRatioAndTheSecondEndsIt)
{
    ctrtest::TestCTR ctr;
    measurementtest::CreationDriver manager(ctr, view);
    // Where the press lands does not matter: the template fills the image.
    EXPECT_NE(manager.Press(POINT{400, 100}) & measurements::kHitCreating, 0);
    EXPECT_EQ(ctr.GetPointCount(), 6);
    const auto placed = Normalized(ctr);
    // Nothing is grabbed, so moving the mouse moves nothing.
    manager.MoveTo(POINT{300, 300});
    EXPECT_EQ(Normalized(ctr), placed);
    EXPECT_EQ(manager.Press(POINT{300, 300}), 6);
    EXPECT_FALSE(manager.IsCreating());
    EXPECT_EQ(ctr.GetPointCount(), 6);
    EXPECT_EQ(Normalized(ctr), placed);
    EXPECT_EQ(manager.Press(POINT{310, 300}), 0);
}

TEST_F(CTRTemplate, AViewShowingNoImageGetsNoTemplateAndThePressEndsTheCreation)
{
    view->Show(nullptr, 0);
    const auto ctr = MakeCTR();
    EXPECT_EQ(ctr->GetGroupCount(), 0);
    std::int32_t creation = measurements::kHitCreating;
    EXPECT_EQ(ctr->AddPointOnClick(POINT{300, 300}, view, creation), -1);
    EXPECT_EQ(creation & measurements::kHitCreating, 0);
    EXPECT_EQ(ctr->GetGroupCount(), 0);
}

TEST_F(CTRTemplate, AnImageCalibratedByTheUserGivesTheRatioItsPixelSize)
{
    calibrated->SetUserCalibration(0.5, 0.25);
    view->Show(calibrated, 0);
    const auto ctr = MakeCTR();
    double x = 0;
    double y = 0;
    ASSERT_TRUE(ctr->GetOwnCalibration(x, y));
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, 0.25);
    // Half-width 1 is 0.1 of 128 pixels of 0.5 mm.
    ASSERT_NE(ctr->GetGroup(0)->FindExtraLabel(0), nullptr);
    EXPECT_EQ(ctr->GetGroup(0)->FindExtraLabel(0)->GetText(), L"6.40 mm");
}

}
