// The worker body of a series dropped onto the print composer's films: the worker's range is the
// series' image count, its position the count of images no longer virtual after each poll, and
// the fetch ends when no virtual image is left, when the loader holds no request, or when the
// worker is cancelled. The loader and the poll's pause are the test's.
#include "tests/objectmodel/TestImage.h"
#include "tests/studies/LoaderTestSupport.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CWorkerThread.h"
#include "thumbnails/windows/FetchSeriesWithProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace printfetchtest {
namespace {

using namespace std::chrono_literals;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using Task = OnDemandLoad::Image::detail::Task;
using ::testing::ElementsAre;

constexpr const char* kSopClass = "1.2.840.10008.5.1.4.1.1.2";

class SeriesFetch : public ::testing::Test {
protected:
    ~SeriesFetch() override
    {
        // Placeholders and their series hold each other.
        for (const SeriesPtr& made : m_made)
            made->Clear();
    }

    SeriesPtr NewSeries()
    {
        m_made.push_back(odm::SeriesBase_C::Create(nullptr));
        return m_made.back();
    }
    void AddImages(const SeriesPtr& to, int count)
    {
        for (int index = 0; index < count; ++index) {
            const ObjectPtr object(new loadertest::StatusObject(NextUid(), LocalStudies::OnDemandLoadStatus::Loaded));
            ASSERT_GE(to->AddImage(ImageOf(object, to), false), 0);
        }
    }
    void AddPlaceholders(const SeriesPtr& to, int count)
    {
        for (int index = 0; index < count; ++index) {
            const ObjectPtr object(new loadertest::StatusObject(NextUid(), LocalStudies::OnDemandLoadStatus::Waiting));
            const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
                new odm::VirtualImage_C(kSopClass, object->GetSOPInstanceUID(), 1, to, nullptr, object));
            to->AddVirtualImage(placeholder);
            m_placeholders.emplace_back(object, to);
        }
    }
    // An image of the object, filed under the object's instance UID.
    static utility::intrusive_ptr<odm::Image> ImageOf(const ObjectPtr& object, const SeriesPtr& series)
    {
        const utility::intrusive_ptr<qvtest::TestImage> image = qvtest::TestImage::Make(object, series);
        image->SetInstanceKey({object->GetSOPInstanceUID(), -1, 1});
        image->SetSopInstanceKey({object->GetSOPInstanceUID(), -1, 1});
        return image;
    }
    // The image of every placeholder arrives.
    void FetchPlaceholders()
    {
        for (const auto& [object, owner] : m_placeholders) {
            object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
            EXPECT_TRUE(owner->ReplaceVirtualImageByImage(ImageOf(object, owner)));
        }
        m_placeholders.clear();
    }

    // A loader that answers a request naming the series (or none with `refuse`), and a pause
    // that runs the test's step for the poll it ends.
    thumbnails::SeriesFetchLoader Loader(std::function<void(int poll)> step)
    {
        thumbnails::SeriesFetchLoader loader;
        loader.load = [this](const SeriesPtr& series) {
            calls.push_back("load");
            Task request;
            if (!refuse)
                request.series = series;
            return request;
        };
        loader.wait = [this](Task& request) {
            calls.push_back(request.IsEmpty() ? "wait on nothing" : "wait");
            request = {};
        };
        loader.pause = [this, step = std::move(step)](CWorkerThread&, std::chrono::milliseconds interval) {
            calls.push_back("pause");
            intervals.push_back(interval);
            step(++polls);
        };
        return loader;
    }
    void Run(const SeriesPtr& series, thumbnails::SeriesFetchLoader loader)
    {
        const thumbnails::FetchSeriesWithProgress fetch{series, &running, &cancelled, std::move(loader)};
        fetch();
    }

    // Its fields only: the work runs on the test's thread.
    CWorkerThread worker{nullptr, nullptr};
    CWorkerThread* running = &worker;
    bool cancelled = false;
    bool refuse = false;
    int polls = 0;
    std::vector<std::string> calls;
    std::vector<std::chrono::milliseconds> intervals;

private:
    std::string NextUid() { return "1.2.826.0.1.3680043.10.543.72." + std::to_string(++m_uids); }

    int m_uids = 0;
    std::vector<SeriesPtr> m_made;
    std::vector<std::pair<ObjectPtr, SeriesPtr>> m_placeholders;
};

