// The study block's layout in both orientations: the header band and its rows for reports,
// signatures and loading progress; which grids stack where by mode and filter, with or without
// header strips; the block's extent when collapsed or without grids; the placing and hiding of
// the block's child windows and the making of its tab strip.
#include "tests/thumbnails/layout/BlockLayoutScene.h"
#include "tests/thumbnails/layout/SignedStudyIndex.h"

#include "tests/RectComparison.h"

#include "frames/main/CMainFrame.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "platform/window/WindowGeometry.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "tests/workspace/ThreadFrame.h"
#include "thumbnails/neighbours/Signatures.h"
#include "platform/controls/TabMessages.h"

#include <algorithm>
#include <optional>

namespace blocklayouttest {
namespace {

using itemstest::MeasurementPtr;

class BlockLayout : public BlockLayoutScene, public ::testing::WithParamInterface<bool> {
protected:
    BlockLayout()
    {
        index.signedStudy = study->GetStudyInstanceUID();
        palette->SetVertical(GetParam());
    }
    ~BlockLayout() override { palette->m_frame = nullptr; }

    bool Vertical() const { return GetParam(); }
    // The palette's extent across its axis.
    LONG Cross() const
    {
        RECT client{};
        palette->GetClientRect(&client);
        return Vertical() ? client.right : client.bottom;
    }
    LONG AlongOf(const RECT& rect) const { return Vertical() ? rect.bottom - rect.top : rect.right - rect.left; }

    LONG cross() const { return Cross(); }

    // A measurement of the study on the image, for the annotations filter.
    void AddMeasurementOn(const ImagePtr& image)
    {
        const MeasurementPtr measurement(new grouptest::GroupOwner(1, study));
        measurement->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
        EXPECT_EQ(measurement->GetGroup(0)->AttachToImage(zolib::Point3(1.0, 2.0, 3.0), image, 0, *measurement), 1);
        measurement->SetLinkState(kMeasurementLinked);
        registered.manager->AddMeasurement(measurement);
    }

    managertest::RegisteredMeasurements registered;
    OneSignatureIndex index;
    app::ServiceOverride<sig::SignatureIndex> signatures = sig::OverrideSignatureIndex(index);
    CMainFrame mainFrame;
};

// Rows of L + 4 = 16 below the study lines of 2 L + 4 = 28; the band ends one pixel past them.
TEST_P(BlockLayout, HeaderRowsShareOneRowAndTheProgressRowFollows)
{
    struct Case {
        const char* what;
        bool reports;
        bool signatures; // a main frame and a signature of the study
        bool shown;      // the option to show the loading progress
        bool loading;
        LONG band;
        // (across near, across far) of the reports and signatures rows; along they start at 28.
        LONG reportsAcross;
        LONG signaturesFrom;
    };
    const LONG cross = Cross();
    const LONG half = cross / 2;
    const Case cases[] = {
        {"reports and signatures, no loading", true, true, false, false, 45, half, half},
        {"reports only", true, false, false, false, 45, cross, -1},
        {"signatures only", false, true, false, false, 45, -1, 0},
        {"neither", false, false, false, false, 29, -1, -1},
        {"neither, loading", false, false, true, true, 45, -1, -1},
        {"both, loading", true, true, true, true, 61, half, half},
        {"progress shown, not loading", false, false, true, false, 29, -1, -1},
        {"loading, progress not shown", false, false, false, true, 29, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block->m_reportsCount = c.reports ? 2 : 0;
        palette->m_frame = c.signatures ? &mainFrame : nullptr;
        block->m_showLoadProgress = c.shown;
        block->m_loading = c.loading;
        LayOut();
        const bool v = Vertical();
        EXPECT_EQ(AlongOf(block->m_rcHeaderBand), c.band);
        EXPECT_EQ(block->m_rcHeaderBand, Along(v, 0, 0, cross, c.band));
        EXPECT_EQ(block->m_rcStudyHeader, Along(v, 0, 0, cross, 28));
        const LONG rowEnd = c.reports || c.signatures ? 44 : 28;
        // A missing row is an empty rectangle at the study lines' far edge.
        EXPECT_EQ(block->m_rcReportsHeader,
                  c.reports ? Along(v, 0, 28, c.reportsAcross, 44) : Along(v, 0, 28, cross, 28));
        EXPECT_EQ(block->m_rcSignaturesHeader,
                  c.signatures ? Along(v, c.signaturesFrom, 28, cross, 44) : Along(v, 0, 28, cross, 28));
        const bool progress = c.shown && c.loading;
        EXPECT_EQ(block->m_rcProgress, Along(v, 0, rowEnd, cross, rowEnd + (progress ? 16 : 0)));
        EXPECT_EQ(block->HasReportsRow(), c.reports);
        EXPECT_EQ(block->HasSignaturesRow(), c.signatures);
        EXPECT_EQ(block->HasProgressRow(), progress);
    }
}

TEST_P(BlockLayout, ImageCountsBelowTheirTotalShowTheProgressRow)
{
    const std::pair<std::int32_t, std::int32_t> counts[] = {{3, 9}, {9, 9}, {0, 0}};
    for (const auto& each : counts) {
        block->m_imageCounts = each;
        LayOut();
        EXPECT_EQ(block->HasProgressRow(), each.first < each.second) << each.first << " of " << each.second;
    }
}

// The signatures row needs the main frame: the print composer's frame, any other frame and no
// frame reserve none, and neither does a study the index has no signature of.
TEST_P(BlockLayout, SignaturesRowOnlyInTheMainFrameForASignedStudy)
{
    workspacetest::KindFrame printFrame(frames::kDicomPrintFrameKind);
    workspacetest::KindFrame otherFrame(1);
    struct Case {
        const char* what;
        CGenericFrameWnd* frame;
        bool signedStudy;
        bool row;
    };
    const Case cases[] = {
        {"main frame, signed", &mainFrame, true, true},    {"main frame, no signature", &mainFrame, false, false},
        {"print frame, signed", &printFrame, true, false}, {"other frame, signed", &otherFrame, true, false},
        {"no frame, signed", nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        palette->m_frame = c.frame;
        index.signedStudy = c.signedStudy ? study->GetStudyInstanceUID() : "";
        LayOut();
        EXPECT_EQ(block->HasSignaturesRow(), c.row);
        EXPECT_EQ(AlongOf(block->m_rcHeaderBand), c.row ? 45 : 29);
    }
}

// The grids each mode lays out, stacked in list order from the grids' start: each grid's strip
// (when it shows one) at the far edge of the grid before it, its cells right after; the grids
// area spans them, the block adds the header and, in Tabbed and signature mode, the tab strip.
// With L = 12 a strip is 16 deep, 28 with a second line (the first series' description, or the
// all-images grid's line when the key objects come first); the filter's grid has none.
TEST_P(BlockLayout, GridsStackByModeAndFilter)
{
    const bool v = Vertical();
    const workspacetest::ProfileSettingScope seriesInfo(L"ThumbnailsShowSeriesInfo", true);
    const GridPtr keyObjects = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[0], images[1]});
    const GridPtr moreKeyObjects = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[2]});
    const GridPtr waveforms = AddGrid(CThumbGridInfo::kWaveformsGrid, {images[3]});
    const GridPtr allImages = *block->FindAllImagesGrid();
    const GridPtr annotations = *block->FindAnnotationsGrid();
    SetGridImages(allImages, images);
    SetGridImages(annotations, {images[0]});
    AddMeasurementOn(images[0]);

