/*
 * Drives an image and its stored object through load states and checks what the image reports. The
 * object supplies the status, the delivered byte ranges and a counter of changes; the frame source
 * says which bytes the image needs. For a waiting object the image turns these into 1 while bytes
 * are missing and 0 once it has all of them. A status set on a loader thread also travels through
 * the image to its series' event.
 */
#include "ImageCoreTestObject.h"
#include "TestImage.h"

#include "core/events/handler_pack.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "tests/core/events/EventsTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using imagecoretest::MakeFrameSource;
using imagecoretest::MakeRecordObject;
using LocalStudies::ByteRangeRecord;
using LocalStudies::OnDemandLoadStatus;
using odm::Image;
using qvtest::TestImage;

TEST(ImageLoadState, AnImageWithoutAnObjectAnswersThree)
{
    const auto image = TestImage::Make(nullptr);
    EXPECT_EQ(image->GetOnDemandLoadStatus(), Image::kNoObject);
    std::lock_guard guard(image->GetLock());
    EXPECT_TRUE(image->GetMissingRanges().empty());
}

TEST(ImageLoadState, StatusesOtherThanLoadingAreTheObjects)
{
    const auto object = MakeRecordObject();
    const auto image = TestImage::Make(object);
    const OnDemandLoadStatus statuses[] = {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Replaced,
                                           OnDemandLoadStatus::Failed, OnDemandLoadStatus::WaitingForReplacement};
    for (OnDemandLoadStatus status : statuses) {
        object->SetOnDemandLoadStatus(status);
        EXPECT_EQ(image->GetOnDemandLoadStatus(), static_cast<std::int32_t>(status));
    }
}

TEST(ImageLoadState, TheMissingRangesAreComputedAgainOnlyWhenTheObjectsCounterMoved)
{
    const auto object = MakeRecordObject();
    const auto image = TestImage::Make(object);
    // Two frames of 256 bytes lie at 1000 and 1256, so the image needs bytes 1000 up to 1512.
    const auto source = MakeFrameSource(object, 2);
    ASSERT_TRUE(source);
    image->SetFrameSource(source);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);

    // Nothing delivered yet, and the counter still has its start value.
    EXPECT_EQ(image->GetOnDemandLoadStatus(), 1);
    {
        std::lock_guard guard(image->GetLock());
        EXPECT_EQ(image->GetMissingRanges(),
                  (std::vector<ByteRangeRecord>{{1000, 1000, 256}, {1256, 1256, 256}}));
    }

    // Bytes 900 up to 1300 cover the first frame and 44 bytes of the second, leaving 1512 - 1300 =
    // 212 bytes from 1300. The record's second field still holds that frame's start, 1256.
    object->AddLoadedRange({900, 900, 400});
    EXPECT_EQ(image->GetOnDemandLoadStatus(), 1);
    {
        std::lock_guard guard(image->GetLock());
        EXPECT_EQ(image->GetMissingRanges(), (std::vector<ByteRangeRecord>{{1300, 1256, 212}}));
    }

    // The ranges change behind the counter's back: the cached answer stands.
    object->ReplaceRangesQuietly({{0, 0, 4096}});
    EXPECT_EQ(image->GetOnDemandLoadStatus(), 1);
    // Once the counter moves the image sees everything it needs, while the object loads on.
    object->AddLoadedRange({8000, 8000, 16});
    // The range at 8000 lies outside both frames and only moves the counter; the 0 comes from the
    // quietly set range 0 to 4096.
    EXPECT_EQ(image->GetOnDemandLoadStatus(), 0);
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);
}

TEST(ImageLoadState, ANewFrameSourceIsCountedAlthoughTheCounterStayed)
{
    const auto object = MakeRecordObject();
    const auto image = TestImage::Make(object);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    EXPECT_EQ(image->GetOnDemandLoadStatus(), 0) << "the image needs nothing yet";
    // The status call above has already answered for this counter value, so a new source must make
    // that answer void by itself.
    image->SetFrameSource(MakeFrameSource(object, 2));
    EXPECT_EQ(image->GetOnDemandLoadStatus(), 1);
}

TEST(ImageLoadState, AStatusChangeOnALoaderThreadReachesTheSeriesOnTheSubscribingThread)
{
    eventstest::DomainThread subscriber;
    const auto object = MakeRecordObject();
    const utility::intrusive_ptr<odm::Series> series(new odm::Series());

    DWORD ranOn = 0;
    utility::intrusive_ptr<Image> reported;
    events::handler_pack listener;
    listener.Connect(
        series.get(), series->OnDemandLoadStatusChanged,
        [&](utility::intrusive_ptr<Image> image) {
            ranOn = GetCurrentThreadId();
            reported = std::move(image);
        },
        subscriber.Domain());

    // The image subscribes on the thread that makes it.
    utility::intrusive_ptr<TestImage> image;
    events::detail::Invoke(subscriber.Domain(), [&] { image = TestImage::Make(object, series); });
    const std::int32_t loadCount = series->GetLoadCount();

    std::thread([&] { object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting); }).join();
    // Nothing waits here: the checks rely on the handler having run on the subscriber before the
    // setter returns, and so before join().
    EXPECT_EQ(ranOn, subscriber.Id());
    EXPECT_EQ(reported.get(), image.get());
    EXPECT_EQ(series->GetLoadCount(), loadCount + 1);

    // Without a series the change goes nowhere.
    reported = nullptr;
    image->SetSeries(nullptr);
    std::thread([&] { object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded); }).join();
    EXPECT_FALSE(reported);

    // The listener goes first because its handler refers to locals of this test; the image is then
    // let go on the thread it subscribed on.
    listener.UnsubscribeAll();
    events::detail::Invoke(subscriber.Domain(), [&] { image = nullptr; });
}
