/*
 * Drives a study's thumbnail block through building, ordering, finding and removing its grids,
 * with real windows behind them. The fixture makes the study, then the palette window, then the
 * block on that window. Each test then feeds the block series, waveforms, key-object selections or
 * ready-made grids and checks its grid list, often condensed to a vector of numbers. A new block
 * already holds two fixed grids, so those expected vectors contain 2 and 1 from the start. The
 * update methods tested here return a grid only when they made one; a null result can also mean
 * that the grid already exists.
 */
#include "thumbnails/model/CThmbStudyInfo.h"

#include "localstudies/Studies.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "studies/StudyContainerFactory.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/thumbnails/HeldWaveforms.h"
#include "tests/thumbnails/StudyBlockPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace blockgridstest {
namespace {

using studytest::ImagePtr;
using studytest::ObjectPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;
using GridPtr = CThmbStudyInfo::GridPtr;
using RecordPtr = utility::intrusive_ptr<CThumbGridInfo>;
using SelectionPtr = utility::intrusive_ptr<kos::ObjectSelection>;

// UIDs nest below this prefix: the study adds 1, its series 3 adds 1.3, and the first image of
// that series adds 1.3.1. Series with different numbers therefore cannot share a UID within a
// test.
const std::string kRoot = studytest::kRoot + "19.";

using thumbnailstest::HeldWaveforms;
using thumbnailstest::StoredWaveform;

// A study whose waveforms the test fills, its series made of CT_small copies in a temporary
// store, and a block of it on a plain palette window.
class BlockGrids : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory is registered before the study is created, so that it is in place when the
        // study needs its waveforms.
        StudyContainerFactory factory;
        factory.waveforms = [](Study_C&) { return std::make_unique<HeldWaveforms>(); };
        StudyContainerFactory::Register(std::move(factory));
        study = closer.Keep(Study_C::Create(studytest::MakeRecord(kRoot + "1"), false));
        // The window has to exist before the block is created on it. WS_POPUP without WS_VISIBLE
        // keeps it off the screen. If this assertion fails, the test body is skipped but TearDown
        // still runs, so TearDown may meet an empty block.
        ASSERT_TRUE(palette.CreateEx(0, nullptr, L"palette", WS_POPUP, RECT{0, 0, 300, 600}, nullptr, 0));
        block.reset(CThmbStudyInfo::CreateBlock(study, &palette, nullptr));
        ASSERT_NE(block, nullptr);
    }
    void TearDown() override
    {
        // The block goes first because it was created on the palette window, which is destroyed
        // further down.
        block.reset();
        // As the study's closing does: a selection lets go of what it cached of the study (its
        // virtual slices, which hold the study), and the study of the selection.
        for (const utility::intrusive_ptr<kos::KeyObjectSelection>& selection : m_selections)
            selection->UnlinkStudy(study);
        palette.DestroyWindow();
        // Replaces the factory of this fixture with an empty one, so that later tests do not get
        // held waveforms.
        StudyContainerFactory::Register({});
    }

    // A series of the study with `images` CT_small copies, of SOP class `sopClass` when one is
    // given.
    SeriesPtr Series(int number, int images = 1, const char* sopClass = nullptr)
    {
        const std::string seriesUid = kRoot + "1." + std::to_string(number);
        SeriesPtr series = studytest::SampleStore::MakeSeries(study, seriesUid, number);
        for (int index = 0; index < images; ++index) {
            const std::string sopUid = seriesUid + "." + std::to_string(index + 1);
            studytest::CopySpec copy = CopyOf(sopUid, seriesUid);
            if (sopClass != nullptr)
                copy.sopClass = sopClass;
            const ObjectPtr object = store.Add(copy);
            // The ASSERT macros return without a value, so they cannot be used in a function that
            // returns a series. The failure is recorded here, and the test on the next line keeps
            // a missing object out of the series.
            EXPECT_TRUE(object);
            if (object)
                studytest::SampleStore::AddImage(series, object);
        }
        return series;
    }
    // Takes the study UID from the live study, so the copy belongs to it. The SOP class is left
    // alone here; Series overrides it afterwards when asked.
    studytest::CopySpec CopyOf(const std::string& sopUid, const std::string& seriesUid) const
    {
        studytest::CopySpec copy;
        copy.studyUid = study->GetStudyInstanceUID();
        copy.seriesUid = seriesUid;
        copy.sopUid = sopUid;
        return copy;
    }
    // Makes a selection, gives it its contents and only then adds it to the study. The date is a
    // plain number that grows with time: 2460010 is newer than 2460000.
    SelectionPtr KeyObjects(std::int32_t contentDate)
    {
        utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
        kos::KeyObjectSelection::Contents contents;
        contents.contentDate = contentDate;
        selection->StoreContents(std::move(contents));
        EXPECT_TRUE(study->AddObjectSelection(selection));
        m_selections.push_back(selection);
        return selection;
    }
    // The kinds of m_grids, with the series number of each series grid in place of 3.
    std::vector<int> GridKinds() const
    {
        std::vector<int> kinds;
        for (const GridPtr& grid : block->m_grids) {
            const RecordPtr& record = grid->GetGridInfo();
            if (record == nullptr)
                kinds.push_back(0);
            else if (record->GetKind() == CThumbGridInfo::kSeriesGrid && record->GetSeries() != nullptr)
                kinds.push_back(300 + record->GetSeries()->GetSeriesNumber());
            else
                kinds.push_back(record->GetKind());
        }
        return kinds;
    }

    // Members are destroyed in reverse order, so the block, the palette, the study pointer and the
    // store go before the guards declared above them. Keep that in mind when adding or moving a
    // member.
    studytest::StudyCloser closer;
    studytest::GlobalStateGuard guard;
    qvtest::SourceBudgets budgets;
    studytest::SampleStore store;
    StudyPtr study;
    CThumbnailPaletteWnd palette;
    thumbnailstest::BlockPtr block;

