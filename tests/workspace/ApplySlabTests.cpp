// The slab a caller asks for when content is put into a segment, over pydicom's CT5N (five slices
// 2.5 mm apart) imported through the study model: clamped to the series' limits, no slab at or
// below the slice spacing, the series' own values for a negative thickness, the mode remembered
// with the series and for CT, and the views that do not play cine starting their display afresh.
#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

namespace applyslabtest {

using workspacetest::SeriesPtr;

class DisplayStateView : public workspacetest::StandInView {
public:
    void ResetDisplayState() override { ++displayResets; }
    int displayResets = 0;
};

class ApplySlabOverCT5N : public workspacetest::SegmentImportFixture {
protected:
    ApplySlabOverCT5N() : m_ctSlabMode(Settings::GetModalitySlabMode("CT")) {}
    ~ApplySlabOverCT5N() override { Settings::SetModalitySlabMode("CT", m_ctSlabMode); }

    void SetUp() override
    {
        series = ImportCT5N();
        ASSERT_TRUE(series);
        segment.Fill(series);
        limits = series->GetSlabValues();
        ASSERT_DOUBLE_EQ(limits.minimumThickness, 2.5);
        ASSERT_GT(limits.maximumThickness, 7.5);
        segment.Place(still, {0, 0});
        segment.Place(playing, {0, 1});
        segment.SetGrid({1, 2});
        playing.cinePlaying = true;
        playing.cineRunning = true;
    }
    // The series as if nothing had been chosen for it yet.
    void ForgetSeriesChoices()
    {
        series->SetSlabMode(0);
        series->SetRememberedSlabMode(0);
        series->SetSlabThickness(limits.minimumThickness);
        Settings::SetModalitySlabMode("CT", 1);
    }

    SeriesPtr series;
    odm::SeriesSlabValues limits;
    workspacetest::TestSegment segment;
    DisplayStateView still;
    DisplayStateView playing;

private:
    int m_ctSlabMode;
};

TEST_F(ApplySlabOverCT5N, TheCallersSlabIsClampedAndRememberedWithTheSeriesAndForItsModality)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        double thickness;       // -1: the series' minimum
        std::int32_t slabMode;  // of the segment afterwards
        double slabThickness;   // of the segment; -1: the series' minimum, -2: its maximum
        double storedThickness; // with the series; same codes
    };
    const Case cases[] = {
        {"thinner than a slice is no slab", 1, 0.5, 0, -1, -1},
        {"one slice thick is no slab", 1, -1, 0, -1, -1},
        {"thicker than the series", 3, 2000.0, 3, -2, -2},
        {"within the limits", 2, 5.0, 2, 5.0, 5.0},
        {"mode 0 takes the minimum", 0, 5.0, 0, -1, -1},
        {"a millimetre is thinner than the 2.5 mm spacing", 1, 1.0, 0, -1, -1},
    };
    const auto resolve = [this](double value) {
        return value == -1 ? limits.minimumThickness : value == -2 ? limits.maximumThickness : value;
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        ForgetSeriesChoices();
        still.displayResets = 0;
        const PackedPosition position = segment.ApplySlab(entry.mode, resolve(entry.thickness), 2);
        EXPECT_FALSE(position.IsNone());
        EXPECT_EQ(segment.GetSlabMode(), entry.slabMode);
        EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), resolve(entry.slabThickness));

        const odm::SeriesSlabValues stored = series->GetSlabValues();
        EXPECT_EQ(stored.slabMode, entry.mode);
        EXPECT_EQ(stored.rememberedSlabMode, entry.mode);
        EXPECT_DOUBLE_EQ(stored.thickness, resolve(entry.storedThickness));
        EXPECT_EQ(Settings::GetModalitySlabMode("CT"), entry.mode == 0 ? 1 : entry.mode);
        // Only a real slab makes the still view start afresh; the playing one keeps its frames.
        EXPECT_EQ(still.displayResets, entry.slabMode == 0 ? 0 : 1);
        EXPECT_EQ(playing.displayResets, 0);
    }
}

