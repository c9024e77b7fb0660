// The ellipse's area as a short text: nothing before it has two corners, nothing while it is being
// created, the computed area while there is one, else the area worked out from the corners on
// CT_small (0.661468 mm pixels), on a phantom without pixel spacing, and on a plane through a
// section that the section services build (or do not), with "???" for no area.
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/views/frames/FramePhantom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ellipse_value_text_tests {

using ellipsetest::EllipseScene;
using ellipsetest::MappedClientOf;

// Image points (0.2, 0.3) and (0.8, 0.7).
const POINT kCornerA = MappedClientOf({0.2, 0.3});
const POINT kCornerB = MappedClientOf({0.8, 0.7});

std::wstring ValueText(CMeasurement& measurement, std::int32_t flags = 0)
{
    std::wstring text = L"unchanged";
    EXPECT_TRUE(measurement.GetValueText(text, 0, flags));
    return text;
}

std::wstring AreaText(double area, const wchar_t* unit)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%.2lf %ls", area, unit);
    return text;
}

// Sections of 200 x 200 pixels of 0.5 mm (or the spacing the test sets) on the plane z = 0, whose
// image point (0, 0) is the patient origin; none while `builds` is off.
class PlaneSections : public measurements::SectionStandIn {
public:
    bool GetPlaneSection(const zolib::Plane&, const odm::Image*, const odm::Image*, ImagePlaneGeometry& geometry,
                         std::int32_t& width, std::int32_t& height, double& spacingX, double& spacingY) override
    {
        ++calls;
        if (!builds)
            return false;
        if (!geometry.SetCentered(200, 200, 0.5, 0.5, zolib::Point3{50, 50, 0}, zolib::Point3{1, 0, 0},
                                  zolib::Point3{0, 1, 0}))
            return false;
        width = 200;
        height = 200;
        spacingX = spacing;
        spacingY = spacing;
        return true;
    }
    bool builds = true;
    double spacing = 0.5;
    int calls = 0;
};

class EllipseValueText : public EllipseScene {
protected:
    void ImportBeforeMainFrame() override
    {
        framestest::PhantomSpec spec;
        spec.frames = 1;
        spec.columns = 40;
        spec.rows = 20;
        spec.planeGeometry = false;
        const std::string path = framestest::WritePhantom(raw, "ellipse-no-spacing.dcm", spec);
        ASSERT_FALSE(path.empty());
        const auto object = Store(path);
        ASSERT_TRUE(object);
        const std::vector<labeltest::ImagePtr> images =
            Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        ASSERT_EQ(images.size(), 1u);
        uncalibrated = images.front();
    }

    // An ellipse whose group 0 lies on the plane z = 0 with the patient corners, as one read
    // from a plane group's item.
    utility::intrusive_ptr<CMeasurementEllipse> MakeOnPlane(const zolib::Point3& a, const zolib::Point3& b)
    {
        utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        const zolib::Plane plane{0, 0, 1, 0};
        group->AppendPointOnPlane(a, plane);
        group->AppendPointOnPlane(b, plane);
        ellipse->AddGroup(std::move(group));
        ellipse->SetStorageMode(kStoredOnPlanes);
        return ellipse;
    }

    labeltest::ImagePtr uncalibrated;
    PlaneSections planes;
    app::ServiceOverride<measurements::SectionServices> planesOverride = measurements::OverrideSectionServices(planes);
};

TEST_F(EllipseValueText, WithoutTwoCornersThereIsNoTextAndWhileCreatingAnEmptyOne)
{
    utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
    std::wstring text = L"unchanged";
    EXPECT_FALSE(ellipse->GetValueText(text, 0, 0)) << "no groups";
    measurementtest::CreationDriver(*ellipse, view).PlaceCursor(kCornerA);
    ellipse->BeginCreation(view);
    ASSERT_EQ(ellipse->GetPointCount(), 1);
    EXPECT_FALSE(ellipse->GetValueText(text, 0, 0)) << "one corner";
    EXPECT_EQ(text, L"unchanged");

    const auto made = MakeEllipse(kCornerA, kCornerB);
    EXPECT_EQ(ValueText(*made, measurements::kHitCreating), L"");
}

TEST_F(EllipseValueText, TheComputedAreaIsShownInSquareCentimetres)
{
    const auto ellipse = MakeEllipse(kCornerA, kCornerB);
    SetMeasurementValue(ellipse->GetGroup(0)->GetValues(), CMeasurement2DRectangle::kAreaKey, 1.5708, nullptr, "cm2");
    EXPECT_EQ(ValueText(*ellipse), L"1.57 cm\u00B2");
}

