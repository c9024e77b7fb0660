// The image queue on its own over placeholders made by the test: service order, batches of one
// stored object, cancellation and the status report.
#include "LoaderTestSupport.h"

#include "studies/ImageRequestQueue.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandPriority.h"

#include <json/json.h>

#include <gtest/gtest.h>

namespace {

using loadertest::Compact;
using loadertest::StatusObject;
using LocalStudies::OnDemandLoadStatus;
using ImageRequests = OnDemandLoad::Image::detail::Queue;
using OnDemandLoad::Image::detail::Task;
using Placeholder = utility::intrusive_ptr<odm::VirtualImage_C>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

// Drives the image request queue with a fixed clock and a load callback that reads nothing and
// records the placeholder it was handed, so service order can be compared exactly. Requests enter
// through Request, LoadNextBatch runs one batch at a time under a mutex the test holds, and the
// result is read from the recorded placeholders, the callback counters and the status JSON. Two
// tests build a queue of their own, because their load callback has to act on the series or on the
// queue while the batch is running.
constexpr const char* kCtImageStorage = "1.2.840.10008.5.1.4.1.1.2";

class ImageQueue : public ::testing::Test {
protected:
    // The clock stands still at 7, so the time a batch returns and LastLoadTime can be checked
    // against a plain number.
    ImageQueue()
        : m_queue([] { return OnDemandLoad::detail::SteadyTime{7}; },
                  [this](CDICOMServices*, const SeriesPtr&, const Placeholder& image) { m_loaded.push_back(image.get()); })
    {
        // Manual reset and initially unsignalled. Tests hand it to LoadNextBatch and later
        // recognise the running batch by this handle value.
        m_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~ImageQueue() override
    {
        CloseHandle(m_event);
        // The setup is applied through a free function, not through the queue, so an empty object
        // is applied here to keep a test's choice, such as disableBatch, from reaching the next
        // test.
        OnDemandLoad::ApplyTestSetup(Json::Value(Json::objectValue));
    }

    // Placeholders made with the same object can be loaded as one batch. The series is passed to
    // the placeholder, but the placeholder is not added to the series; a test that needs that
    // calls AddVirtualImage itself.
    Placeholder Make(const std::string& uid, const ObjectPtr& object)
    {
        return Placeholder(new odm::VirtualImage_C(kCtImageStorage, uid, 1, m_series, nullptr, object));
    }

    // LoadNextBatch expects a lock that is already held. It returns the clock's value for a batch
    // that ran and kNoTime when nothing was queued.
    OnDemandLoad::detail::SteadyTime RunBatch()
    {
        std::unique_lock lock(m_mutex);
        return m_queue.LoadNextBatch(lock, m_event, nullptr);
    }

    // Gives each waiting request as "uid/priority" in service order. A request for a whole series
    // has no instance, so it shows as "/high".
    std::vector<std::string> ListedInstances()
    {
        std::vector<std::string> uids;
        // The status needs a name of its own: looping straight over GetStatusJson()["list"] would
        // leave the loop with a reference into a destroyed temporary.
        const Json::Value status = m_queue.GetStatusJson();
        for (const Json::Value& entry : status["list"])
            uids.push_back(entry["instanceUID"].asString() + "/" + entry["priority"].asString());
        return uids;
    }

    SeriesPtr m_series = odm::SeriesBase_C::Create(nullptr);
    // Addresses for comparison, not owners; a test has to keep its placeholders alive until it has
    // compared them.
    std::vector<const odm::VirtualImage_C*> m_loaded;
    std::mutex m_mutex;
    HANDLE m_event = nullptr;
    // Declared last and so destroyed first, while m_loaded, which the load callback reaches
    // through this, still exists.
    ImageRequests m_queue;
};

TEST_F(ImageQueue, AnIdleQueueReportsNoBatch)
{
    // The report is compared as whole text: with no batch the size is null rather than 0, and both
    // lists are present but empty, so an added or renamed field fails here too.
    EXPECT_EQ(Compact(m_queue.GetStatusJson()), R"({"batchSize":null,"current":{"imagesUID":[],"seriesUID":""},"list":[]})");
    EXPECT_TRUE(m_queue.Request(nullptr, nullptr, [] {}, OnDemandLoad::PriorityTop).IsEmpty())
        << "a request without a series would block the queue";
    EXPECT_FALSE(m_queue.HasWork());
    EXPECT_EQ(RunBatch(), OnDemandLoad::detail::kNoTime);
}

TEST_F(ImageQueue, HighPlaceholdersJoinTheFrontOfTheirGroupAndWholeSeriesItsEnd)
{
    const ObjectPtr object(new StatusObject("o", OnDemandLoadStatus::Waiting));
    std::vector<Task> handles;
    // The list grows as a; b a; b / a; c b / a; d c b / a; d c b / / a, where / is a whole series
    // request. A high placeholder goes ahead of the high group, a series request behind it, and
    // the second series request is kept beside the first rather than merged with it.
    handles.push_back(m_queue.Request(m_series, Make("a", object), {}, OnDemandLoad::PriorityMiddle));
    handles.push_back(m_queue.Request(m_series, Make("b", object), {}, OnDemandLoad::PriorityHigh));
    handles.push_back(m_queue.Request(m_series, nullptr, {}, OnDemandLoad::PriorityHigh));
    handles.push_back(m_queue.Request(m_series, Make("c", object), {}, OnDemandLoad::PriorityHigh));
    handles.push_back(m_queue.Request(m_series, Make("d", object), {}, OnDemandLoad::PriorityTop));
    handles.push_back(m_queue.Request(m_series, nullptr, {}, OnDemandLoad::PriorityHigh));
    EXPECT_EQ(ListedInstances(),
              (std::vector<std::string>{"d/top", "c/high", "b/high", "/high", "/high", "a/middle"}));
    // d is already at top, so finding a in front shows that a raised request joins the front of
    // its new group, as a new one does.
    EXPECT_TRUE(m_queue.SetPriority(handles[0], OnDemandLoad::PriorityTop));
    EXPECT_EQ(ListedInstances().front(), "a/top");
    // An empty task names no request, which is reported as false.
    EXPECT_FALSE(m_queue.SetPriority(Task{}, OnDemandLoad::PriorityTop));
}

TEST_F(ImageQueue, ABatchIsTheLeadThenItsCompanionsByPriorityThenKey)
{
    for (const bool disabled : {false, true}) {
        // Both rounds share the fixture's record, so the second would otherwise still see the
        // placeholders of the first.
        m_loaded.clear();
        Json::Value setup(Json::objectValue);
        setup["imageOptions"]["disableBatch"] = disabled;
        OnDemandLoad::ApplyTestSetup(setup);
        // One stored object behind the three placeholders is what makes them companions of each
        // other.
        const ObjectPtr object(new StatusObject("1.2.3", OnDemandLoadStatus::Waiting));
        const Placeholder first = Make("1.2.3", object);
        const Placeholder second = Make("1.2.3", object);
        const Placeholder third = Make("1.2.3", object);
        int calls = 0;
        std::vector<Task> handles;
        handles.push_back(m_queue.Request(m_series, first, [&calls] { ++calls; }, OnDemandLoad::PriorityCurrentIdle));
        handles.push_back(m_queue.Request(m_series, second, [&calls] { ++calls; }, OnDemandLoad::PriorityMiddle));
        handles.push_back(m_queue.Request(m_series, third, [&calls] { ++calls; }, OnDemandLoad::PriorityMiddle));
        // Below "high" the queue serves in arrival order, so the first is in front.
        EXPECT_EQ(RunBatch(), 7);
        // Companions of equal priority follow in the key order of their requests.
        std::vector<const odm::VirtualImage_C*> expected{first.get()};
        if (!disabled) {
            // The key orders requests of one series by their placeholder's address.
            const bool secondFirst = std::less<const void*>()(second.get(), third.get());
            expected.push_back(secondFirst ? second.get() : third.get());
            expected.push_back(secondFirst ? third.get() : second.get());
        }
        EXPECT_EQ(m_loaded, expected) << (disabled ? "batching disabled" : "batching");
        // The series keeps no placeholder, so every request of it was satisfied.
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(m_queue.LastLoadTime(), 7);
        // The next round uses the same queue and relies on it being empty at this point.
        EXPECT_FALSE(m_queue.HasWork());
    }
}

TEST_F(ImageQueue, AWholeSeriesRequestLoadsOnePlaceholderPerBatchUntilNoneIsLeft)
{
    std::vector<Placeholder> placeholders;
    for (const char* uid : {"1.1", "1.2", "1.3"}) {
        // Each placeholder has a stored object of its own, so a batch cannot take a second one
        // along and three batches are needed.
        placeholders.push_back(Make(uid, ObjectPtr(new StatusObject(uid, OnDemandLoadStatus::Waiting))));
        m_series->AddVirtualImage(placeholders.back());
    }
    int calls = 0;
    // The stand-in load retires the placeholder as a failed read would.
    ImageRequests queue([] { return OnDemandLoad::detail::SteadyTime{9}; },
                [this](CDICOMServices*, const SeriesPtr& series, const Placeholder& image) {
                    m_loaded.push_back(image.get());
                    series->AddUnavailableImage(image);
                });
    // A null placeholder asks for the whole series. The queue finds the images in the series
    // itself, which is why they were added to it above.
    const Task request = queue.Request(m_series, nullptr, [&calls] { ++calls; }, OnDemandLoad::PriorityLow);
    for (int batch = 0; batch < 3; ++batch) {
        // Before each of the three batches the request must still be waiting and its callback not
        // yet run; the third batch ends both conditions.
        ASSERT_TRUE(queue.HasWork());
        EXPECT_EQ(calls, 0);
        std::unique_lock lock(m_mutex);
        EXPECT_EQ(queue.LoadNextBatch(lock, m_event, nullptr), 9);
    }
    EXPECT_EQ(m_loaded, (std::vector<const odm::VirtualImage_C*>{placeholders[0].get(), placeholders[1].get(),
                                                                 placeholders[2].get()}));
    EXPECT_EQ(calls, 1) << "the callback runs once, after the last placeholder";
    EXPECT_FALSE(queue.HasWork());
}

TEST_F(ImageQueue, CancellingAQueuedRequestOrAnOrphanReturnsNoEvent)
{
    const ObjectPtr object(new StatusObject("o", OnDemandLoadStatus::Waiting));
    Task kept = m_queue.Request(m_series, Make("a", object), [] {}, OnDemandLoad::PriorityLow);
    // Resetting the callback in the returned task leaves an orphan: the request stays queued
    // although no requester is interested in it any more.
    m_queue.Request(m_series, Make("b", object), [] {}, OnDemandLoad::PriorityLow).callback.reset();
    EXPECT_EQ(m_queue.Cancel(kept), nullptr);
    // Cancelling a removes that request alone; the orphan b stays until its series is purged.
    EXPECT_EQ(ListedInstances(), (std::vector<std::string>{"b/low"}));
    EXPECT_EQ(m_queue.PurgeStudy({m_series}), nullptr) << "no batch runs, so there is nothing to wait for";
    EXPECT_TRUE(ListedInstances().empty()) << "the orphan of the study's series is gone";
}

// While a batch of one study loads, purging another study removes that study's orphans without
// naming the running batch; purging the batch's own study names it.
TEST_F(ImageQueue, PurgingAStudyWaitsOnlyForABatchOfThatStudy)
{
    const ObjectPtr object(new StatusObject("o", OnDemandLoadStatus::Waiting));
    const SeriesPtr otherSeries = odm::SeriesBase_C::Create(nullptr);
    std::vector<HANDLE> named;
    // The load callback is written before the queue it calls exists, so it goes through this
    // pointer, which must be set before the first batch runs.
    ImageRequests* running = nullptr;
    ImageRequests queue([] { return OnDemandLoad::detail::SteadyTime{9}; },
                        [&](CDICOMServices*, const SeriesPtr&, const Placeholder&) {
                            // This runs inside LoadNextBatch on the same thread, so the queue has
                            // to accept Request and PurgeStudy in the middle of a load.
                            running->Request(otherSeries, Make("orphan", object), [] {}, OnDemandLoad::PriorityLow)
                                .callback.reset();
                            named.push_back(running->PurgeStudy({otherSeries}));
                            // The batch belongs to m_series, so its event comes back. The handle
                            // is only recorded: waiting for the batch from inside its own load
                            // could not end.
                            named.push_back(running->PurgeStudy({m_series}));
                        });
    running = &queue;
    const Task request = queue.Request(m_series, Make("a", object), [] {}, OnDemandLoad::PriorityLow);
    std::unique_lock lock(m_mutex);
    EXPECT_EQ(queue.LoadNextBatch(lock, m_event, nullptr), 9);
    EXPECT_EQ(named, (std::vector<HANDLE>{nullptr, m_event}));
    EXPECT_TRUE(queue.GetStatusJson()["list"].empty()) << "the orphan is gone, the batch's request satisfied";
}

// A requester blocked on its request cannot cancel it: purging its study and clearing the queue
// drop it and tell it, while a request still held by a requester that is not blocked stays.
TEST_F(ImageQueue, PurgingAStudyAndClearingTellBlockedRequestersOnly)
{
    const ObjectPtr object(new StatusObject("o", OnDemandLoadStatus::Waiting));
    const SeriesPtr otherSeries = odm::SeriesBase_C::Create(nullptr);
    std::vector<std::string> told;
    // The name is copied into the returned callback, while told is captured by reference and has
    // to outlive the requests.
    const auto tell = [&told](std::string name) { return [&told, name] { told.push_back(name); }; };
    const Task held = m_queue.Request(m_series, Make("held", object), [] {}, OnDemandLoad::PriorityLow);
    // The additional last argument marks the requester as blocked and is what the queue calls when
    // it drops the request; "held" passes none.
    const Task blocked = m_queue.Request(m_series, Make("blocked", object), [] {}, OnDemandLoad::PriorityLow,
                                         tell("blocked"));
    const Task elsewhere = m_queue.Request(otherSeries, Make("elsewhere", object), [] {}, OnDemandLoad::PriorityLow,
                                           tell("elsewhere"));

    EXPECT_EQ(m_queue.PurgeStudy({m_series}), nullptr) << "no batch runs";
    EXPECT_EQ(told, (std::vector<std::string>{"blocked"}));
    // "held" survives although its series was purged, since its requester can still cancel it;
    // "elsewhere" survives because its series was not named.
    EXPECT_EQ(ListedInstances(), (std::vector<std::string>{"held/low", "elsewhere/low"}));

    // Clearing is not limited to a series and also drops "held", but without a call.
    m_queue.Clear();
    EXPECT_EQ(told, (std::vector<std::string>{"blocked", "elsewhere"})) << "the holder that is not blocked is not told";
    EXPECT_TRUE(ListedInstances().empty());
}

}
