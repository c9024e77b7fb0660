// Cine over a stack of single-frame images in a real image segment of a pane: a series of four
// images written at test time (image k of stored value 100 k) steps through the stack in order on
// the test's cine clock, each image painted in the view, and stopping with adoption leaves the
// segment on the image cine stopped on.
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/neighbours/ViewBase.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/frames/FramePhantom.h"
#include "views/services/FrameViewServices.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/Forward.h"
#include "workspace/segments/PackedPosition.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace stackcinetest {
namespace {

using bridgetest::ImagePtr;

std::atomic<std::uint32_t> g_clock{0};
std::uint32_t ReadTestClock()
{
    return g_clock.load();
}

// The grey the linear window 150/300 gives the stored value 100 k.
int GreyOfImage(int k)
{
    const double x = 100.0 * k;
    const double y = ((x - (150 - 0.5)) / (300 - 1) + 0.5) * 255;
    return static_cast<int>(std::lround(std::clamp(y, 0.0, 255.0)));
}

class StackCine : public bridgetest::BridgeScene {
protected:
    StackCine() { CImageView::SetCineClockSource(&ReadTestClock); }
    ~StackCine() override
    {
        if (view != nullptr)
            view->StopCine(false);
        // The pane's views go while the frame's segment manager and the services are still there.
        view = nullptr;
        host.reset();
        frame.reset();
        CImageView::SetCineClockSource(nullptr);
    }

    // Four single-frame images of one series, image k at slice position k with value 100 k and
    // the window 150/300, filed and loaded; empty when a step failed.
    std::vector<ImagePtr> ImportStack()
    {
        return BridgeScene::ImportStack(4, [](int k) {
            framestest::PhantomSpec spec;
            spec.frames = 1;
            spec.value = [k](int, int, int) { return static_cast<std::uint16_t>(100 * k); };
            spec.windowCentre = "150";
            spec.windowWidth = "300";
            return spec;
        });
    }

    // The stack in a pane's own image segment, its first image shown in the cell's view, and
    // cine set up with a period of 100 ms at clock 0; false when a step failed.
    [[nodiscard]] bool ShowStack()
    {
        images = ImportStack();
        if (images.size() != 4)
            return false;
        pane = MakePane();
        CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
        if (pane == nullptr || manager == nullptr)
            return false;
        segment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, pane);
        view = ImageViewOfCell(*pane, 0);
        const auto series = utility::downcast<odm::SeriesBase_C>(images.front()->GetSeries());
        if (segment == nullptr || view == nullptr || !series)
            return false;
        segment->SetImageSelection(ImageSelection(series), true, images.front(), {0, 0}, nullptr, false, 0, -1.0,
                                   false);
        g_clock = 0;
        view->SetupCine(true);
        view->SetCineSpeed(100);
        return view->GetShownObject().image == images.front();
    }

    // The grey at the view's centre, read from the host window it lies on; -1 when it cannot be
    // read or is not grey.
    int CentreGrey() const
    {
        const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        RECT client{};
        view->GetClientRect(&client);
        POINT centre{client.right / 2, client.bottom / 2};
        ::MapWindowPoints(view->m_hWnd, host->window.m_hWnd, &centre, 1);
        COLORREF colour = CLR_INVALID;
        if (!screen || !screen->ReadWindowPixel(host->window.m_hWnd, centre, colour))
            return -1;
        if (GetRValue(colour) != GetGValue(colour) || GetGValue(colour) != GetBValue(colour))
            return -1;
        return GetRValue(colour);
    }

    // One tick of the cine thread and the draw thread's delivery at a time of the test clock.
    void TickAndDeliver(std::uint32_t time)
    {
        g_clock = time;
        view->OnCineTick();
        view->OnCineFrameMessage(0, 0);
    }

