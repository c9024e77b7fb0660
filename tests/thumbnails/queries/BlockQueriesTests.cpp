#include "tests/thumbnails/queries/QueryScene.h"

#include "thumbnails/model/CThumbItemInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace queriestest {
namespace {

using BlockQueries = QueryScene;

TEST_F(BlockQueries, AskOnlyTheGridsTheModeAndFilterShow)
{
    struct Case {
        const char* name;
        std::int32_t mode;
        bool filter;
        bool signature;
        Tab tab;
        std::uint32_t selected;
        std::uint32_t shown;
        std::optional<Texts> slices; // None: no list at all.
        std::size_t containers;
        Texts items;
    };
    const Texts annotated{"image 1"};
    const Case cases[] = {
        // The counts look beneath the filter at the all-images grid; the rest is the filter's.
        {"All, filter on", CThmbStudyInfo::kAllMode, true, false, Tab::None, 2, 2, annotated, 1, annotated},
        // The key-object grids beside the all-images grid are not asked.
        {"All", CThmbStudyInfo::kAllMode, false, false, Tab::None, 2, 2, Texts{"image 1", "image 2"}, 1,
         Texts{"image 1", "image 2"}},
        {"Tabbed, no tab", CThmbStudyInfo::kTabbedMode, false, false, Tab::None, 0, 0, std::nullopt, 0, {}},
        {"Tabbed, a series tab", CThmbStudyInfo::kTabbedMode, false, false, Tab::SeriesA, 3, 3,
         Texts{"image 3", "image 4", "image 5"}, 1, Texts{"image 3", "image 4", "image 5"}},
        {"Tabbed, a series tab, filter on", CThmbStudyInfo::kTabbedMode, true, false, Tab::SeriesA, 3, 3, annotated, 1,
         annotated},
        // Of the two key-object grids only the first has a selection: one container.
        {"Tabbed, the key-object tab", CThmbStudyInfo::kTabbedMode, false, false, Tab::KeyObjects, 1, 2,
         Texts{"image 6"}, 1, Texts{"image 6"}},
        {"Separated", CThmbStudyInfo::kSeparatedMode, false, false, Tab::None, 4, 6,
         Texts{"image 3", "image 4", "image 5", "image 6"}, 2, Texts{"image 3", "image 4", "image 5", "image 6"}},
        {"Separated, filter on", CThmbStudyInfo::kSeparatedMode, true, false, Tab::None, 4, 6, annotated, 1, annotated},
        // The signature filter turns the annotations filter off.
        {"signature mode", CThmbStudyInfo::kTabbedMode, true, true, Tab::None, 0, 0, std::nullopt, 0,
         Texts{"image 9", "image 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c.mode, c.filter, c.signature, c.tab);

        EXPECT_EQ(block->CountSelectedItems(), c.selected);
        EXPECT_EQ(block->CountShownImages(), c.shown);
        const std::optional<SplicedList<odm::VirtualSlice>> slices = block->GetSelectedSlices();
        ASSERT_EQ(slices.has_value(), c.slices.has_value());
        if (slices) {
            EXPECT_EQ(DescribeSlices(*slices), *c.slices);
            EXPECT_EQ(slices->Get().Parts().size(), c.containers);
        }
        std::vector<CThumbItemInfo> items{CThumbItemInfo(images[0])};
        block->AppendSelectedItems(items);
        Texts expected{"image 1"}; // The item the list held before.
        expected.insert(expected.end(), c.items.begin(), c.items.end());
        EXPECT_EQ(Describe(items), expected);
    }
}

TEST_F(BlockQueries, ABlockWithoutGridsAnswersNothing)
{
    MakeGrids(false);
    block->m_grids.clear();
    for (const std::int32_t mode :
         {CThmbStudyInfo::kTabbedMode, CThmbStudyInfo::kSeparatedMode, CThmbStudyInfo::kAllMode}) {
        SCOPED_TRACE(mode);
        block->m_seriesDisplayMode = mode;
        EXPECT_EQ(block->CountSelectedItems(), 0u);
        EXPECT_EQ(block->CountShownImages(), 0u);
        EXPECT_FALSE(block->GetSelectedSlices().has_value());
        std::vector<CThumbItemInfo> items;
        block->AppendSelectedItems(items);
        EXPECT_TRUE(items.empty());
    }
}

TEST_F(BlockQueries, TheItemUnderAScreenPointComesFromTheFirstVisibleGridThatHasOne)
{
    MakeGrids(false);
    palette.SetWindowPos(nullptr, 30, 50, 300, 600, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Placed over one another, so that one screen point lies in each of them: series A (three
    // items, its first row ends in an empty cell), series B (four items) hidden, then the
    // key-object grid.
    const RECT place{0, 0, 300, 200};
    for (const char* name : {"series A", "series B", "key objects 1"}) {
        const GridPtr& grid = grids[name];
        grid->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
        grid->ShowGrid(SW_SHOW);
    }
    Fill(grids["series B"], {8, 8, 8, 8}, false);
    grids["series B"]->ShowGrid(SW_HIDE);

    RECT first{};
    ASSERT_TRUE(grids["series A"]->GetItemRect(0, first));
    RECT last{};
    ASSERT_TRUE(grids["series A"]->GetItemRect(2, last));
    ASSERT_EQ(first.top, last.top) << "the three items share the first row";
    const int cell = grids["series A"]->GetCellSize();
    ASSERT_GE(place.right, last.right + cell) << "a fourth cell fits the row";

    const auto Screen = [&](POINT client) {
        grids["series A"]->ClientToScreen(&client);
        return client;
    };
    struct Case {
        const char* name;
        POINT client; // In the grids' client coordinates.
        const char* item;
    };
    const Case cases[] = {
        {"the first cell", {first.left + 2, first.top + 2}, "image 3"},
        {"the third cell", {last.left + 2, last.top + 2}, "image 5"},
        // Empty in series A; series B has an item there but is hidden; the key-object grid has none.
        {"series A's empty cell", {last.right + 2, last.top + 2}, "other"},
        {"below every item", {first.left + 2, first.top + cell + 2}, "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(block->GetItemAtScreenPoint(Screen(c.client))), c.item);
    }

    // Series B shown: its item under series A's empty cell answers.
    grids["series B"]->ShowGrid(SW_SHOW);
    EXPECT_EQ(Describe(block->GetItemAtScreenPoint(Screen({last.right + 2, last.top + 2}))), "image 8");
    // The key-object grid's only item lies under series A's first, which answers first.
    EXPECT_EQ(Describe(block->GetItemAtScreenPoint(Screen({first.left + 2, first.top + 2}))), "image 3");
}

TEST_F(BlockQueries, TheGridUnderAScreenPointIsFoundByItsStripAsLaidOut)
{
    MakeGrids(false);
    palette.SetWindowPos(nullptr, 40, 70, 300, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    palette.m_vertical = true;
    palette.m_scrollPos = 25;
    block->m_origin = POINT{0, 100};
    block->m_rcHeaderBand = RECT{0, 0, 300, 45};
    // Series A's strip begins under the 45-pixel header band.
    block->m_gridCaptionRects[grids["series A"]] = RECT{0, 30, 300, 46};
    block->m_gridCaptionRects[grids["series B"]] = RECT{0, 180, 300, 196};

    // Block coordinates to screen: the block's origin, the palette's scroll offset, the palette.
    const auto Screen = [&](POINT point) {
        point.x += block->m_origin.x;
        point.y += block->m_origin.y - palette.m_scrollPos;
        palette.ClientToScreen(&point);
        return point;
    };
    struct Case {
        const char* name;
        POINT point; // Block coordinates.
        const char* grid;
    };
    const Case cases[] = {
        {"series A's strip under the header band", {150, 35}, "series A"},
        {"series A's strip below the band", {299, 45}, "series A"},
        {"series A's strip's lower edge", {150, 46}, nullptr},
        {"series B's strip", {0, 180}, "series B"},
        {"between the strips", {150, 100}, nullptr},
        {"right of the strips", {300, 35}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GridPtr found = block->GetGridAtScreenPoint(Screen(c.point));
        EXPECT_EQ(found, c.grid != nullptr ? grids[c.grid] : nullptr);
    }
}

TEST_F(BlockQueries, TheSeriesOfATabOrAGrid)
{
    struct Case {
        const char* name;
        std::int32_t mode;
        bool filter;
        Tab tab;
        const char* grid;      // Asked with GetSeriesOfGrid; null asks with none.
        const char* tabSeries; // "A", or null.
        const char* series;
    };
    const Case cases[] = {
        {"Tabbed, series A", CThmbStudyInfo::kTabbedMode, false, Tab::SeriesA, "series A", "A", "A"},
        {"Tabbed, series B's grid", CThmbStudyInfo::kTabbedMode, false, Tab::SeriesA, "series B", "A", "B"},
        {"Separated, series B's grid", CThmbStudyInfo::kSeparatedMode, false, Tab::None, "series B", nullptr, "B"},
        {"no grid", CThmbStudyInfo::kTabbedMode, false, Tab::SeriesA, nullptr, "A", nullptr},
        {"a key-object grid", CThmbStudyInfo::kTabbedMode, false, Tab::KeyObjects, "key objects 1", nullptr, nullptr},
        {"a signed grid of series A", CThmbStudyInfo::kTabbedMode, false, Tab::SeriesA, "signed valid", "A", "A"},
        {"All", CThmbStudyInfo::kAllMode, false, Tab::SeriesA, "series A", "A", nullptr},
        {"the filter on", CThmbStudyInfo::kSeparatedMode, true, Tab::None, "series A", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c.mode, c.filter, false, c.tab);
        const auto Named = [&](const char* name) -> SeriesPtr {
            if (name == nullptr)
                return nullptr;
            return std::string(name) == "A" ? seriesA : seriesB;
        };
        EXPECT_EQ(block->GetCurrentTabSeries(), Named(c.tabSeries));
        EXPECT_EQ(block->GetSeriesOfGrid(c.grid != nullptr ? grids[c.grid] : nullptr), Named(c.series));
    }

    // A grid of another block, and a block that shows no grid.
    MakeGrids(false);
    const GridPtr stranger(new CThumbGrid(nullptr, grids["series A"]->GetGridInfo(), CThumbGrid::kImageModeAll));
    EXPECT_EQ(block->GetSeriesOfGrid(stranger), nullptr);
    const GridPtr seriesGrid = grids["series A"];
    block->m_grids = {seriesGrid};
    EXPECT_EQ(block->GetSeriesOfGrid(seriesGrid), seriesA);
    block->m_signatureFilter = new FilterSignature();
    EXPECT_EQ(block->CountShownGrids(), 0);
    EXPECT_EQ(block->GetSeriesOfGrid(seriesGrid), nullptr);
}

TEST_F(BlockQueries, AGridIsFoundByAnEqualRecord)
{
    MakeGrids(false);
    const RecordPtr sameAsA(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    sameAsA->SetSeries(seriesA);
    const RecordPtr signedA(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, 2));
    signedA->SetSeries(seriesA);
    EXPECT_EQ(block->FindGridForRecord(sameAsA), grids["series A"]);
    EXPECT_EQ(block->FindGridForRecord(signedA), grids["signed failed"]);
    EXPECT_EQ(block->FindGridForRecord(nullptr), nullptr);
    // All-images and annotations records equal no record, not even their own.
    EXPECT_EQ(block->FindGridForRecord(grids["all images"]->GetGridInfo()), nullptr);
    EXPECT_EQ(block->FindGridForRecord(grids["annotations"]->GetGridInfo()), nullptr);
}

}
}