private:
    // Remembers what KeyObjects added, because TearDown has to unlink each selection from the
    // study.
    std::vector<utility::intrusive_ptr<kos::KeyObjectSelection>> m_selections;
};

TEST_F(BlockGrids, SeriesGridsFollowTheFixedGridsInSeriesOrder)
{
    // Given out of order on purpose: 3, 1, 2 must end up as 301, 302, 303. Series 2 has two images
    // and still yields a single grid.
    const SeriesPtr series[] = {Series(3), Series(1), Series(2, 2)};
    for (const SeriesPtr& entry : series) {
        const GridPtr grid = block->UpdateSeriesGrid(entry);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetGridInfo()->GetSeries(), entry);
        EXPECT_EQ(grid->GetGridInfo()->GetObject(), study);
    }
    EXPECT_EQ(GridKinds(), (std::vector<int>{2, 1, 301, 302, 303}));
    // The list has five grids, but the two fixed ones do not count as base grids.
    EXPECT_EQ(block->CountBaseGrids(), 3);
    EXPECT_EQ(block->BaseGrids().size(), 3u);
    EXPECT_EQ(block->CountSignatureGrids(), 0);
    ASSERT_NE(block->FindAnnotationsGrid(), block->m_grids.end());
    EXPECT_EQ(block->FindAnnotationsGrid(), block->m_grids.begin());
    EXPECT_EQ(block->FindAllImagesGrid(), block->m_grids.begin() + 1);
    EXPECT_EQ(block->FindFirstSignatureGrid(), block->m_grids.end());
    EXPECT_EQ(block->FindGrid(GridMatch(series[1], CThumbGridInfo::kNoSubKind)), block->m_grids[2]);
    // The sub-kind takes part in the match: the same series with sub-kind 1 finds nothing, as its
    // grid was made without a sub-kind.
    EXPECT_EQ(block->FindGrid(GridMatch(series[1], 1)), nullptr);
}

TEST_F(BlockGrids, ASecondUpdateRebuildsTheOneGridOfASeries)
{
    const SeriesPtr series = Series(1);
    const GridPtr grid = block->UpdateSeriesGrid(series);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(block->m_singleSeries);
    // Null here means that no new grid was made; the list checked next still holds the one for
    // series 1.
    EXPECT_EQ(block->UpdateSeriesGrid(series), nullptr);
    EXPECT_EQ(GridKinds(), (std::vector<int>{2, 1, 301}));
    EXPECT_EQ(block->UpdateSeriesGrid(nullptr), nullptr);
    EXPECT_EQ(GridKinds(), (std::vector<int>{2, 1, 301}));
}

TEST_F(BlockGrids, AnIntensityProjectionSeriesGetsNoGridButGivesItsSortMode)
{
    const SeriesPtr projection = Series(4, 2, LocalStudies::Studies::kKeptSOPClassUID);
    projection->SetOrdering(5);
    EXPECT_EQ(block->UpdateSeriesGrid(projection), nullptr);
    // The ordering set on the series reaches the block even though the series itself adds no grid.
    EXPECT_EQ(block->m_imagesSortMode, 5);
    EXPECT_EQ(GridKinds(), (std::vector<int>{2, 1}));
    EXPECT_FALSE(block->m_singleSeries);

    // An empty series is no capture: it gets its grid.
    const SeriesPtr empty = Series(5, 0);
    EXPECT_NE(block->UpdateSeriesGrid(empty), nullptr);
    EXPECT_EQ(GridKinds(), (std::vector<int>{2, 1, 305}));
}

