// The slab the user chooses for a segment, over stacks of known spacing: the thickness clamped to
// the series' limits, a slab switched off remembered with the series, a new mode remembered with
// the series and for its modality, the frame's title text kept across the redraw, the density
// profiles of every view refreshed, and the frames' slab commands answered from the segment.
#include "settings/CachedGetters.h"
#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace segmentslabtest {

using workspacetest::SeriesPtr;

constexpr const char* kSlabTestModality = "CT";

// Counts the redraws and, as a view's update may, replaces the frame's title text meanwhile.
class RedrawingSegment : public workspacetest::TestSegment {
public:
    void UpdateAllViews(bool forceImage, bool resetRenderer) override
    {
        ++redraws;
        if (frame)
            frame->SetProtocolName("changed while drawing");
        workspacetest::TestSegment::UpdateAllViews(forceImage, resetRenderer);
    }
    int redraws = 0;
    CGenericFrameWnd* frame = nullptr;
};

using workspacetest::AsBridgedView;
using workspacetest::RecordingMeasurements;

// Six axial images 1 mm apart (slab limits 1.0 to 5.0) of modality CT in a segment with two views,
// the first selected, on a stand-in main frame that is the thread's frame.
class SegmentSlab : public ::testing::Test {
protected:
    SegmentSlab() : m_modalityMode(Settings::GetModalitySlabMode(kSlabTestModality)), m_threadFrame(&frame) {}
    ~SegmentSlab() override { Settings::SetModalitySlabMode(kSlabTestModality, m_modalityMode); }

    void SetUp() override
    {
        series = keeper.SeriesOf(workspacetest::AxialStack("slab", 6, 1.0));
        series->SetModality(kSlabTestModality);
        const odm::SeriesSlabValues limits = series->GetSlabValues();
        ASSERT_DOUBLE_EQ(limits.minimumThickness, 1.0);
        ASSERT_DOUBLE_EQ(limits.maximumThickness, 5.0);
        // The store holds the cached mode, whether or not a run before this one wrote it.
        Settings::SetModalitySlabMode(kSlabTestModality, 1);
        ASSERT_TRUE(Profile::WriteInt(L"Settings\\Slabs", L"CT", 1));
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        segment.SetMode(SegmentDisplayMode::All);
        segment.Place(first, {0, 0});
        segment.Place(second, {0, 1});
        segment.SetGrid({1, 2});
        first.selected = true;
        segment.RebuildPositionTable(-1, false);
        segment.frame = &frame;
    }

    int StoredModalityMode() const { return static_cast<int>(Profile::ReadInt(L"Settings\\Slabs", L"CT", -5)); }

    workspacetest::KindFrame frame{3};
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    RedrawingSegment segment;
    workspacetest::StandInView first;
    workspacetest::StandInView second;

private:
    workspacetest::BridgedMeasurements m_bridged;
    int m_modalityMode;
    workspacetest::ThreadFrame m_threadFrame;
};

TEST_F(SegmentSlab, TheChosenSlabIsClampedAndRememberedWithTheSeriesAndForItsModality)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        double thickness;
        std::int32_t slabMode; // of the segment, the series and its modality afterwards
        double slabThickness;  // of the segment and the series
    };
    // Unlike content put into the segment, a slab the user chose stays on at one slice.
    const Case cases[] = {
        {"thinner than a slice", 1, 0.5, 1, 1.0},
        {"within the limits", 2, 3.0, 2, 3.0},
        {"thicker than the series", 3, 2000.0, 3, 5.0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        segment.SetSlab(entry.mode, entry.thickness, false);
        EXPECT_EQ(segment.GetSlabMode(), entry.slabMode);
        EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), entry.slabThickness);
        const odm::SeriesSlabValues stored = series->GetSlabValues();
        EXPECT_EQ(stored.slabMode, entry.slabMode);
        EXPECT_EQ(stored.rememberedSlabMode, entry.slabMode);
        EXPECT_DOUBLE_EQ(stored.thickness, entry.slabThickness);
        EXPECT_EQ(Settings::GetModalitySlabMode(kSlabTestModality), entry.slabMode);
        EXPECT_EQ(StoredModalityMode(), entry.slabMode);
    }
}

