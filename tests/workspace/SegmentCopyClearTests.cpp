// A segment taking over another segment's content, with or without reading the slab anew from
// the series, and a segment emptied, over pydicom's CT5N (five slices 2.5 mm apart) imported
// through the study model.
#include "imagedata/ColorMaps.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace copycleartest {

using workspacetest::ImagePtr;
using workspacetest::LocalChangesView;
using workspacetest::SeriesPtr;

const std::string kCopyClearFolder = std::string(QV_PYDICOM_TEST_FILES) + "/dicomdirtests/98892001/CT5N/";
// The slice count of 5 that a copied image set must report comes from this list.
const char* const kCopyClearFiles[] = {"2062", "2392", "2693", "3023", "3353"};

// Records the display mode it is given and the object it is told to show, and sets the state
// that only the segment itself changes.
class CopyingSegment : public workspacetest::TestSegment {
public:
    // Replaces the inherited handling: the mode is set and noted, nothing else happens. Fill goes
    // through SetMode instead, so the list holds just the calls that the copying or clearing code
    // makes.
    void SetDisplayMode(SegmentDisplayMode mode) override
    {
        displayModes.push_back(mode);
        SetMode(mode);
    }
    ImagePtr CopyImageSetFrom(const CImageSet& source, ImagePtr object, bool firstImage) override
    {
        // Recorded before the return statement moves the pointer on, after which it may be empty.
        shownObjects.push_back(object);
        // Checked on each call, so both copying and clearing must pass false here.
        EXPECT_FALSE(firstImage);
        return workspacetest::TestSegment::CopyImageSetFrom(source, std::move(object), firstImage);
    }
    void SetLinkFlags(std::int32_t flags) { m_linkFlags = flags; }
    std::int32_t GetLinkFlags() const { return m_linkFlags; }
    // The base map takes its inversion from the argument, while the fused map is inverted whatever
    // the caller passes. Both flags are then true after Fill, which tells a copied flag from the
    // false that a cleared segment reports.
    void SetColorMaps(const ColorMaps::ColorMap& base, bool inverted, const ColorMaps::ColorMap& fused)
    {
        m_baseColorMap = ColorMaps::ColorMap{base.map, inverted};
        m_fusedColorMap = ColorMaps::ColorMap{fused.map, true};
    }
    const ColorMaps::ColorMap& GetBaseColorMap() const { return m_baseColorMap; }
    bool IsBaseColorMapInverted() const { return m_baseColorMap.inverted; }
    const ColorMaps::ColorMap& GetFusedColorMap() const { return m_fusedColorMap; }
    bool IsFusedColorMapInverted() const { return m_fusedColorMap.inverted; }
    const std::vector<std::int32_t>& GetStoredKey() const { return m_selection.key; }
    double GetThickness() const { return m_slabThickness; }

    std::vector<SegmentDisplayMode> displayModes;
    std::vector<ImagePtr> shownObjects;
};

// Gives each test the same filled segment. The values differ from those of an emptied one (slab
// mode 1 against 0, thickness 7.5 against -1, a real table against no rows), so a value that was
// not copied or not reset shows up.
class SegmentCopyClear : public workspacetest::SegmentImportFixture {
protected:
    SeriesPtr Import()
    {
        return ImportFiles(kCopyClearFolder, {std::begin(kCopyClearFiles), std::end(kCopyClearFiles)});
    }

    // A MATRIX segment of the series with a 7.5 mm maximum slab, link flags and a colour map.
    void Fill(CopyingSegment& segment, const SeriesPtr& series)
    {
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series, {-1});
        // Set directly, not through SetDisplayMode, so that filling leaves displayModes empty.
        segment.SetMode(SegmentDisplayMode::Matrix);
        // Comes after Show, so the slab under test is this one whatever showing the series may
        // have set.
        segment.SetSlabState(1, 7.5);
        segment.SetLinkFlags(6);
        segment.SetLinkNumber(4);
        segment.SetColorMaps(ColorMaps::GetColorMap(2), true, ColorMaps::GetColorMap(3));
        segment.RebuildPositionTable(-1, false);
    }
};

