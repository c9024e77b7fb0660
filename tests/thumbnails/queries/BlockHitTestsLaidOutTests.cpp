// The block's hit tests on a block laid out in the 320 x 900 palette: the header strips, labels
// and header rows where the layout put them, also while the header band stays in view over a
// scrolled block.
#include "tests/thumbnails/layout/BlockLayoutScene.h"
#include "tests/thumbnails/layout/SignedStudyIndex.h"

#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CRect.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "thumbnails/neighbours/Signatures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace blocklayouttest {
namespace {

class BlockHitTests : public BlockLayoutScene {
protected:
    // Palette content to screen: the palette's scroll offset, then the palette's window.
    POINT Screen(POINT content) const
    {
        const CPoint scroll = palette->GetScrollOffset();
        POINT point{content.x + scroll.x, content.y + scroll.y};
        palette->ClientToScreen(&point);
        return point;
    }
    // The header strips show the series texts.
    workspacetest::ProfileSettingScope seriesInfo{L"ThumbnailsShowSeriesInfo", true};
};

TEST_F(BlockHitTests, AHeaderStripPartlyUnderTheBlockHeaderStillFindsItsGrid)
{
    block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    LayOut();
    const GridPtr second = SeriesGrid(1);
    ASSERT_EQ(block->m_gridCaptionRects.count(second), 1u);
    const CRect strip = block->m_gridCaptionRects[second];
    const CRect band = block->m_rcHeaderBand;
    ASSERT_GT(strip.Height(), 2);
    // Scrolled so that the band, kept in view, covers the upper half of the second strip.
    palette->m_scrollPos = strip.top + strip.Height() / 2 - band.Height();
    const POINT underBand{strip.left + 20, strip.top + 1};

    bool overReports = false;
    bool overSignatures = false;
    EXPECT_TRUE(block->HitTestHeader(underBand, false, false, overReports, overSignatures))
        << "the point lies in the header band as it is seen";
    EXPECT_EQ(block->GetGridAtScreenPoint(Screen(underBand)), second);
    EXPECT_EQ(block->GetGridAtScreenPoint(Screen({strip.left + 20, strip.bottom - 1})), second);
}

TEST_F(BlockHitTests, AGridIsFoundByItsLabelInBothOrientations)
{
    block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        palette->SetVertical(vertical);
        LayOut();
        for (std::size_t index = 0; index < seriesList.size(); ++index) {
            SCOPED_TRACE(index);
            const GridPtr grid = SeriesGrid(index);
            std::int32_t cut = 0;
            const CRect label = block->GetGridLabelRect(grid, cut);
            ASSERT_GT(label.Height(), 0);
            ASSERT_GT(label.Width(), 0);
            // Past the grid's header strip along the axis, on the label beside the cells.
            const CRect strip = block->m_gridCaptionRects[grid];
            const POINT point = vertical ? POINT{label.CenterPoint().x, std::max<LONG>(label.top, strip.bottom) + 2}
                                         : POINT{std::max<LONG>(label.left, strip.right) + 2, label.CenterPoint().y};
            ASSERT_TRUE(label.PtInRect(point));
            EXPECT_EQ(block->GetGridAtScreenPoint(Screen(point)), grid);
            // The cells beyond the label belong to no strip and no label.
            const POINT cells = vertical ? POINT{label.right + 5, point.y} : POINT{point.x, label.bottom + 5};
            EXPECT_EQ(block->GetGridAtScreenPoint(Screen(cells)), nullptr);
        }
    }
}

TEST_F(BlockHitTests, APointOnTheReportsRowIsInTheHeaderAndOnTheRow)
{
    block->m_reportsCount = 2;
    block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    LayOut();
    ASSERT_TRUE(block->HasReportsRow());
    const CRect reports = block->m_rcReportsHeader;
    const POINT onRow = reports.CenterPoint();
    bool overReports = false;
    bool overSignatures = true;
    EXPECT_TRUE(block->HitTestHeader(onRow, false, false, overReports, overSignatures));
    EXPECT_TRUE(overReports);
    EXPECT_FALSE(overSignatures);
    const POINT onStudyLines = CRect(block->m_rcStudyHeader).CenterPoint();
    EXPECT_TRUE(block->HitTestHeader(onStudyLines, false, false, overReports, overSignatures));
    EXPECT_FALSE(overReports);

    // Scrolled by 100: the band and its rows are seen 100 pixels further on.
    ASSERT_GT(block->m_rcBlock.bottom, 300);
    palette->m_scrollPos = 100;
    EXPECT_TRUE(block->HitTestHeader({onRow.x, onRow.y + 100}, false, false, overReports, overSignatures));
    EXPECT_TRUE(overReports);
    // Where the row was is scrolled out of view and out of the band, but still in the block.
    EXPECT_FALSE(block->HitTestHeader(onRow, false, false, overReports, overSignatures));
    EXPECT_FALSE(overReports);
    EXPECT_TRUE(block->HitTestHeader(onRow, true, false, overReports, overSignatures));
}

// Each header row answers for itself wherever the block lies in the content: the rows are taken
// where the block's origin puts them, and reports and signatures each from their own row.
TEST_F(BlockHitTests, EachHeaderRowAnswersForItselfWhereverTheBlockLies)
{
    struct Case {
        const char* what;
        POINT origin;
        bool signatures;
    };
    const Case cases[] = {
        {"at the start, reports only", {0, 0}, false},
        {"further on, reports only", {0, 300}, false},
        {"at the start, reports and signatures", {0, 0}, true},
        {"further on, reports and signatures", {0, 300}, true},
    };
    OneSignatureIndex index;
    index.signedStudy = study->GetStudyInstanceUID();
    const app::ServiceOverride<sig::SignatureIndex> signatures = sig::OverrideSignatureIndex(index);
    CMainFrame mainFrame;
    block->m_reportsCount = 2;
    block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        palette->m_frame = c.signatures ? &mainFrame : nullptr;
        LayOut(c.origin);
        ASSERT_EQ(block->HasSignaturesRow(), c.signatures);
        struct Probe {
            const char* row;
            RECT rect; // In the block's coordinates.
            bool reports;
            bool signatures;
        };
        std::vector<Probe> probes = {
            {"study lines", block->m_rcStudyHeader, false, false},
            {"reports", block->m_rcReportsHeader, true, false},
        };
        if (c.signatures)
            probes.push_back({"signatures", block->m_rcSignaturesHeader, false, true});
        for (const Probe& probe : probes) {
            SCOPED_TRACE(probe.row);
            CRect row(probe.rect);
            ASSERT_FALSE(row.IsRectEmpty());
            row.OffsetRect(c.origin.x, c.origin.y);
            bool overReports = !probe.reports;
            bool overSignatures = !probe.signatures;
            EXPECT_TRUE(block->HitTestHeader(row.CenterPoint(), false, false, overReports, overSignatures));
            EXPECT_EQ(overReports, probe.reports);
            EXPECT_EQ(overSignatures, probe.signatures);
        }
    }
    palette->m_frame = nullptr;
}
}
}