TEST_F(BlockGrids, WaveformsAndKeyObjectsAddTheirGridsWithoutMakingASingleSeries)
{
    // Without waveforms or selections nothing is made.
    EXPECT_EQ(block->UpdateWaveformsGrid(), nullptr);
    EXPECT_EQ(block->UpdateKeyObjectGrids(), nullptr);
    EXPECT_EQ(GridKinds(), (std::vector<int>{2, 1}));

    const ObjectPtr ecg = store.Raw().Add(studytest::kPydicom + "waveform_ecg.dcm");
    ASSERT_TRUE(ecg);
    ASSERT_TRUE(study->GetWaveforms().AddWaveForm(utility::intrusive_ptr<IWaveform>(new StoredWaveform(ecg))));
    const SelectionPtr older = KeyObjects(2460000);
    const SelectionPtr newer = KeyObjects(2460010);

    // Two selections are waiting, so one call makes two grids but returns just one of them.
    const GridPtr lastKeyObjects = block->UpdateKeyObjectGrids();
    ASSERT_NE(lastKeyObjects, nullptr);
    EXPECT_FALSE(block->m_singleSeries);
    const GridPtr waveforms = block->UpdateWaveformsGrid();
    ASSERT_NE(waveforms, nullptr);
    EXPECT_EQ(waveforms->GetGridInfo()->GetObject(), study);
    EXPECT_EQ(block->UpdateWaveformsGrid(), nullptr);
    EXPECT_EQ(block->UpdateKeyObjectGrids(), nullptr);

    // Key-object tabs come first by default, the newer selection before the older one.
    ASSERT_EQ(GridKinds(), (std::vector<int>{6, 6, 2, 1, 5}));
    EXPECT_EQ(block->m_grids[0]->GetGridInfo()->GetKeyObjectSelection(), newer);
    EXPECT_EQ(block->m_grids[1]->GetGridInfo()->GetKeyObjectSelection(), older);
    EXPECT_EQ(block->KeyObjectGrids().size(), 2u);
    // Both key-object grids and the waveforms grid count as base grids: five in the list less the
    // two fixed ones.
    EXPECT_EQ(block->CountBaseGrids(), 3);
    EXPECT_EQ(block->KeyObjectGridsExcept(block->m_grids[0]->GetSafeHwnd()),
              (CThmbStudyInfo::GridList{block->m_grids[1]}));
    EXPECT_EQ(block->BaseGridsExcept(waveforms->GetSafeHwnd()),
              (CThmbStudyInfo::GridList{block->m_grids[0], block->m_grids[1]}));
    EXPECT_EQ(block->FindGrid(GridMatch(SelectionPtr(older))), block->m_grids[1]);
}

