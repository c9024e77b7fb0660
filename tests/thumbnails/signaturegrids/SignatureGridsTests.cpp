// Signature mode of a study block: the grids built from what one signature covers, grouped by
// status and object, with the missing objects counted in one grid; grids reused or closed with
// their tabs when the signature's answer changes; and leaving the mode.
#include "tests/thumbnails/signaturegrids/SignatureGridsScene.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/DateTimeRecord.h"
#include "platform/controls/TabMessages.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/thumbnails/contextmenu/ContextMenuScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "thumbnails/model/CThumbItemInfo.h"

#include <algorithm>

namespace signaturegridstest {
namespace {

constexpr std::int32_t kValid = SignatureRegistry::kValid;
constexpr std::int32_t kFailed = SignatureRegistry::kInvalid;
constexpr std::int32_t kNotSigned = SignatureRegistry::kNotSigned;

using SignatureGrids = SignatureScene;

// The objects of each grid, in the grid's order.
std::vector<const void*> ItemObjects(const GridPtr& grid)
{
    std::vector<const void*> objects;
    for (int item = 0; item < grid->GetItemCount(); ++item) {
        const CThumbItemInfo shown = grid->GetItem(item);
        if (const auto image = shown.GetImage())
            objects.push_back(image.get());
        else if (const auto report = shown.GetObject().GetReport())
            objects.push_back(report.get());
        else
            objects.push_back(nullptr);
    }
    return objects;
}

std::vector<const void*> ImagesOf(const SeriesPtr& series)
{
    std::vector<const void*> images;
    for (const studytest::ImagePtr& image : *series->GetImageList())
        images.push_back(image.get());
    return images;
}

// Three images of series A valid and a failed report, in a study whose two images of series B
// the signature does not cover: one grid per status and object, each under its status's tab,
// the valid tab selected; the base grids stay without tabs.
TEST_F(SignatureGrids, EachStatusAndObjectGetsItsGridUnderItsStatusTab)
{
    const StudyPtr study = SignedStudy("1");
    const SeriesPtr a = AddSeries(study, 1, 3);
    const SeriesPtr b = AddSeries(study, 2, 2);
    const utility::intrusive_ptr<IReport> report = AddReport(study);
    Cover(a, kValid);
    Cover(FirstObjectUid(study), kFailed);
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(TabParams(*block).size(), 2u);

    EXPECT_EQ(block->SetSignatureFilter(signature), nullptr) << "the builder hands back no grid";
    EXPECT_EQ(block->m_signatureFilter, signature);
    EXPECT_EQ(block->GetSeriesDisplayMode(), CThmbStudyInfo::kSignatureMode);
    const CThmbStudyInfo::GridList grids = block->SignatureGrids();
    EXPECT_EQ(Shapes(grids), (std::vector<GridShape>{{CThumbGridInfo::kSeriesGrid, 1, a, 3},
                                                     {CThumbGridInfo::kReportsGrid, 2, nullptr, 1},
                                                     {CThumbGridInfo::kSeriesGrid, 3, b, 2}}));
    ASSERT_EQ(grids.size(), 3u);
    EXPECT_EQ(grids[1]->GetGridInfo()->GetObject(), study);
    // The image entries come by address; the grid shows the series' own order.
    EXPECT_EQ(ItemObjects(grids[0]), ImagesOf(a));
    EXPECT_EQ(ItemObjects(grids[1]), (std::vector<const void*>{report.get()}));
    EXPECT_EQ(ItemObjects(grids[2]), ImagesOf(b));
    for (const GridPtr& grid : grids)
        EXPECT_EQ(grid->GetImageMode(), CThumbGrid::kImageModeAll);
    EXPECT_EQ(block->BaseGrids().size(), 2u);

    EXPECT_EQ(TabParams(*block),
              (std::vector<int>{CThumbnailsTabCtrl::TabParamSignatureValid, CThumbnailsTabCtrl::TabParamSignatureFailed,
                                CThumbnailsTabCtrl::TabParamNotSigned}));
    EXPECT_EQ(block->m_tabs.GetCurSel(), 0);
    EXPECT_EQ(block->m_tabs.GetCurrentKind(), (std::pair<std::int32_t, std::int32_t>{0, 1}));
}

// Five objects the signature names are not in the study: one grid of one item counting them,
// shown under the tab of unsigned objects.
TEST_F(SignatureGrids, MissingObjectsShareOneGridUnderTheUnsignedTab)
{
    const StudyPtr study = SignedStudy("2");
    const SeriesPtr a = AddSeries(study, 1, 2);
    Cover(a, kValid);
    for (int missing = 1; missing <= 5; ++missing)
        Cover(study->GetStudyInstanceUID() + ".99." + std::to_string(missing), kValid);
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    (void)block->SetSignatureFilter(signature);

    const CThmbStudyInfo::GridList grids = block->SignatureGrids();
    const auto missing = std::find_if(grids.begin(), grids.end(), [](const GridPtr& grid) {
        return grid->GetGridInfo()->GetKind() == CThumbGridInfo::kMissingObjectsGrid;
    });
    ASSERT_NE(missing, grids.end());
    EXPECT_EQ(std::count_if(grids.begin(), grids.end(),
                            [](const GridPtr& grid) {
                                return grid->GetGridInfo()->GetKind() == CThumbGridInfo::kMissingObjectsGrid;
                            }),
              1);
    EXPECT_EQ((*missing)->GetGridInfo()->GetSubKind(), 3);
    EXPECT_EQ((*missing)->GetGridInfo()->GetObject(), study);
    ASSERT_EQ((*missing)->GetItemCount(), 1);
    EXPECT_EQ((*missing)->GetItem(0).GetObject().index(), ThumbObject::kMissingObjects);
    EXPECT_EQ((*missing)->GetItem(0).GetObject().GetMissingCount(), 5u);
    EXPECT_EQ(block->m_tabs.m_unsignedGrids.size(), 2u) << "the study's own first object and the missing ones";
    EXPECT_TRUE(std::any_of(block->m_tabs.m_unsignedGrids.begin(), block->m_tabs.m_unsignedGrids.end(),
                            [&](const auto& entry) { return entry.second->EqualsRecord((*missing)->GetGridInfo()); }));

    // Built again over the same answer, the grid is found again and still counts five.
    const HWND window = (*missing)->GetSafeHwnd();
    GridPtr out = (*missing);
    const auto [objects, revision] =
        study->GetSignatureObjects(sig::GetSignatureIndex().GetSignatureRegistry(signature));
    block->BuildSignatureGrids(out, study, &objects);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(Windows(block->SignatureGrids()), Windows(grids));
    const auto again = std::find_if(block->m_grids.begin(), block->m_grids.end(),
                                    [&](const GridPtr& grid) { return grid->GetSafeHwnd() == window; });
    ASSERT_NE(again, block->m_grids.end());
    EXPECT_EQ((*again)->GetItem(0).GetObject().GetMissingCount(), 5u);
}

// Rebuilt from an unchanged answer, every signature grid keeps its window and gets its items
// again; when a group leaves the answer its grid closes and its status tab goes with its last
// record.
TEST_F(SignatureGrids, AnUnchangedAnswerReusesEveryGridAndAGoneGroupClosesItsGrid)
{
    const StudyPtr study = SignedStudy("3");
    const SeriesPtr a = AddSeries(study, 1, 3);
    const SeriesPtr b = AddSeries(study, 2, 2);
    AddReport(study);
    Cover(a, kValid);
    Cover(FirstObjectUid(study), kFailed);
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    (void)block->SetSignatureFilter(signature);
    const CThmbStudyInfo::GridList before = block->SignatureGrids();
    ASSERT_EQ(before.size(), 3u);
    for (const GridPtr& grid : before) {
        CThmbStudyInfo::ItemList none;
        CThmbStudyInfo::GroupEnds noEnds;
        grid->SetItems(none, noEnds);
    }

    const auto [objects, revision] =
        study->GetSignatureObjects(sig::GetSignatureIndex().GetSignatureRegistry(signature));
    GridPtr out;
    block->BuildSignatureGrids(out, study, &objects);
    EXPECT_EQ(Windows(block->SignatureGrids()), Windows(before));
    EXPECT_EQ(Shapes(block->SignatureGrids()), (std::vector<GridShape>{{CThumbGridInfo::kSeriesGrid, 1, a, 3},
                                                                       {CThumbGridInfo::kReportsGrid, 2, nullptr, 1},
                                                                       {CThumbGridInfo::kSeriesGrid, 3, b, 2}}));
    for (const GridPtr& grid : before)
        EXPECT_TRUE(::IsWindow(grid->GetSafeHwnd()));
    EXPECT_EQ(TabParams(*block).size(), 3u);

    // The report's signature is gone: the report is now an unsigned object of its own grid.
    index.covered->statuses.erase(FirstObjectUid(study));
    Revise();
    EXPECT_EQ(block->SetSignatureFilter(signature), nullptr);
    EXPECT_EQ(Shapes(block->SignatureGrids()), (std::vector<GridShape>{{CThumbGridInfo::kSeriesGrid, 1, a, 3},
                                                                       {CThumbGridInfo::kSeriesGrid, 3, b, 2},
                                                                       {CThumbGridInfo::kReportsGrid, 3, nullptr, 1}}));
    EXPECT_FALSE(::IsWindow(before[1]->GetSafeHwnd()));
    EXPECT_EQ(before[1]->GetGridInfo(), nullptr);
    EXPECT_EQ(std::count(block->m_grids.begin(), block->m_grids.end(), before[1]), 0);
    EXPECT_EQ(TabParams(*block),
              (std::vector<int>{CThumbnailsTabCtrl::TabParamSignatureValid, CThumbnailsTabCtrl::TabParamNotSigned}));
    EXPECT_EQ(block->m_tabs.m_failedSignatureGrids.size(), 0u);
}

// The study lists its series in their display order; sorted later series first, the grids
// hold them the other way round. Built again over the same answer, each keeps its window.
TEST_F(SignatureGrids, AnUnchangedAnswerReusesEveryGridWhateverTheSeriesOrder)
{
    const contextmenutest::ThumbnailSettingsKept settings;
    ASSERT_TRUE(Settings::SetThumbnailsSeriesSortingMode(1));
    ASSERT_EQ(Settings::GetThumbnailsSeriesSortingMode(), 1);
    const StudyPtr study = SignedStudy("31");
    const SeriesPtr older = AddSeries(study, 1, 2);
    const SeriesPtr newer = AddSeries(study, 2, 1);
    // Julian day numbers: 1 January 2020 and a year and a half later.
    older->SetSeriesDate(odm::DateRecordFromDay(2458850));
    newer->SetSeriesDate(odm::DateRecordFromDay(2458850 + 546));
    Cover(older, kValid);
    Cover(newer, kValid);
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    (void)block->SetSignatureFilter(signature);
    const CThmbStudyInfo::GridList before = block->SignatureGrids();
    const std::vector<GridShape> shapes{{CThumbGridInfo::kSeriesGrid, 1, newer, 1},
                                        {CThumbGridInfo::kSeriesGrid, 1, older, 2},
                                        {CThumbGridInfo::kOtherObjectsGrid, 3, nullptr, 1}};
    ASSERT_EQ(Shapes(before), shapes);

    for (int rebuild = 1; rebuild <= 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        const auto [objects, revision] =
            study->GetSignatureObjects(sig::GetSignatureIndex().GetSignatureRegistry(signature));
        GridPtr out;
        block->BuildSignatureGrids(out, study, &objects);
        EXPECT_EQ(Windows(block->SignatureGrids()), Windows(before));
        EXPECT_EQ(Shapes(block->SignatureGrids()), shapes);
        for (const GridPtr& grid : before)
            EXPECT_TRUE(::IsWindow(grid->GetSafeHwnd()));
        EXPECT_EQ(block->m_tabs.m_validSignatureGrids.size(), 2u) << "the tabs list the grids that are shown";
    }
}

// Objects the signature names go missing from the study: their grid comes last, after the
// unsigned grids that were there before, and those keep their windows.
TEST_F(SignatureGrids, MissingObjectsAppearingLeaveTheUnsignedGridsTheirWindows)
{
    const StudyPtr study = SignedStudy("32");
    const SeriesPtr a = AddSeries(study, 1, 2);
    const SeriesPtr b = AddSeries(study, 2, 1);
    AddReport(study);
    Cover(a, kValid);
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    (void)block->SetSignatureFilter(signature);
    const CThmbStudyInfo::GridList before = block->SignatureGrids();
    ASSERT_EQ(Shapes(before), (std::vector<GridShape>{{CThumbGridInfo::kSeriesGrid, 1, a, 2},
                                                      {CThumbGridInfo::kSeriesGrid, 3, b, 1},
                                                      {CThumbGridInfo::kReportsGrid, 3, nullptr, 1}}));

    Cover(study->GetStudyInstanceUID() + ".99.1", kValid);
    Cover(study->GetStudyInstanceUID() + ".99.2", kValid);
    Revise();
    EXPECT_EQ(block->SetSignatureFilter(signature), nullptr);
    const CThmbStudyInfo::GridList after = block->SignatureGrids();
    EXPECT_EQ(Shapes(after), (std::vector<GridShape>{{CThumbGridInfo::kSeriesGrid, 1, a, 2},
                                                     {CThumbGridInfo::kSeriesGrid, 3, b, 1},
                                                     {CThumbGridInfo::kReportsGrid, 3, nullptr, 1},
                                                     {CThumbGridInfo::kMissingObjectsGrid, 3, nullptr, 1}}));
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(Windows(CThmbStudyInfo::GridList(after.begin(), after.end() - 1)), Windows(before));
    for (const GridPtr& grid : before)
        EXPECT_TRUE(::IsWindow(grid->GetSafeHwnd()));
    EXPECT_EQ(after.back()->GetItem(0).GetObject().GetMissingCount(), 2u);
    EXPECT_EQ(block->m_tabs.m_unsignedGrids.size(), 3u) << "the tabs list the grids that are shown";
}

// The block's images sort mode is that of the series whose group came last in the answer.
TEST_F(SignatureGrids, TheLastSeriesGroupDecidesTheImagesSortMode)
{
    struct Case {
        const char* what;
        bool firstSeriesValid; // else the second series is the valid one
        std::int32_t expected;
    };
    const Case cases[] = {
        {"series 1 valid, series 2 unsigned last", true, 5},
        {"series 2 valid, series 1 unsigned last", false, 2},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StudyPtr study = SignedStudy("4" + std::to_string(++number));
        const SeriesPtr first = AddSeries(study, 1, 2);
        const SeriesPtr second = AddSeries(study, 2, 1);
        first->SetOrdering(2);
        second->SetOrdering(5);
        index.covered->statuses.clear();
        Cover(c.firstSeriesValid ? first : second, kValid);
        Revise();
        CThmbStudyInfo* block = Synchronised(study);
        ASSERT_NE(block, nullptr);
        block->m_imagesSortMode = 0;
        (void)block->SetSignatureFilter(signature);
        EXPECT_EQ(block->m_imagesSortMode, c.expected);
        block->DestroyBlock();
        palette->m_blocks.clear();
    }
}

// The same signature again with the study's answer unchanged builds nothing: the grids keep
// what they hold, and only the status tabs come back, the first selected.
TEST_F(SignatureGrids, TheSameSignatureTwiceOnlyAddsItsTabsAgain)
{
    const StudyPtr study = SignedStudy("5");
    const SeriesPtr a = AddSeries(study, 1, 2);
    AddSeries(study, 2, 1);
    Cover(a, kValid);
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    (void)block->SetSignatureFilter(signature);
    const CThmbStudyInfo::GridList grids = block->SignatureGrids();
    ASSERT_EQ(grids.size(), 3u) << "series 1 valid, series 2 and the first object unsigned";
    CThmbStudyInfo::ItemList none;
    CThmbStudyInfo::GroupEnds noEnds;
    grids[0]->SetItems(none, noEnds);
    block->m_tabs.RemoveAll();
    block->m_tabs.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(-1));

