// The loader's workers over stand-in objects: lanes, completion, withdrawal, association release
// and shutdown. Tasks are held open by a handler of the object's status event or by a callback.
#include "LoaderTestSupport.h"

#include "core/events/Event.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandLoad.h"
#include "tests/WindowClassOnce.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using loadertest::Gate;
using loadertest::StatusObject;
using LocalStudies::OnDemandLoadStatus;
using OnDemandLoad::detail::Loader;
using OnDemandLoad::detail::SteadyTime;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

constexpr UINT kPoke = WM_USER + 7;

LRESULT PokeAnswer(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPoke)
        return 42;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Workers over the counting stand-in services, whose releases these tests do not read.
Loader::Options CountingOptions()
{
    Loader::Options options;
    options.makeServices = [] {
        static loadertest::ServicesLog log;
        return std::make_unique<loadertest::CountingServices>(log);
    };
    return options;
}

// Those workers, loading placeholders with a load that does nothing.
Loader::Options ImageLoaderOptions()
{
    Loader::Options options = CountingOptions();
    options.loadPlaceholder = [](CDICOMServices*, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                                 const utility::intrusive_ptr<odm::VirtualImage_C>&) {};
    return options;
}

class LoaderWorkers : public ::testing::Test {
protected:
    LoaderWorkers()
    {
        Loader::Options options;
        options.clock = [this] { return m_now.load(); };
        options.makeServices = [this] { return std::make_unique<loadertest::CountingServices>(m_log); };
        options.idlePass = [this] {
            std::lock_guard guard(m_passLock);
            ++m_passes[std::this_thread::get_id()];
            m_passed.notify_all();
        };
        m_loader = std::make_unique<Loader>(std::move(options));
    }
    ~LoaderWorkers() override { m_loader->Stop(); }

    ObjectPtr Held(const std::string& uid, Gate& gate)
    {
        ObjectPtr object(new StatusObject(uid, OnDemandLoadStatus::Waiting));
        m_handlers.Connect(
            object.get(), object->OnDemandLoadStatusChanged,
            [&gate](const ObjectPtr&, OnDemandLoadStatus) { gate.Pass(); }, nullptr);
        return object;
    }

    // Returns once `workers` of the workers have each looked at the clock twice since the call:
    // the second look began after the first one ended, so it saw what the test set before.
    void LetWorkersLook(int workers = 2)
    {
        std::unique_lock lock(m_passLock);
        const std::map<std::thread::id, int> before = m_passes;
        const auto looked = [&] {
            int count = 0;
            for (const auto& [thread, passes] : m_passes) {
                const auto found = before.find(thread);
                count += passes - (found == before.end() ? 0 : found->second) >= 2 ? 1 : 0;
            }
            return count >= workers;
        };
        while (!looked()) {
            lock.unlock();
            m_loader->Wake();
            lock.lock();
            m_passed.wait_for(lock, std::chrono::milliseconds(50), looked);
        }
    }

    std::vector<std::string> Current()
    {
        std::vector<std::string> uids;
        const Json::Value status = m_loader->ObjectStatus();
        for (const Json::Value& uid : status["currentUID"])
            uids.push_back(uid.asString());
        std::sort(uids.begin(), uids.end());
        return uids;
    }

    std::atomic<SteadyTime> m_now{1'000'000'000'000};
    loadertest::ServicesLog m_log;
    std::mutex m_passLock;
    std::condition_variable m_passed;
    std::map<std::thread::id, int> m_passes;
    events::handler_pack m_handlers;
    std::unique_ptr<Loader> m_loader;
};