TEST_F(ApplySlabOverCT5N, ANegativeThicknessTakesTheSeriesValuesAndRemembersNothing)
{
    series->SetSlabMode(2);
    series->SetRememberedSlabMode(3);
    series->SetSlabThickness(5.0);
    Settings::SetModalitySlabMode("CT", 3);
    ASSERT_TRUE(Profile::WriteInt(L"Settings\\Slabs", L"CT", 3));

    segment.ApplySlab(1, -1.0, 0);
    EXPECT_EQ(segment.GetSlabMode(), 2);
    EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), 5.0);
    const odm::SeriesSlabValues stored = series->GetSlabValues();
    EXPECT_EQ(stored.slabMode, 2);
    EXPECT_EQ(stored.rememberedSlabMode, 3);
    EXPECT_EQ(Settings::GetModalitySlabMode("CT"), 3);
    EXPECT_EQ(still.displayResets, 1);

    // Whatever mode the caller names, the series' values are taken and nothing is stored.
    segment.ApplySlab(2, -1.0, 0);
    EXPECT_EQ(segment.GetSlabMode(), 2);
    EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), 5.0);
    EXPECT_EQ(series->GetSlabValues().rememberedSlabMode, 3);
    EXPECT_EQ(Profile::ReadInt(L"Settings\\Slabs", L"CT", -5), 3u);

    // The series' own choice of no slab stays no slab.
    series->SetSlabMode(0);
    segment.ApplySlab(1, -1.0, 0);
    EXPECT_EQ(segment.GetSlabMode(), 0);
    EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), limits.minimumThickness);
}

TEST_F(ApplySlabOverCT5N, WithoutASeriesThereIsNoSlab)
{
    segment.Fill(nullptr);
    segment.SetSlabState(1, 5.0);
    EXPECT_TRUE(segment.ApplySlab(1, 5.0, 0).IsNone());
    EXPECT_EQ(segment.GetSlabMode(), 0);
    EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), -1.0);
    EXPECT_EQ(still.displayResets, 0);
}

TEST_F(ApplySlabOverCT5N, ASelectionWithASlabShowsTheImageInItsSlabCell)
{
    ForgetSeriesChoices();
    const auto images = workspacetest::ImagesOf(series);
    segment.SetImageSelection(ImageSelection(series), false, images[3], {0, 0}, nullptr, false, 1, 7.5, false);
    EXPECT_EQ(segment.GetSlabMode(), 1);
    EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), 7.5);
    EXPECT_EQ(segment.GetImageIndexAt(segment.GetViewPosition(&still)), 3);
}

TEST_F(ApplySlabOverCT5N, RereadingTheSetReclampsTheSlabAndKeepsTheActiveViewsImage)
{
    const auto images = workspacetest::ImagesOf(series);
    segment.SetImageSelection(ImageSelection(series), false, images[3], {0, 0}, nullptr, false, 0, -1.0, false);
    still.shown = images[3];
    struct Case {
        const char* what;
        std::int32_t mode;
        double thickness;
        std::int32_t slabMode;
        double slabThickness; // -1: the series' minimum, -2: its maximum
    };
    const Case cases[] = {
        {"too thick", 3, 5000.0, 3, -2},
        {"within", 1, 5.0, 1, 5.0},
        {"too thin", 1, 1.0, 0, -1},
        {"no mode", 0, 5.0, 0, -1},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        segment.SetSlabState(entry.mode, entry.thickness);
        segment.RefreshImageSet();
        EXPECT_EQ(segment.GetSlabMode(), entry.slabMode);
        const double expected = entry.slabThickness == -1   ? limits.minimumThickness
                                : entry.slabThickness == -2 ? limits.maximumThickness
                                                            : entry.slabThickness;
        EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), expected);
        EXPECT_EQ(segment.GetImageCount(), 5);
    }
    EXPECT_EQ(segment.GetImageAtPosition(segment.GetViewPosition(&still)), images[3]);
}

// The limits of stacks whose spacing the test chose: a slab no thicker than the 1 mm spacing is
// none, and no slab is thicker than 999.9 mm however long the stack.
TEST(ApplySlabLimits, TheSlabStaysWithinWhatTheStackAllows)
{
    struct Case {
        const char* what;
        std::int32_t count;
        double spacing;
        std::int32_t mode;
        double thickness;
        std::int32_t slabMode;
        double slabThickness;
    };
    const Case cases[] = {
        {"half a millimetre over 1 mm slices", 6, 1.0, 1, 0.5, 0, 1.0},
        {"two metres over a 1.2 m stack", 5, 300.0, 3, 2000.0, 3, 999.9},
    };
    const int ctSlabMode = Settings::GetModalitySlabMode("CT");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        workspacetest::SeriesKeeper keeper;
        const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("limits", entry.count, entry.spacing));
        series->SetModality("CT");
        workspacetest::TestSegment segment;
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        segment.ApplySlab(entry.mode, entry.thickness, 0);
        EXPECT_EQ(segment.GetSlabMode(), entry.slabMode);
        EXPECT_DOUBLE_EQ(segment.GetSlabThickness(), entry.slabThickness);
    }
    Settings::SetModalitySlabMode("CT", ctSlabMode);
}
}
