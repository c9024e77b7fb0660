// Reading a series before its automatic segmentation: the placeholders first when the series
// holds any, then one grouped request of its geometric images, each followed until it has ended
// (called back, dropped by the loader, or done); a cancelled worker withdraws the request it
// follows and reads nothing more. The loader and the pauses are the test's: a pause runs the
// test's step for the look it ends, where the loader "completes" a request by calling its
// callback or marking its content done.
#include "tests/objectmodel/TestImage.h"
#include "tests/studies/LoaderTestSupport.h"

#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CWorkerThread.h"
#include "toolspanel/pages/SegmentationSeriesLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <string>
#include <vector>

namespace segmentationloadtest {
namespace {

using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using Loader = toolspanel::SegmentationSeriesLoader;
using Calls = std::vector<std::string>;

constexpr const char* kSopClass = "1.2.840.10008.5.1.4.1.1.2";

class SegmentationSeriesLoad : public ::testing::Test {
protected:
    ~SegmentationSeriesLoad() override
    {
        // Placeholders and their series hold each other.
        for (const SeriesPtr& made : m_made)
            made->Clear();
    }

    // A series of `images` loaded images with plane geometry and `placeholders` placeholders.
    SeriesPtr NewSeries(int images, int placeholders)
    {
        m_made.push_back(odm::SeriesBase_C::Create(nullptr));
        SeriesPtr series = m_made.back();
        for (int index = 0; index < images; ++index) {
            const ObjectPtr object(new loadertest::StatusObject(NextUid(), LocalStudies::OnDemandLoadStatus::Loaded));
            const utility::intrusive_ptr<qvtest::TestImage> image = qvtest::TestImage::Make(object, series);
            image->SetInstanceKey({object->GetSOPInstanceUID(), -1, 1});
            image->SetSopInstanceKey({object->GetSOPInstanceUID(), -1, 1});
            image->SetPlaneGeometry(std::make_unique<ImagePlaneGeometry>(true));
            EXPECT_GE(series->AddImage(image, false), 0);
        }
        for (int index = 0; index < placeholders; ++index) {
            const ObjectPtr object(new loadertest::StatusObject(NextUid(), LocalStudies::OnDemandLoadStatus::Waiting));
            series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
                new odm::VirtualImage_C(kSopClass, object->GetSOPInstanceUID(), 1, series, nullptr, object)));
        }
        return series;
    }

    // The test's loader: requests are kept with their callbacks (refused with `refuse`), and each
    // pause runs `step` with the number of the look it ends.
    Loader MakeLoader(std::function<void(int look)> step)
    {
        Loader loader;
        loader.loadPlaceholders = [this](const SeriesPtr& series, OnDemandLoad::CompletionCallback callback,
                                         std::function<void()> dropped) {
            calls.emplace_back("placeholders");
            placeholderDone = std::move(callback);
            placeholderDropped = std::move(dropped);
            Loader::ImageRequest request;
            if (!refuse)
                request.series = series;
            return request;
        };
        loader.waitForPlaceholders = [this](Loader::ImageRequest& request) {
            calls.emplace_back("wait for placeholders");
            request = {};
        };
        loader.grouped.loadImages = [this](OnDemandLoad::Grouped::detail::Content::Images images) {
            calls.push_back("grouped " + std::to_string(images.size()));
            if (refuse)
                return OnDemandLoad::Grouped::detail::Handle{};
            auto content = std::make_shared<OnDemandLoad::Grouped::detail::Content>(std::move(images), nullptr);
            groupedDone = [content] { content->done.store(true); };
            return OnDemandLoad::Grouped::detail::Handle(content);
        };
        loader.grouped.wait = [this](const OnDemandLoad::Grouped::detail::Handle&) {
            calls.emplace_back("wait for grouped");
        };
        const auto look = [this, step = std::move(step)] {
            calls.emplace_back("pause");
            step(++looks);
        };
        loader.pause = [look](CWorkerThread&) { look(); };
        loader.grouped.pause = look;
        return loader;
    }

    bool Run(const SeriesPtr& series, const Loader& loader)
    {
        return toolspanel::LoadSeriesForSegmentation(series, worker, loader);
    }

    // Its fields only: the work runs on the test's thread.
    CWorkerThread worker{nullptr, nullptr};
    bool refuse = false;
    int looks = 0;
    Calls calls;
    OnDemandLoad::CompletionCallback placeholderDone;
    std::function<void()> placeholderDropped;
    std::function<void()> groupedDone;

private:
    std::string NextUid() { return "1.2.826.0.1.3680043.10.543.211." + std::to_string(++m_uids); }

    int m_uids = 0;
    std::vector<SeriesPtr> m_made;
};