TEST_F(SegmentSlab, SwitchingTheSlabOffRemembersItForTheSeries)
{
    segment.SetSlab(1, 5.0, false);
    segment.SetSlab(0, 3.0, false);
    EXPECT_EQ(segment.GetSlabMode(), 0);
    EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), -1.0);
    const odm::SeriesSlabValues stored = series->GetSlabValues();
    EXPECT_EQ(stored.slabMode, 0);
    EXPECT_EQ(stored.rememberedSlabMode, 1);
    EXPECT_DOUBLE_EQ(stored.thickness, 5.0);
    // Mode 0 is never a modality's choice.
    EXPECT_EQ(StoredModalityMode(), 1);
    // What the slab commands then offer is the slab that was switched off.
    EXPECT_EQ(segment.GetDefaultSlabMode(), 1);
    EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), 5.0);
    EXPECT_DOUBLE_EQ(segment.GetMaxSlabThickness(), 5.0);
}

TEST_F(SegmentSlab, ASeriesWithoutAStackAllowsNoSlab)
{
    const SeriesPtr flat = keeper.SeriesOf({workspacetest::Axial(workspacetest::Uid("flat", 1), 1, std::nullopt),
                                            workspacetest::Axial(workspacetest::Uid("flat", 2), 2, std::nullopt)});
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(flat)), flat);
    segment.SetSlab(1, 3.0, false);
    EXPECT_EQ(segment.GetSlabMode(), 0);
    EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), -1.0);
    EXPECT_EQ(flat->GetSlabValues().rememberedSlabMode, 0);
    EXPECT_EQ(segment.redraws, 1);
}

TEST_F(SegmentSlab, TheSelectedViewKeepsItsImageInTheNewSlab)
{
    const bool eachSlice = Settings::GetSlabsSlabOnEachSlice();
    Settings::SetSlabsSlabOnEachSlice(true);
    // The second view is the one that must keep its image, not the view in the first cell.
    for (const bool secondSelected : {false, true}) {
        SCOPED_TRACE(secondSelected ? "second view selected" : "first view selected");
        first.selected = !secondSelected;
        second.selected = secondSelected;
        const workspacetest::StandInView& selected = secondSelected ? second : first;
        segment.SetSlab(0, -1.0, false);
        segment.SetScroll({0, 2});
        const std::int32_t shown = segment.GetImageIndexOfView(&selected);
        ASSERT_EQ(shown, secondSelected ? 3 : 2);
        segment.SetSlab(3, 3.0, false);
        EXPECT_EQ(segment.GetImageIndexOfView(&selected), shown);
    }
    Settings::SetSlabsSlabOnEachSlice(eachSlice);
}

TEST_F(SegmentSlab, WithoutASeriesThereIsNoSlabAndNoLimits)
{
    RedrawingSegment empty;
    EXPECT_DOUBLE_EQ(empty.GetMinSlabThickness(), -1.0);
    EXPECT_DOUBLE_EQ(empty.GetMaxSlabThickness(), -1.0);
    EXPECT_DOUBLE_EQ(empty.GetSeriesSlabThickness(), -1.0);
    empty.SetSeriesSlabThickness(4.0);
    EXPECT_DOUBLE_EQ(empty.GetSeriesSlabThickness(), -1.0);
    empty.SetSlab(1, 3.0, false);
    EXPECT_EQ(empty.GetSlabMode(), 0);
    EXPECT_DOUBLE_EQ(empty.GetSlabThickness(), -1.0);
    EXPECT_EQ(empty.redraws, 1);
    EXPECT_EQ(empty.GetDefaultSlabMode(), 0);
    EXPECT_DOUBLE_EQ(empty.GetSeriesSlabThickness(), -1.0);
    EXPECT_DOUBLE_EQ(empty.GetMaxSlabThickness(), -1.0);
    // The modality's mode stays as it was.
    EXPECT_EQ(StoredModalityMode(), 1);

    // With the series the thickness is kept with it.
    segment.SetSeriesSlabThickness(4.0);
    EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), 4.0);
    EXPECT_DOUBLE_EQ(series->GetSlabValues().thickness, 4.0);
}

TEST_F(SegmentSlab, TheFrameTitleTextOutlastsTheRedrawAndEveryViewsProfilesFollow)
{
    frame.SetProtocolName("Chest CT");
    segment.SetSlab(1, 3.0, false);
    EXPECT_EQ(segment.redraws, 1);
    EXPECT_EQ(frame.GetProtocolName(), "Chest CT");
    std::vector<const CBaseView*> expected{AsBridgedView(first), AsBridgedView(second)};
    std::vector<const CBaseView*> refreshed = RecordingMeasurements::profiles;
    std::sort(expected.begin(), expected.end(), std::less<>());
    std::sort(refreshed.begin(), refreshed.end(), std::less<>());
    EXPECT_EQ(refreshed, expected);

    RecordingMeasurements::profiles.clear();
    segment.SetSlabMode(2);
    EXPECT_EQ(segment.redraws, 2);
    EXPECT_EQ(frame.GetProtocolName(), "Chest CT");
    EXPECT_EQ(RecordingMeasurements::profiles.size(), 2u);
}

