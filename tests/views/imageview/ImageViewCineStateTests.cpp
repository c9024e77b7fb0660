// The cine bookkeeping of an image view while cine does not play: stopping and suspending a
// stopped view, clearing the frames computed ahead, the shown object while cine plays, and a
// frame cine put on screen giving its graph to the view.
#include "imagedata/Graph.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <gtest/gtest.h>

namespace imageviewtest {

using ImageViewCineState = ImageViewScene;

// The cases run one after another on the same view with no reset between them, so each one also
// starts from whatever the previous call left behind.
TEST_F(ImageViewCineState, StoppingOrSuspendingAStoppedViewChangesNoState)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeView());
    view->ShowObject(At(image), 0, true, false);
    // This is a reference into the view, so the checks after each call read the live state and not
    // a copy taken before it.
    CImageView::CineState& cine = view->GetCineState();
    // Taken after ShowObject, so that only the calls in the table can be blamed for a changed
    // time.
    const std::uint32_t lastUpdate = cine.lastUpdateTime;

    struct Case {
        const char* name;
        std::function<void(CImageView&)> act;
    };
    const Case cases[] = {
        {"stop adopting", [](CImageView& v) { v.StopCine(true); }},
        {"stop", [](CImageView& v) { v.StopCine(false); }},
        {"suspend discarding", [](CImageView& v) { v.SuspendCine(true); }},
        {"suspend and resume",
         [](CImageView& v) {
             // Suspending without discarding is the variant that is followed by a resume; the pair
             // must not set a view playing that was stopped before it.
             v.SuspendCine(false);
             v.ResumeCine();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*view);
        EXPECT_EQ(cine.state, CImageView::kCineStopped);
        EXPECT_EQ(cine.direction, CImageView::kCineStopped);
        EXPECT_FALSE(cine.running);
        EXPECT_FALSE(cine.framePending);
        EXPECT_EQ(cine.lastUpdateTime, lastUpdate) << "a stopped view's schedule does not move";
        EXPECT_TRUE(cine.cineObject.IsEmpty());
        EXPECT_FALSE(view->IsCinePlaying());
        EXPECT_EQ(view->GetCurrentImage(), image);
    }
}

// The two slots are filled by different routes: the prepared frame through an atomic store into
// the cine state, the on-screen one through the view's helper. Neither record is deleted here,
// because both are given up to the view.
TEST_F(ImageViewCineState, ClearingThePreparedFramesEmptiesBothSlots)
{
    ASSERT_TRUE(MakeView());
    CImageView::CineState& cine = view->GetCineState();
    auto* prepared = new PreparedCineFrame;
    prepared->graph = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph);
    cine.preparedFrame.store(prepared);
    view->PutOnScreenCineFrame(new PreparedCineFrame);
    cine.framePending = true;

    view->ClearPreparedCineFrames();
    EXPECT_EQ(cine.preparedFrame.load(), nullptr);
    EXPECT_EQ(view->OnScreenCineFrame(), nullptr);
    EXPECT_FALSE(cine.framePending);
    // Twice is harmless.
    view->ClearPreparedCineFrames();
    // The second call finds both slots already null and must leave them so.
    EXPECT_EQ(cine.preparedFrame.load(), nullptr);
}

TEST_F(ImageViewCineState, WhileCinePlaysTheShownObjectIsTheCineObject)
{
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 2);
    ASSERT_EQ(images.size(), 2u);
    ASSERT_TRUE(MakeView());
    // The view's own object is the first image at column 0, while the cine object set below is the
    // second at column 1, so the returned image tells which of the two was used.
    view->ShowObject(At(images[0], 0, 0), 0, true, false);
    CImageView::CineState& cine = view->GetCineState();

    struct Case {
        const char* name;
        std::int32_t state;
        ImagePtr expected;
    };
    const Case cases[] = {
        {"playing forward", CImageView::kCineForward, images[1]},
        {"playing backward", CImageView::kCineBackward, images[1]},
        {"stopped", CImageView::kCineStopped, images[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // State and cine object change under one lock, so another thread taking it cannot see
            // a new state with an old object. The inner block ends before the queries, which
            // therefore run without this thread holding the lock.
            const std::lock_guard lock(cine.cineLock);
            cine.state = c.state;
            // The cine object is set in the stopped case too. That case still expects the first
            // image, which shows that the state decides and not the mere presence of a cine
            // object.
            cine.cineObject = At(images[1], 0, 1);
        }
        EXPECT_EQ(view->GetShownObject().image, c.expected);
        EXPECT_EQ(view->GetCurrentImage(), c.expected);
        EXPECT_EQ(view->IsCinePlaying(), c.state != CImageView::kCineStopped);
    }
    {
        // Puts the view back to stopped and drops the cine object's reference to the second image
        // before the fixture tears the view down.
        const std::lock_guard lock(cine.cineLock);
        cine.state = CImageView::kCineStopped;
        cine.cineObject.Reset();
    }
}

TEST_F(ImageViewCineState, AFrameOnScreenGivesItsGraphOnceAndThenKeepsTheDisplay)
{
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 3);
    ASSERT_EQ(images.size(), 3u);
    ASSERT_TRUE(MakeView());
    view->ShowObject(At(images[0]), 0, true, false);

    // The cine thread computed the next image with a graph of its own.
    auto* frame = new PreparedCineFrame;
    frame->image = images[1];
    frame->graph = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(*view));
    // Kept as a raw pointer because the record gives its reference away in the next show; it
    // serves only for comparing addresses.
    ImageData::Graph* cineGraph = frame->graph.get();
    // The view owns the record from here on, yet the test reads it once more after the show. That
    // holds because the record stays in its slot until the frames are cleared.
    view->PutOnScreenCineFrame(frame);

    view->ShowObject(At(images[1]), 0, true, false);
    EXPECT_EQ(view->GetCurrentImage(), images[1]);
    EXPECT_EQ(view->GetViewGraph(), cineGraph) << "the view draws with the graph cine computed with";
    EXPECT_FALSE(frame->graph) << "the record no longer owns it";

    // With the graph handed over, showing another image keeps what cine put on screen.
    view->ShowObject(At(images[2]), 0, true, false);
    // The third image was asked for, but the second stays: the record is still in the on-screen
    // slot, although its graph is gone.
    EXPECT_EQ(view->GetCurrentImage(), images[1]);
    EXPECT_EQ(view->GetViewGraph(), cineGraph);

    // Emptying the slot is what lets the next show take effect. The record must not be touched
    // after this, and the graph is only checked for being there, not for being a particular one.
    view->ClearPreparedCineFrames();
    view->ShowObject(At(images[2]), 0, true, false);
    EXPECT_EQ(view->GetCurrentImage(), images[2]);
    EXPECT_NE(view->GetViewGraph(), nullptr);
}

}
