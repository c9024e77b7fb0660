// The send cache of the presentation-state modules: what Add queues, what a sending cache sends
// through the notification manager (once per code, in code order, with exactly the images
// queued) to receivers on this thread and on another one, and what a collect-only cache does.
#include "presentation/states/NotificationSendCache.h"

#include "app/notify/NotificationManagerHolder.h"
#include "tests/app/notify/NotifyTestSupport.h"
#include "tests/objectmodel/TestImage.h"
#include "tests/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sendcachetest {

using Cache = PresentationState_C::NotificationSendCache;
using ImagePtr = PresentationState_C::ImagePtr;
using presentationtest::ImageSet;
using presentationtest::ImageSetDelivery;
using presentationtest::ImageSetRecorder;

ImagePtr MakeImage(const std::string& uid)
{
    const auto image = qvtest::TestImage::Make(nullptr);
    image->SetInstanceKey(odm::ImageInstanceKey{uid, -1, 0});
    return image;
}

// Registered on the calling thread while it lives.
class RegisteredRecorder {
public:
    RegisteredRecorder() { NotificationManagerHolder::Get().Register(recorder); }
    ~RegisteredRecorder() { NotificationManagerHolder::Get().Unregister(recorder); }
    RegisteredRecorder(const RegisteredRecorder&) = delete;
    RegisteredRecorder& operator=(const RegisteredRecorder&) = delete;

    ImageSetRecorder recorder;
};

// What a cache holds, as code -> the indices of the images in `images`.
std::map<std::int32_t, std::set<std::size_t>> Indices(const Cache::PendingMap& pending,
                                                      const std::vector<ImagePtr>& images)
{
    std::map<std::int32_t, std::set<std::size_t>> indices;
    for (const auto& [code, set] : pending)
        for (const ImagePtr& image : set)
            for (std::size_t i = 0; i < images.size(); ++i)
                if (images[i] == image)
                    indices[code].insert(i);
    return indices;
}

TEST(NotificationSendCache, AddQueuesEachImageObjectOncePerCode)
{
    struct Step {
        std::int32_t kind;
        std::optional<std::size_t> image; // none: a null image
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        std::map<std::int32_t, std::set<std::size_t>> pending;
    };
    const std::vector<Case> cases{
        {"one image twice under one kind", {{0, 0}, {0, 0}}, {{76, {0}}}},
        {"one image under kinds 0 and 1", {{0, 0}, {1, 0}}, {{76, {0}}, {77, {0}}}},
        {"kinds 2 and 3", {{3, 1}, {2, 0}}, {{78, {0}}, {79, {1}}}},
        // Images are told apart by identity: two objects with one key are two images.
        {"two objects of one key", {{0, 0}, {0, 2}}, {{76, {0, 2}}}},
        {"kinds outside 0 to 3", {{-1, 0}, {4, 0}, {76, 0}, {7, 1}}, {}},
        {"a null image", {{0, std::nullopt}, {3, std::nullopt}}, {}},
    };
    const std::vector<ImagePtr> images{MakeImage("1.2.826.0.1.3680043.10.543.1"),
                                       MakeImage("1.2.826.0.1.3680043.10.543.2"),
                                       MakeImage("1.2.826.0.1.3680043.10.543.1")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cache cache(nullptr, true);
        for (const Step& step : c.steps)
            cache.Add(step.kind, step.image ? images[*step.image] : nullptr);
        EXPECT_EQ(Indices(cache.GetPending(), images), c.pending);
    }
}