TEST_F(SegmentationSeriesLoad, ReadsThePlaceholdersFirstThenTheGeometricImagesInOneGroupedRequest)
{
    struct Case {
        const char* name;
        int placeholders;
        Calls calls;
    };
    const Case cases[] = {
        // Each request completes during the second pause that follows it.
        {"loaded", 0, {"grouped 3", "pause", "pause"}},
        {"with placeholders", 2, {"placeholders", "pause", "pause", "grouped 3", "pause", "pause"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        looks = 0;
        const SeriesPtr series = NewSeries(3, c.placeholders);
        ASSERT_EQ(series->GetGeometricImageList(false)->size(), 3u);
        const Loader loader = MakeLoader([this](int look) {
            if (look % 2 == 0)
                (groupedDone ? groupedDone : placeholderDone)();
        });
        EXPECT_TRUE(Run(series, loader));
        EXPECT_EQ(calls, c.calls);
        placeholderDone = nullptr;
        groupedDone = nullptr;
    }
}

TEST_F(SegmentationSeriesLoad, ACancelledWorkerWithdrawsTheRequestItFollowsAndReadsNothingMore)
{
    struct Case {
        const char* name;
        int placeholders;
        Calls calls;
    };
    const Case cases[] = {
        {"while the placeholders load", 2, {"placeholders", "pause", "wait for placeholders"}},
        {"while the grouped request runs", 0, {"grouped 3", "pause", "wait for grouped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        looks = 0;
        worker.cancelRequested.store(false);
        const SeriesPtr series = NewSeries(3, c.placeholders);
        const Loader loader = MakeLoader([this](int) { worker.cancelRequested.store(true); });
        EXPECT_FALSE(Run(series, loader));
        EXPECT_EQ(calls, c.calls);

        // The loader may still call back, or drop the request, after the worker returned: the
        // callbacks hold the flags they set, so these late calls write flags that still exist.
        for (std::function<void()>* late : {&placeholderDone, &placeholderDropped, &groupedDone}) {
            if (*late)
                (*late)();
            *late = nullptr;
        }
    }
}

TEST_F(SegmentationSeriesLoad, ALateCallbackOfThePlaceholdersDoesNotEndTheGroupedRequest)
{
    const SeriesPtr series = NewSeries(2, 1);
    const Loader loader = MakeLoader([this](int look) {
        switch (look) {
        case 1: // the placeholders complete
        case 2: // then their callback again, while the grouped request runs
        case 3:
            placeholderDone();
            break;
        default:
            groupedDone();
            break;
        }
    });
    EXPECT_TRUE(Run(series, loader));
    EXPECT_EQ(calls, (Calls{"placeholders", "pause", "grouped 2", "pause", "pause", "pause"}));
}

// A queued request the loader lets go unrun (it stops, or the study is withdrawn) calls no
// completion: its dropped notice ends the wait, and the reading goes on.
TEST_F(SegmentationSeriesLoad, ADroppedPlaceholderRequestEndsItsWait)
{
    const SeriesPtr series = NewSeries(2, 1);
    const Loader loader = MakeLoader([this](int look) {
        if (look == 1)
            placeholderDropped();
        else if (look == 3)
            groupedDone();
    });
    EXPECT_TRUE(Run(series, loader));
    EXPECT_EQ(calls, (Calls{"placeholders", "pause", "grouped 2", "pause", "pause"}));
}

// The loader ends a request on its own thread while the worker keeps looking. The two meet on a
// latch, so that the end falls among the worker's looks; a worker still looking after five
// seconds cancels itself, which fails the case instead of hanging it.
TEST_F(SegmentationSeriesLoad, ARequestEndedOnTheLoadersThreadEndsTheWorkersWait)
{
    enum class End { PlaceholdersCalledBack, PlaceholdersDropped, GroupedDone };
    struct Case {
        const char* name;
        int placeholders;
        End end;
    };
    const Case cases[] = {
        {"placeholders called back", 1, End::PlaceholdersCalledBack},
        {"placeholders dropped", 1, End::PlaceholdersDropped},
        {"grouped request done", 0, End::GroupedDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        looks = 0;
        worker.cancelRequested.store(false);
        const SeriesPtr series = NewSeries(2, c.placeholders);
        std::latch started(2);
        std::thread loaderThread;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        const Loader loader = MakeLoader([&](int) {
            if (!loaderThread.joinable()) {
                const std::function<void()> end = c.end == End::PlaceholdersCalledBack ? placeholderDone
                                                  : c.end == End::PlaceholdersDropped  ? placeholderDropped
                                                                                       : groupedDone;
                loaderThread = std::thread([&started, end] {
                    started.arrive_and_wait();
                    end();
                });
                started.arrive_and_wait();
                return;
            }
            // The grouped request that follows the placeholders ends on the test's thread.
            if (c.end != End::GroupedDone && groupedDone) {
                groupedDone();
                return;
            }
            if (std::chrono::steady_clock::now() > deadline)
                worker.cancelRequested.store(true);
            std::this_thread::yield();
        });
        EXPECT_TRUE(Run(series, loader));
        loaderThread.join();
        EXPECT_FALSE(worker.cancelRequested.load());
        EXPECT_EQ(calls.front(), c.placeholders != 0 ? "placeholders" : "grouped 2");
        EXPECT_EQ(calls.back(), "pause");
        placeholderDone = nullptr;
        placeholderDropped = nullptr;
        groupedDone = nullptr;
    }
}

// A stopped loader refuses every request with an empty handle: nothing is waited for, and the
// reading goes on as far as there is anything to ask for.
TEST_F(SegmentationSeriesLoad, AStoppedLoaderIsNotWaitedFor)
{
    refuse = true;
    const SeriesPtr series = NewSeries(2, 1);
    const Loader loader = MakeLoader([](int) {});
    EXPECT_TRUE(Run(series, loader));
    EXPECT_EQ(calls, (Calls{"placeholders", "grouped 2"}));
}

TEST_F(SegmentationSeriesLoad, ASeriesWithoutGeometricImagesAsksForNoGroupedRequest)
{
    const SeriesPtr series = NewSeries(0, 0);
    const Loader loader = MakeLoader([](int) {});
    EXPECT_TRUE(Run(series, loader));
    EXPECT_TRUE(calls.empty());
}

}
}