TEST_F(LoaderWorkers, ATopAndALowTaskRunTogetherWhileASecondTopRequestWaits)
{
    Gate gate;
    const ObjectPtr low = Held("low", gate);
    const ObjectPtr top = Held("top", gate);
    const ObjectPtr second = Held("second", gate);
    std::atomic<int> done{0};
    const auto count = [&done] { ++done; };
    OnDemandLoad::RequestHandle lowHandle = m_loader->LoadObject(low, count, OnDemandLoad::PriorityLow);
    gate.WaitForArrivals(1);
    OnDemandLoad::RequestHandle topHandle = m_loader->LoadObject(top, count, OnDemandLoad::PriorityTop);
    gate.WaitForArrivals(2);
    OnDemandLoad::RequestHandle secondHandle = m_loader->LoadObject(second, count, OnDemandLoad::PriorityTop);
    EXPECT_EQ(Current(), (std::vector<std::string>{"low", "top"}));
    const Json::Value status = m_loader->ObjectStatus();
    ASSERT_EQ(status["list"].size(), 3u);
    EXPECT_EQ(status["list"][0]["instanceUID"].asString(), "second") << "the newest top request is next";
    gate.Open();
    m_loader->WaitForObject(secondHandle);  // withdraws it unless it already ran
    m_loader->WaitForRunningTasks();
    EXPECT_EQ(low->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed) << "the stand-ins' data sets cannot be read";
    EXPECT_EQ(top->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
}

TEST_F(LoaderWorkers, ThreeRequestsForOneObjectCompleteTogetherWithOneBodyRun)
{
    Gate gate;
    const ObjectPtr object = Held("1.2.3", gate);
    std::atomic<int> calls{0};
    std::vector<OnDemandLoad::RequestHandle> handles;
    Gate finished;
    finished.Open();
    handles.push_back(m_loader->LoadObject(object, [&] { ++calls; finished.Pass(); }, OnDemandLoad::PriorityMiddle));
    gate.WaitForArrivals(1);
    handles.push_back(m_loader->LoadObject(object, [&] { ++calls; finished.Pass(); }, OnDemandLoad::PriorityMiddle));
    handles.push_back(m_loader->LoadObject(object, [&] { ++calls; finished.Pass(); }, OnDemandLoad::PriorityLow));
    // A dropped handle is not called back.
    m_loader->LoadObject(object, [&calls] { calls += 100; }, OnDemandLoad::PriorityLow).Clear();
    gate.Open();
    finished.WaitForArrivals(3);
    m_loader->WaitForRunningTasks();
    EXPECT_EQ(calls.load(), 3);
    EXPECT_EQ(gate.Arrived(), 1) << "one body run set the status once";
}

TEST_F(LoaderWorkers, WithdrawingARunningRequestWaitsForItsCallbackAndAQueuedOneReturnsAtOnce)
{
    Gate callbackGate;
    Gate bodyGate;
    std::atomic<bool> calledBack{false};
    const ObjectPtr running(new StatusObject("running", OnDemandLoadStatus::Waiting));
    OnDemandLoad::RequestHandle handle = m_loader->LoadObject(
        running,
        [&] {
            callbackGate.Pass();
            calledBack = true;
        },
        OnDemandLoad::PriorityMiddle);
    callbackGate.WaitForArrivals(1);

    // The other lane is free, but the middle lane is busy: this one stays queued.
    const ObjectPtr queued = Held("queued", bodyGate);
    std::atomic<bool> queuedCalled{false};
    OnDemandLoad::RequestHandle queuedHandle =
        m_loader->LoadObject(queued, [&] { queuedCalled = true; }, OnDemandLoad::PriorityLow);
    m_loader->WaitForObject(std::move(queuedHandle));
    EXPECT_TRUE(m_loader->ObjectStatus()["list"].empty()) << "the running request left the list before its callback";

    // The callback is released only after a message sent to the waiting thread was answered.
    const LPCWSTR windowClass = qvtest::WindowClassOnce(L"QvLoaderPokeWindow", PokeAnswer);
    ASSERT_NE(windowClass, nullptr);
    HWND window = CreateWindowExW(0, windowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    LRESULT answer = 0;
    std::thread opener([&] {
        answer = SendMessageW(window, kPoke, 0, 0);
        callbackGate.Open();
    });
    m_loader->WaitForObject(std::move(handle));
    EXPECT_TRUE(calledBack) << "the wait ends only after the callback has run";
    opener.join();
    EXPECT_EQ(answer, 42);
    DestroyWindow(window);
    EXPECT_FALSE(queuedCalled);
    EXPECT_EQ(queued->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);
}

TEST_F(LoaderWorkers, AnAssociationIsReleasedOnlyAfterMoreThanTenIdleSeconds)
{
    const ObjectPtr object(new StatusObject("1.2.3", OnDemandLoadStatus::Waiting));
    Gate ran;
    ran.Open();
    const SteadyTime start = m_now;
    OnDemandLoad::RequestHandle handle = m_loader->LoadObject(object, [&] { ran.Pass(); }, OnDemandLoad::PriorityMiddle);
    ran.WaitForArrivals(1);
    LetWorkersLook();
    EXPECT_EQ(m_log.releases.load(), 0);

    m_now = start + 10'000'000'000;
    LetWorkersLook();
    EXPECT_EQ(m_log.releases.load(), 0) << "exactly ten seconds is not yet more than ten";

    m_now = start + 10'000'000'001;
    LetWorkersLook();
    EXPECT_EQ(m_log.releases.load(), 1);

    m_now = start + 100'000'000'000;
    LetWorkersLook();
    EXPECT_EQ(m_log.releases.load(), 1) << "not again until another task has run";
}

TEST_F(LoaderWorkers, AReleaseRequestIsServedOnceByEachWorkerWhenItNextLooks)
{
    Gate gate;
    const ObjectPtr busy = Held("busy", gate);
    OnDemandLoad::RequestHandle handle = m_loader->LoadObject(busy, [] {}, OnDemandLoad::PriorityMiddle);
    gate.WaitForArrivals(1);
    m_loader->RequestRelease();
    LetWorkersLook(1);  // only the idle worker passes
    EXPECT_EQ(m_log.releases.load(), 1);
    gate.Open();
    m_loader->WaitForRunningTasks();
    LetWorkersLook();
    EXPECT_EQ(m_log.releases.load(), 2) << "the busy worker releases its own association once its task ended";
    LetWorkersLook();
    EXPECT_EQ(m_log.releases.load(), 2) << "neither serves the request again";
}

TEST_F(LoaderWorkers, AfterStopEveryLoadIsRefusedAndABlockedLoadReturns)
{
    Gate gate;
    const ObjectPtr busy = Held("busy", gate);
    OnDemandLoad::RequestHandle busyHandle = m_loader->LoadObject(busy, [] {}, OnDemandLoad::PriorityMiddle);
    gate.WaitForArrivals(1);
    // Queued behind the busy lane; the stop drops it unrun, which releases its blocked waiter.
    const HANDLE dropped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    OnDemandLoad::RequestHandle blocked = m_loader->LoadObject(
        ObjectPtr(new StatusObject("queued", OnDemandLoadStatus::Waiting)), [] {}, OnDemandLoad::PriorityLow,
        [dropped] { SetEvent(dropped); });
    std::thread stopper([&] { m_loader->Stop(); });
    OnDemandLoad::detail::WaitWithMessageDispatch({dropped});
    gate.Open();
    stopper.join();
    CloseHandle(dropped);
    EXPECT_TRUE(m_loader->LoadObject(busy, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
    m_loader->WaitForObject(std::move(blocked));
    m_loader->WaitForRunningTasks();
}

}

namespace {

TEST_F(LoaderWorkers, AGroupedRequestRunsOnAWorkerAndItsWithdrawalWaitsForTheRun)
{
    Gate gate;
    const ObjectPtr held = Held("held", gate);
    OnDemandLoad::Grouped::detail::Content::Objects members{held, ObjectPtr(new StatusObject("2", OnDemandLoadStatus::Loaded))};
    std::atomic<bool> done{false};
    const OnDemandLoad::Grouped::detail::Handle handle =
        m_loader->LoadGroupedObjects(std::move(members), [&done] { done = true; }, OnDemandLoad::PriorityMiddle);
    ASSERT_NE(handle, nullptr);
    gate.WaitForArrivals(1);
    const Json::Value status = m_loader->GroupedStatus();
    EXPECT_EQ(status["current"]["uids"].size(), 2u);
    std::thread opener([&] { gate.Open(); });
    m_loader->WaitForGrouped(handle);
    opener.join();
    EXPECT_TRUE(done) << "the withdrawal waited for the running content";
    EXPECT_EQ(handle->progress.load(), 2u);
    m_loader->Stop();
    EXPECT_EQ(m_loader->LoadGroupedObjects({held}, {}, OnDemandLoad::PriorityTop), nullptr);
}

}

namespace {

// Both workers are held in their first idle pass while a request is made, so its wake-up finds
// no worker waiting. Their sleep is far longer than the test waits: the request is served only
// if a worker looks for work again before it sleeps.
TEST(LoaderIdleWorkers, ARequestMadeWhileNoWorkerWaitsIsServedWithoutSleepingThroughIt)
{
    constexpr auto kPatience = std::chrono::seconds(10);
    Gate idle;
    std::atomic<int> passes{0};
    Gate served;
    served.Open();
    Loader::Options options = CountingOptions();
    // The first of the two holds its worker until the other worker has arrived too.
    options.idlePass = [&] {
        if (passes++ < 2)
            idle.Pass();
    };
    options.idleWait = std::chrono::hours(1);
    Loader loader(std::move(options));
    EXPECT_TRUE(idle.WaitForArrivals(2, kPatience)) << "both workers reach their idle pass";
    OnDemandLoad::RequestHandle handle = loader.LoadObject(
        ObjectPtr(new StatusObject("1.2.3", OnDemandLoadStatus::Waiting)), [&served] { served.Pass(); },
        OnDemandLoad::PriorityMiddle);
    idle.Open();
    EXPECT_TRUE(served.WaitForArrivals(1, kPatience)) << "the request waited for a worker's idle sleep to end";
    loader.Stop();
}

// A worker that ran a grouped load keeps its claim on grouped work while it idles, and no other
// worker takes an object request meanwhile. With both workers asleep, an object request must
// wake the one holding that claim; the sleep is far longer than the test waits.
TEST(LoaderIdleWorkers, AnObjectRequestWakesTheWorkerHoldingTheGroupedClaim)
{
    constexpr auto kPatience = std::chrono::seconds(10);
    std::mutex passLock;
    std::condition_variable passed;
    std::map<std::thread::id, int> passes;
    Loader::Options options = CountingOptions();
    options.idlePass = [&] {
        std::lock_guard guard(passLock);
        ++passes[std::this_thread::get_id()];
        passed.notify_all();
    };
    options.idleWait = std::chrono::hours(1);
    Loader loader(std::move(options));
    // Stopped on every way out, a failed assertion's too: a loader still running when it goes
    // ends the program.
    struct StopAtEnd {
        Loader& loader;
        ~StopAtEnd() { loader.Stop(); }
    } stopAtEnd{loader};
    const auto waitForPasses = [&](const auto& done) {
        std::unique_lock lock(passLock);
        return passed.wait_for(lock, kPatience, [&] { return done(); });
    };
    ASSERT_TRUE(waitForPasses([&] { return passes.size() == 2; })) << "both workers go idle";

    // The other worker is woken while the grouped load calls back, so that it is asleep again
    // before the worker holding the claim: a single wake-up then meets the other one first.
    std::thread::id groupedWorker;
    int passesBeforeItsIdle = 0;
    bool otherPassed = false;
    Gate grouped;
    grouped.Open();
    const OnDemandLoad::Grouped::detail::Handle groupedHandle = loader.LoadGroupedObjects(
        {ObjectPtr(new StatusObject("1.1", OnDemandLoadStatus::Loaded))},
        [&] {
            std::unique_lock lock(passLock);
            groupedWorker = std::this_thread::get_id();
            const auto other = std::find_if(passes.begin(), passes.end(),
                                            [&](const auto& entry) { return entry.first != groupedWorker; });
            const int before = other->second;
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            // A wake-up made while that worker is between its pass and its sleep is missed.
            while (!otherPassed && std::chrono::steady_clock::now() < deadline) {
                lock.unlock();
                loader.Wake();
                lock.lock();
                otherPassed =
                    passed.wait_for(lock, std::chrono::milliseconds(50), [&] { return other->second > before; });
            }
            passesBeforeItsIdle = passes[groupedWorker];
            lock.unlock();
            grouped.Pass();
        },
        OnDemandLoad::PriorityMiddle);
    ASSERT_NE(groupedHandle, nullptr);
    ASSERT_TRUE(grouped.WaitForArrivals(1, kPatience));
    ASSERT_TRUE(waitForPasses([&] { return otherPassed && passes[groupedWorker] > passesBeforeItsIdle; }))
        << "both workers go idle after the grouped load";

    Gate served;
    served.Open();
    OnDemandLoad::RequestHandle handle = loader.LoadObject(
        ObjectPtr(new StatusObject("2.1", OnDemandLoadStatus::Waiting)), [&served] { served.Pass(); },
        OnDemandLoad::PriorityMiddle);
    ASSERT_FALSE(handle.IsEmpty());
    EXPECT_TRUE(served.WaitForArrivals(1, kPatience)) << "the request woke only a worker that could not take it";
    loader.WaitForObject(std::move(handle));
}
}

namespace {

// Waiting for several requests withdraws them all before it waits: a request queued behind a
// batch that is calling back is gone while the wait for that batch goes on.
TEST(LoaderImages, WaitingForSeveralWithdrawsThemAllBeforeWaitingOnce)
{
    Loader loader(ImageLoaderOptions());
    const auto placeholderOf = [](const utility::intrusive_ptr<odm::SeriesBase_C>& series, const char* uid) {
        return utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
            "1.2.840.10008.5.1.4.1.1.2", uid, 1, series, nullptr, ObjectPtr(new StatusObject(uid, OnDemandLoadStatus::Waiting))));
    };
    const auto first = odm::SeriesBase_C::Create(nullptr);
    const auto second = odm::SeriesBase_C::Create(nullptr);
    Gate calling;
    std::atomic<bool> secondCalled{false};
    std::vector<OnDemandLoad::Image::detail::Task> handles;
    handles.push_back(loader.LoadImage(first, placeholderOf(first, "1.1"), [&] { calling.Pass(); }, OnDemandLoad::PriorityTop));
    calling.WaitForArrivals(1);
    handles.push_back(loader.LoadImage(second, placeholderOf(second, "2.1"), [&] { secondCalled = true; },
                                       OnDemandLoad::PriorityLow));
    std::thread waiter([&] { loader.WaitForImages(handles); });
    bool withdrawn = false;
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !withdrawn && std::chrono::steady_clock::now() < deadline; std::this_thread::yield())
        withdrawn = loader.ImageStatus()["list"].empty();
    EXPECT_TRUE(withdrawn) << "the second request waited behind the first one's batch";
    calling.Open();
    waiter.join();
    loader.WaitForRunningTasks();
    EXPECT_FALSE(secondCalled.load());
    EXPECT_TRUE(std::all_of(handles.begin(), handles.end(), [](const auto& handle) { return handle.IsEmpty(); }));
    loader.Stop();
}

TEST(LoaderImages, APlaceholderIsLoadedOnAWorkerAndRefusedWithoutALoadOrAfterStop)
{
    Gate loaded;
    loaded.Open();
    Loader loader(ImageLoaderOptions());
    const utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
    const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.2", "1.2.3", 1, series, nullptr,
        ObjectPtr(new StatusObject("1.2.3", OnDemandLoadStatus::Waiting))));
    OnDemandLoad::Image::detail::Task handle =
        loader.LoadImage(series, placeholder, [&loaded] { loaded.Pass(); }, OnDemandLoad::PriorityMiddle);
    ASSERT_FALSE(handle.IsEmpty());
    loaded.WaitForArrivals(1);
    loader.WaitForImage(handle);
    EXPECT_TRUE(handle.IsEmpty());
    loader.Stop();
    EXPECT_TRUE(loader.LoadImage(series, placeholder, [] {}, OnDemandLoad::PriorityTop).IsEmpty());

    Loader withoutLoads(CountingOptions());
    EXPECT_TRUE(withoutLoads.LoadImage(series, placeholder, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
    withoutLoads.Stop();
}

}