TEST(NotificationSendCache, SendsEveryCodeOnceInCodeOrderWithExactlyItsImages)
{
    RegisteredRecorder receiver;
    const std::vector<ImagePtr> images{MakeImage("1.2.826.0.1.3680043.10.543.11"),
                                       MakeImage("1.2.826.0.1.3680043.10.543.12"),
                                       MakeImage("1.2.826.0.1.3680043.10.543.13")};
    {
        Cache cache(nullptr, false);
        cache.Add(3, images[2]);
        cache.Add(0, images[0]);
        cache.Add(0, images[1]);
        cache.Add(1, images[0]);
        cache.Add(0, images[0]);
        EXPECT_TRUE(receiver.recorder.Deliveries().empty());
    }
    const auto deliveries = receiver.recorder.Deliveries();
    ASSERT_EQ(deliveries.size(), 3U);
    const std::vector<std::pair<std::uint32_t, ImageSet>> expected{
        {76, {images[0].get(), images[1].get()}}, {77, {images[0].get()}}, {79, {images[2].get()}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(deliveries[i].code, expected[i].first);
        EXPECT_EQ(deliveries[i].images, expected[i].second);
        EXPECT_EQ(deliveries[i].second, 0U);
        EXPECT_EQ(deliveries[i].thread, ::GetCurrentThreadId());
    }
}

// What a cache sends when it is flushed or its codes are taken over, then flushed again, and
// when it ends: a flush sends what is queued once; what is queued after it goes at the end; a
// collect-only cache never sends; codes taken over are not sent by the cache.
TEST(NotificationSendCache, FlushAndTakePendingEmptyTheCache)
{
    enum class Operation { flush, takePending };
    struct Case {
        std::string name;
        bool collectOnly;
        std::vector<std::int32_t> queued;
        Operation operation;
        std::vector<std::int32_t> queuedAfter;
        // The codes taken over (TakePending only).
        std::set<std::int32_t> taken;
        std::vector<std::uint32_t> sentByOperation;
        std::vector<std::uint32_t> sentAtEnd;
    };
    const std::vector<Case> cases{
        {"a flush of a sending cache", false, {2}, Operation::flush, {}, {}, {78}, {}},
        {"a flush, then more queued", false, {2}, Operation::flush, {0}, {}, {78}, {76}},
        {"a flush of a collect-only cache", true, {0, 1, 2, 3}, Operation::flush, {0}, {}, {}, {}},
        {"the codes taken over", false, {1, 3}, Operation::takePending, {}, {77, 79}, {}, {}},
    };
    RegisteredRecorder receiver;
    const ImagePtr image = MakeImage("1.2.826.0.1.3680043.10.543.21");
    const auto codes = [&receiver] {
        std::vector<std::uint32_t> sent;
        for (const ImageSetDelivery& delivery : receiver.recorder.Take())
            sent.push_back(delivery.code);
        return sent;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Cache cache(nullptr, c.collectOnly);
            for (const std::int32_t kind : c.queued)
                cache.Add(kind, image);
            if (c.operation == Operation::flush) {
                cache.Flush();
            } else {
                std::set<std::int32_t> taken;
                for (const auto& [code, images] : cache.TakePending()) {
                    taken.insert(code);
                    EXPECT_EQ(images, Cache::ImageSet{image}) << code;
                }
                EXPECT_EQ(taken, c.taken);
            }
            EXPECT_TRUE(cache.GetPending().empty());
            EXPECT_EQ(codes(), c.sentByOperation);
            // Nothing queued since: a second flush sends nothing.
            cache.Flush();
            EXPECT_EQ(codes(), std::vector<std::uint32_t>{});
            for (const std::int32_t kind : c.queuedAfter)
                cache.Add(kind, image);
        }
        EXPECT_EQ(codes(), c.sentAtEnd);
    }
}

// The send to a receiver on another thread waits for its delivery there, which reads the images
// through the set while the cache still holds them.
TEST(NotificationSendCache, ASynchronousSendToAnotherThreadDeliversTheSetThere)
{
    CNotificationManager& manager = NotificationManagerHolder::Get();
    qvtest::LoopThread loop(manager);
    std::unique_ptr<ImageSetRecorder> recorder;
    loop.Run([&] {
        recorder = std::make_unique<ImageSetRecorder>();
        manager.Register(*recorder);
    });
    const std::set<std::string> uids{"1.2.826.0.1.3680043.10.543.51", "1.2.826.0.1.3680043.10.543.52"};
    {
        Cache cache(nullptr, false);
        for (const std::string& uid : uids)
            cache.Add(3, MakeImage(uid));
    }
    std::vector<ImageSetDelivery> deliveries;
    loop.Run([&] {
        deliveries = recorder->Deliveries();
        manager.Unregister(*recorder);
        recorder.reset();
    });
    ASSERT_EQ(deliveries.size(), 1U);
    EXPECT_EQ(deliveries[0].code, 79U);
    EXPECT_EQ(deliveries[0].thread, loop.Id());
    EXPECT_EQ(deliveries[0].uids, uids);
}

}
