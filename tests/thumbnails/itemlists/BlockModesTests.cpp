/*
 * Drives a study block through its display modes, filters and sort modes, and checks which of its
 * grids take part in each change. Most tests follow one path: a row of a case table sets the
 * block's fields directly, one call is made on the block, and the grids are asked what reached
 * them. Grids are known by name, so an expected result is a plain set of names and a grid reached
 * by mistake shows up as well as one left out. Where rows change the block, NewBlock comes first
 * and the grids are made after it, because both hold state from the row before.
 */
#include "tests/thumbnails/itemlists/ItemListScene.h"

#include "thumbnails/model/CThumbItemInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace itemliststest {
namespace {

using Texts = std::vector<std::string>;

// A block holding, after its own annotations and all-images grids, two series grids, a
// key-object grid and a signature grid of the first series.
class BlockModes : public ItemListScene {
protected:
    // Needs a block that already has its annotations and all-images grids, since both find results
    // are dereferenced unchecked. Calling it again after NewBlock replaces all the names, the two
    // series and the selection, so a GridPtr or record taken earlier belongs to the previous
    // block. "signed" shares its series with "series 1" and differs from it by the sub-kind 1.
    void MakeGrids()
    {
        grids.clear();
        grids["annotations"] = *block->FindAnnotationsGrid();
        grids["all images"] = *block->FindAllImagesGrid();
        first = Series(1);
        second = Series(2);
        grids["series 1"] = SeriesGrid(first);
        grids["series 2"] = SeriesGrid(second);
        keyObjects = new kos::KeyObjectSelection();
        grids["key objects"] = Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, keyObjects);
        grids["signed"] = Grid(CThumbGridInfo::kSeriesGrid, first, nullptr, 1);
    }
    // The names of the grids that pass the test, in name order.
    std::set<std::string> GridsWhere(const std::function<bool(const GridPtr&)>& test) const
    {
        std::set<std::string> names;
        for (const auto& [name, grid] : grids) {
            if (test(grid))
                names.insert(name);
        }
        return names;
    }

    // Holds references to the grids of the block that was current at the last MakeGrids. It has to
    // be refilled after NewBlock, or the checks would look at grids the new block does not have.
    std::map<std::string, GridPtr> grids;
    SeriesPtr first;
    SeriesPtr second;
    SelectionPtr keyObjects;
};

