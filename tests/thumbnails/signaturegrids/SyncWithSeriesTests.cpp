// A study block brought in line with its study: the grids whose series, waveforms or key object
// selection left the study close with their tabs, the others keep theirs in order, and a block
// left with one grid becomes a single-series one.
#include "tests/thumbnails/signaturegrids/SignatureGridsScene.h"

#include "studies/SeriesDict_C.h"

#include <algorithm>

namespace signaturegridstest {
namespace {

using SyncWithSeries = SignatureScene;
using SeriesList = SeriesDict_C::SeriesList;

SeriesList ListOf(std::vector<SeriesPtr> series)
{
    return SeriesList(std::move(series));
}

// The last series, the waveforms and the key object selection gone, the block shows nothing;
// while a series stays it shows that one.
TEST_F(SyncWithSeries, TrueOnceEveryObjectOfTheGridsLeft)
{
    const StudyPtr study = SignedStudy("1");
    const SeriesPtr series = AddSeries(study, 1, 1);
    AddWaveform(study, "1");
    const itemstest::SelectionPtr selection(new itemstest::StandInSelection());
    ASSERT_TRUE(study->AddObjectSelection(selection));
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->BaseGrids().size(), 3u);

    study->GetWaveforms().Clear();
    ASSERT_TRUE(study->RemoveObjectSelection(selection));
    EXPECT_FALSE(block->SyncWithSeries(ListOf({series})));
    EXPECT_EQ(Shapes(block->BaseGrids()), (std::vector<GridShape>{{CThumbGridInfo::kSeriesGrid, -1, series, 1}}));

    EXPECT_TRUE(block->SyncWithSeries(ListOf({})));
    EXPECT_TRUE(block->BaseGrids().empty());
    EXPECT_EQ(block->m_tabs.GetItemCount(), 0);
}

// Without its waveforms the study loses that grid and its tab; the series and key-object tabs
// keep their order and the grids of the other objects their windows.
TEST_F(SyncWithSeries, AStudyWithoutWaveformsLosesThatGridAndTabOnly)
{
    const StudyPtr study = SignedStudy("2");
    const SeriesPtr first = AddSeries(study, 1, 1);
    const SeriesPtr second = AddSeries(study, 2, 1);
    AddWaveform(study, "1");
    AddWaveform(study, "2");
    ASSERT_TRUE(study->AddObjectSelection(itemstest::SelectionPtr(new itemstest::StandInSelection())));
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    const std::vector<std::wstring> before = TabTexts(*block);
    ASSERT_EQ(before.size(), 4u) << "two series, the waveforms and the key objects";
    const CThmbStudyInfo::GridList grids = block->BaseGrids();
    const auto waveforms = std::find_if(grids.begin(), grids.end(), [](const GridPtr& grid) {
        return grid->GetGridInfo()->GetKind() == CThumbGridInfo::kWaveformsGrid;
    });
    ASSERT_NE(waveforms, grids.end());
    const HWND waveformsWindow = (*waveforms)->GetSafeHwnd();

    study->GetWaveforms().Clear();
    EXPECT_FALSE(block->SyncWithSeries(ListOf({first, second})));
    EXPECT_FALSE(block->HasWaveformGrid());
    EXPECT_FALSE(::IsWindow(waveformsWindow));
    std::vector<std::wstring> expected = before;
    expected.erase(expected.begin() + (waveforms - grids.begin()));
    EXPECT_EQ(TabTexts(*block), expected);
    CThmbStudyInfo::GridList kept = grids;
    kept.erase(kept.begin() + (waveforms - grids.begin()));
    EXPECT_EQ(Windows(block->BaseGrids()), Windows(kept));
}

// A series that stays but got another number since shows it on its tab; the tab keeps its
// place, and the other tabs their texts.
TEST_F(SyncWithSeries, AStayingSeriesTabShowsItsNewNumber)
{
    const StudyPtr study = SignedStudy("6");
    const SeriesPtr first = AddSeries(study, 1, 1);
    const SeriesPtr second = AddSeries(study, 2, 1);
    AddWaveform(study, "1");
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    const std::vector<std::wstring> before = TabTexts(*block);
    ASSERT_EQ(before.size(), 3u) << "two series and the waveforms";
    const auto place = std::find_if(before.begin(), before.end(),
                                    [](const std::wstring& text) { return text.find(L'2') != std::wstring::npos; });
    ASSERT_NE(place, before.end()) << "the second series' tab";
    const std::size_t at = static_cast<std::size_t>(place - before.begin());

    second->SetSeriesNumber(7);
    EXPECT_FALSE(block->SyncWithSeries(ListOf({first, second})));
    const std::vector<std::wstring> after = TabTexts(*block);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after[at].find(L'7'), std::wstring::npos) << "now " << testing::PrintToString(after[at]);
    EXPECT_EQ(after[at].find(L'2'), std::wstring::npos);
    std::vector<std::wstring> others = after;
    others[at] = before[at];
    EXPECT_EQ(others, before) << "the other tabs as they were";
}

