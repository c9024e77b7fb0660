// Box measurements on the cells of a real segment that shows a thick slab: each cell keeps its own
// record of values, computed from its own slab when the cell is drawn; moving the box computes its
// own values once, from the slice it lies on, and every other cell again when it is next drawn;
// a record another measurement filled at the box's address, and records the segment marked for a
// new layout, are computed anew before they are shown.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementCellValues.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/boxvalues/BoxSlabScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>

namespace boxvaluestest {
namespace slabcells {

class BoxSlabCells : public BoxSlabScene {
protected:
    void SetUp() override
    {
        BoxSlabScene::SetUp();
        if (HasFatalFailure())
            return;
        // On slice 2, drawn in the third cell.
        ASSERT_TRUE(box.PlaceBox(POINT{60, 60}, POINT{180, 180}, views[2]));
        for (CImageView* view : views) {
            ASSERT_TRUE(box.HasValueLabel(view));
            ASSERT_GT(box.GetVisiblePoints(view, 0), 0);
        }
    }
    // Every cell drawn once, in order.
    void DrawAll()
    {
        for (CImageView* view : views)
            DrawOn(box, view);
    }
    // The calls since the last look, by cell, unforced; the forced ones counted apart.
    std::array<int, 4> UnforcedCalls() const
    {
        std::array<int, 4> counts{};
        for (std::size_t cell = 0; cell < views.size(); ++cell)
            counts[cell] = box.CountOn(views[cell], false);
        return counts;
    }
    int ForcedCalls() const
    {
        int count = 0;
        for (const CountingBox::Call& call : box.calls)
            count += call.force ? 1 : 0;
        return count;
    }
    MeasurementCellState* RecordOf(CBaseView* view) { return segment->GetMeasurementViewState(view, &box, false); }

    // The box drawn on a cell's view as the measurements drawer draws it.
    static void DrawOn(CountingBox& box, CBaseView* view)
    {
        gditest::MemorySurface surface(512, 512);
        CDC dc;
        dc.Attach(surface.Dc());
        EXPECT_EQ(box.Draw(dc, view, 0), S_OK);
        dc.Detach();
    }
    static double MinimumOf(const MeasurementValueMap* values)
    {
        return values != nullptr ? GetMeasurementValue(*values, CMeasurement2DRectangle::kMinimumKey)
                                 : kMissingMeasurementValue;
    }