TEST_F(EllipseValueText, TheAreaComputedOnTheViewIsShownInItsUnit)
{
    const struct {
        const char* name;
        bool calibrated;
        std::wstring text;
    } rows[] = {
        // 0.6 and 0.4 of 128 pixels of 0.0661468 cm.
        {"CT_small", true,
         AreaText(std::numbers::pi * (0.6 * 128 * 0.0661468 / 2) * (0.4 * 128 * 0.0661468 / 2), L"cm\u00B2")},
        // 0.6 of 40 and 0.4 of 20 pixels: semi-axes 12 and 4.
        {"no pixel spacing", false, AreaText(std::numbers::pi * 12 * 4, L"px")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        view->Show(row.calibrated ? image : uncalibrated, 0);
        const auto ellipse = MakeEllipse(kCornerA, kCornerB);
        ASSERT_GT(GetMeasurementValue(ellipse->GetGroup(0)->GetValues(), CMeasurement2DRectangle::kAreaKey), 0)
            << "computed when the second corner was placed";
        EXPECT_EQ(ValueText(*ellipse), row.text);
    }
}

TEST_F(EllipseValueText, WithoutAComputedAreaItIsWorkedOutFromTheCornersOnTheImage)
{
    // 0.6 and 0.4 of 128 pixels of 0.0661468 cm: semi-axes 2.540 and 1.693 cm.
    const double semiX = 0.6 * 128 * 0.0661468 / 2;
    const double semiY = 0.4 * 128 * 0.0661468 / 2;
    // As read from an item that kept no values.
    const auto ellipse = MakeEllipse(kCornerA, kCornerB);
    ASSERT_EQ(ellipse->GetStorageMode(), kStoredOnImages);
    ellipse->GetGroup(0)->GetValues().clear();
    EXPECT_EQ(ValueText(*ellipse), AreaText(std::numbers::pi * semiX * semiY, L"cm\u00B2"));
    // Drawn the other way round, the same area.
    const auto reversed = MakeEllipse(kCornerB, kCornerA);
    reversed->GetGroup(0)->GetValues().clear();
    EXPECT_EQ(ValueText(*reversed), AreaText(std::numbers::pi * semiX * semiY, L"cm\u00B2"));

    // A zero-width box has no area, computed or not.
    EXPECT_EQ(ValueText(*MakeEllipse(kCornerA, POINT{kCornerA.x, kCornerB.y})), L"???");
    // Nor has a box whose corner is no number: its values go when computed again.
    const auto broken = MakeEllipse(kCornerA, kCornerB);
    broken->GetGroup(0)->SetPoint(1, zolib::Point3{std::numeric_limits<double>::quiet_NaN(), 0, 0});
    broken->RecomputeValues(view, 0);
    EXPECT_TRUE(broken->GetGroup(0)->GetValues().empty());
    EXPECT_EQ(ValueText(*broken), L"???");
}

TEST_F(EllipseValueText, AnImageWithoutPixelSpacingGivesPixels)
{
    view->Show(uncalibrated, 0);
    const auto ellipse = MakeEllipse(kCornerA, kCornerB);
    // 0.6 of 40 and 0.4 of 20 pixels: semi-axes 12 and 4.
    EXPECT_EQ(ValueText(*ellipse), AreaText(std::numbers::pi * 12 * 4, L"px"));
}

TEST_F(EllipseValueText, OnAPlaneTheSectionBuiltThereGivesTheScale)
{
    // Patient (20, 30) to (80, 70) mm are 0.6 x 0.4 of the section's 100 mm.
    const auto ellipse = MakeOnPlane(zolib::Point3{20, 30, 0}, zolib::Point3{80, 70, 0});
    const struct {
        const char* name;
        bool builds;
        double spacing;
        std::wstring text;
    } rows[] = {
        // Semi-axes 3 and 2 cm.
        {"0.5 mm pixels", true, 0.5, AreaText(std::numbers::pi * 3 * 2, L"cm\u00B2")},
        // Semi-axes 60 and 40 pixels.
        {"no spacing", true, 0.0, AreaText(std::numbers::pi * 60 * 40, L"px")},
        {"no section", false, 0.5, L"???"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        planes.builds = row.builds;
        planes.spacing = row.spacing;
        const int before = planes.calls;
        EXPECT_EQ(ValueText(*ellipse), row.text);
        EXPECT_EQ(planes.calls, before + 1);
    }
}

}
