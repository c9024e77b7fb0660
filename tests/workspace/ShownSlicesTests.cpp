// The slices a segment's views show over pydicom's CT5N imported through the study model, with
// a 7.5 mm maximum slab on each slice (a slice's slab holds it and its neighbours 2.5 mm away):
// the given view's image, the other views' images, the slab images and their precedence, a view
// playing cine, the pinned kind and a mammography split set; four synthetic stacks side by side
// for other views that lie outside the slab; then the cut-line state one view shares with the
// others of its segment, and the views laid out again when the manager rebuilds a segment.
#include "objectmodel/VirtualSlice.h"
#include "tests/workspace/HoldingPinnedSegment.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_MammoImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shownslicestest {

using workspacetest::ImagePtr;

constexpr std::uint32_t kGiven = 1;
constexpr std::uint32_t kOther = 2;
constexpr std::uint32_t kSlab = 4;

// An image view whose cine position is the test's.
class CineView : public workspacetest::StandInView {
public:
    PackedPosition GetCinePosition() const override { return cinePosition; }
    PackedPosition cinePosition = PackedPosition::None();
};

// The marks by index into the series' images; an image of no index shows as -1.
using Marks = std::map<std::int32_t, std::uint32_t>;

class ShownSlices : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        const workspacetest::SeriesPtr series = ImportCT5N();
        ASSERT_TRUE(series);
        images = workspacetest::ImagesOf(series);
        ASSERT_EQ(images.size(), 5u);
        Settings::SetSlabsSlabOnEachSlice(true);
        segment.Show(std::make_unique<CImageSet>(images), series);
        segment.SetMode(SegmentDisplayMode::All);
        segment.SetSlabState(1, 7.5);
        segment.RebuildPositionTable(-1, false);
        ASSERT_EQ(segment.GetTableRows(), 5);
        // One column of four cells; the fifth view stands below the grid and shows nothing.
        segment.SetGrid({1, 4});
        for (std::size_t row = 0; row < views.size(); ++row)
            segment.Place(views[row], {0, static_cast<std::int32_t>(row)});
    }

    Marks MarksOf(const std::map<odm::VirtualSlice, std::uint32_t>& slices) const
    {
        Marks marks;
        for (const auto& [slice, mark] : slices) {
            std::int32_t index = -1;
            for (std::size_t i = 0; i < images.size(); ++i)
                if (slice.GetImage() == images[i])
                    index = static_cast<std::int32_t>(i);
            marks[index] = mark;
        }
        return marks;
    }

    std::vector<ImagePtr> images;
    workspacetest::TestSegment segment;
    std::array<CineView, 5> views;
};

TEST_F(ShownSlices, TheSlabCellsHoldASliceAndItsNeighbours)
{
    // What the cases below rely on: the cell of slice 1 holds slices 0 to 2, that of slice 3
    // slices 2 to 4.
    EXPECT_EQ(segment.GetImageIndexAt({0, 1}), 1);
    EXPECT_EQ(segment.GetPositionTable().At(0, 1).slabImages.size(), 3u);
    EXPECT_EQ(segment.GetImageIndexAt({0, 3}), 3);
    EXPECT_EQ(segment.GetPositionTable().At(0, 3).slabImages.size(), 3u);
}

TEST_F(ShownSlices, NoViewGivesAnEmptyAnswer)
{
    EXPECT_TRUE(segment.GetShownSlices(nullptr).empty());
}

