// The palette's timer moves the grids of series that changed into their place in the grid order:
// a series renumbered by the information of a series that arrived, once however often it was
// announced, with its tab kept selected and its items rebuilt; series without a grid or already
// in place change nothing, while the others of the same pass still move.
#include "tests/thumbnails/background/BackgroundScene.h"

#include "studies/Study_C.h"

namespace backgroundtest {
namespace {

class PendingSeries : public BackgroundScene {
protected:
    // A study with series 1, 3 and 5 of one image each and series 2 that so far holds only a
    // placeholder, as a study does while its series arrive.
    void SetUp() override
    {
        BackgroundScene::SetUp();
        study = LoadedStudy("p");
        for (const int number : {1, 3, 5})
            AddSeries(study, number);
        waiting = PlaceholderSeries(study, 2, 1);
        block = BlockOf(study);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(GridNumbers(*block), (std::vector<int>{1, 2, 3, 5}));
    }

    // The series' information arrives under the number 10: the study merges it into the waiting
    // series and announces that series to the block.
    void ArriveAsTen()
    {
        const SeriesPtr incoming = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
        incoming->SetSeriesUID(waiting->GetSeriesUID());
        incoming->SetSeriesNumber(10);
        incoming->SetModality(waiting->GetModality());
        incoming->SetStudyInstanceUID(study->GetStudyInstanceUID());
        ASSERT_EQ(study->AddVirtualSeries(incoming), waiting);
        ASSERT_EQ(waiting->GetSeriesNumber(), 10);
    }

    void Tick() { palette->SendMessage(WM_TIMER, CThumbnailPaletteWnd::kProgressTimerId); }

    StudyPtr study;
    SeriesPtr waiting;
    CThmbStudyInfo* block = nullptr;
};

TEST_F(PendingSeries, ARenumberedSeriesMovesBehindTheLastWithItsTabSelectedAndItsItemsRebuilt)
{
    const GridPtr grid = GridOf(*block, waiting);
    ASSERT_NE(grid, nullptr);
    block->m_tabs.SelectGridTab(grid);
    ASSERT_TRUE(grid->GetGridInfo()->EqualsRecord(block->m_tabs.GetCurrentGrid()));
    // Announced twice before the timer fires: one entry, so one pass over the series.
    ArriveAsTen();
    ArriveAsTen();
    EXPECT_EQ(block->m_updatedVirtualSeries, (std::set<SeriesPtr>{waiting}));
    // A placeholder the grid does not show yet: only a rebuild of its items shows it.
    Placeholder(waiting);
    ASSERT_EQ(grid->GetItemCount(), 1);

    Tick();
    EXPECT_TRUE(block->m_updatedVirtualSeries.empty());
    EXPECT_EQ(GridNumbers(*block), (std::vector<int>{1, 3, 5, 10}));
    EXPECT_EQ(GridOf(*block, waiting), grid) << "the same grid window moved";
    EXPECT_TRUE(grid->GetGridInfo()->EqualsRecord(block->m_tabs.GetCurrentGrid())) << "its tab is still selected";
    EXPECT_EQ(grid->GetItemCount(), 2) << "its items were rebuilt";
    EXPECT_EQ(block->m_tabs.GetItemCount(), 4) << "one tab per series, none lost or doubled";

    // Nothing is pending any more: the next pass leaves everything as it is.
    const CThmbStudyInfo::GridList before = block->m_grids;
    Placeholder(waiting);
    Tick();
    EXPECT_EQ(block->m_grids, before);
    EXPECT_EQ(grid->GetItemCount(), 2);
}

TEST_F(PendingSeries, AnotherSelectedTabStaysSelectedWhenADifferentSeriesGridMoves)
{
    // The moved grid's tab leaves and comes back behind the others: tabs before it, between its
    // old and new place, and after both keep their selection.
    for (const int number : {1, 3, 5}) {
        SCOPED_TRACE("series " + std::to_string(number) + " selected");
        SeriesPtr selected;
        for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false)) {
            if (series->GetSeriesNumber() == number)
                selected = series;
        }
        ASSERT_NE(selected, nullptr);
        const GridPtr grid = GridOf(*block, selected);
        ASSERT_NE(grid, nullptr);
        block->m_tabs.SelectGridTab(grid);
        ASSERT_TRUE(grid->GetGridInfo()->EqualsRecord(block->m_tabs.GetCurrentGrid()));

        // Out of place by turns: behind the last, then back at the front.
        const int renumbered = waiting->GetSeriesNumber() == 10 ? 0 : 10;
        waiting->SetSeriesNumber(renumbered);
        block->OnVirtualSeriesUpdated(waiting);
        Tick();
        const std::vector<int> order = renumbered == 10 ? std::vector<int>{1, 3, 5, 10} : std::vector<int>{0, 1, 3, 5};
        EXPECT_EQ(GridNumbers(*block), order);
        EXPECT_TRUE(grid->GetGridInfo()->EqualsRecord(block->m_tabs.GetCurrentGrid())) << "still selected";
        EXPECT_EQ(block->m_tabs.GetItemCount(), 4);
    }
}

TEST_F(PendingSeries, SeriesWithoutAGridOrInPlaceLeaveTheListWhileTheOthersStillMove)
{
    SeriesPtr seriesThree;
    for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false)) {
        if (series->GetSeriesNumber() == 3)
            seriesThree = series;
    }
    ASSERT_NE(seriesThree, nullptr);
    const GridPtr gridOfThree = GridOf(*block, seriesThree);
    const StudyPtr other = LoadedStudy("q");
    const SeriesPtr elsewhere = AddSeries(other, 4);
    // A placeholder that only a rebuild would show.
    Placeholder(seriesThree);
    const int threeItems = gridOfThree->GetItemCount();

    {
        SCOPED_TRACE("only a series without a grid and one in place");
        const CThmbStudyInfo::GridList before = block->m_grids;
        block->OnVirtualSeriesUpdated(elsewhere);
        block->OnVirtualSeriesUpdated(seriesThree);
        block->OnVirtualSeriesUpdated(nullptr);
        block->ProcessPendingSeries();
        EXPECT_EQ(block->m_grids, before);
        EXPECT_EQ(gridOfThree->GetItemCount(), threeItems) << "a grid in place is not rebuilt";
        EXPECT_TRUE(block->m_updatedVirtualSeries.empty());
    }
    {
        SCOPED_TRACE("with one out of place in the same pass");
        waiting->SetSeriesNumber(10);
        for (const SeriesPtr& series : {elsewhere, seriesThree, waiting})
            block->OnVirtualSeriesUpdated(series);
        block->ProcessPendingSeries();
        EXPECT_EQ(GridNumbers(*block), (std::vector<int>{1, 3, 5, 10}));
        EXPECT_EQ(GridOf(*block, seriesThree), gridOfThree);
    }
}

}
}
