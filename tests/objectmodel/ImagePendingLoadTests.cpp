/*
 * Checks what an image answers while its bytes are on the way: how many frames are incomplete,
 * what state its stored object is in, and which load request is open. The tests set byte ranges
 * and a status on the object, then ask the image. The pending count weighs both, the stored state
 * takes the status alone, and an image linked to a replacement passes the pending question on to
 * it.
 */
#include "ImageCoreTestObject.h"
#include "TestImage.h"

#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using imagecoretest::MakeFrameSource;
using imagecoretest::MakeRecordObject;
using LocalStudies::ByteRangeRecord;
using LocalStudies::OnDemandLoadStatus;
using odm::Image;
using qvtest::TestImage;

TEST(ImagePendingFrames, CountsTheFramesWhoseBytesAreStillToCome)
{
    struct Case {
        const char* name;
        OnDemandLoadStatus status;
        std::vector<ByteRangeRecord> loaded;
        std::int32_t pending;
    };
    // Loaded, failed and replaced give 0 even with no range delivered: there the status settles
    // the answer, not the ranges.
    const Case cases[] = {
        {"nothing delivered", OnDemandLoadStatus::Waiting, {}, 3},
        {"the first frame", OnDemandLoadStatus::Waiting, {{1000, 1000, 256}}, 2},
        {"the first two and half the third", OnDemandLoadStatus::Waiting, {{1000, 1000, 640}}, 1},
        {"the last byte of the last frame missing", OnDemandLoadStatus::Waiting, {{0, 0, 1767}}, 1},
        {"bytes around the frames only", OnDemandLoadStatus::Waiting, {{0, 0, 1000}, {1768, 1768, 64}}, 3},
        {"every frame, the object still loading", OnDemandLoadStatus::Waiting, {{1000, 1000, 768}}, 0},
        {"loaded", OnDemandLoadStatus::Loaded, {}, 0},
        {"failed", OnDemandLoadStatus::Failed, {}, 0},
        {"replaced", OnDemandLoadStatus::Replaced, {}, 0},
        {"waiting for its replacement", OnDemandLoadStatus::WaitingForReplacement, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = MakeRecordObject();
        const auto image = TestImage::Make(object);
        // Three frames of 256 bytes fill 1000 up to 1768, and a frame is pending while any byte of
        // it is missing. With 640 bytes from 1000 the data ends at 1640: the first two frames are
        // whole, the third has 128 bytes, so 1 is pending.
        image->SetFrameSource(MakeFrameSource(object, 3));
        for (const ByteRangeRecord& range : c.loaded)
            object->AddLoadedRange(range);
        object->SetOnDemandLoadStatus(c.status);
        EXPECT_EQ(image->GetPendingFrameCount(), c.pending);
        EXPECT_EQ(image->HasPendingFrames(), c.pending > 0);
    }
}

TEST(ImagePendingFrames, AnImageWithoutPixelDataHasNone)
{
    const auto object = MakeRecordObject();
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    // No frame source was set, so even a waiting object leaves no frames to wait for.
    EXPECT_EQ(TestImage::Make(object)->GetPendingFrameCount(), 0);
    EXPECT_FALSE(TestImage::Make(nullptr)->HasPendingFrames());
}

TEST(ImagePendingFrames, AReplacedImageAnswersForItsReplacement)
{
    const auto oldObject = MakeRecordObject();
    const auto oldImage = TestImage::Make(oldObject);
    oldImage->SetFrameSource(MakeFrameSource(oldObject, 3));
    oldObject->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);

    const auto newObject = MakeRecordObject();
    const auto newImage = TestImage::Make(newObject);
    newImage->SetFrameSource(MakeFrameSource(newObject, 3));
    newObject->AddLoadedRange({1000, 1000, 512});
    newObject->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);

    oldImage->LinkReplacement(newImage);
    // 512 bytes from 1000 complete two of the new image's three frames, leaving 1. The old object
    // has received no bytes at all, so an answer from its own state would be 3.
    EXPECT_EQ(oldImage->GetPendingFrameCount(), 1);
    newObject->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    EXPECT_FALSE(oldImage->HasPendingFrames());
}

TEST(ImageStoredObjectState, IsTheObjectsStatusAndThreeWithoutAnObject)
{
    const auto object = MakeRecordObject();
    const auto image = TestImage::Make(object);
    image->SetFrameSource(MakeFrameSource(object, 3));
    // Unlike the image's load status, a loading object reads as loading even when the image's own
    // bytes are all there.
    object->AddLoadedRange({0, 0, 4096});
    const OnDemandLoadStatus statuses[] = {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Waiting,
                                           OnDemandLoadStatus::Replaced, OnDemandLoadStatus::Failed,
                                           OnDemandLoadStatus::WaitingForReplacement};
    for (const OnDemandLoadStatus status : statuses) {
        object->SetOnDemandLoadStatus(status);
        EXPECT_EQ(image->GetStoredObjectState(), static_cast<std::int32_t>(status));
    }
    EXPECT_EQ(TestImage::Make(nullptr)->GetStoredObjectState(), Image::kNoObject);
}

TEST(ImageLoadRequest, IsPendingUntilTheObjectHasLoaded)
{
    const auto object = MakeRecordObject();
    const auto image = TestImage::Make(object);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    // A waiting object alone opens no request; one has to be set.
    EXPECT_TRUE(image->GetLoadRequest().IsEmpty());

    OnDemandLoad::RequestHandle request;
    // The task is an arbitrary token; what counts below is that the same pointer comes back.
    request.task = std::make_shared<int>(7);
    request.target = object;
    image->SetLoadRequest(request);
    EXPECT_EQ(image->GetLoadRequest().task, request.task);
    EXPECT_EQ(image->GetLoadRequest().target, request.target);

    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    // Nothing cleared the request here: the loaded status is enough for the getter to answer
    // empty.
    EXPECT_TRUE(image->GetLoadRequest().IsEmpty());

    // A cleared request is gone also while the object loads again.
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    image->SetLoadRequest({});
    EXPECT_TRUE(image->GetLoadRequest().IsEmpty());
}