// One grid left of a block that was not a single-series one: it becomes one and every grid gets
// its items again (the image that arrived since shows); two left change neither.
TEST_F(SyncWithSeries, OneGridLeftRebuildsTheItemsOnce)
{
    struct Case {
        const char* what;
        int series;
        bool single;
        int itemsOfTheFirst;
    };
    const Case cases[] = {
        {"one of two left", 2, true, 2},
        {"two of three left", 3, false, 1},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StudyPtr study = SignedStudy("3" + std::to_string(++number));
        std::vector<SeriesPtr> series;
        for (int s = 1; s <= c.series; ++s)
            series.push_back(AddSeries(study, s, 1));
        CThmbStudyInfo* block = Synchronised(study);
        ASSERT_NE(block, nullptr);
        block->m_singleSeries = false;
        AddImageTo(study, series.front(), "1");

        series.pop_back();
        EXPECT_FALSE(block->SyncWithSeries(ListOf(series)));
        EXPECT_EQ(block->m_singleSeries, c.single);
        ASSERT_EQ(block->BaseGrids().size(), series.size());
        EXPECT_EQ(block->BaseGrids().front()->GetItemCount(), c.itemsOfTheFirst);
        block->DestroyBlock();
        palette->m_blocks.clear();
    }
}

// A block without a study has nothing that could leave it: its grids stay.
TEST_F(SyncWithSeries, ABlockWithoutAStudyDropsNothing)
{
    const StudyPtr study = SignedStudy("4");
    const SeriesPtr series = AddSeries(study, 1, 1);
    thumbnailstest::BlockPtr alone(CThmbStudyInfo::CreateBlock(nullptr, palette.get(), palette->m_tooltipCtrl));
    ASSERT_NE(alone->UpdateSeriesGrid(series), nullptr);

    EXPECT_FALSE(alone->SyncWithSeries(ListOf({})));
    EXPECT_EQ(alone->BaseGrids().size(), 1u);
}

// In signature mode the base grids have no tabs; keeping them in line with the study gives them
// none back, even while the signature shows nothing (a signature the index does not know).
TEST_F(SyncWithSeries, SignatureModeKeepsTheBaseGridsWithoutTabs)
{
    const StudyPtr study = SignedStudy("5");
    const SeriesPtr first = AddSeries(study, 1, 1);
    const SeriesPtr second = AddSeries(study, 2, 1);
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    const SignaturePtr unknown(new thumbnailstest::FilterSignature());
    (void)block->SetSignatureFilter(unknown);
    ASSERT_EQ(block->m_signatureFilter, unknown);
    ASSERT_EQ(block->CountSignatureGrids(), 0);
    ASSERT_EQ(block->m_tabs.GetItemCount(), 0);

    // The block shows the signature's grids, of which there are none.
    EXPECT_TRUE(block->SyncWithSeries(ListOf({first})));
    EXPECT_EQ(block->m_tabs.GetItemCount(), 0);
    EXPECT_EQ(Shapes(block->BaseGrids()), (std::vector<GridShape>{{CThumbGridInfo::kSeriesGrid, -1, first, 1}}));
}
}
}