    EXPECT_EQ(block->SetSignatureFilter(signature), grids.back());
    EXPECT_EQ(Windows(block->SignatureGrids()), Windows(grids));
    EXPECT_EQ(grids[0]->GetItemCount(), 0) << "no grid was given items again";
    EXPECT_EQ(TabParams(*block),
              (std::vector<int>{CThumbnailsTabCtrl::TabParamSignatureValid, CThumbnailsTabCtrl::TabParamNotSigned}));
    EXPECT_EQ(block->m_tabs.GetCurSel(), 0);
}

// Outside the main frame, and for a block without a study, a signature is no signature: the
// block stays in its own mode with its own tabs.
TEST_F(SignatureGrids, OutsideTheMainFrameOrWithoutAStudyASignatureIsNone)
{
    const StudyPtr study = SignedStudy("6");
    AddSeries(study, 1, 1);
    Cover(FirstObjectUid(study), kValid);
    CThmbStudyInfo* block = Synchronised(study);
    ASSERT_NE(block, nullptr);
    const std::vector<std::wstring> tabs = TabTexts(*block);

    workspacetest::KindFrame printFrame(frames::kDicomPrintFrameKind);
    CGenericFrameWnd* const frames[] = {&printFrame, nullptr};
    for (CGenericFrameWnd* frame : frames) {
        SCOPED_TRACE(frame != nullptr ? "print composer" : "no frame");
        palette->m_frame = frame;
        EXPECT_EQ(block->SetSignatureFilter(signature), nullptr);
        EXPECT_EQ(block->m_signatureFilter, nullptr);
        EXPECT_EQ(block->m_lastSignature, nullptr);
        EXPECT_EQ(block->CountSignatureGrids(), 0);
        EXPECT_EQ(TabTexts(*block), tabs);
    }
    palette->m_frame = &mainFrame;

    thumbnailstest::BlockPtr alone(CThmbStudyInfo::CreateBlock(nullptr, palette.get(), palette->m_tooltipCtrl));
    EXPECT_EQ(alone->SetSignatureFilter(signature), nullptr);
    EXPECT_EQ(alone->m_signatureFilter, nullptr);
}

// Leaving signature mode gives the base grids their tabs back with the first selected and
// closes the signature grids; without base grids nothing is selected and nothing returned.
TEST_F(SignatureGrids, LeavingSignatureModeRestoresTheBaseTabs)
{
    struct Case {
        const char* what;
        int series;
    };
    const Case cases[] = {{"two series", 2}, {"no base grid", 0}};
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StudyPtr study = SignedStudy("7" + std::to_string(++number));
        std::vector<SeriesPtr> series;
        for (int s = 1; s <= c.series; ++s)
            series.push_back(AddSeries(study, s, 1));
        index.covered->statuses.clear();
        Cover(FirstObjectUid(study), kValid);
        Revise();
        CThmbStudyInfo* block = Synchronised(study);
        ASSERT_NE(block, nullptr);
        const std::vector<std::wstring> baseTabs = TabTexts(*block);
        ASSERT_EQ(baseTabs.size(), series.size());
        (void)block->SetSignatureFilter(signature);
        const CThmbStudyInfo::GridList signed_ = block->SignatureGrids();
        ASSERT_FALSE(signed_.empty());
        block->m_tabs.SendMessage(TCM_SETCURSEL, signed_.size() > 1 ? 1 : 0);

        const GridPtr shown = block->SetSignatureFilter(nullptr);
        EXPECT_EQ(block->m_signatureFilter, nullptr);
        EXPECT_EQ(block->m_lastSignature, nullptr);
        EXPECT_EQ(block->m_lastSignatureState, 0);
        EXPECT_EQ(block->CountSignatureGrids(), 0);
        for (const GridPtr& grid : signed_)
            EXPECT_FALSE(::IsWindow(grid->GetSafeHwnd()));
        EXPECT_EQ(TabTexts(*block), baseTabs);
        if (c.series == 0) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_EQ(block->m_tabs.GetCurSel(), -1);
        } else {
            EXPECT_EQ(shown, block->BaseGrids().back());
            EXPECT_EQ(block->m_tabs.GetCurSel(), 0);
        }
        // Leaving again finds nothing to leave.
        EXPECT_EQ(block->SetSignatureFilter(nullptr), nullptr);
        block->DestroyBlock();
        palette->m_blocks.clear();
    }
}

