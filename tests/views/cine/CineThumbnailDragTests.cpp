// A thumbnail dragged from a palette of the view's frame holds the view's cine until the release,
// as a modal state does: the frame stays and the schedule is shifted by the time held; a drag of
// a palette that belongs to no frame of the view holds nothing.
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "tests/views/cine/CineScene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cinetest {
namespace {

// The palettes' answers: the one palette the test names drags.
class DraggingPalette final : public ThumbnailPaletteStandIn {
public:
    bool IsDragging(CThumbnailPaletteWnd& palette) override { return &palette == dragging; }

    CThumbnailPaletteWnd* dragging = nullptr;
};

using CineThumbnailDrag = CineScene;

TEST_F(CineThumbnailDrag, ADragFromAPaletteOfTheViewsFrameHoldsCineUntilTheRelease)
{
    ASSERT_TRUE(ShowPhantom());
    CGenericFrameWnd* viewFrame = view->GetFrame();
    ASSERT_NE(viewFrame, nullptr);
    // The frame's window holds its thumbnails bar, whose palette the frame lists.
    ASSERT_TRUE(viewFrame->CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480),
                                    nullptr, 0));
    ASSERT_NE(viewFrame->CreateThumbnailsBar(false, true), nullptr);
    ASSERT_EQ(viewFrame->GetThumbnailPalettes().size(), 1u);
    DraggingPalette palettes;
    const app::ServiceOverride<ThumbnailPaletteServices> answers = OverrideThumbnailPaletteServices(palettes);

    view->SetCineSpeed(100);
    g_clock = 0;
    view->PlayCineForward(false);
    ASSERT_TRUE(TickAndDeliver(100));
    ASSERT_EQ(view->GetCineFrame(), 1);

    // A palette that is no palette of the view's frame.
    palettes.dragging = reinterpret_cast<CThumbnailPaletteWnd*>(&palettes);
    EXPECT_FALSE(view->IsCineHeld());

    palettes.dragging = viewFrame->GetThumbnailPalettes().front();
    EXPECT_TRUE(view->IsCineHeld());
    g_clock = 200;
    view->OnCineTick();
    g_clock = 700;
    view->OnCineFrameMessage(0, 0);
    const CImageView::CineState& cine = view->GetCineState();
    EXPECT_TRUE(cine.held);
    EXPECT_EQ(view->GetCineFrame(), 1) << "the frame stays while the drag holds the mouse";
    EXPECT_LE(std::abs(CentreGrey() - GreyOfFrame(1)), 1);
    EXPECT_EQ(cine.startTime, 600u) << "shifted by the 600 ms held";

    // Released, cine plays on from the shifted schedule: frame 2 is due 200 ms after its start.
    palettes.dragging = nullptr;
    EXPECT_FALSE(view->IsCineHeld());
    TickAndDeliver(800);
    TickAndDeliver(800);
    EXPECT_FALSE(cine.held);
    EXPECT_EQ(view->GetCineFrame(), 2);
    EXPECT_LE(std::abs(CentreGrey() - GreyOfFrame(2)), 1);

    // A frame window deletes its object as it goes: the views that use the frame go first (the
    // test's view, then the pane's own cell views with the host window), and the scene lets go
    // of the deleted object.
    view->StopCine(false);
    view.reset();
    host.window.DestroyWindow();
    viewFrame->DestroyWindow();
    (void)frame.release();
}

}
}
