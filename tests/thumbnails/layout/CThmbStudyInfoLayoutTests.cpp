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

#include <optional>

namespace blocklayouttest {
namespace {

using itemstest::MeasurementPtr;

// A rectangle given along the palette's axis and across it, as the vertical palette has it; the
// horizontal palette has x and y exchanged.
RECT Along(bool vertical, LONG acrossNear, LONG alongNear, LONG acrossFar, LONG alongFar)
{
    return vertical ? RECT{acrossNear, alongNear, acrossFar, alongFar}
                    : RECT{alongNear, acrossNear, alongFar, acrossFar};
}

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
        bool loading;
        LONG band;
        // (across near, across far) of the reports and signatures rows; along they start at 28.
        LONG reportsAcross;
        LONG signaturesFrom;
    };
    const LONG cross = Cross();
    const LONG half = cross / 2;
    const Case cases[] = {
        {"reports and signatures, no loading", true, true, false, 45, half, half},
        {"reports only", true, false, false, 45, cross, -1},
        {"signatures only", false, true, false, 45, -1, 0},
        {"neither", false, false, false, 29, -1, -1},
        {"neither, loading", false, false, true, 45, -1, -1},
        {"both, loading", true, true, true, 61, half, half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block->m_reportsCount = c.reports ? 2 : 0;
        palette->m_frame = c.signatures ? &mainFrame : nullptr;
        block->m_showLoadProgress = c.loading;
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
        EXPECT_EQ(block->m_rcProgress, Along(v, 0, rowEnd, cross, rowEnd + (c.loading ? 16 : 0)));
        EXPECT_EQ(block->HasReportsRow(), c.reports);
        EXPECT_EQ(block->HasSignaturesRow(), c.signatures);
        EXPECT_EQ(block->HasProgressRow(), c.loading);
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
// (when it shows one) at the far edge of the grid before it and as deep as its header height,
// its cells right after; the grids area spans them, the block adds the header and, in Tabbed
// and signature mode, the tab strip.
TEST_P(BlockLayout, GridsStackByModeAndFilter)
{
    const bool v = Vertical();
    const GridPtr keyObjects = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[0], images[1]});
    const GridPtr moreKeyObjects = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[2]});
    const GridPtr waveforms = AddGrid(CThumbGridInfo::kWaveformsGrid, {images[3]});
    const GridPtr allImages = *block->FindAllImagesGrid();
    const GridPtr annotations = *block->FindAnnotationsGrid();
    SetGridImages(allImages, images);
    SetGridImages(annotations, {images[0]});
    // A measurement of the study on its first image, for the annotations filter.
    const MeasurementPtr measurement(new grouptest::GroupOwner(1, study));
    measurement->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
    EXPECT_EQ(measurement->GetGroup(0)->AttachToImage(zolib::Point3(1.0, 2.0, 3.0), images[0], 0, *measurement), 1);
    measurement->SetLinkState(kMeasurementLinked);
    registered.manager->AddMeasurement(measurement);

    struct Case {
        const char* what;
        std::int32_t mode;
        bool filter;
        GridPtr selectedTab;
        std::vector<GridPtr> stacked;
    };
    const Case cases[] = {
        {"separated: every base grid", CThmbStudyInfo::kSeparatedMode, false, SeriesGrid(0), block->BaseGrids()},
        {"tabbed: the selected series", CThmbStudyInfo::kTabbedMode, false, SeriesGrid(1), {SeriesGrid(1)}},
        {"tabbed: the waveforms", CThmbStudyInfo::kTabbedMode, false, waveforms, {waveforms}},
        {"tabbed: the key-object tab holds both selections",
         CThmbStudyInfo::kTabbedMode,
         false,
         keyObjects,
         {keyObjects, moreKeyObjects}},
        // ThumbnailsKOTabFirst is on unless the profile says otherwise.
        {"all: the key objects first",
         CThmbStudyInfo::kAllMode,
         false,
         SeriesGrid(0),
         {keyObjects, moreKeyObjects, allImages}},
        {"filter: the annotations grid alone", CThmbStudyInfo::kTabbedMode, true, SeriesGrid(0), {annotations}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block->m_seriesDisplayMode = c.mode;
        block->m_annotationsFilter = c.filter;
        block->m_tabs.SelectGridTab(c.selectedTab);
        LayOut();
        const LONG band = AlongOf(block->m_rcHeaderBand);
        const LONG gridsStart = v ? block->m_rcTabs.right : block->m_rcTabs.bottom;
        EXPECT_EQ(block->m_rcTabs, Along(v, 0, band, gridsStart, band + AlongOf(block->m_rcTabs)));
        ASSERT_EQ(block->m_gridRects.size(), c.stacked.size());
        LONG along = band;
        for (const GridPtr& grid : c.stacked) {
            SCOPED_TRACE(grid->GetGridInfo()->GetKind());
            ASSERT_EQ(block->m_gridRects.count(grid), 1u);
            const RECT caption = block->m_gridCaptionRects.at(grid);
            const RECT cells = block->m_gridRects.at(grid);
            // The annotations grid of the filter and the all-images grid placed first have none.
            const bool strip = block->GridShowsHeader(grid) && !c.filter;
            if (strip) {
                EXPECT_EQ(caption, Along(v, gridsStart, along, cross(), along + block->GetGridHeaderHeight(grid)));
                along += block->GetGridHeaderHeight(grid);
            } else {
                EXPECT_EQ(caption, RECT{});
            }
            EXPECT_EQ(v ? cells.top : cells.left, along);
            EXPECT_EQ(v ? cells.left : cells.top, gridsStart);
            EXPECT_GT(AlongOf(cells), 0) << "every grid here has items";
            along += AlongOf(cells);
        }
        EXPECT_EQ(block->m_rcGrids, Along(v, gridsStart, band, cross(), along));
        RECT expectedBlock = Along(v, 0, 0, cross(), along);
        if (c.mode == CThmbStudyInfo::kTabbedMode)
            (v ? expectedBlock.bottom : expectedBlock.right) =
                std::max(along, v ? block->m_rcTabs.bottom : block->m_rcTabs.right);
        EXPECT_EQ(block->m_rcBlock, expectedBlock);
    }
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
    }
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
