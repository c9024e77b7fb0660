// The ellipse on the four cells of a real segment showing a maximum slab of 10 mm (the slab-cell
// scene: slice k's stored values are all 100 k + 10): each cell's record holds the values of its
// own slab with the label built from them, the own values are those of the slice the ellipse lies
// on, and the pixel-values event names each cell as it is computed. Over slices stored with slope 2
// and intercept -100 the own values and each cell's are the shown ones.
#include "measurements/objects/CMeasurementText.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/boxvalues/BoxSlabScene.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/measurements/ellipse/RescaledSlabScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ellipse_slab_cell_tests {

using PixelValuesHandler = events::handler<decltype(CMeasurement::MeasurementPixelValuesChanged)>;

class EllipseSlabCells : public boxvaluestest::BoxSlabScene {
protected:
    static void DrawOn(CMeasurementEllipse& ellipse, CBaseView* view)
    {
        gditest::MemorySurface surface(512, 512);
        CDC dc;
        dc.Attach(surface.Dc());
        EXPECT_EQ(ellipse.Draw(dc, view, 0), S_OK);
        dc.Detach();
    }
};

TEST_F(EllipseSlabCells, EachCellShowsItsOwnSlabAndTheOwnValuesAreTheSlices)
{
    utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
    ellipse->SetValueSwitches({true, true, true, true, true, true});
    // On slice 2, drawn in the third cell: the creation computes the own values there.
    ellipsetest::PlaceCorners(*ellipse, views[2], POINT{60, 60}, POINT{180, 180});
    const MeasurementValueMap& own = ellipse->GetGroup(0)->GetValues();
    for (const std::int32_t key : {CMeasurement2DRectangle::kMinimumKey, CMeasurement2DRectangle::kMaximumKey,
                                   CMeasurement2DRectangle::kMeanKey})
        EXPECT_EQ(GetMeasurementValue(own, key), SliceValue(2)) << key;
    EXPECT_EQ(GetMeasurementValue(own, CMeasurement2DRectangle::kDeviationKey), 0);

    std::vector<CBaseView*> raised;
    PixelValuesHandler handler(
        [&](const utility::intrusive_ptr<CMeasurement>&, CBaseView* view) { raised.push_back(view); }, nullptr);
    ASSERT_TRUE(ellipse->MeasurementPixelValuesChanged.Subscribe(handler));
    for (CImageView* view : views)
        DrawOn(*ellipse, view);
    EXPECT_EQ(raised, (std::vector<CBaseView*>{views[0], views[1], views[2], views[3]}));
    for (std::size_t cell = 0; cell < views.size(); ++cell) {
        SCOPED_TRACE(cell);
        CImageView* view = views[cell];
        const double maximum = SlabMaximumOfCell(int(cell));
        const MeasurementValueMap* values = ellipse->GetCellValues(view);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(GetMeasurementValue(*values, CMeasurement2DRectangle::kMinimumKey), maximum);
        EXPECT_EQ(GetMeasurementValue(*values, CMeasurement2DRectangle::kMeanKey), maximum);
        EXPECT_GT(GetMeasurementValue(*values, CMeasurement2DRectangle::kAreaKey), 0);
        const CMeasurementText* label = ellipse->GetValueLabel(view, false);
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->GetText().find(L"Min: " + view->FormatPixelValue(maximum, false, 2, false, false)),
                  std::wstring::npos);
        EXPECT_NE(label->GetText().find(L"Mean: " + view->FormatPixelValue(maximum, false, 2, true, false)),
                  std::wstring::npos);
    }
    // The own values stay the slice's.
    EXPECT_EQ(GetMeasurementValue(own, CMeasurement2DRectangle::kMaximumKey), SliceValue(2));
    handler.Unsubscribe();
}

class RescaledEllipseSlabCells : public ellipsetest::RescaledSlabScene {
protected:
    static void DrawOn(CMeasurementEllipse& ellipse, CBaseView* view)
    {
        gditest::MemorySurface surface(512, 512);
        CDC dc;
        dc.Attach(surface.Dc());
        EXPECT_EQ(ellipse.Draw(dc, view, 0), S_OK);
        dc.Detach();
    }
};

TEST_F(RescaledEllipseSlabCells, TheOwnValuesOfASlabCellGoThroughTheSlicesRescale)
{
    utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
    ellipse->SetValueSwitches({true, true, true, true, true, true});
    ellipsetest::PlaceCorners(*ellipse, views[2], POINT{60, 60}, POINT{180, 180});
    const MeasurementValueMap& own = ellipse->GetGroup(0)->GetValues();
    for (const std::int32_t key : {CMeasurement2DRectangle::kMinimumKey, CMeasurement2DRectangle::kMaximumKey,
                                   CMeasurement2DRectangle::kMeanKey})
        EXPECT_EQ(GetMeasurementValue(own, key), Shown(SliceValue(2))) << key;
    EXPECT_EQ(GetMeasurementValue(own, CMeasurement2DRectangle::kDeviationKey), 0);
    for (CImageView* view : views)
        DrawOn(*ellipse, view);
    for (std::size_t cell = 0; cell < views.size(); ++cell) {
        SCOPED_TRACE(cell);
        CImageView* view = views[cell];
        const MeasurementValueMap* values = ellipse->GetCellValues(view);
        ASSERT_NE(values, nullptr);
        // The slab keeps the series' rescale.
        EXPECT_EQ(GetMeasurementValue(*values, CMeasurement2DRectangle::kMaximumKey),
                  Shown(SlabMaximumOfCell(int(cell))));
    }
}
}
