// The density area's short value text: its stored area with the unit of its image, else the area
// counted from its outline on the image it lies on, "???" for an outline that encloses nothing,
// nothing while it is drawn, and no text for an outline that gives no region; an area on a plane
// counted on the section built there.
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace densityareavaluestest {
namespace {

using Area = CMeasurementDensityArea;

class DensityAreaValueText : public DensityAreaValuesScene {};

TEST_F(DensityAreaValueText, TheStoredAreaElseTheAreaCountedFromTheOutlineElseQuestionMarks)
{
    const auto ramp = [](int x, int y) { return static_cast<std::uint16_t>(x + y); };
    const ImagePtr calibrated = ImportPhantom("text-calibrated.dcm", ramp, true);
    const ImagePtr plain = ImportPhantom("text-plain.dcm", ramp, false);
    ASSERT_TRUE(calibrated && plain);
    CImageView* calibratedView = Show(calibrated, 0);
    CImageView* plainView = Show(plain, kCellSize);
    ASSERT_TRUE(calibratedView != nullptr && plainView != nullptr);

    struct Row {
        const char* name;
        CImageView* view;
        std::vector<zolib::Point2> outline;
        std::optional<double> storedArea; // key 0 as the values left it; none: removed
        const wchar_t* text;
    };
    const Row rows[] = {
        {"the stored area in cm^2", calibratedView, SquareOutline(10, 10, 10), 0.25, L"0.25 cm\u00B2"},
        {"the stored area in pixels", plainView, SquareOutline(10, 10, 10), 100, L"100.00 px"},
        // The stored area wins over the outline.
        {"a stored area unlike the outline's", plainView, SquareOutline(10, 10, 10), 12.345, L"12.35 px"},
        {"the square counted at 0.5 mm", calibratedView, SquareOutline(10, 10, 10), std::nullopt, L"0.25 cm\u00B2"},
        {"the square counted in pixels", plainView, SquareOutline(10, 10, 10), std::nullopt, L"100.00 px"},
        {"the diamond counted in pixels", plainView, DiamondOutline(40, 40, 5), std::nullopt, L"61.00 px"},
        {"a region of 200 x 100 pixels",
         calibratedView,
         {{20.5, 30.5}, {219.5, 30.5}, {219.5, 129.5}, {20.5, 129.5}},
         std::nullopt,
         L"50.00 cm\u00B2"},
        // Every vertex on the pixel (10, 10): no pixel is enclosed.
        {"an outline on one pixel", plainView, {{10.2, 10.2}, {10.7, 10.3}, {10.4, 10.8}}, std::nullopt, L"???"},
        {"a stored area of 0 and an outline on one pixel", calibratedView, {{10.2, 10.2}, {10.7, 10.3}}, 0.0, L"???"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto area = MakeArea(row.view, row.outline);
        MeasurementValueMap& values = area->GetGroup(0)->GetValues();
        values.clear();
        if (row.storedArea)
            values[Area::kAreaKey].value = *row.storedArea;
        std::wstring text = L"unchanged";
        EXPECT_TRUE(area->GetValueText(text, 0, 0));
        EXPECT_EQ(text, row.text);
        // While it is drawn the area has no text yet.
        EXPECT_TRUE(area->GetValueText(text, 0, measurements::kHitCreating));
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(DensityAreaValueText, AnOutlineThatGivesNoRegionHasNoText)
{
    const ImagePtr image = ImportPhantom(
        "text-bad.dcm", [](int, int) { return std::uint16_t{5}; }, true);
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    std::wstring text = L"unchanged";
    Area empty(nullptr);
    EXPECT_FALSE(empty.GetValueText(text, 0, 0));

    // A vertex that is no number, one 10^8 pixels away: no region is counted, no mask made.
    for (const double x : {std::nan(""), 1e8, -1e8}) {
        SCOPED_TRACE(x);
        const auto area = MakeArea(view, SquareOutline(10, 10, 10));
        area->GetGroup(0)->GetValues().clear();
        area->GetGroup(0)->SetPoint(1, StoredPointOf(*view, {x, 10.5}));
        text = L"unchanged";
        EXPECT_FALSE(area->GetValueText(text, 0, 0));
        EXPECT_EQ(text, L"unchanged");
    }

    // 100,000 vertices zigzagging across the image from x = 10 to x = 245 while going down: every
    // vertex lies on the image and the box is the image's, but the chain would take some 2.3 * 10^7
    // steps, more than a freehand path makes. No region, and no chain of that length is made.
    const auto zigzag = MakeArea(view, SquareOutline(10, 10, 10));
    CMeasurementPointGroup* group = zigzag->GetGroup(0);
    group->GetValues().clear();
    for (int k = 0; k < 100000; ++k)
        group->AppendPoint(StoredPointOf(*view, {k % 2 == 0 ? 10.5 : 245.5, 10.5 + (k / 2) % 230}));
    text = L"unchanged";
    EXPECT_FALSE(zigzag->GetValueText(text, 0, 0));
    EXPECT_EQ(text, L"unchanged");
}

// Sections of 200 x 100 pixels of 0.5 mm (or the spacing the test sets) on the plane z = 0, whose
// image point (0, 0) is the patient origin; none while `builds` is off.
class PlaneSections : public measurements::SectionStandIn {
public:
    bool GetPlaneSection(const zolib::Plane&, const odm::Image*, const odm::Image*, ImagePlaneGeometry& geometry,
                         std::int32_t& width, std::int32_t& height, double& spacingX, double& spacingY) override
    {
        if (!builds || !geometry.SetCentered(200, 100, 0.5, 0.5, zolib::Point3{50, 25, 0}, zolib::Point3{1, 0, 0},
                                             zolib::Point3{0, 1, 0}))
            return false;
        width = 200;
        height = 100;
        spacingX = spacing;
        spacingY = spacing;
        return true;
    }
    bool builds = true;
    double spacing = 0.5;
};

class DensityAreaValueTextOnPlanes : public DensityAreaValueText {
protected:
    PlaneSections planes;
    app::ServiceOverride<measurements::SectionServices> planesOverride = measurements::OverrideSectionServices(planes);
};

// An area read from a plane group: no image of its own, so the section built on its plane gives
// the pixels its outline encloses and, the group having no spacing, the unit. The square of the
// section's pixels [20, 30) x [40, 50) lies at patient (10, 20) to (15, 25) mm.
TEST_F(DensityAreaValueTextOnPlanes, TheSectionBuiltOnThePlaneCountsThePixelsAndGivesTheSpacing)
{
    utility::intrusive_ptr<Area> area(new Area(nullptr));
    auto group = std::make_unique<CMeasurementPointGroup>(0);
    const zolib::Plane plane{0, 0, 1, 0};
    std::vector<zolib::Point2> outline = SquareOutline(20, 40, 10);
    outline.push_back(outline.front());
    for (const zolib::Point2& pixel : outline)
        ASSERT_GE(group->AppendPointOnPlane(zolib::Point3{0.5 * pixel.x, 0.5 * pixel.y, 0}, plane), 0);
    area->AddGroup(std::move(group));
    area->SetStorageMode(kStoredOnPlanes);
    ASSERT_TRUE(area->GetGroup(0)->GetValues().empty());

    const struct {
        const char* name;
        bool builds;
        double spacing;
        std::optional<std::wstring> text; // none: no text
    } rows[] = {
        {"0.5 mm pixels", true, 0.5, L"0.25 cm\u00B2"},
        {"0.4 mm pixels", true, 0.4, L"0.16 cm\u00B2"},
        {"a section without spacing", true, 0.0, L"100.00 px"},
        {"no section", false, 0.5, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        planes.builds = row.builds;
        planes.spacing = row.spacing;
        std::wstring text = L"unchanged";
        EXPECT_EQ(area->GetValueText(text, 0, 0), row.text.has_value());
        EXPECT_EQ(text, row.text.value_or(L"unchanged"));
    }
}
}
}