// Where a case sets two fields, they point at different grids, so the result shows which field
// decided.
TEST_F(BlockGrids, GridMatchTakesTheFirstFieldThatIsSet)
{
    const SeriesPtr first = Series(1);
    const SeriesPtr second = Series(2);
    const GridPtr firstGrid = block->UpdateSeriesGrid(first);
    const GridPtr secondGrid = block->UpdateSeriesGrid(second);
    ASSERT_TRUE(firstGrid && secondGrid);

    struct Case {
        const char* name;
        GridMatch match;
        GridPtr found;
    };
    GridMatch byGrid;
    byGrid.grid = secondGrid;
    byGrid.series = first; // the grid decides
    GridMatch byWindow;
    byWindow.window = secondGrid->GetSafeHwnd();
    GridMatch bySeriesOverWindow(first, CThumbGridInfo::kNoSubKind);
    bySeriesOverWindow.window = secondGrid->GetSafeHwnd();
    // Both series grids have the study as their object and share the kind, so the first in the
    // list, that of series 1, is the one found. With the waveforms kind the same object finds
    // nothing.
    GridMatch byObject;
    byObject.object = study;
    byObject.kind = CThumbGridInfo::kSeriesGrid;
    GridMatch byObjectOfOtherKind = byObject;
    byObjectOfOtherKind.kind = CThumbGridInfo::kWaveformsGrid;
    const Case cases[] = {
        {"nothing set", GridMatch(), nullptr},
        {"a null record", GridMatch(RecordPtr()), nullptr},
        {"the grid before the series", byGrid, secondGrid},
        {"the series before the window", bySeriesOverWindow, firstGrid},
        {"the window", byWindow, secondGrid},
        {"an equal record", GridMatch(RecordPtr(secondGrid->GetGridInfo())), secondGrid},
        {"an object of the kind", byObject, firstGrid},
        {"an object of another kind", byObjectOfOtherKind, nullptr},
        {"an all-images record equals no grid", GridMatch((*block->FindAllImagesGrid())->GetGridInfo()), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(block->FindGrid(c.match), c.found);
    }
    EXPECT_FALSE(GridMatch(first, CThumbGridInfo::kNoSubKind).Matches(nullptr));
}

TEST_F(BlockGrids, RemoveClosedGridsKeepsTheOpenOnesInOrder)
{
    const CThmbStudyInfo::GridList fixed = block->m_grids;
    ASSERT_EQ(fixed.size(), 2u);
    std::vector<GridPtr> grids;
    for (int number = 1; number <= 4; ++number) {
        // These grids are created directly and put into the list by hand, bypassing
        // UpdateSeriesGrid, so the test controls their positions.
        const RecordPtr record(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
        record->SetSeries(Series(number));
        grids.push_back(CThumbGrid::CreateThumbGrid(block.get(), record, CThumbGrid::kImageModeAll));
        ASSERT_NE(grids.back(), nullptr);
    }
    block->m_grids.insert(block->m_grids.end(), grids.begin(), grids.end());
    // Indexes 1 and 3 are series 2 and 4. Closing them leaves them in the list until
    // RemoveClosedGrids runs, yet the base count drops from 4 to 2 at once.
    grids[1]->Close();
    grids[3]->Close();
    // A closed grid passes none of the record tests before it leaves.
    EXPECT_EQ(block->CountBaseGrids(), 2);
    block->RemoveClosedGrids();
    EXPECT_EQ(block->m_grids, (CThmbStudyInfo::GridList{fixed[0], fixed[1], grids[0], grids[2]}));
    // The one reference left is the one in the local vector, so the block has let go of the closed
    // grid.
    EXPECT_EQ(grids[1]->use_count(), 1);
    EXPECT_EQ(grids[3]->use_count(), 1);
    block->RemoveClosedGrids();
    EXPECT_EQ(block->m_grids.size(), 4u);
}

TEST_F(BlockGrids, KeyObjectItemsMakeOneItemPerSliceAndCountVirtualImages)
{
    const SeriesPtr series = Series(1);
    const ImagePtr image = series->GetImageList()->GetFirst();
    const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", kRoot + "1.1.99", 99, series, nullptr, nullptr));
    const SelectionPtr selection = KeyObjects(2460000);
    // One slice of each sort: a stored image, a virtual image and an empty slice. The empty one
    // still yields an item, of type kNoObject, so items keep the positions of their slices. Only
    // the second raises the count, to 1.
    const SplicedList<odm::VirtualSlice> slices(
        {odm::VirtualSlice(image), odm::VirtualSlice(placeholder), odm::VirtualSlice()});

    std::vector<CThumbItemInfo> items;
    std::int32_t virtualImages = 0;
    block->KeyObjectItems(selection, slices, items, virtualImages);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(virtualImages, 1);
    EXPECT_EQ(items[0].GetKeyObjectSelection(), selection);
    EXPECT_EQ(items[0].GetImage(), image);
    EXPECT_EQ(items[1].GetKeyObjectSelection(), selection);
    EXPECT_EQ(items[1].GetVirtualImage(), placeholder);
    EXPECT_EQ(items[2].GetType(), DragThumbItem::kNoObject);
}

TEST_F(BlockGrids, StopGridAnimationsStopsTheLoadTimerOfEveryGrid)
{
    const GridPtr first = block->UpdateSeriesGrid(Series(1));
    const GridPtr second = block->UpdateSeriesGrid(Series(2));
    ASSERT_TRUE(first && second);
    for (const GridPtr& grid : {first, second}) {
        grid->MarkWaitingCell(0);
        // Marking a cell as waiting starts the timer. Checking that first matters, since otherwise
        // the expectations after the stop would hold even if it did nothing.
        ASSERT_TRUE(grid->IsLoadTimerRunning());
    }
    block->StopGridAnimations();
    for (const GridPtr& grid : {first, second}) {
        EXPECT_TRUE(grid->GetWaitingCells().empty());
        EXPECT_FALSE(grid->IsLoadTimerRunning());
    }
}

}
}