TEST_F(BlockModes, AnswersWhichGridsItHas)
{
    EXPECT_FALSE(block->HasWaveformGrid());
    EXPECT_FALSE(block->HasKeyObjectGrid());
    MakeGrids();
    // A separate record object with the same study, kind, sub-kind and series as the grid's own. A
    // true answer for it means that records are matched by content and not by address.
    const RecordPtr sameSeries(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    sameSeries->SetSeries(first);
    const SelectionPtr otherKeyObjects(new kos::KeyObjectSelection());
    struct Case {
        const char* question;
        bool answer;
        bool expected;
    };
    // All the answers are taken here, while the array is initialised, and not in the loop below.
    // That is why "waveforms" is false in this table although the test adds such a grid further
    // down.
    const Case cases[] = {
        {"no record", block->HasGridFor(nullptr), false},
        {"an equal record of a series grid", block->HasGridFor(sameSeries), true},
        {"the record of a signature grid", block->HasGridFor(grids["signed"]->GetGridInfo()), false},
        {"the annotations record", block->HasGridFor(grids["annotations"]->GetGridInfo()), false},
        {"waveforms", block->HasWaveformGrid(), false},
        {"key objects", block->HasKeyObjectGrid(), true},
        {"this selection", block->HasKeyObjectGridFor(keyObjects), true},
        {"another selection", block->HasKeyObjectGridFor(otherKeyObjects), false},
        {"no selection", block->HasKeyObjectGridFor(nullptr), false},
        {"a grid's window", block->HasGridWindow(grids["series 2"]->m_hWnd), true},
        {"the palette's window", block->HasGridWindow(palette.m_hWnd), false},
        {"no window", block->HasGridWindow(nullptr), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, c.expected) << c.question;
    // Added after the table, so that the same question now has to turn from false to true.
    Grid(CThumbGridInfo::kWaveformsGrid);
    EXPECT_TRUE(block->HasWaveformGrid());
}

TEST_F(BlockModes, RedrawsWithErasingTheGridsTheFilterOrModeShows)
{
    // The table names the record instead of holding it, because the grids are made anew for each
    // row and no record exists yet when the table is built.
    enum RecordGiven { kNone, kFirstSeries, kSigned };
    struct Case {
        const char* name;
        std::int32_t mode;
        bool filter;
        bool signature;
        RecordGiven record;
        std::set<std::string> redrawn;
    };
    // The signature decides first, then the filter, then the mode. Tabbed and Separated redraw the
    // grid of the record, or without a record the series and key-object grids; "signed" stays out,
    // being of a sub-kind. All mode redraws the same two grids whatever the record. In signature
    // mode a record that is not the signature grid's own, such as that of "series 1", leaves
    // nothing to redraw.
    const Case cases[] = {
        {"filter on, whatever record", CThmbStudyInfo::kTabbedMode, true, false, kFirstSeries, {"annotations"}},
        {"Tabbed, a series", CThmbStudyInfo::kTabbedMode, false, false, kFirstSeries, {"series 1"}},
        {"Tabbed, no record",
         CThmbStudyInfo::kTabbedMode,
         false,
         false,
         kNone,
         {"series 1", "series 2", "key objects"}},
        {"Separated, no record",
         CThmbStudyInfo::kSeparatedMode,
         false,
         false,
         kNone,
         {"series 1", "series 2", "key objects"}},
        {"All, a series", CThmbStudyInfo::kAllMode, false, false, kFirstSeries, {"all images", "key objects"}},
        {"All, a signature record", CThmbStudyInfo::kAllMode, false, false, kSigned, {"all images", "key objects"}},
        {"signature mode, no record", CThmbStudyInfo::kTabbedMode, false, true, kNone, {"signed"}},
        {"signature mode, its record", CThmbStudyInfo::kTabbedMode, false, true, kSigned, {"signed"}},
        {"signature mode, a series", CThmbStudyInfo::kTabbedMode, false, true, kFirstSeries, {}},
        {"a mode of no meaning", 7, false, false, kNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new block each time: the deferred repaint a redraw leaves stays until a timer tick.
        NewBlock();
        MakeGrids();
        // Every grid is marked, also those that must not be redrawn. A marked grid missing from
        // the expected set therefore has to report neither a deferred repaint nor a deferred
        // erase.
        for (const auto& [name, grid] : grids)
            grid->MarkWaitingCell(0);
        block->m_seriesDisplayMode = c.mode;
        block->m_annotationsFilter = c.filter;
        block->m_signatureFilter = c.signature ? utility::intrusive_ptr<sig::Signature>(new FilterSignature) : nullptr;
        // Read after MakeGrids, so that the record comes from a grid of the block under test.
        const RecordPtr record = c.record == kFirstSeries ? grids["series 1"]->GetGridInfo()
                                 : c.record == kSigned    ? grids["signed"]->GetGridInfo()
                                                          : nullptr;
        block->RedrawGrids(record);
        EXPECT_EQ(GridsWhere([](const GridPtr& grid) { return grid->HasDeferredRepaint(); }), c.redrawn);
        EXPECT_EQ(GridsWhere([](const GridPtr& grid) { return grid->HasDeferredErase(); }), c.redrawn);
    }
}

TEST_F(BlockModes, TheAnnotationsFilterGivesTheImageModeToTheBaseAndAllImagesGrids)
{
    struct Case {
        const char* name;
        bool was;
        bool on;
        std::int32_t mode;
        bool filterAfter;
        bool singleSeriesAfter;
        std::set<std::string> withBlockMode;
        int annotationsMode;
    };
    // The grids that take the block's own image mode when the filter is off. The first row expects
    // them too, so the mode is handed out even when the filter was off already.
    const std::set<std::string> takers{"series 1", "series 2", "all images"};
    // The single-series flag starts true and is cleared in one row: the filter goes from on to
    // off, outside All mode, with several grids. Turning it off in All mode, turning it on, or
    // leaving it off keeps the flag.
    const Case cases[] = {
        {"off while off", false, false, CThmbStudyInfo::kTabbedMode, false, true, takers, 11},
        {"off with several grids", true, false, CThmbStudyInfo::kTabbedMode, false, false, takers, 11},
        {"off in All mode", true, false, CThmbStudyInfo::kAllMode, false, true, takers, 11},
        {"on", false, true, CThmbStudyInfo::kTabbedMode, true, true, {}, CThumbGrid::kImageModeAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock();
        MakeGrids();
        // A marker value: finding 11 afterwards means that the call left the annotations grid
        // alone, while turning the filter on has to replace it with kImageModeAll.
        grids["annotations"]->SetImageMode(11);
        block->m_imagesDisplayMode = CThumbGrid::kImageModeFirstMiddleLast;
        block->m_seriesDisplayMode = c.mode;
        block->m_annotationsFilter = c.was;
        block->m_singleSeries = true;
        block->SetAnnotationsFilter(c.on);
        EXPECT_EQ(block->m_annotationsFilter, c.filterAfter);
        EXPECT_EQ(block->m_singleSeries, c.singleSeriesAfter);
        EXPECT_EQ(GridsWhere([](const GridPtr& grid) {
                      return grid->GetImageMode() == CThumbGrid::kImageModeFirstMiddleLast;
                  }),
                  c.withBlockMode);
        EXPECT_EQ(grids["annotations"]->GetImageMode(), c.annotationsMode);
        // Grids of a sub-kind or of key objects always show all their items.
        EXPECT_EQ(grids["key objects"]->GetImageMode(), CThumbGrid::kImageModeAll);
        EXPECT_EQ(grids["signed"]->GetImageMode(), CThumbGrid::kImageModeAll);
    }
}

TEST_F(BlockModes, TheImageModeReachesTheGridsOnlyWhileTheFilterIsOff)
{
    for (const bool filter : {false, true}) {
        SCOPED_TRACE(filter ? "filter on" : "filter off");
        NewBlock();
        MakeGrids();
        block->m_annotationsFilter = filter;
        block->SetImageMode(CThumbGrid::kImageModeMiddle);
        // The block remembers the mode in both cases, so a mode chosen under the filter is not
        // lost even though no grid receives it yet.
        EXPECT_EQ(block->m_imagesDisplayMode, CThumbGrid::kImageModeMiddle);
        const std::set<std::string> expected =
            filter ? std::set<std::string>() : std::set<std::string>({"series 1", "series 2", "all images"});
        EXPECT_EQ(GridsWhere([](const GridPtr& grid) { return grid->GetImageMode() == CThumbGrid::kImageModeMiddle; }),
                  expected);
    }
}

TEST_F(BlockModes, LeavingAllModeClearsTheSingleFlagsByWhatTheAllImagesGridHeld)
{
    struct Case {
        const char* name;
        std::int32_t from;
        std::int32_t to;
        std::vector<int> imagesPerSeries;
        bool singleSeriesAfter;
        bool singleImageAfter;
    };
    // The two flags are judged apart. With {1, 1} there are two series, so the single-series flag
    // goes, but no series has more than one image, so the single-image flag stays; with {2} it is
    // the other way round. The last two rows have the contents that clear both flags, {2, 2}, and
    // keep them because the block does not leave All mode.
    const Case cases[] = {
        {"one series of one image", CThmbStudyInfo::kAllMode, CThmbStudyInfo::kTabbedMode, {1}, true, true},
        {"one series of two images", CThmbStudyInfo::kAllMode, CThmbStudyInfo::kTabbedMode, {2}, true, false},
        {"two series of one image", CThmbStudyInfo::kAllMode, CThmbStudyInfo::kSeparatedMode, {1, 1}, false, true},
        {"two series of two images", CThmbStudyInfo::kAllMode, CThmbStudyInfo::kTabbedMode, {2, 2}, false, false},
        {"staying in All", CThmbStudyInfo::kAllMode, CThmbStudyInfo::kAllMode, {2, 2}, true, true},
        {"Tabbed to Separated", CThmbStudyInfo::kTabbedMode, CThmbStudyInfo::kSeparatedMode, {2, 2}, true, true},
    };
    // Runs on over the rows, from 11 upwards, so no two series of this test share a number.
    int nextSeries = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock();
        for (const int images : c.imagesPerSeries) {
            const SeriesPtr each = Series(++nextSeries);
            for (int number = 1; number <= images; ++number)
                Image(each, number);
            SeriesGrid(each);
        }
        block->m_seriesDisplayMode = c.from;
        // Both flags start true because the change of mode is expected to clear them or leave
        // them; starting from false would hide a missing clear.
        block->m_singleSeries = true;
        block->m_singleImageSeries = true;
        block->SetDisplayMode(c.to);
        EXPECT_EQ(block->m_seriesDisplayMode, c.to);
        EXPECT_EQ(block->m_singleSeries, c.singleSeriesAfter);
        EXPECT_EQ(block->m_singleImageSeries, c.singleImageAfter);
    }
}

TEST_F(BlockModes, ResortingTheGridsKeepsTheSelectedTab)
{
    (void)block->CreateTabControl();
    first = Series(1);
    second = Series(2);
    const SeriesPtr third = Series(3);
    // Out of the grid order on purpose.
    const GridPtr gridOfThird = SeriesGrid(third);
    const GridPtr gridOfFirst = SeriesGrid(first);
    const GridPtr gridOfSecond = SeriesGrid(second);
    for (const GridPtr& grid : {gridOfThird, gridOfFirst, gridOfSecond})
        block->AddGridTab(grid->GetGridInfo());
    // Among the series grids the selected one stands at index 2 now and at index 1 after the sort.
    // The selection must therefore follow the grid and not its position.
    block->m_tabs.SelectGridTab(gridOfSecond);
    EXPECT_EQ(block->m_tabs.GetCurrentGrid(), gridOfSecond->GetGridInfo()) << "selected before";

    block->ResortGrids();
    std::vector<GridPtr> seriesGrids;
    for (const GridPtr& grid : block->m_grids) {
        if (CThmbStudyInfo::IsGridOfKind(grid, CThumbGridInfo::kSeriesGrid))
            seriesGrids.push_back(grid);
    }
    EXPECT_EQ(seriesGrids, (std::vector<GridPtr>{gridOfFirst, gridOfSecond, gridOfThird}));
    EXPECT_EQ(block->m_tabs.GetCurrentGrid(), gridOfSecond->GetGridInfo());
    // The sort may neither lose a tab nor leave a second one for the same grid.
    EXPECT_EQ(block->m_tabs.GetItemCount(), 3);
}

TEST_F(BlockModes, ANewImagesSortModeResortsOnlyTheSeriesGrids)
{
    first = Series(1);
    const ImagePtr images[] = {Image(first, 1), Image(first, 2), Image(first, 3)};
    // Descending instance numbers: the study gave its series the reverse order.
    first->SetOrdering(5);
    const auto Ascending = [&](const GridPtr& grid) {
        ItemList items;
        for (const ImagePtr& image : images)
            items.emplace_back(image);
        // A group end is the index of the group's last item: three images in one group end at 2.
        GroupEnds groupEnds{2};
        grid->SetItems(items, groupEnds);
    };
    const auto Items = [](const GridPtr& grid) {
        ItemList items;
        for (int index = 0; index < grid->GetItemCount(); ++index)
            items.push_back(grid->GetItem(index));
        return Describe(items);
    };
    struct Case {
        const char* name;
        std::int32_t mode;
        Texts seriesGrid;
    };
    const Texts ascending{"image 1", "image 2", "image 3"};
    // All three modes are stored in the block as given, but 12 and -1 leave the series grid in the
    // order it was filled.
    const Case cases[] = {
        {"a known mode", 5, {"image 3", "image 2", "image 1"}},
        {"beyond the known modes", 12, ascending},
        {"below them", -1, ascending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock();
        const GridPtr seriesGrid = SeriesGrid(first);
        // Shows the same series as the grid above, but its sub-kind keeps it out of the sort even
        // for mode 5.
        const GridPtr signedGrid = Grid(CThumbGridInfo::kSeriesGrid, first, nullptr, 1);
        const GridPtr allImages = *block->FindAllImagesGrid();
        for (const GridPtr& grid : {seriesGrid, signedGrid, allImages})
            Ascending(grid);
        block->SetImagesSortMode(c.mode);
        EXPECT_EQ(block->m_imagesSortMode, c.mode);
        EXPECT_EQ(Items(seriesGrid), c.seriesGrid);
        EXPECT_EQ(Items(signedGrid), ascending);
        EXPECT_EQ(Items(allImages), ascending);
    }
}

}
}