TEST_F(ShownSlices, TheGivenViewsImageItsSlabAndTheOtherViewsAreMarked)
{
    struct Case {
        const char* name;
        PackedPosition scroll;
        std::size_t given;
        Marks expected;
    };
    const Case cases[] = {
        // Slices 0 and 2 are shown by the views before and after the given one (in address
        // order): the slab mark wins over the other view's either way; slice 1 lies in its own
        // slab and stays the given view's.
        {"the second view of four", {0, 0}, 1, {{0, kSlab}, {1, kGiven}, {2, kSlab}, {3, kOther}}},
        // Slice 4 is in the slab though no view of the grid shows it (the fifth view stands
        // outside the grid).
        {"the last view of four", {0, 0}, 3, {{0, kOther}, {1, kOther}, {2, kSlab}, {3, kGiven}, {4, kSlab}}},
        {"the first view, scrolled by one", {0, 1}, 0, {{0, kSlab}, {1, kGiven}, {2, kSlab}, {3, kOther}, {4, kOther}}},
        // Scrolled by two the last view's cell lies past the table and adds nothing.
        {"the first view, scrolled by two", {0, 2}, 0, {{1, kSlab}, {2, kGiven}, {3, kSlab}, {4, kOther}}},
        // A view placed but outside the grid is nobody's: the other views are still marked.
        {"a view outside the grid", {0, 0}, 4, {{0, kOther}, {1, kOther}, {2, kOther}, {3, kOther}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.SetScroll(c.scroll);
        EXPECT_EQ(MarksOf(segment.GetShownSlices(&views[c.given])), c.expected);
    }
}

// CT5N's five slices make one column: a slab of three leaves two slices outside it, so of three
// other views at least one shows a slab image. Four stacks side by side, one view on each, show
// the other views' images untouched by the given view's slab.
class ShownSlicesAcrossStacks : public ::testing::Test {
protected:
    ShownSlicesAcrossStacks() : m_onEachSlice(Settings::GetSlabsSlabOnEachSlice())
    {
        Settings::SetSlabsSlabOnEachSlice(true);
    }
    ~ShownSlicesAcrossStacks() override { Settings::SetSlabsSlabOnEachSlice(m_onEachSlice); }

private:
    bool m_onEachSlice;
};

TEST_F(ShownSlicesAcrossStacks, TheOtherViewsImagesOutsideTheSlabKeepTheirMark)
{
    workspacetest::SeriesKeeper keeper;
    std::vector<seriesstandin::ImageSpec> specs;
    for (std::int32_t stack = 1; stack <= 4; ++stack)
        for (std::int32_t slice = 1; slice <= 5; ++slice) {
            const std::int32_t number = (stack - 1) * 5 + slice;
            auto spec =
                workspacetest::Axial(workspacetest::Uid("shownstacks", number), number, 2.5 * slice, {stack, slice});
            spec.sopClass = seriesstandin::kEnhancedCtImageStorage;
            specs.push_back(spec);
        }
    const workspacetest::SeriesPtr series = keeper.SeriesOf(specs);
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(series);
    workspacetest::TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(images), series, {1, -1});
    segment.SetMode(SegmentDisplayMode::Matrix);
    segment.SetSlabState(1, 7.5);
    segment.RebuildPositionTable(-1, false);
    ASSERT_EQ(segment.GetTableColumns(), 4);
    segment.SetGrid({4, 1});
    segment.SetScroll({0, 2});
    std::array<workspacetest::StandInView, 4> views;
    for (std::size_t column = 0; column < views.size(); ++column)
        segment.Place(views[column], {static_cast<std::int32_t>(column), 0});

    // The image of stack s, slice r is entry (s - 1) * 5 + r - 1.
    std::map<ImagePtr, std::uint32_t> expected{{images[1], kSlab}, {images[2], kGiven}, {images[3], kSlab}};
    for (std::size_t stack = 1; stack < 4; ++stack)
        expected[images[stack * 5 + 2]] = kOther;
    std::map<ImagePtr, std::uint32_t> marks;
    for (const auto& [slice, mark] : segment.GetShownSlices(&views[0]))
        marks[slice.GetImage()] = mark;
    EXPECT_EQ(marks, expected);
}

TEST_F(ShownSlices, APlayingViewAnswersWhereItsCineStandsAlone)
{
    CineView& playing = views[0];
    playing.cinePlaying = true;
    struct Case {
        const char* name;
        PackedPosition cine;
        Marks expected;
    };
    const Case cases[] = {
        {"cine at slice 3", {0, 3}, {{2, kSlab}, {3, kGiven}, {4, kSlab}}},
        // Past the table the other views still count for nothing.
        {"cine past the table", {0, 5}, {}},
        {"cine at no position", PackedPosition::None(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playing.cinePosition = c.cine;
        EXPECT_EQ(MarksOf(segment.GetShownSlices(&playing)), c.expected);
    }
}

TEST_F(ShownSlices, AViewWithoutAnImageSideShowsNoSlice)
{
    // A section view takes the third cell.
    workspacetest::PlainView section;
    segment.RemoveViewFromGrid(&views[2]);
    segment.Place(section, {0, 2});
    EXPECT_EQ(MarksOf(segment.GetShownSlices(&views[0])), (Marks{{0, kGiven}, {1, kSlab}, {3, kOther}}));
    EXPECT_EQ(MarksOf(segment.GetShownSlices(&section)), (Marks{{0, kOther}, {1, kOther}, {3, kOther}}));
}

TEST_F(ShownSlices, APinnedImageViewIsMarkedWithItsSlab)
{
    pinnedtest::ImageView view;
    workspacetest::HoldingPinnedSegment pinned;
    pinned.Hold(view);
    pinned.Show(segment.GetImageSelection(0).series);
    pinned.SetSlabState(1, 7.5);
    pinned.RebuildPositionTable(-1, false);
    pinned.SetScrollOffset({0, 2}, {0, 0});
    EXPECT_EQ(MarksOf(pinned.GetShownSlices(&view)), (Marks{{1, kSlab}, {2, kGiven}, {3, kSlab}}));
}

// The segment with one view put straight into its grid.
class ViewedMammoSegment : public CSegment_MammoImage {
public:
    void Place(ISegmentView& view)
    {
        m_viewGrid[&view] = {0, 0};
        m_gridSize = {1, 1};
    }
};

TEST(MammographyShownSlices, TheViewsImageIsThatOfTheSplitSetShown)
{
    // Four mammograms make four sets of one image each; the third is shown.
    workspacetest::SeriesKeeper keeper;
    const workspacetest::SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("shownmammo", 4, 1.0));
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 4u);
    CImageSet whole(images);
    whole.UpdateSingleSeries(true);
    ViewedMammoSegment segment;
    workspacetest::StandInView view;
    segment.Place(view);
    ImagePtr shown = images[2];
    segment.SetImageSet(&whole, {0, 0}, shown, 0, -1.0, false);
    ASSERT_EQ(segment.GetCurrentImageSetConst().GetImage(0), images[2]);

    const auto slices = segment.GetShownSlices(&view);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices.begin()->first.GetImage(), images[2]);
    EXPECT_EQ(slices.begin()->second, kGiven);
}

