// Frames computed ahead on the cine thread's side and shown when the draw thread's message comes:
// the view's pixels follow the frames in order, a modal state holds cine and shifts its schedule,
// and a view copying another's cine takes its schedule.
#include "imagedata/Graph.h"
#include "tests/views/cine/CineScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace cinetest {
namespace {

using CineDelivery = CineScene;

TEST_F(CineDelivery, TicksAHundredMillisecondsApartShowTheFramesInOrder)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    view->Invalidate(FALSE);
    ::UpdateWindow(view->m_hWnd);
    const int first = CentreGrey();
    g_clock = 0;
    view->PlayCineForward(false);
    ASSERT_TRUE(view->IsCineRunning());
    EXPECT_LE(std::abs(first - GreyOfFrame(0)), 1) << first;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        // Frame 0 is on screen already: nothing is computed for it.
        EXPECT_EQ(TickAndDeliver(static_cast<std::uint32_t>(100 * k)), k != 0);
        EXPECT_EQ(view->GetCineFrame(), k);
        EXPECT_EQ(view->GetFrameIndex(false), static_cast<unsigned>(k));
        const int grey = CentreGrey();
        EXPECT_LE(std::abs(grey - GreyOfFrame(k)), 1) << grey << " for " << GreyOfFrame(k);
        // The first frame delivered ends the wait of the start.
        EXPECT_EQ(view->GetCineState().framePending, k == 0);
    }
    // Looping, frame 0 follows frame 3.
    EXPECT_TRUE(TickAndDeliver(400));
    EXPECT_LE(std::abs(CentreGrey() - GreyOfFrame(0)), 1);
}

TEST_F(CineDelivery, AModalStateHoldsTheFrameAndShiftsTheSchedule)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    g_clock = 0;
    view->PlayCineForward(false);
    ASSERT_TRUE(TickAndDeliver(100));
    ASSERT_EQ(view->GetCineFrame(), 1);
    CGenericFrameWnd* viewFrame = view->GetFrame();
    ASSERT_NE(viewFrame, nullptr);

    viewFrame->BeginModalState();
    g_clock = 200;
    view->OnCineTick();
    ASSERT_NE(view->GetCineState().preparedFrame.load(), nullptr);
    g_clock = 700;
    EXPECT_EQ((view->OnCineFrameMessage(0, 0)), 0);
    const CImageView::CineState& cine = view->GetCineState();
    EXPECT_TRUE(cine.held);
    EXPECT_EQ(view->GetCineFrame(), 1) << "the frame stays";
    EXPECT_LE(std::abs(CentreGrey() - GreyOfFrame(1)), 1);
    EXPECT_EQ(cine.startTime, 600u) << "shifted by the 600 ms held";
    EXPECT_EQ(cine.lastUpdateTime, 700u);
    // While held the cine thread computes nothing.
    g_clock = 900;
    view->OnCineTick();
    EXPECT_EQ(cine.preparedFrame.load(), nullptr);
    viewFrame->EndModalState();

    // Released, the next delivery clears the hold; frame 2 is due 200 ms after the shifted start.
    EXPECT_FALSE(TickAndDeliver(800));
    EXPECT_FALSE(cine.held);
    EXPECT_TRUE(TickAndDeliver(800));
    EXPECT_FALSE(cine.held);
    EXPECT_EQ(view->GetCineFrame(), 2);
    EXPECT_LE(std::abs(CentreGrey() - GreyOfFrame(2)), 1);
}

TEST_F(CineDelivery, AFrameIsComputedWithAGraphOfItsOwnLikeTheViews)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    view->PlayCineForward(false);
    PreparedCineFrame record;
    record.image = image;
    record.frameNumber = 3;
    ASSERT_TRUE(view->PrepareCineFrame(record));
    ASSERT_TRUE(record.graph);
    EXPECT_NE(record.graph.get(), view->GetViewGraph());
    ASSERT_TRUE(record.bitmap.IsValid());

    ImageData::Graph* own = view->GetViewGraph();
    ASSERT_NE(own, nullptr);
    own->SetCurrentFrame(3);
    const ImageData::FrameData expected = own->GetOutputFrame();
    ASSERT_TRUE(expected.IsValid());
    ASSERT_EQ(record.graph->GetOutputWidth(), own->GetOutputWidth());
    ASSERT_EQ(record.graph->GetOutputHeight(), own->GetOutputHeight());
    ASSERT_EQ(record.bitmap.byteSize, expected.byteSize);
    EXPECT_EQ(std::memcmp(record.bitmap.pixels, expected.pixels, expected.byteSize), 0);
    own->SetCurrentFrame(0);
}

TEST_F(CineDelivery, AViewCopyingAPlayingViewTakesItsSchedule)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    g_clock = 300;
    view->PlayCineBackward(true);
    imageviewtest::ImageViewUnderTest other;
    other.SetPane(pane);
    other.CopyCineState(*view);
    const CImageView::CineState& from = view->GetCineState();
    const CImageView::CineState& to = other.GetCineState();
    EXPECT_EQ(to.state, CImageView::kCineBackward);
    EXPECT_EQ(to.direction, from.direction);
    EXPECT_EQ(to.startTime, from.startTime);
    EXPECT_EQ(to.startFrame, from.startFrame);
    EXPECT_DOUBLE_EQ(to.framePeriod, 100.0);
    EXPECT_TRUE(to.stepMode);
    EXPECT_TRUE(to.running);
    // Copying back the other way takes the locks in the same order.
    view->CopyCineState(other);
    EXPECT_EQ(from.state, CImageView::kCineBackward);
    other.StopCine(false);
    other.SetPane(nullptr);
}

}
}