    struct Stacked {
        GridPtr grid;
        LONG strip;
    };
    struct Case {
        const char* what;
        std::int32_t mode;
        bool filter;
        GridPtr selectedTab;
        std::vector<Stacked> stacked;
    };
    const Case cases[] = {
        {"separated: every base grid in the grid order",
         CThmbStudyInfo::kSeparatedMode,
         false,
         SeriesGrid(0),
         {{keyObjects, 16},
          {moreKeyObjects, 16},
          {SeriesGrid(0), 28},
          {SeriesGrid(2), 16},
          {SeriesGrid(1), 16},
          {waveforms, 16}}},
        {"tabbed: the selected series", CThmbStudyInfo::kTabbedMode, false, SeriesGrid(1), {{SeriesGrid(1), 16}}},
        {"tabbed: the described series", CThmbStudyInfo::kTabbedMode, false, SeriesGrid(0), {{SeriesGrid(0), 28}}},
        {"tabbed: the waveforms", CThmbStudyInfo::kTabbedMode, false, waveforms, {{waveforms, 16}}},
        {"tabbed: the key-object tab holds both selections",
         CThmbStudyInfo::kTabbedMode,
         false,
         keyObjects,
         {{keyObjects, 16}, {moreKeyObjects, 16}}},
        // ThumbnailsKOTabFirst is on unless the profile says otherwise.
        {"all: the key objects first",
         CThmbStudyInfo::kAllMode,
         false,
         SeriesGrid(0),
         {{keyObjects, 16}, {moreKeyObjects, 16}, {allImages, 28}}},
        {"filter: the annotations grid alone", CThmbStudyInfo::kTabbedMode, true, SeriesGrid(0), {{annotations, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block->m_seriesDisplayMode = c.mode;
        block->m_annotationsFilter = c.filter;
        block->m_tabs.SelectGridTab(c.selectedTab);
        LayOut();
        const LONG band = AlongOf(block->m_rcHeaderBand);
        // The strip stands in a vertical palette and lies in a horizontal one; it is as thick as
        // its first tab and as long as its tabs and 3 pixels more.
        EXPECT_EQ((block->m_tabs.GetStyle() & TCS_VERTICAL) != 0, v);
        RECT firstTab{};
        ASSERT_TRUE(block->m_tabs.GetTabRect(0, &firstTab));
        const LONG gridsStart = v ? firstTab.right - firstTab.left : firstTab.bottom - firstTab.top;
        ASSERT_GT(gridsStart, 0);
        const LONG tabsFar = band + block->m_tabs.GetTotalLength() + 3;
        EXPECT_EQ(block->m_rcTabs, Along(v, 0, band, gridsStart, tabsFar));
        ASSERT_EQ(block->m_gridRects.size(), c.stacked.size());
        LONG along = band;
        for (const Stacked& each : c.stacked) {
            SCOPED_TRACE(each.grid->GetGridInfo()->GetKind());
            ASSERT_EQ(block->m_gridRects.count(each.grid), 1u);
            const RECT caption = block->m_gridCaptionRects.at(each.grid);
            const RECT cells = block->m_gridRects.at(each.grid);
            if (each.strip != 0) {
                EXPECT_EQ(caption, Along(v, gridsStart, along, cross(), along + each.strip));
                along += each.strip;
            } else {
                EXPECT_EQ(caption, RECT{});
            }
            EXPECT_EQ(v ? cells.top : cells.left, along);
            EXPECT_EQ(v ? cells.left : cells.top, gridsStart);
            EXPECT_GT(AlongOf(cells), 0) << "every grid here has items";
            along += AlongOf(cells);
        }
        EXPECT_EQ(block->m_rcGrids, Along(v, gridsStart, band, cross(), along));
        const LONG blockFar = c.mode == CThmbStudyInfo::kTabbedMode ? std::max(along, tabsFar) : along;
        EXPECT_EQ(block->m_rcBlock, Along(v, 0, 0, cross(), blockFar));
    }
}

// The grids the layout placed are asked to redraw, and no other: a grid window's update region
// is empty before the layout and holds it after, until the next paint.
TEST_P(BlockLayout, LayoutRedrawsTheGridsItPlaced)
{
    const GridPtr keyObjects = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[0], images[1]});
    const GridPtr moreKeyObjects = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[2]});
    const GridPtr waveforms = AddGrid(CThumbGridInfo::kWaveformsGrid, {images[3]});
    const GridPtr valid = AddGrid(CThumbGridInfo::kSeriesGrid, {images[0]}, 1);
    const GridPtr failed = AddGrid(CThumbGridInfo::kSeriesGrid, {images[1]}, 2);
    const GridPtr moreFailed = AddGrid(CThumbGridInfo::kSeriesGrid, {images[2]}, 2);
    const GridPtr notSigned = AddGrid(CThumbGridInfo::kSeriesGrid, {images[3]}, 3);
    const GridPtr allImages = *block->FindAllImagesGrid();
    const GridPtr annotations = *block->FindAnnotationsGrid();
    SetGridImages(allImages, images);
    SetGridImages(annotations, {images[0]});
    AddMeasurementOn(images[0]);
    const utility::intrusive_ptr<sig::Signature> signature(new thumbnailstest::FilterSignature());
    // Only a shown window with an extent keeps an update region.
    for (const GridPtr& grid : block->m_grids)
        block->PlaceChildWindow(grid.get(), RECT{0, 0, 40, 40});

    struct Case {
        const char* what;
        std::int32_t mode;
        bool filter;
        bool signatureMode;
        bool expanded;
        GridPtr selectedTab;
        std::vector<GridPtr> redrawn; // empty: every grid of the block
        bool none;
    };
    const std::int32_t tabbed = CThmbStudyInfo::kTabbedMode;
    const Case cases[] = {
        {"filter: the annotations grid", tabbed, true, false, true, SeriesGrid(0), {annotations}, false},
        {"tabbed: the selected series", tabbed, false, false, true, SeriesGrid(1), {SeriesGrid(1)}, false},
        {"tabbed: the waveforms", tabbed, false, false, true, waveforms, {waveforms}, false},
        {"tabbed: every key-object grid", tabbed, false, false, true, keyObjects, {keyObjects, moreKeyObjects}, false},
        {"separated: every grid", CThmbStudyInfo::kSeparatedMode, false, false, true, SeriesGrid(0), {}, false},
        {"all: the key objects and all images",
         CThmbStudyInfo::kAllMode,
         false,
         false,
         true,
         SeriesGrid(0),
         {keyObjects, moreKeyObjects, allImages},
         false},
        {"signatures: the valid ones", tabbed, false, true, true, valid, {valid}, false},
        {"signatures: the failed ones", tabbed, false, true, true, failed, {failed, moreFailed}, false},
        {"signatures: the unsigned ones", tabbed, false, true, true, notSigned, {notSigned}, false},
        {"signatures: a tab of no sub-kind", tabbed, false, true, true, waveforms, {}, true},
        {"collapsed", CThmbStudyInfo::kSeparatedMode, false, false, false, SeriesGrid(0), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block->m_seriesDisplayMode = c.mode;
        block->m_annotationsFilter = c.filter;
        block->m_signatureFilter = c.signatureMode ? signature : nullptr;
        block->SetExpanded(c.expanded);
        block->m_tabs.SelectGridTab(c.selectedTab);
        for (const GridPtr& grid : block->m_grids)
            ::ValidateRect(grid->GetSafeHwnd(), nullptr);
        LayOut();
        for (const GridPtr& grid : block->m_grids) {
            SCOPED_TRACE(testing::Message() << "kind " << grid->GetGridInfo()->GetKind() << ", sub-kind "
                                            << grid->GetGridInfo()->GetSubKind());
            const bool expected = !c.none && (c.redrawn.empty() ||
                                              std::find(c.redrawn.begin(), c.redrawn.end(), grid) != c.redrawn.end());
            RECT update{};
            EXPECT_EQ(::GetUpdateRect(grid->GetSafeHwnd(), &update, FALSE) != FALSE, expected);
        }
    }
    block->m_signatureFilter = nullptr;
}