    // Cine is on image k of the stack, at its place (row k, column 0), and the view shows it.
    void ExpectOnImage(int k)
    {
        EXPECT_EQ(view->GetCineFrame(), k);
        {
            CImageView::CineState& cine = view->GetCineState();
            const std::lock_guard lock(cine.cineLock);
            EXPECT_EQ(cine.lastFramePosition.image, images[std::size_t(k)]);
            EXPECT_EQ(cine.lastFramePosition.row, k);
            EXPECT_EQ(cine.lastFramePosition.column, 0);
        }
        const int grey = CentreGrey();
        EXPECT_GE(grey, 0);
        EXPECT_NEAR(grey, GreyOfImage(k), 1);
    }

    const viewstest::SegmentServicesScope segmentServices;
    ImageDataTests::ScopedTestSettings plainGrey;
    std::vector<ImagePtr> images;
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
    CImageView* view = nullptr;
};

TEST_F(StackCine, StepsThroughTheStackOfARealSegmentAndStopsWhereItWas)
{
    ASSERT_TRUE(ShowStack());
    // The segment holds the series as one stack: column 0, image k in row k.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("image " + std::to_string(k));
        EXPECT_EQ(segment->GetPositionOfImage(images[std::size_t(k)]), PackedPosition(0, k));
        EXPECT_EQ(segment->GetImageAtPosition(PackedPosition(0, k)), images[std::size_t(k)]);
    }
    ASSERT_EQ(segment->GetColumnLength(0), 4);
    EXPECT_EQ(view->GetShownObject().row, 0);
    EXPECT_EQ(view->GetShownObject().column, 0);
    {
        const CImageView::CineState& cine = view->GetCineState();
        EXPECT_EQ(cine.frameSource, 1);
        EXPECT_EQ(cine.frameCount, 4u);
    }

    view->PlayCineForward(false);
    ASSERT_TRUE(view->IsCineRunning());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("tick at " + std::to_string(100 * k) + " ms");
        TickAndDeliver(static_cast<std::uint32_t>(100 * k));
        ExpectOnImage(k);
    }

    // Stopped with adoption, the segment takes the image cine was on into the view's cell.
    view->StopCine(true);
    EXPECT_FALSE(view->IsCinePlaying());
    EXPECT_EQ(segment->GetImageAtPosition(segment->GetViewPosition(pane->GetView(0))), images[3]);
    EXPECT_EQ(view->GetShownObject().image, images[3]);
    EXPECT_EQ(view->GetCurrentImage(), images[3]);
    ::UpdateWindow(view->m_hWnd);
    EXPECT_NEAR(CentreGrey(), GreyOfImage(3), 1);
}

TEST_F(StackCine, TheFramesCountTheStacksImagesAsTheFramesCinePlays)
{
    // The cine commands are enabled from this count: a stack of single-frame images plays
    // through its images, so the count is theirs, not the shown image's one frame.
    ASSERT_TRUE(ShowStack());
    IFrameImageView& frameView = *view;
    EXPECT_EQ(frameView.GetCineFrameCount(), 4u);
}

TEST_F(StackCine, GoingToAnImageWhilePlayingGoesOnFromThatImage)
{
    ASSERT_TRUE(ShowStack());
    view->PlayCineForward(false);
    TickAndDeliver(0);
    ExpectOnImage(0);

    g_clock = 50;
    view->GoToFrame(2);
    EXPECT_EQ(view->GetCineFrame(), 2);
    EXPECT_TRUE(view->IsCineRunning());
    {
        CImageView::CineState& cine = view->GetCineState();
        const std::lock_guard lock(cine.cineLock);
        EXPECT_EQ(cine.lastFramePosition.image, images[2]);
        EXPECT_EQ(cine.lastFramePosition.row, 2);
        EXPECT_EQ(cine.lastFramePosition.column, 0);
    }
    // The schedule starts again at the image gone to: the next image is due a period later.
    TickAndDeliver(150);
    ExpectOnImage(3);
}

}
}