// ---------------------------------------------------------------------- shared cut-line state

// A view that records whose cut-line state it took.
class CutLineView : public workspacetest::StandInView {
public:
    bool HasWindow() const override { return window; }
    void CopyCutLineState(const ISegmentView& other) override { copiedFrom.push_back(&other); }
    bool window = true;
    std::vector<const ISegmentView*> copiedFrom;
};

class SharedCutLines : public ::testing::Test {
protected:
    SharedCutLines()
    {
        segment.SetGrid({1, 4});
        for (std::size_t row = 0; row < views.size(); ++row)
            segment.Place(views[row], {0, static_cast<std::int32_t>(row)});
        views[3].window = false;
    }
    void ExpectSharedFrom(std::size_t given)
    {
        for (std::size_t index = 0; index < views.size(); ++index) {
            SCOPED_TRACE(index);
            if (index == given) {
                EXPECT_TRUE(views[index].copiedFrom.empty());
                EXPECT_EQ(views[index].invalidations, 0);
                continue;
            }
            EXPECT_EQ(views[index].copiedFrom, std::vector<const ISegmentView*>{&views[given]});
            // A view without a window takes the state but has nothing to redraw.
            EXPECT_EQ(views[index].invalidations, views[index].window ? 1 : 0);
        }
    }

    workspacetest::TestSegment segment;
    std::array<CutLineView, 4> views;
};

TEST_F(SharedCutLines, EveryOtherViewTakesTheViewsState)
{
    segment.ShareCutLineState(&views[1]);
    ExpectSharedFrom(1);
}

TEST_F(SharedCutLines, NoViewChangesNothing)
{
    segment.ShareCutLineState(nullptr);
    for (const CutLineView& view : views) {
        EXPECT_TRUE(view.copiedFrom.empty());
        EXPECT_EQ(view.invalidations, 0);
    }
}

TEST_F(SharedCutLines, TheFramesCommandReachesTheSegmentThroughTheViewBridge)
{
    {
        const workspacetest::RegisteredBridge bridge(views[2]);
        segment.ShareCutLineState(workspacetest::OneViewBridge::FrameViewOf(views[2]));
    }
    ExpectSharedFrom(2);
    // A frame view the bridge does not know shares nothing.
    CutLineView unknown;
    const workspacetest::RegisteredBridge bridge(views[2]);
    segment.ShareCutLineState(workspacetest::OneViewBridge::FrameViewOf(unknown));
    EXPECT_EQ(views[0].copiedFrom.size(), 1u);
}

// ---------------------------------------------------------------------- rebuilding a segment

// Records the view-map rebuilds and view updates it is asked for, in order.
class RecordingSegment : public workspacetest::TestSegment {
public:
    void RebuildViewMap(bool restorePosition) override
    {
        calls.push_back(restorePosition ? "view map, restoring" : "view map");
        TestSegment::RebuildViewMap(restorePosition);
    }
    void UpdateAllViews(bool forceImage, bool resetRenderer) override
    {
        calls.push_back(std::string("views") + (forceImage ? ", forced" : "") + (resetRenderer ? ", reset" : ""));
        TestSegment::UpdateAllViews(forceImage, resetRenderer);
    }
    std::vector<std::string> calls;
};

TEST(SegmentRebuild, TheManagerLaysTheViewsOutAgainThenUpdatesThem)
{
    // The pane and its view outlive the manager that deletes the segment.
    workspacetest::StandInPane pane;
    workspacetest::StandInView view;
    CSegmentManager manager;
    pane.views.push_back(&view);
    auto ownedSegment = std::make_unique<RecordingSegment>();
    auto* segment = ownedSegment.get();
    segment->AddPane(pane);
    segment->Place(view, {0, 0});
    segment->SetGrid({1, 1});
    manager.AddSegment(std::move(ownedSegment));
    segment->calls.clear();

    manager.RebuildSegment(segment);
    EXPECT_EQ(segment->calls, (std::vector<std::string>{"view map, restoring", "views"}));
}

}