TEST_F(SegmentSlab, ANewModeKeepsTheThicknessAndTheCurrentModeChangesNothing)
{
    segment.SetSlab(1, 3.0, false);
    const int redraws = segment.redraws;
    RecordingMeasurements::profiles.clear();

    segment.SetSlabMode(1);
    EXPECT_EQ(segment.redraws, redraws);
    EXPECT_TRUE(RecordingMeasurements::profiles.empty());
    EXPECT_EQ(first.invalidations + second.invalidations, 0);

    series->SetSlabMode(0);
    segment.SetSlabMode(1);
    EXPECT_EQ(series->GetSlabValues().slabMode, 0);

    segment.SetSlabMode(3);
    EXPECT_EQ(segment.GetSlabMode(), 3);
    EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), 3.0);
    EXPECT_EQ(segment.redraws, redraws + 1);
    const odm::SeriesSlabValues stored = series->GetSlabValues();
    EXPECT_EQ(stored.slabMode, 3);
    EXPECT_EQ(stored.rememberedSlabMode, 3);
    EXPECT_EQ(StoredModalityMode(), 3);
}

TEST_F(SegmentSlab, TheDefaultModeIsStoredForTheModalityOnlyWhenItIsAMode)
{
    struct Case {
        std::int32_t mode;
        std::int32_t remembered;
        int modalityMode;
    };
    const Case cases[] = {{2, 2, 2}, {0, 0, 2}, {3, 3, 3}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.mode);
        segment.SetDefaultSlabMode(entry.mode);
        EXPECT_EQ(series->GetSlabValues().rememberedSlabMode, entry.remembered);
        EXPECT_EQ(StoredModalityMode(), entry.modalityMode);
        // Neither the slab in force nor the views change.
        EXPECT_EQ(segment.GetSlabMode(), 0);
        EXPECT_EQ(segment.redraws, 0);
    }
    // With nothing remembered for the series, the modality's mode is offered.
    EXPECT_EQ(segment.GetDefaultSlabMode(), 3);
    segment.SetDefaultSlabMode(0);
    EXPECT_EQ(segment.GetDefaultSlabMode(), 3);
}

TEST_F(SegmentSlab, TogglingEachSliceTwiceRestoresTheSettingAndRelaysOnlySegmentsWithASlab)
{
    const bool before = Settings::GetSlabsSlabOnEachSlice();
    RedrawingSegment plain;
    plain.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    plain.SetMode(SegmentDisplayMode::All);
    segment.SetSlab(1, 3.0, false);
    const int redraws = segment.redraws;

    WorkspaceScreenSegmentServices services;
    services.ToggleSlabOnEachSlice();
    EXPECT_NE(Settings::GetSlabsSlabOnEachSlice(), before);
    services.ToggleSlabOnEachSlice();
    EXPECT_EQ(Settings::GetSlabsSlabOnEachSlice(), before);

    EXPECT_EQ(segment.redraws, redraws + 2);
    EXPECT_EQ(plain.redraws, 0);
    EXPECT_EQ(plain.slabRefreshes, 2);
}

TEST_F(SegmentSlab, TheSegmentsHearTheToggleAfterTheNewValueIsStored)
{
    const bool before = Settings::GetSlabsSlabOnEachSlice();
    // A slab of three 1 mm slices over six: one centred on each image, or two side by side.
    std::int32_t rows[2] = {};
    for (const bool eachSlice : {false, true}) {
        Settings::SetSlabsSlabOnEachSlice(eachSlice);
        segment.SetSlab(1, 3.0, false);
        rows[eachSlice ? 1 : 0] = segment.GetTableRows();
    }
    ASSERT_NE(rows[0], rows[1]);

    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        CSegment::ToggleSlabOnEachSlice();
        EXPECT_EQ(segment.GetTableRows(), rows[Settings::GetSlabsSlabOnEachSlice() ? 1 : 0]);
    }
    Settings::SetSlabsSlabOnEachSlice(before);
}
}
