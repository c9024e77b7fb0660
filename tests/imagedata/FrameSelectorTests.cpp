/*
 * Checks that a frame selector lends frames straight from its source and asks the source again
 * only after a change. The source is given to the constructor directly or comes from a view; in
 * the second case UpdateFromProvider has to run after the view changes before the selector follows
 * it. Frames are told apart by their first sample, which in the test source is one above the frame
 * index, so index 3 reads 4.
 */
#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/StageId.h"

#include "TestFrameSource.h"
#include "TestViewProvider.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using ImageData::FrameData;
using ImageData::FrameSelector;
using ImageDataTests::TestFrameSource;
using ImageDataTests::TestViewProvider;

std::uint8_t FirstSample(const FrameData& frame)
{
    // An invalid frame reads as 0. The frames used here start with 1 or more, so a missing frame
    // cannot pass for a real one.
    return frame.IsValid() ? *static_cast<const std::uint8_t*>(frame.pixels) : 0;
}

TEST(FrameSelector, LendsTheSelectedFrameUncopiedAndRecomputesOnlyOnAChange)
{
    utility::intrusive_ptr<TestFrameSource> source(new TestFrameSource(4, 3, 5));
    source->SetRescaleSlope(2.5);
    source->SetRescaleIntercept(-100);
    FrameSelector selector(nullptr, source);
    EXPECT_EQ(selector.GetStageType(), ImageData::kFrameSelectorStage);
    EXPECT_EQ(selector.geometry.width, 4u);
    EXPECT_EQ(selector.GetRescaleSlope(), 2.5);
    EXPECT_EQ(selector.GetRescaleIntercept(), -100);

    // Frame -1 lends frame 0.
    FrameData first;
    selector.GetFrame(first);
    EXPECT_EQ(FirstSample(first), 1);
    EXPECT_EQ(first.node, source.get());   // the source's own frame, not a copy

    // Selecting the current frame again computes nothing: the same buffer comes back.
    EXPECT_TRUE(selector.SetFrame(0));
    FrameData again;
    selector.GetFrame(again);
    // The earlier SetFrame(0) returned true because the index went from -1 to 0, although frame 0
    // had been lent already. This time the index stays the same.
    EXPECT_FALSE(selector.SetFrame(0));
    FrameData same;
    selector.GetFrame(same);
    EXPECT_EQ(same.pixels, again.pixels);
    // Read after the repeated requests, so the comparison below counts just the one lending that
    // frame 3 needs.
    const int lentBefore = source->lent.load();

    EXPECT_TRUE(selector.SetFrame(3));
    FrameData fourth;
    selector.GetFrame(fourth);
    EXPECT_EQ(FirstSample(fourth), 4);
    EXPECT_EQ(source->lent.load(), lentBefore + 1);

    // A copy reads the same source at the same frame.
    FrameSelector copy(selector);
    EXPECT_EQ(copy.GetFrameIndex(), 3);
    FrameData copied;
    copy.GetFrame(copied);
    EXPECT_EQ(FirstSample(copied), 4);

    ImageData::DataProperties record;
    selector.SaveState(record);
    EXPECT_EQ(record.frameIndex, 3);
    EXPECT_TRUE(record.enabledMask & (1u << ImageData::kFrameSelectorStage));
}

TEST(FrameSelector, WithoutSourceLendsNothingAndKeepsARecordsFrameUnset)
{
    FrameSelector selector(nullptr, nullptr);
    FrameData frame;
    selector.GetFrame(frame);
    EXPECT_FALSE(frame.IsValid());
    EXPECT_FALSE(selector.IsComputed());
    ImageData::DataProperties record;
    // Preset so that an overwrite by SaveState would show.
    record.frameIndex = 7;
    selector.SaveState(record);
    EXPECT_EQ(record.frameIndex, 7);
}

TEST(FrameSelector, FollowsTheViewsSourceAndFrame)
{
    utility::intrusive_ptr<TestFrameSource> first(new TestFrameSource(4, 3, 5));
    utility::intrusive_ptr<TestFrameSource> second(new TestFrameSource(6, 2, 5));
    TestViewProvider view;
    view.source = first;
    view.currentFrame = 2;
    FrameSelector selector(nullptr, view);
    EXPECT_EQ(selector.GetFrameIndex(), 2);
    EXPECT_EQ(first->refreshes.load(), 1);

    FrameData frame;
    selector.GetFrame(frame);
    EXPECT_EQ(FirstSample(frame), 3);
    EXPECT_FALSE(selector.UpdateFromProvider(view));   // nothing changed: the frame stays cached
    FrameData same;
    selector.GetFrame(same);
    EXPECT_EQ(same.pixels, frame.pixels);

    view.source = second;
    EXPECT_TRUE(selector.UpdateFromProvider(view));
    EXPECT_EQ(selector.geometry.width, 6u);
    selector.GetFrame(frame);
    EXPECT_EQ(frame.node, second.get());

    // With subtraction on, the view maps its frame through the mask group.
    view.viewMasks = true;
    // currentFrame is still 2, which would give sample 3; the 5 expected below shows that the
    // mapped index was used.
    view.mappedFrame = 4;
    EXPECT_TRUE(selector.UpdateFromProvider(view));
    selector.GetFrame(frame);
    EXPECT_EQ(FirstSample(frame), 5);
}

}