// The palette hands the signature to the block whose study holds it and clears it for the
// others; clearing it brings every block back to its own grids.
TEST_F(SignatureGrids, ThePaletteFiltersOnlyTheBlocksOfTheSignedStudy)
{
    const StudyPtr other = LoadedStudy("81");
    AddSeries(other, 1, 1);
    const StudyPtr study = SignedStudy("82");
    const SeriesPtr a = AddSeries(study, 1, 2);
    Cover(a, kValid);
    palette->SyncBlocks(Listed({other, study}), false);
    CThmbStudyInfo* signedBlock = palette->FindBlock(study);
    CThmbStudyInfo* otherBlock = palette->FindBlock(other);
    ASSERT_NE(signedBlock, nullptr);
    ASSERT_NE(otherBlock, nullptr);
    const std::vector<std::wstring> otherTabs = TabTexts(*otherBlock);

    palette->ApplySignatureFilter(signature);
    EXPECT_EQ(signedBlock->m_signatureFilter, signature);
    EXPECT_EQ(signedBlock->CountSignatureGrids(), 2) << "series 1 valid, the first object unsigned";
    EXPECT_EQ(otherBlock->m_signatureFilter, nullptr);
    EXPECT_EQ(TabTexts(*otherBlock), otherTabs);

    palette->ApplySignatureFilter(nullptr);
    EXPECT_EQ(signedBlock->m_signatureFilter, nullptr);
    EXPECT_EQ(signedBlock->CountSignatureGrids(), 0);
    EXPECT_EQ(signedBlock->m_tabs.GetItemCount(), 1);
}
}
}