    CountingBox box;
};

TEST_F(BoxSlabCells, EachCellShowsTheStatisticsOfItsOwnSlab)
{
    for (CImageView* view : views)
        EXPECT_EQ(box.GetCellValues(view), nullptr) << "no record before the cell is drawn";
    DrawAll();
    EXPECT_EQ(UnforcedCalls(), (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(ForcedCalls(), 0);
    for (std::size_t cell = 0; cell < views.size(); ++cell) {
        SCOPED_TRACE(cell);
        CImageView* view = views[cell];
        // The record holds the maximum slab's values of this cell, current with the own values.
        EXPECT_EQ(MinimumOf(box.GetCellValues(view)), SlabMaximumOfCell(int(cell)));
        const MeasurementCellState* record = RecordOf(view);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->values, nullptr);
        EXPECT_EQ(record->values->serial, box.GetSerial());
        EXPECT_EQ(record->index, box.GetStatisticsVersion());
        CMeasurementText* label = box.GetValueLabel(view, false);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label, record->label.get());
        EXPECT_EQ(label->GetAnchorIndex(), 1u) << "at corner B";
        EXPECT_TRUE(box.IsValueLabelCurrent(view, label));
        EXPECT_NE(label->GetText().find(L"Min: " + std::to_wstring(int(SlabMaximumOfCell(int(cell))))),
                  std::wstring::npos);
    }
    // Drawn again, nothing is computed.
    box.calls.clear();
    DrawAll();
    EXPECT_TRUE(box.calls.empty());
}

TEST_F(BoxSlabCells, MovingTheBoxComputesItsOwnValuesOnceAndEveryCellWhenItIsNextDrawn)
{
    DrawAll();
    box.calls.clear();
    const std::int32_t version = box.GetStatisticsVersion();

    // Moved a little as a drag does, then its values computed again on the cell it was dragged in.
    for (std::int32_t point = 0; point < 2; ++point)
        box.SetPointAt(point, box.GetPointAt(point) + zolib::Point2{0.05, 0.05});
    box.RecomputeValues(views[2], 0);
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_TRUE(box.calls.front().force);
    EXPECT_EQ(box.calls.front().view, views[2]);
    EXPECT_EQ(box.GetStatisticsVersion(), version + 1);
    // The own values are those of the slice the box lies on, not of the cell's slab.
    EXPECT_EQ(MinimumOf(&box.GetGroup(0)->GetValues()), SliceValue(2));
    for (CImageView* view : views) {
        EXPECT_FALSE(box.IsValueLabelCurrent(view, box.GetValueLabel(view, false)));
        EXPECT_EQ(box.GetCellValues(view), nullptr) << "a record behind the own values is not read";
    }

    box.calls.clear();
    DrawAll();
    EXPECT_EQ(UnforcedCalls(), (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(ForcedCalls(), 0);
    for (std::size_t cell = 0; cell < views.size(); ++cell) {
        EXPECT_EQ(MinimumOf(box.GetCellValues(views[cell])), SlabMaximumOfCell(int(cell))) << cell;
        EXPECT_TRUE(box.IsValueLabelCurrent(views[cell], box.GetValueLabel(views[cell], false))) << cell;
    }
    box.calls.clear();
    DrawAll();
    EXPECT_TRUE(box.calls.empty());
}

TEST_F(BoxSlabCells, AForcedUpdateOnAnotherCellReadsTheBoxsOwnSliceOnlyWhileThatSliceIsLoaded)
{
    DrawAll();
    // The first cell shows the slab around slice 0; the box lies on slice 2.
    struct Case {
        const char* name;
        LocalStudies::OnDemandLoadStatus status;
        double minimum;
    };
    const Case cases[] = {
        {"its slice loaded", LocalStudies::OnDemandLoadStatus::Loaded, SliceValue(2)},
        {"its slice's load failed", LocalStudies::OnDemandLoadStatus::Failed, SlabMaximumOfCell(0)},
        {"its slice replaced", LocalStudies::OnDemandLoadStatus::Replaced, SlabMaximumOfCell(0)},
        {"its slice loaded again", LocalStudies::OnDemandLoadStatus::Loaded, SliceValue(2)},
    };
    const utility::intrusive_ptr<LocalStudies::IDicomObject> ownSlice = images[2]->GetDicomObject();
    ASSERT_TRUE(ownSlice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ownSlice->SetOnDemandLoadStatus(c.status);
        ASSERT_EQ(images[2]->GetOnDemandLoadStatus(), static_cast<std::int32_t>(c.status));
        box.calls.clear();
        box.RecomputeValues(views[0], 0);
        ASSERT_EQ(box.calls.size(), 1u);
        EXPECT_TRUE(box.calls.front().force);
        EXPECT_EQ(box.calls.front().view, views[0]);
        // Otherwise the slab the cell shows lends its pixels.
        EXPECT_EQ(MinimumOf(&box.GetGroup(0)->GetValues()), c.minimum);
    }
}

TEST_F(BoxSlabCells, ARecordAnotherMeasurementFilledAtTheBoxsAddressIsTakenAsNew)
{
    // The segment keeps records by address: one made by a measurement that lived here before,
    // its version matching by chance.
    MeasurementCellState* left = segment->GetMeasurementViewState(views[0], &box, true);
    ASSERT_NE(left, nullptr);
    auto stranger = std::make_shared<MeasurementCellValues>();
    stranger->serial = box.GetSerial() + 1000;
    SetMeasurementValue(stranger->values, CMeasurement2DRectangle::kMinimumKey, 12345, L"12345", nullptr);
    left->values = stranger;
    left->label = std::make_shared<CMeasurementText>(1, L"Min: 12345", CMeasurementText::TEXT);
    left->index = box.GetStatisticsVersion();
    const CMeasurementText* strangersLabel = left->label.get();

    EXPECT_FALSE(box.IsValueLabelCurrent(views[0], strangersLabel));
    EXPECT_EQ(MinimumOf(box.GetCellValues(views[0])), kMissingMeasurementValue) << "none of its values are read";
    MeasurementCellState* record = RecordOf(views[0]);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->values, nullptr);
    EXPECT_EQ(record->values->serial, box.GetSerial());
    EXPECT_EQ(record->index, box.GetStatisticsVersion() - 1) << "as a record just made";
    EXPECT_NE(record->label.get(), strangersLabel);

    DrawOn(box, views[0]);
    EXPECT_EQ(box.CountOn(views[0], false), 1);
    EXPECT_EQ(MinimumOf(box.GetCellValues(views[0])), SlabMaximumOfCell(0));
    const CMeasurementText* label = box.GetValueLabel(views[0], false);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText().find(L"12345"), std::wstring::npos);
}

TEST_F(BoxSlabCells, RecordsTheSegmentMarkedForANewLayoutAreComputedAgainBeforeTheyAreShown)
{
    DrawAll();
    // What the segment's stale mark does to every record of every cell.
    for (CImageView* view : views) {
        MeasurementCellState* record = RecordOf(view);
        ASSERT_NE(record, nullptr);
        record->index = MeasurementCellState::kNotDrawn;
        // A value the box would show if it read the stale record.
        SetMeasurementValue(record->values->values, CMeasurement2DRectangle::kMinimumKey, -1, L"-1", nullptr);
        EXPECT_FALSE(box.IsValueLabelCurrent(view, box.GetValueLabel(view, false)));
        EXPECT_EQ(box.GetCellValues(view), nullptr) << "a stale record is not read";
    }
    box.calls.clear();
    DrawAll();
    EXPECT_EQ(UnforcedCalls(), (std::array<int, 4>{1, 1, 1, 1}));
    for (std::size_t cell = 0; cell < views.size(); ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(MinimumOf(box.GetCellValues(views[cell])), SlabMaximumOfCell(int(cell)));
        const CMeasurementText* label = box.GetValueLabel(views[cell], false);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText().find(L"Min: -1"), std::wstring::npos);
    }
}

TEST_F(BoxSlabCells, WithoutAThickSlabThereAreNoCellRecords)
{
    // A slab no thicker than the series' thinnest is a plain slice.
    segment->SetSlab(1, 1.0, false);
    for (CImageView* view : views) {
        EXPECT_FALSE(CMeasurement2DRectangle::IsThickSlabShown(view));
        EXPECT_FALSE(box.HasValueLabel(view));
    }
    segment->SetSlab(1, kSlab, false);
    ASSERT_TRUE(box.HasValueLabel(views[0]));
    // A box on a curved reformation's cross-section keeps one set of values.
    box.BindToTransversal(3);
    EXPECT_TRUE(CMeasurement2DRectangle::IsThickSlabShown(views[0]));
    EXPECT_FALSE(box.HasValueLabel(views[0]));
    box.BindToTransversal(0);
    segment->SetSlab(0, kSlab, false);
    EXPECT_FALSE(box.HasValueLabel(views[0]));
}

TEST_F(BoxSlabCells, ACellDrawsItsOwnValueLabelBesideCornerB)
{
    CImageView* view = views[0];
    RECT client{};
    view->GetClientRect(&client);
    gditest::MemorySurface surface(client.right, client.bottom);
    CDC dc;
    dc.Attach(surface.Dc());
    EXPECT_EQ(box.Draw(dc, view, 0), S_OK);
    dc.Detach();
    const std::string picture = ::testing::TempDir() + "box-slab-cell-label.png";
    std::string error;
    EXPECT_TRUE(platform::WritePng(surface.Bitmap(), picture, platform::PngAlpha::Keep, error)) << error;

    // Only the cell's label is drawn here (the kinds draw their outline themselves): its ink lies
    // in the box the label was placed in, right of corner B.
    CMeasurementText* label = box.GetValueLabel(view, false);
    ASSERT_NE(label, nullptr);
    RECT placed{};
    ASSERT_TRUE(label->GetRect(view, box, 0, 0, CMeasurementText::RectPlacement::Placed, placed));
    POINT cornerB{};
    ASSERT_TRUE(box.GetScreenPoint(1, 0, view, cornerB, 0));
    EXPECT_GT(placed.left, cornerB.x);
    const RECT ink = surface.InkedBox(RGB(255, 255, 255));
    ASSERT_LT(ink.left, ink.right) << "nothing drawn";
    EXPECT_GE(ink.left, placed.left - 2);
    EXPECT_LE(ink.right, placed.right + 2);
    EXPECT_GE(ink.top, placed.top - 2);
    EXPECT_LE(ink.bottom, placed.bottom + 2);
}

}
}
