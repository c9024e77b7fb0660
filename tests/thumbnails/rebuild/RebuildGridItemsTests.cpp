// Rebuilding a study block's grid items: the single flags that items contradict are cleared and
// the block rebuilds in the mode that follows, the palette's layout is marked stale, and signature
// mode only re-sorts the signed series' grids. The block is the item-list scene's, its images
// CT_small copies with the instance numbers the test gives.
#include "tests/studies/LoaderTestSupport.h"
#include "tests/thumbnails/itemlists/ItemListScene.h"

#include "thumbnails/model/CThumbItemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemliststest {
namespace {

using Texts = std::vector<std::string>;

class RebuildGridItems : public ItemListScene {
protected:
    // The series grid of a new series of the study with images numbered 1 to `images`.
    GridPtr SeriesGridOf(int images)
    {
        const SeriesPtr of = Series(++m_series);
        for (int number = 1; number <= images; ++number)
            Image(of, number);
        return SeriesGrid(of);
    }

    static Texts ItemsOf(const GridPtr& grid)
    {
        Texts texts;
        for (int i = 0; i < grid->GetItemCount(); ++i)
            texts.push_back(Describe(grid->GetItem(i)));
        return texts;
    }

    // A key-object grid of a selection of one reference, to a new placeholder of `of` with that
    // number.
    GridPtr KeyObjectGridOf(const SeriesPtr& of, int number)
    {
        const std::string sopUid = itemstest::kRoot + "9." + std::to_string(++m_references);
        Placeholder(of, number, sopUid);
        utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
        kos::KeyObjectSelection::Reference reference;
        reference.studyUid = study->GetStudyInstanceUID();
        reference.seriesUid = of->GetUIDKey().GetUID();
        reference.sopInstanceUid = sopUid;
        reference.valueType = "IMAGE";
        kos::KeyObjectSelection::Contents contents;
        contents.references.emplace(kos::KeyObjectSelection::KeyOf(reference), reference);
        selection->StoreContents(std::move(contents));
        return Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, selection);
    }

    int m_series = 10;
    int m_references = 0;
};