TEST_F(SegmentCopyClear, ACopyTakesTheContentAndReadsTheSlabFromTheSeriesOnlyWhenAsked)
{
    const SeriesPtr series = Import();
    ASSERT_TRUE(series);
    // The second case expects this value as its thickness. At 2.5 it can be confused with neither
    // the source's 7.5 nor the series' 5.0.
    const double minimum = series->GetSlabValues().minimumThickness;
    ASSERT_NEAR(minimum, 2.5, 1e-6);
    struct Case {
        const char* name;
        bool reread;
        std::int32_t storedMode;
        std::int32_t expectedMode;
        double expectedThickness;
    };
    // The source always has mode 1 and 7.5, the series always has 5.0. Without rereading, the
    // stored mode 3 is ignored and 1 with 7.5 arrives. Rereading with mode 0 gives 0 with 2.5, and
    // with mode 3 it gives 3 with 5.0.
    const Case cases[] = {
        {"the source's slab", false, 3, 1, 7.5},
        {"stored mode 0: the series' minimum, not its thickness", true, 0, 0, minimum},
        {"a stored mode with the series' thickness", true, 3, 3, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        series->SetSlabMode(c.storedMode);
        series->SetSlabThickness(5.0);
        // Source and target are new in each round, so the recorded lists start empty and the exact
        // counts below hold for every case.
        CopyingSegment source;
        Fill(source, series);
        CopyingSegment target;
        LocalChangesView targetView;
        // The target gets a view, a grid and a scroll position of its own before the copy, to show
        // afterwards that the copy leaves them alone.
        target.Place(targetView, {0, 0});
        target.SetGrid({1, 1});
        target.SetScroll({0, 1});

        target.CopyFrom(source, c.reread);
        EXPECT_EQ(target.GetSeries(), series);
        EXPECT_EQ(target.GetStoredKey(), std::vector<std::int32_t>{-1});
        EXPECT_EQ(target.GetImageSetConst().GetCount(), 5u);
        EXPECT_NE(&target.GetImageSetConst(), &source.GetImageSetConst()) << "a copy, not the same set";
        ASSERT_EQ(target.shownObjects.size(), 1u);
        // The set is copied but the image is shared: the object shown is the very one in the
        // source's current set.
        EXPECT_EQ(target.shownObjects.front(), source.GetCurrentImageSetConst().GetImage(0));
        EXPECT_EQ(target.GetSlabMode(), c.expectedMode);
        EXPECT_NEAR(target.GetThickness(), c.expectedThickness, 1e-9);
        EXPECT_EQ(target.GetLinkFlags(), 6);
        EXPECT_EQ(target.GetLinkNumber(), 4) << "the copy stays linked with the same segments";
        EXPECT_EQ(target.GetBaseColorMap(), source.GetBaseColorMap());
        EXPECT_TRUE(target.IsBaseColorMapInverted());
        EXPECT_EQ(target.GetFusedColorMap(), source.GetFusedColorMap());
        EXPECT_TRUE(target.IsFusedColorMapInverted());
        EXPECT_EQ(target.displayModes, std::vector<SegmentDisplayMode>{SegmentDisplayMode::Matrix})
            << "the mode comes last";
        // Its own views and place stay.
        EXPECT_EQ(target.GetViewGrid().size(), 1u);
        EXPECT_EQ(target.GetScrollPosition(), PackedPosition(0, 1));
    }
    // The last round leaves mode 3 in the series.
    series->SetSlabMode(0);
}

TEST_F(SegmentCopyClear, ClearingASlabSegmentLeavesItAsNewButForItsViewsModeAndLinks)
{
    const SeriesPtr series = Import();
    ASSERT_TRUE(series);
    CopyingSegment segment;
    Fill(segment, series);
    LocalChangesView first;
    LocalChangesView second;
    segment.Place(first, {0, 0});
    segment.Place(second, {0, 1});
    segment.SetGrid({1, 2});
    segment.SetScroll({0, 1});
    // Without rows at this point, the zero counts after clearing would prove nothing.
    ASSERT_GT(segment.GetTableRows(), 0);

    segment.Clear();
    EXPECT_FALSE(segment.GetSeries());
    EXPECT_TRUE(segment.GetStoredKey().empty());
    EXPECT_EQ(segment.GetImageSetConst().GetCount(), 0u);
    // The list covers the filling as well, so a single empty entry means that clearing alone went
    // through CopyImageSetFrom, once.
    ASSERT_EQ(segment.shownObjects.size(), 1u);
    EXPECT_FALSE(segment.shownObjects.front()) << "no image to show";
    EXPECT_EQ(segment.GetSlabMode(), 0);
    // An emptied segment has thickness -1, not 0, although its slab mode is 0.
    EXPECT_EQ(segment.GetThickness(), -1.0);
    EXPECT_EQ(segment.GetTableColumns(), 0);
    EXPECT_EQ(segment.GetTableRows(), 0);
    EXPECT_EQ(segment.GetPositionTable().Columns(), 0);
    EXPECT_TRUE(segment.GetColumnLengths().empty());
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 0));
    EXPECT_EQ(first.localChanges, 0u);
    EXPECT_EQ(second.localChanges, 0u);
    EXPECT_FALSE(segment.GetBaseColorMap());
    EXPECT_FALSE(segment.IsBaseColorMapInverted());
    EXPECT_FALSE(segment.GetFusedColorMap());
    EXPECT_FALSE(segment.IsFusedColorMapInverted());
    // Kept: the grid, the display mode and the links.
    EXPECT_EQ(segment.GetViewGrid().size(), 2u);
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(1, 2));
    EXPECT_EQ(segment.GetDisplayMode(), SegmentDisplayMode::Matrix);
    EXPECT_EQ(segment.GetLinkFlags(), 6);
    EXPECT_EQ(segment.GetLinkNumber(), 4);
    // Clearing must not set the mode again, not even to the same value: Matrix is still the one
    // from Fill.
    EXPECT_TRUE(segment.displayModes.empty());
}

TEST_F(SegmentCopyClear, ASegmentIsLinkedByItsFirstLinkBitAloneAndStartsWithoutLinkNumber)
{
    CopyingSegment segment;
    EXPECT_EQ(segment.GetLinkNumber(), -1);
    // Only the lowest bit counts: 6 is binary 110 and not linked, 7 is 111 and linked. The flags 6
    // that Fill sets therefore carry over in a copy without making the segment linked.
    const struct {
        std::int32_t flags;
        bool linked;
    } cases[] = {{0, false}, {1, true}, {3, true}, {6, false}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        segment.SetLinkFlags(c.flags);
        EXPECT_EQ(segment.IsLinked(), c.linked);
    }
}
}