// The last measurement of the study gone, the filter goes off at the next layout and the mode's
// grids are laid out again.
TEST_P(BlockLayout, AFilterWithoutMeasurementsGoesOff)
{
    block->m_annotationsFilter = true;
    LayOut();
    EXPECT_FALSE(block->m_annotationsFilter);
    EXPECT_EQ(block->m_gridRects.count(*block->FindAnnotationsGrid()), 0u);
    EXPECT_EQ(block->m_gridRects.count(SeriesGrid(0)), 1u);
}

// Signature mode stacks the grids of the selected tab's sub-kind, whichever it is.
TEST_P(BlockLayout, SignatureModeStacksTheGridsOfTheSelectedSubKind)
{
    block->SetSignatureFilter(nullptr);
    block->m_signatureFilter = utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature());
    std::vector<GridPtr> bySubKind[4];
    for (const std::int32_t subKind : {1, 2, 3, 2})
        bySubKind[subKind].push_back(AddGrid(CThumbGridInfo::kSeriesGrid, {images[0]}, subKind));
    bool tabsLonger = false;
    for (const std::int32_t subKind : {1, 2, 3}) {
        SCOPED_TRACE(subKind);
        block->m_tabs.SelectGridTab(bySubKind[subKind].front());
        ASSERT_EQ(block->m_tabs.GetCurrentKind().second, subKind);
        LayOut();
        std::vector<GridPtr> laidOut;
        for (const GridPtr& grid : block->m_grids)
            if (block->m_gridRects.count(grid) != 0)
                laidOut.push_back(grid);
        EXPECT_EQ(laidOut, bySubKind[subKind]);
        for (const GridPtr& grid : laidOut)
            EXPECT_TRUE(block->GridShowsHeader(grid));
        // The block holds the tab strip as well as the grids.
        const LONG tabsFar = AlongOf(block->m_rcHeaderBand) + block->m_tabs.GetTotalLength() + 3;
        const LONG gridsFar = Vertical() ? block->m_rcGrids.bottom : block->m_rcGrids.right;
        tabsLonger = tabsLonger || tabsFar > gridsFar;
        EXPECT_EQ(block->m_rcBlock, Along(Vertical(), 0, 0, cross(), std::max(tabsFar, gridsFar)));
    }
    EXPECT_TRUE(tabsLonger) << "a case where only the tab strip reaches the block's end";
}

// Collapsed, without a selected tab or without grids a block is its header band.
TEST_P(BlockLayout, ABlockWithoutShownGridsIsItsHeader)
{
    struct Case {
        const char* what;
        bool expanded;
        bool withSeries;
        std::int32_t mode;
    };
    const Case cases[] = {
        {"collapsed, tabbed", false, true, CThmbStudyInfo::kTabbedMode},
        {"collapsed, separated", false, true, CThmbStudyInfo::kSeparatedMode},
        {"no grids, tabbed", true, false, CThmbStudyInfo::kTabbedMode},
        {"no grids, separated", true, false, CThmbStudyInfo::kSeparatedMode},
        {"no grids, all", true, false, CThmbStudyInfo::kAllMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBlock(c.withSeries);
        block->m_seriesDisplayMode = c.mode;
        block->SetExpanded(c.expanded);
        LayOut();
        EXPECT_EQ(block->m_rcBlock, block->m_rcHeaderBand);
        EXPECT_EQ(AlongOf(block->m_rcHeaderBand), 29);
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, BlockLayout, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Vertical" : "Horizontal";
                         });

}
}