TEST_F(RebuildGridItems, ItemsThatContradictTheSingleFlagsClearThemAndRebuildInTheModeThatFollows)
{
    struct Case {
        const char* name;
        std::vector<int> imagesPerGrid;
        bool singleImageBefore;
        bool singleSeriesAfter;
        std::int32_t modeAfter;
        std::vector<Texts> itemsAfter;
    };
    const Case cases[] = {
        // The first grid's two images clear both flags; Tabbed then builds only the grid passed,
        // the second one, and the first is never handed its items.
        {"two grids", {2, 1}, true, false, CThmbStudyInfo::kTabbedMode, {{}, {"image 1"}}},
        // One grid shown keeps the single-grid flag: the block stays Separated and builds it.
        {"one grid", {2}, true, true, CThmbStudyInfo::kSeparatedMode, {{"image 1", "image 2"}}},
        // The single-grid flag alone, with one image in each of two grids: the first grid's items
        // agree with the single-image flag but two grids are shown, so the single-grid flag is
        // cleared and Tabbed builds only the grid passed.
        {"only the single-grid flag, two grids", {1, 1}, false, false, CThmbStudyInfo::kTabbedMode, {{}, {"image 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock();
        std::vector<GridPtr> grids;
        for (const int images : c.imagesPerGrid)
            grids.push_back(SeriesGridOf(images));
        block->m_seriesDisplayMode = CThmbStudyInfo::kTabbedMode;
        block->m_singleImageSeries = c.singleImageBefore;
        block->m_singleSeries = true;
        // "ThumbnailsSingleMode" is on by default: a Tabbed block of single flags shows Separated.
        ASSERT_EQ(block->GetSeriesDisplayMode(), CThmbStudyInfo::kSeparatedMode);
        palette.m_layoutStale = false;

        block->RebuildGridItems(grids.back());

        EXPECT_FALSE(block->m_singleImageSeries);
        EXPECT_EQ(block->m_singleSeries, c.singleSeriesAfter);
        EXPECT_EQ(block->GetSeriesDisplayMode(), c.modeAfter);
        for (std::size_t i = 0; i < grids.size(); ++i)
            EXPECT_EQ(ItemsOf(grids[i]), c.itemsAfter[i]) << "grid " << i;
        EXPECT_TRUE(palette.m_layoutStale) << "the palette lays its blocks out again";
    }
}

TEST_F(RebuildGridItems, SeparatedModeOfSingleFlagsThatHoldHandsEveryGridItsItems)
{
    const GridPtr first = SeriesGridOf(1);
    const GridPtr second = SeriesGridOf(1);
    block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    block->m_singleImageSeries = true;
    palette.m_layoutStale = false;

    block->RebuildGridItems(first);

    EXPECT_TRUE(block->m_singleImageSeries) << "no grid holds two items";
    EXPECT_EQ(ItemsOf(first), Texts{"image 1"});
    EXPECT_EQ(ItemsOf(second), Texts{"image 1"});
    EXPECT_TRUE(palette.m_layoutStale) << "Separated shows every grid: the layout follows their items";
}

TEST_F(RebuildGridItems, TabbedModeLaysThePaletteOutAgainOnlyForTheSelectedTabsGrid)
{
    const GridPtr shown = SeriesGridOf(1);
    const GridPtr other = SeriesGridOf(1);
    // The strip's first tab is selected.
    block->m_tabs.AddGrid(shown->GetGridInfo());
    block->m_tabs.AddGrid(other->GetGridInfo());
    ASSERT_EQ(block->m_tabs.GetCurrentGrid(), shown->GetGridInfo());
    ASSERT_EQ(block->GetSeriesDisplayMode(), CThmbStudyInfo::kTabbedMode);
    struct Case {
        const char* name;
        GridPtr passed;
        GridPtr built;
        bool layoutStale;
    };
    const Case cases[] = {
        {"the selected tab's grid", shown, shown, true},
        {"a grid behind another tab", other, other, false},
        {"no grid: the selected tab's", nullptr, shown, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemList none;
        GroupEnds noEnds;
        shown->SetItems(none, noEnds);
        other->SetItems(none, noEnds);
        palette.m_layoutStale = false;

        block->RebuildGridItems(c.passed);

        EXPECT_EQ(ItemsOf(c.built), Texts{"image 1"});
        EXPECT_EQ(ItemsOf(c.built == shown ? other : shown), Texts{}) << "the other grid is not built";
        EXPECT_EQ(palette.m_layoutStale, c.layoutStale);
    }
}

TEST_F(RebuildGridItems, TabbedModeWithTheKeyObjectTabOrAKeyObjectGridBuildsEveryKeyObjectGrid)
{
    struct Case {
        const char* name;
        bool keyObjectTabSelected;
        bool passKeyObjectGrid;
        bool layoutStale;
    };
    const Case cases[] = {
        // Only a rebuild of no grid in particular changes what the strip shows: a key-object grid
        // passed leaves the layout as it is, whichever tab is selected.
        {"the key-object tab selected, no grid passed", true, false, true},
        {"the key-object tab selected, the first key-object grid passed", true, true, false},
        {"the series tab selected, a key-object grid passed", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock();
        const GridPtr seriesGrid = SeriesGridOf(1);
        const SeriesPtr keySeries = Series(++m_series);
        const GridPtr firstKeys = KeyObjectGridOf(keySeries, 10);
        const GridPtr secondKeys = KeyObjectGridOf(keySeries, 11);
        block->m_tabs.AddGrid(seriesGrid->GetGridInfo());
        block->m_tabs.AddGrid(firstKeys->GetGridInfo());
        block->m_tabs.SelectGridTab(c.keyObjectTabSelected ? firstKeys : seriesGrid);
        ASSERT_EQ(block->m_tabs.GetCurrentKind().first == CThumbGridInfo::kKeyObjectGrid, c.keyObjectTabSelected);
        ASSERT_EQ(block->GetSeriesDisplayMode(), CThmbStudyInfo::kTabbedMode);
        palette.m_layoutStale = false;

        block->RebuildGridItems(c.passKeyObjectGrid ? firstKeys : nullptr);

        EXPECT_EQ(ItemsOf(firstKeys), Texts{"kos virtual 10"});
        EXPECT_EQ(ItemsOf(secondKeys), Texts{"kos virtual 11"});
        EXPECT_EQ(ItemsOf(seriesGrid), Texts{}) << "the series grid is not built";
        EXPECT_EQ(palette.m_layoutStale, c.layoutStale);
    }
}

TEST_F(RebuildGridItems, AllModeHandsTheAllImagesGridEverySeriesAndEachKeyObjectGridItsOwn)
{
    const SeriesPtr first = Series(1);
    Image(first, 2);
    Image(first, 1);
    const SeriesPtr second = Series(2);
    Image(second, 3);
    const SeriesPtr keySeries = Series(3);
    // The block's own all-images grid lists the series that have a grid; the key-object series
    // has none.
    const GridPtr allImages = *block->FindAllImagesGrid();
    SeriesGrid(first);
    const GridPtr keys = KeyObjectGridOf(keySeries, 10);
    SeriesGrid(second);
    block->m_seriesDisplayMode = CThmbStudyInfo::kAllMode;
    for (const GridPtr& passed : {GridPtr(), keys}) {
        SCOPED_TRACE(passed ? "a key-object grid passed" : "no grid passed");
        ItemList none;
        GroupEnds noEnds;
        allImages->SetItems(none, noEnds);
        keys->SetItems(none, noEnds);
        palette.m_layoutStale = false;

        block->RebuildGridItems(passed);

        EXPECT_EQ(ItemsOf(allImages), (Texts{"image 1", "image 2", "image 3"}));
        EXPECT_EQ(ItemsOf(keys), Texts{"kos virtual 10"});
        EXPECT_TRUE(palette.m_layoutStale) << "All shows every grid: the layout follows their items";
    }
}

// An object of a UID for report items, which sort by it when they have no dates.
CThumbItemInfo ReportItem(const std::string& uid)
{
    return CThumbItemInfo(ThumbObject(utility::intrusive_ptr<IReport>(new itemstest::StandInReport(
        itemstest::ObjectPtr(new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Loaded))))));
}

TEST_F(RebuildGridItems, SignatureModeOnlyResortsTheSignedSeriesGrids)
{
    series->SetOrdering(4);
    const ImagePtr three = Image(series, 3);
    const ImagePtr one = Image(series, 1);
    const ImagePtr two = Image(series, 2);
    const auto fill = [](const GridPtr& grid, ItemList items) {
        GroupEnds ends{static_cast<int>(items.size()) - 1};
        grid->SetItems(items, ends);
    };
    const ItemList unsortedImages{CThumbItemInfo(three), CThumbItemInfo(one), CThumbItemInfo(two)};
    const GridPtr signedSeries = Grid(CThumbGridInfo::kSeriesGrid, series, nullptr, 1);
    fill(signedSeries, unsortedImages);
    const GridPtr unsignedSeries = Grid(CThumbGridInfo::kSeriesGrid, series, nullptr, 3);
    fill(unsignedSeries, unsortedImages);
    const GridPtr signedReports = Grid(CThumbGridInfo::kReportsGrid, nullptr, nullptr, 1);
    fill(signedReports, {ReportItem("1.2.9"), ReportItem("1.2.1")});
    const GridPtr baseSeries = SeriesGrid(series);
    fill(baseSeries, unsortedImages);
    block->m_signatureFilter = new FilterSignature();
    ASSERT_EQ(block->GetSeriesDisplayMode(), CThmbStudyInfo::kSignatureMode);
    palette.m_layoutStale = false;

    block->RebuildGridItems(nullptr);

    EXPECT_EQ(ItemsOf(signedSeries), (Texts{"image 1", "image 2", "image 3"}));
    EXPECT_EQ(ItemsOf(unsignedSeries), (Texts{"image 1", "image 2", "image 3"}));
    EXPECT_EQ(signedReports->GetItem(0).GetObject().GetDicomObject()->GetSOPInstanceUID(), "1.2.9")
        << "the reports grid keeps its list";
    EXPECT_EQ(ItemsOf(baseSeries), (Texts{"image 3", "image 1", "image 2"})) << "a grid signature mode hides";
    EXPECT_TRUE(palette.m_layoutStale) << "a rebuild of every grid";
    block->m_signatureFilter = nullptr;
}

}
}
