// The palette of the application's main frame: given back to the main thumbnails bar after the
// tools panel took it, and told of a segment's new series through the thumbnails' registered
// answers, as the segments tell every palette of their frame.
#include "tests/thumbnails/services/MainFramePaletteScene.h"

#include "frames/roles/IFramePane.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"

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
    CImageThumbnailsBar::OwnedPalette moved = shown->MoveToParent(&page);
    ASSERT_EQ(moved.get(), shown);
    ASSERT_TRUE(bar->IsRecentlyDockedInTB());
    ASSERT_EQ(WindowSize(shown->m_hWnd), CSize(50, 60));
    shown->m_layoutStale = false;

    // Another palette is not the bar's to take: it is handed back, nothing changed.
    EXPECT_EQ(shown->AttachToThumbnailsBar(nullptr), nullptr);
    EXPECT_EQ(bar->GetPaletteWnd(), nullptr);

    EXPECT_EQ(shown->AttachToThumbnailsBar(std::move(moved)), nullptr);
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
    CImageThumbnailsBar::OwnedPalette again = shown->MoveToParent(&page);
    ASSERT_EQ(again.get(), shown);
    bar->SetPaletteWnd(CImageThumbnailsBar::OwnedPalette(GetThumbnailPaletteServices().CreatePalette(*bar, false)));
    CImageThumbnailsBar::OwnedPalette refused = shown->AttachToThumbnailsBar(std::move(again));
    EXPECT_EQ(refused.get(), shown) << "the bar holds another palette, which stays";
    EXPECT_NE(bar->GetPaletteWnd(), shown);
    EXPECT_EQ(::GetParent(shown->m_hWnd), page.m_hWnd);
    refused.reset();
    page.DestroyWindow();
}

// A segment's new series, told through the registered answers: the displayed series only
// redraws the grids; another series makes the palette find again what the active view shows,
// which in a frame without an active pane keeps the record and redraws nothing.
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

    const SeriesPtr other = AddSeries(study, 9);
    Services().SetActiveSeries(*shown, other);
    EXPECT_EQ(shown->m_displayedSeries, displayed);
    EXPECT_FALSE(anyGridInvalid()) << "nothing redraws without a view to ask";
}

}
}
