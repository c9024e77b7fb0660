// The ellipse marker: its creation by press and release ends asking for the label text (0x1004),
// its values are never computed, its value text is its label and its value label is empty, and
// its label hangs beyond corner B, away from corner A; it draws as the ellipse does.
#include "measurements/objects/LineDrawing.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/ellipse/EllipseScene.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ellipse_marker_tests {

using ellipsetest::EllipseScene;
using PixelValuesHandler = events::handler<decltype(CMeasurement::MeasurementPixelValuesChanged)>;

class EllipseMarker : public EllipseScene {
protected:
    // A marker made as the manager makes one: pressed at `a`, released at `b`; the creation flags
    // after the release.
    std::int32_t Create(CMeasurementEllipseMarker& marker, POINT a, POINT b)
    {
        measurementtest::CreationDriver driver(marker, view);
        driver.PlaceCursor(a);
        std::int32_t flags = marker.BeginCreation(view);
        EXPECT_EQ(flags, measurements::kHitCreating);
        driver.PlaceCursor(b);
        EXPECT_EQ(marker.AddPointAtScreen(b, view, flags), 2);
        return flags;
    }
};

TEST_F(EllipseMarker, CreationEndsAskingForTheLabelAndNoValuesAreEverComputed)
{
    utility::intrusive_ptr<CMeasurementEllipseMarker> marker(new CMeasurementEllipseMarker(nullptr));
    EXPECT_EQ(marker->GetType(), 4);
    EXPECT_EQ(marker->GetStoredTypeName(), "ELLIPSE_MARKER");
    int raised = 0;
    PixelValuesHandler handler([&](const utility::intrusive_ptr<CMeasurement>&, CBaseView*) { ++raised; }, nullptr);
    ASSERT_TRUE(marker->MeasurementPixelValuesChanged.Subscribe(handler));

    EXPECT_EQ(Create(*marker, POINT{200, 220}, POINT{300, 280}), measurements::kHitCreatingLabel);
    ASSERT_EQ(marker->GetPointCount(), 2);
    EXPECT_TRUE(marker->UpdateValues(view, true, 0));
    EXPECT_TRUE(marker->RecomputeValues(view, 0));
    EXPECT_TRUE(marker->GetGroup(0)->GetValues().empty());
    EXPECT_EQ(raised, 0);
    handler.Unsubscribe();
}

TEST_F(EllipseMarker, ItsValueTextIsItsLabelAndItsValueLabelIsEmpty)
{
    utility::intrusive_ptr<CMeasurementEllipseMarker> marker(new CMeasurementEllipseMarker(nullptr));
    Create(*marker, POINT{200, 220}, POINT{300, 280});
    marker->SetLabelText(L"Cyst 2");
    std::wstring text;
    EXPECT_TRUE(marker->GetValueText(text, 0, 0));
    EXPECT_EQ(text, L"Cyst 2");

    MeasurementValueMap values;
    SetMeasurementValue(values, CMeasurement2DRectangle::kAreaKey, 3.0, L"3.00", "cm2");
    SetMeasurementValue(values, CMeasurement2DRectangle::kMeanKey, 40.0, L"40.00", "HU");
    marker->SetValueSwitches({true, true, true, true, true, true});
    EXPECT_EQ(marker->BuildValueLabel(view, values, 0), L"");
}

TEST_F(EllipseMarker, TheLabelHangsBeyondCornerBAwayFromCornerA)
{
    const RECT size{0, 0, 60, 20};
    const struct {
        const char* name;
        POINT a;
        POINT b;
    } rows[] = {
        {"down and right", {200, 220}, {300, 280}},
        {"up and left", {300, 280}, {200, 220}},
        {"up and right", {200, 280}, {300, 220}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        utility::intrusive_ptr<CMeasurementEllipseMarker> marker(new CMeasurementEllipseMarker(nullptr));
        Create(*marker, row.a, row.b);
        zolib::Point2 offset;
        ASSERT_TRUE(marker->ComputeLabelPosition(size, 0, 1, view, offset, 0));
        // The box's centre in client pixels (200 of them across the image) lies on the far side
        // of B, seen from A.
        const zolib::Point2 centre{row.b.x + 200 * offset.x + 30, row.b.y + 200 * offset.y + 10};
        const double along = (centre.x - row.b.x) * (row.b.x - row.a.x) + (centre.y - row.b.y) * (row.b.y - row.a.y);
        EXPECT_GT(along, 0) << centre.x << "," << centre.y;
    }
}

TEST_F(EllipseMarker, ItDrawsAsTheEllipseDoes)
{
    utility::intrusive_ptr<CMeasurementEllipseMarker> marker(new CMeasurementEllipseMarker(nullptr));
    Create(*marker, POINT{200, 220}, POINT{300, 280});
    HRESULT result = E_FAIL;
    const Json::Value shapes =
        ellipsetest::RecordShapes([&](CDC& dc) { result = marker->Draw(dc, view, LineDrawing::kDrawHot); });
    EXPECT_EQ(result, S_OK);
    int ellipses = 0;
    int dotted = 0;
    for (const Json::Value& record : shapes) {
        ellipses += record["type"].asString() == "ELLIPSE" ? 1 : 0;
        dotted += record["type"].asString() == "RECTANGLE" && record["style"].asString() == "Dot" ? 1 : 0;
    }
    EXPECT_EQ(ellipses, 1);
    EXPECT_EQ(dotted, 1);
}

}