// Without virtual images the fetch ends at its first look, at position 0 of the image count, the
// bar out of its busy mode; a loader that holds no request ends it before any look.
TEST_F(SeriesFetch, NothingVirtualOrNoRequestEndsAtOnceAtPositionZero)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "no request" : "nothing virtual");
        calls.clear();
        refuse = refused;
        const SeriesPtr series = NewSeries();
        AddImages(series, 3);
        if (refused)
            AddPlaceholders(series, 2);
        worker.indeterminate = true;
        worker.progressMaximum = 100;
        Run(series, Loader([](int) { ADD_FAILURE() << "no poll"; }));
        EXPECT_THAT(calls, ElementsAre("load"));
        EXPECT_EQ(worker.progressMaximum.load(), refused ? 5 : 3) << "the images and placeholders listed";
        EXPECT_EQ(worker.progressPosition.load(), 0);
        EXPECT_FALSE(worker.indeterminate.load());
        EXPECT_FALSE(cancelled);
    }
}

// 20 listed images of which 5 stay virtual show 15 after the first poll; placeholders gained meanwhile
// cannot take the position below 0; once every image is there the position is the total and the
// fetch ends without waiting on the request.
TEST_F(SeriesFetch, ThePositionFollowsTheImagesNoLongerVirtual)
{
    const SeriesPtr series = NewSeries();
    AddImages(series, 15);
    AddPlaceholders(series, 5);
    std::vector<std::int32_t> seen;
    Run(series, Loader([&](int poll) {
            seen.push_back(worker.progressPosition.load());
            if (poll == 2)
                AddPlaceholders(series, 30);
            if (poll == 3)
                FetchPlaceholders();
        }));
    EXPECT_THAT(seen, ElementsAre(0, 15, 0)) << "the positions seen at the start of each poll";
    EXPECT_EQ(worker.progressPosition.load(), 20);
    EXPECT_EQ(worker.progressMaximum.load(), 20);
    EXPECT_THAT(calls, ElementsAre("load", "pause", "pause", "pause"));
    EXPECT_THAT(intervals, ElementsAre(100ms, 100ms, 100ms));
    EXPECT_FALSE(cancelled);
}

// A series with a delegate counts its own images and the placeholders the delegate answers for it.
TEST_F(SeriesFetch, ASeriesWithADelegateFollowsTheDelegate)
{
    const SeriesPtr series = NewSeries();
    const SeriesPtr delegate = NewSeries();
    AddImages(series, 1);
    AddImages(delegate, 8);
    AddPlaceholders(delegate, 2);
    series->SetDelegate(delegate);
    std::vector<std::int32_t> seen;
    Run(series, Loader([&](int poll) {
            seen.push_back(worker.progressPosition.load());
            if (poll == 2)
                FetchPlaceholders();
        }));
    EXPECT_EQ(worker.progressMaximum.load(), 3) << "its own image and the delegate's two placeholders";
    EXPECT_THAT(seen, ElementsAre(0, 1));
    EXPECT_EQ(worker.progressPosition.load(), 3);
    series->SetDelegate(nullptr);
}

// Cancelling on the dialog's side while virtual images remain: the poll's pause wakes at once,
// the request is handed to the loader's wait, the cancelled flag is set and the worker ends.
TEST_F(SeriesFetch, CancellingWakesThePollWaitsOnTheRequestAndEndsTheWorker)
{
    const SeriesPtr series = NewSeries();
    AddImages(series, 6);
    AddPlaceholders(series, 2);
    const auto wake = std::make_shared<thumbnails::FetchCancelWake>();
    std::promise<void> pausing;
    thumbnails::SeriesFetchLoader loader = thumbnails::ProcessSeriesFetchLoader(wake);
    loader.load = [](const SeriesPtr& of) {
        Task request;
        request.series = of;
        return request;
    };
    std::atomic<int> waits{0};
    loader.wait = [&](Task& request) {
        if (!request.IsEmpty())
            ++waits;
        request = {};
    };
    const auto pauseOnWake = loader.pause;
    std::once_flag first;
    // A pause far longer than any test: only the cancel ends it.
    loader.pause = [&](CWorkerThread& thread, std::chrono::milliseconds) {
        std::call_once(first, [&] { pausing.set_value(); });
        pauseOnWake(thread, 24h);
    };

    CWorkerThread thread(nullptr, nullptr);
    CWorkerThread* const self = &thread;
    const thumbnails::FetchSeriesWithProgress fetch{series, &self, &cancelled, loader};
    ASSERT_TRUE(thread.Start(
        [&] {
            fetch();
            return std::intptr_t{0};
        },
        [wake] { wake->Wake(); }, false));
    pausing.get_future().wait();
    thread.Cancel();
    thread.deleteAfterWait = false;
    thread.WaitForEnd();

    EXPECT_TRUE(thread.done.load());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(waits.load(), 1);
    EXPECT_EQ(thread.progressPosition.load(), 6) << "the woken poll still reports: 8 listed, 2 virtual";
}

}
}
