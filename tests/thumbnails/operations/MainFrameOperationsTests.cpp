// The palette of the application's main frame: given back to the main thumbnails bar after the
// tools panel took it, and told of a segment's new series through the thumbnails' registered
// answers, as the segments tell every palette of their frame.
#include "tests/frames/fakes/FakePane.h"
#include "tests/thumbnails/gridpaint/GridPaintScene.h"
#include "tests/thumbnails/services/MainFramePaletteScene.h"
#include "tests/workspace/SegmentStandIns.h"

#include "frames/roles/IFramePane.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "views/image/CImageView.h"

namespace servicestest {
namespace {

class MainFrameOperations : public MainFramePaletteScene {
protected:
    static CSize WindowSize(HWND window)
    {
        CRect rect;
        ::GetWindowRect(window, &rect);
        return rect.Size();
    }
};

// Moved into a page and back: the bar holds the palette again as its child, no longer marked as
// moved out, and the palette takes the size the bar gives it for its docking side.
TEST_F(MainFrameOperations, AttachedAfterTheMoveTheBarHasItsPaletteBack)
{
    CWnd page;
    ASSERT_TRUE(page.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 70}, frame, 11));
    CImageThumbnailsBar::OwnedPalette moved = shown->MoveToToolsPage(&page);
    ASSERT_EQ(moved.get(), shown);
    ASSERT_TRUE(bar->IsRecentlyDockedInTB());
    ASSERT_EQ(WindowSize(shown->m_hWnd), CSize(50, 60));
    shown->m_layoutStale = false;

    // Another palette is not the bar's to take: it is handed back, nothing changed.
    CThumbnailPaletteWnd* other = GetThumbnailPaletteServices().CreatePalette(page, false);
    ASSERT_NE(other, nullptr);
    CImageThumbnailsBar::OwnedPalette handedBack = shown->ReturnToBar(CImageThumbnailsBar::OwnedPalette(other));
    ASSERT_EQ(handedBack.get(), other) << "handed back, not lost";
    EXPECT_EQ(bar->GetPaletteWnd(), nullptr);
    EXPECT_EQ(::GetParent(other->m_hWnd), page.m_hWnd);
    EXPECT_EQ(::GetParent(shown->m_hWnd), page.m_hWnd);
    handedBack.reset();

    EXPECT_EQ(shown->ReturnToBar(std::move(moved)), nullptr);
    EXPECT_EQ(bar->GetPaletteWnd(), shown);
    EXPECT_FALSE(bar->IsRecentlyDockedInTB());
    EXPECT_EQ(::GetParent(shown->m_hWnd), bar->m_hWnd);
    EXPECT_EQ(shown->GetThumbnailsBar(), bar);
    EXPECT_TRUE(shown->m_layoutStale);
    const CSize attached = WindowSize(shown->m_hWnd);
    EXPECT_NE(attached, CSize(50, 60));
    // The bar's own sizing gives the palette the same size.
    CRect client;
    bar->GetClientRect(&client);
    bar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(client.Width(), client.Height()));
    EXPECT_EQ(WindowSize(shown->m_hWnd), attached);
    EXPECT_EQ(frame->GetThumbnailPalettes(), std::vector<CThumbnailPaletteWnd*>{shown});

    // Held by the bar again, the palette cannot be attached a second time.
    CImageThumbnailsBar::OwnedPalette again = shown->MoveToToolsPage(&page);
    ASSERT_EQ(again.get(), shown);
    bar->SetPaletteWnd(CImageThumbnailsBar::OwnedPalette(GetThumbnailPaletteServices().CreatePalette(*bar, false)));
    CImageThumbnailsBar::OwnedPalette refused = shown->ReturnToBar(std::move(again));
    EXPECT_EQ(refused.get(), shown) << "the bar holds another palette, which stays";
    EXPECT_NE(bar->GetPaletteWnd(), shown);
    EXPECT_EQ(::GetParent(shown->m_hWnd), page.m_hWnd);
    refused.reset();
    page.DestroyWindow();
}

// A segment's new series, told through the registered answers: the displayed series only
// redraws the grids; another series makes the palette find again what the active view shows,
// which becomes its displayed record, and the grids of the old record redraw.
TEST_F(MainFrameOperations, ASegmentsSeriesRedrawsTheDisplayedGridsOrFindsTheShownRecordAgain)
{
    const StudyPtr study = OpenLoadedStudy("41", 2);
    Services().UpdateStudies(*shown, true);
    ASSERT_EQ(shown->m_blocks.size(), 1u);
    CThmbStudyInfo* block = shown->m_blocks.front();
    const CThmbStudyInfo::GridList grids = block->BaseGrids();
    CThumbnailPaletteWnd::RecordPtr displayed;
    for (const CThmbStudyInfo::GridPtr& grid : grids)
        if (grid->GetGridInfo()->GetKind() == CThumbGridInfo::kSeriesGrid && displayed == nullptr)
            displayed = grid->GetGridInfo();
    ASSERT_NE(displayed, nullptr);
    ASSERT_EQ(frame->GetActivePane(), nullptr) << "no working area: no active pane to ask";
    shown->RecalcLayout();
    shown->UpdateWindow();
    qvtest::DrainQueue();
    const auto anyGridInvalid = [&] {
        bool invalid = false;
        for (const CThmbStudyInfo::GridPtr& grid : block->BaseGrids()) {
            RECT update{};
            if (grid->m_hWnd != nullptr && ::GetUpdateRect(grid->m_hWnd, &update, FALSE) != FALSE)
                invalid = true;
            if (grid->m_hWnd != nullptr)
                grid->ValidateRect(nullptr);
        }
        return invalid;
    };
    (void)anyGridInvalid();

    shown->m_displayedSeries = displayed;
    Services().SetActiveSeries(*shown, displayed->GetSeries());
    EXPECT_EQ(shown->m_displayedSeries, displayed) << "the displayed series stays";
    EXPECT_TRUE(anyGridInvalid()) << "its grids redraw";

    // The frame's active pane shows the other series in its selected image view. The headless
    // main frame has no working area, so the palette asks, for this call, a frame whose active
    // pane is the test's.
    const SeriesPtr other = AddSeries(study, 9);
    gridpainttest::PaneFrame paneFrame;
    framestest::FakePane pane;
    workspacetest::TestSegment segment;
    CImageView view;
    segment.Fill(other);
    pane.segment = &segment;
    pane.views = {&view};
    pane.selected = 0;
    paneFrame.pane = &pane;
    CGenericFrameWnd* const ownFrame = shown->m_frame;
    shown->m_frame = &paneFrame;
    Services().SetActiveSeries(*shown, other);
    shown->m_frame = ownFrame;
    ASSERT_NE(shown->m_displayedSeries, nullptr);
    EXPECT_EQ(shown->m_displayedSeries->GetKind(), CThumbGridInfo::kSeriesGrid);
    EXPECT_EQ(shown->m_displayedSeries->GetSeries(), other) << "what the active view shows";
    EXPECT_TRUE(anyGridInvalid()) << "the grids of the old record redraw";
}

}
}
