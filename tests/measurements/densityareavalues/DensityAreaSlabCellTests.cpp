// The density area on a cell of a real segment showing a maximum slab of 10 mm (the slab-cell
// scene: slice k's stored values are all 100 k + 10): its own values are those of the slice it
// lies on, the cell's record holds the values of the cell's slab with the label built from them,
// and a new computation of the own values leaves the record stale until it is computed again.
#include "tests/measurements/boxvalues/BoxSlabScene.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"

#include "measurements/objects/CMeasurementText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace densityareavaluestest {
namespace {

using Area = CMeasurementDensityArea;
using PixelValuesHandler = events::handler<decltype(CMeasurement::MeasurementPixelValuesChanged)>;

class DensityAreaSlabCells : public boxvaluestest::BoxSlabScene {};

TEST_F(DensityAreaSlabCells, TheCellsRecordHoldsItsSlabsValuesAndGoesStaleWhenTheOwnValuesMoveOn)
{
    CImageView* view = views[2];
    ASSERT_EQ(view->GetCurrentImage(), images[2]);
    // The square of pixels 2 to 5 of the 8 x 8 slice 2.
    utility::intrusive_ptr<Area> area(new Area(nullptr));
    area->SetValueSwitches({true, true, true, true, true, true});
    for (const zolib::Point2& vertex : {zolib::Point2{2.5, 2.5}, zolib::Point2{5.5, 2.5}, zolib::Point2{5.5, 5.5},
                                        zolib::Point2{2.5, 5.5}, zolib::Point2{2.5, 2.5}})
        ASSERT_GT(area->AddPoint(StoredPointOf(*view, vertex), view, 0, images[2], CMeasurementPointGroup::NoPlane()),
                  0);
    ASSERT_TRUE(area->HasValueLabel(view));

    std::vector<CBaseView*> raised;
    PixelValuesHandler handler(
        [&](const utility::intrusive_ptr<CMeasurement>&, CBaseView* from) { raised.push_back(from); }, nullptr);
    ASSERT_TRUE(area->MeasurementPixelValuesChanged.Subscribe(handler));

    // The own values: the slice the area lies on, not the slab.
    ASSERT_TRUE(area->UpdateValues(view, true, 0));
    const MeasurementValueMap& own = area->GetGroup(0)->GetValues();
    EXPECT_EQ(GetMeasurementValue(own, Area::kMaximumKey), SliceValue(2));
    EXPECT_DOUBLE_EQ(GetMeasurementValue(own, Area::kAreaKey), 0.16);
    // No record was made for the own values, and a record made now is stale.
    EXPECT_EQ(area->GetCellValues(view), nullptr);
    const std::int32_t version = area->GetStatisticsVersion();

    // The cell's record: the slab's values, its label built from them.
    ASSERT_TRUE(area->UpdateValues(view, false, 0));
    const MeasurementValueMap* cell = area->GetCellValues(view);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(GetMeasurementValue(*cell, Area::kMinimumKey), SlabMaximumOfCell(2));
    EXPECT_EQ(GetMeasurementValue(*cell, Area::kMeanKey), SlabMaximumOfCell(2));
    EXPECT_DOUBLE_EQ(GetMeasurementValue(*cell, Area::kAreaKey), 0.16);
    const CMeasurementText* label = area->GetValueLabel(view, false);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(area->IsValueLabelCurrent(view, label));
    EXPECT_NE(label->GetText().find(view->FormatPixelValue(SlabMaximumOfCell(2), false, 2, true, false)),
              std::wstring::npos);
    EXPECT_EQ(area->GetStatisticsVersion(), version);
    // The own values stayed the slice's.
    EXPECT_EQ(GetMeasurementValue(own, Area::kMaximumKey), SliceValue(2));

    // Computing the own values again moves the version on: the record is stale until computed.
    ASSERT_TRUE(area->UpdateValues(view, true, 0));
    EXPECT_NE(area->GetStatisticsVersion(), version);
    EXPECT_EQ(area->GetCellValues(view), nullptr);
    EXPECT_FALSE(area->IsValueLabelCurrent(view, label));
    ASSERT_TRUE(area->UpdateValues(view, false, 0));
    EXPECT_TRUE(area->IsValueLabelCurrent(view, area->GetValueLabel(view, false)));
    EXPECT_EQ(raised, (std::vector<CBaseView*>{view, view, view, view}));
    handler.Unsubscribe();
}

}
}
