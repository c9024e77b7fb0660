#include "EventsTestSupport.h"

#include "core/events/counted_base.h"
#include "core/events/handler_pack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

using eventstest::DomainThread;
using eventstest::kLongEnough;
using events::detail::Invoke;

namespace {

class Payload : public counted_base<Payload> {
public:
    explicit Payload(int value) : value(value) {}
    int value;
};

class Source : public events::emitter {
public:
    struct event_Changed;
    struct event_Named;
    events::event<event_Changed, utility::intrusive_ptr<Payload>> Changed;
    events::event<event_Named, const std::string&, bool> Named;
};

using ChangedHandler = events::handler<decltype(Source::Changed)>;

// Makes a handler on the thread of `owner`, so that it belongs to that thread's domain.
std::unique_ptr<ChangedHandler> MakeHandlerOn(DomainThread& owner, std::function<void(utility::intrusive_ptr<Payload>)> callback)
{
    std::unique_ptr<ChangedHandler> handler;
    Invoke(owner.Domain(), [&] { handler = std::make_unique<ChangedHandler>(std::move(callback)); });
    return handler;
}

}

TEST(Events, AHandlerRunsOnItsOwnThreadWhileTheEmitterWaits)
{
    DomainThread subscriber;
    Source source;
    DWORD ranOn = 0;
    int seen = 0;
    auto handler = MakeHandlerOn(subscriber, [&](utility::intrusive_ptr<Payload> payload) {
        ranOn = GetCurrentThreadId();
        seen = payload->value;
    });
    ASSERT_TRUE(source.Changed.Subscribe(*handler));
    EXPECT_FALSE(source.Changed.Subscribe(*handler)) << "a handler has one subscription at a time";

    utility::intrusive_ptr<Payload> payload(new Payload(12));
    std::thread([&] { source.Changed.Emit(payload); }).join();   // emitted from a worker
    EXPECT_EQ(ranOn, subscriber.Id());
    EXPECT_EQ(seen, 12);
    EXPECT_EQ(payload->use_count(), 1) << "the call's copy of the payload was released";
    handler->Unsubscribe();
    Invoke(subscriber.Domain(), [&] { handler.reset(); });
}

TEST(Events, EmittingWithoutSubscribersReachesNobodyAndKeepsNothing)
{
    Source source;
    utility::intrusive_ptr<Payload> payload(new Payload(3));
    source.Changed.Emit(payload);
    EXPECT_EQ(payload->use_count(), 1);
    // One handler unsubscribed and one destroyed while subscribed leave no subscriber behind.
    int calls = 0;
    ChangedHandler unsubscribed([&](utility::intrusive_ptr<Payload>) { ++calls; });
    ASSERT_TRUE(source.Changed.Subscribe(unsubscribed));
    unsubscribed.Unsubscribe();
    {
        ChangedHandler destroyed([&](utility::intrusive_ptr<Payload>) { ++calls; });
        ASSERT_TRUE(source.Changed.Subscribe(destroyed));
    }
    source.Changed.Emit(payload);
    source.Changed.EmitToCurrentThread(payload);
    source.Named.Emit("x", true);
    source.Named.EmitToCurrentThread("x", true);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(payload->use_count(), 1);
    EXPECT_FALSE(unsubscribed.IsSubscribed());
}

TEST(Events, AHandlerUnsubscribingItselfInItsCallbackGetsNoFurtherCalls)
{
    Source source;
    int calls = 0;
    int reentered = 0;
    ChangedHandler* self = nullptr;
    ChangedHandler handler([&](utility::intrusive_ptr<Payload>) {
        ++calls;
        self->Unsubscribe();   // returns at once, though the call is still running
        // An emission from inside the callback no longer reaches this handler.
        source.Changed.Emit(nullptr);
        ++reentered;
    });
    self = &handler;
    ASSERT_TRUE(source.Changed.Subscribe(handler));
    source.Changed.Emit(nullptr);
    source.Changed.Emit(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reentered, 1);
    EXPECT_FALSE(handler.IsSubscribed());
}

TEST(Events, UnsubscribingFromAnotherThreadWaitsForTheRunningCall)
{
    DomainThread subscriber;
    Source source;
    HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> returned{false};
    auto handler = MakeHandlerOn(subscriber, [&](utility::intrusive_ptr<Payload>) {
        SetEvent(entered);
        WaitForSingleObject(release, kLongEnough);
        returned = true;
    });
    ASSERT_TRUE(source.Changed.Subscribe(*handler));
    std::thread emitter([&] { source.Changed.Emit(nullptr); });
    ASSERT_EQ(WaitForSingleObject(entered, kLongEnough), WAIT_OBJECT_0);
    std::thread releaser([&] { SetEvent(release); });
    handler->Unsubscribe();
    EXPECT_TRUE(returned.load()) << "unsubscription returned while the callback still ran";
    emitter.join();
    releaser.join();
    Invoke(subscriber.Domain(), [&] { handler.reset(); });
    CloseHandle(entered);
    CloseHandle(release);
}

TEST(Events, TwoThreadsUnsubscribingOneHandlerBothReturn)
{
    DomainThread subscriber;
    Source source;
    HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto handler = MakeHandlerOn(subscriber, [&](utility::intrusive_ptr<Payload>) {
        SetEvent(entered);
        WaitForSingleObject(release, kLongEnough);
    });
    ASSERT_TRUE(source.Changed.Subscribe(*handler));
    std::thread emitter([&] { source.Changed.Emit(nullptr); });
    ASSERT_EQ(WaitForSingleObject(entered, kLongEnough), WAIT_OBJECT_0);
    std::atomic<int> done{0};
    std::thread first([&] { handler->Unsubscribe(); ++done; });
    std::thread second([&] { handler->Unsubscribe(); ++done; });
    SetEvent(release);
    first.join();
    second.join();
    emitter.join();
    EXPECT_EQ(done.load(), 2);
    EXPECT_FALSE(handler->IsSubscribed());
    Invoke(subscriber.Domain(), [&] { handler.reset(); });
    CloseHandle(entered);
    CloseHandle(release);
}

TEST(Events, HandlersUnsubscribedDuringAnEmissionAreSkippedAndFreedAfterIt)
{
    // The first handler removes the two after it while the emission walks the list; the
    // records must stay valid until the emission ends (the sanitizer build checks the reads).
    Source source;
    std::vector<int> order;
    std::unique_ptr<ChangedHandler> handlers[3];
    handlers[1] = std::make_unique<ChangedHandler>([&](utility::intrusive_ptr<Payload>) { order.push_back(1); });
    handlers[2] = std::make_unique<ChangedHandler>([&](utility::intrusive_ptr<Payload>) { order.push_back(2); });
    handlers[0] = std::make_unique<ChangedHandler>([&](utility::intrusive_ptr<Payload>) {
        order.push_back(0);
        handlers[1].reset();
        handlers[2]->Unsubscribe();
    });
    for (auto& handler : handlers)
        ASSERT_TRUE(source.Changed.Subscribe(*handler));
    source.Changed.Emit(nullptr);
    EXPECT_EQ(order, std::vector<int>{0});
    source.Changed.Emit(nullptr);
    EXPECT_EQ(order, (std::vector<int>{0, 0}));
}

TEST(Events, AHandlersExceptionReachesTheEmitter)
{
    DomainThread subscriber;
    Source source;
    auto handler = MakeHandlerOn(subscriber, [](utility::intrusive_ptr<Payload>) { throw std::runtime_error("bad image"); });
    ASSERT_TRUE(source.Changed.Subscribe(*handler));
    EXPECT_THROW(source.Changed.Emit(nullptr), std::runtime_error);
    // The handler is not left looking busy: unsubscribing does not wait for ever.
    handler->Unsubscribe();
    Invoke(subscriber.Domain(), [&] { handler.reset(); });
}

TEST(Events, HandlersOfAnEndedThreadAreSkipped)
{
    Source source;
    std::unique_ptr<ChangedHandler> orphan;
    {
        DomainThread subscriber;
        orphan = MakeHandlerOn(subscriber, [](utility::intrusive_ptr<Payload>) {});
        ASSERT_TRUE(source.Changed.Subscribe(*orphan));
    }
    int mine = 0;
    ChangedHandler local([&](utility::intrusive_ptr<Payload>) { ++mine; });
    ASSERT_TRUE(source.Changed.Subscribe(local));
    source.Changed.Emit(nullptr);
    EXPECT_EQ(mine, 1);
    orphan.reset();
}

TEST(Events, EmittingToTheCurrentThreadReachesOnlyItsOwnAndDomainlessHandlers)
{
    DomainThread other;
    Source source;
    std::vector<std::string> reached;
    std::mutex lock;
    auto note = [&](const char* who) {
        std::lock_guard guard(lock);
        reached.emplace_back(who);
    };
    auto foreign = MakeHandlerOn(other, [&](utility::intrusive_ptr<Payload>) { note("other thread"); });
    ChangedHandler mine([&](utility::intrusive_ptr<Payload>) { note("this thread"); });
    ChangedHandler anywhere([&](utility::intrusive_ptr<Payload>) { note("any thread"); }, nullptr);
    for (ChangedHandler* handler : {foreign.get(), &mine, &anywhere})
        ASSERT_TRUE(source.Changed.Subscribe(*handler));
    source.Changed.EmitToCurrentThread(nullptr);
    EXPECT_EQ(reached, (std::vector<std::string>{"any thread", "this thread"}));
    reached.clear();
    source.Changed.Emit(nullptr);
    EXPECT_EQ(reached.size(), 3u);
    foreign->Unsubscribe();
    Invoke(other.Domain(), [&] { foreign.reset(); });
}

namespace {

class Viewer : public events::handler_pack {
public:
    explicit Viewer(Source& source) : m_changed([this](utility::intrusive_ptr<Payload> p) { last = p->value; })
    {
        Connect(m_changed, source.Changed);
        Connect(source, &Source::Named, [this](const std::string& name, bool flag) {
            names += name;
            flags += flag ? 1 : 0;
        });
    }
    int last = 0;
    std::string names;
    int flags = 0;

private:
    ChangedHandler m_changed;
};

}

TEST(HandlerPack, ConnectsMemberAndMadeHandlersAndDropsThemAll)
{
    Source source;
    {
        Viewer viewer(source);
        source.Changed.Emit(utility::intrusive_ptr<Payload>(new Payload(4)));
        source.Named.Emit("ab", true);
        EXPECT_EQ(viewer.last, 4);
        EXPECT_EQ(viewer.names, "ab");
        EXPECT_EQ(viewer.flags, 1);
        viewer.UnsubscribeAll();
        source.Named.Emit("cd", true);
        EXPECT_EQ(viewer.names, "ab");
    }
    {
        // Destroying the viewer without UnsubscribeAll leaves nothing subscribed behind.
        Viewer viewer(source);
    }
    source.Changed.Emit(utility::intrusive_ptr<Payload>(new Payload(5)));
    source.Named.Emit("ef", false);
}

namespace {

// Subscribes anew through the pack's hook: drops what it had, then connects once more.
class Resubscriber : public Viewer {
public:
    explicit Resubscriber(Source& source) : Viewer(source), m_source(source) {}
    void Subscribe() override
    {
        events::handler_pack::Subscribe();
        Connect(m_source, &Source::Named, [this](const std::string& name, bool) { names += name; });
        ++subscribed;
    }
    int subscribed = 0;

private:
    Source& m_source;
};

}

// The base's hook only drops; an override reached through the base subscribes again, and doing
// so twice leaves one subscription, not two.
TEST(HandlerPack, SubscribeDropsThePacksSubscriptionsUnlessOverridden)
{
    Source source;
    Viewer plain(source);
    static_cast<events::handler_pack&>(plain).Subscribe();
    source.Changed.Emit(utility::intrusive_ptr<Payload>(new Payload(7)));
    source.Named.Emit("ab", true);
    EXPECT_EQ(plain.last, 0);
    EXPECT_EQ(plain.names, "");
    EXPECT_FALSE(plain.IsConnected(&source));

    Resubscriber again(source);
    events::handler_pack& pack = again;
    pack.Subscribe();
    pack.Subscribe();
    EXPECT_EQ(again.subscribed, 2);
    source.Changed.Emit(utility::intrusive_ptr<Payload>(new Payload(8)));
    source.Named.Emit("cd", true);
    EXPECT_EQ(again.last, 0);     // the member handler of the constructor went
    EXPECT_EQ(again.names, "cd"); // once: the first resubscription went with the second
    EXPECT_EQ(again.flags, 0);
}

TEST(HandlerPack, AHandlerOutlivingItsEventCanStillBeDestroyed)
{
    auto source = std::make_unique<Source>();
    const void* const emitter = source.get();
    Viewer viewer(*source);
    ChangedHandler member([](utility::intrusive_ptr<Payload>) {});
    ASSERT_TRUE(source->Changed.Subscribe(member));
    ASSERT_TRUE(viewer.IsConnected(emitter));
    source.reset();
    // The gone event let go of its handlers: none of them reaches it any more.
    EXPECT_FALSE(member.IsSubscribed());
    EXPECT_FALSE(viewer.IsConnected(emitter));
    member.Unsubscribe();
    viewer.UnsubscribeAll();
    // A new event takes the handler afresh.
    Source next;
    EXPECT_TRUE(next.Changed.Subscribe(member));
}

// Handlers made for one emitter go with it and the others stay; while the pack waits for a call
// of such a handler on another thread, that call can still make handlers in the same pack.
TEST(HandlerPack, DisconnectingAnEmitterLetsItsHandlersGoWithoutHoldingThePack)
{
    Source first;
    Source second;
    Source third;
    events::handler_pack pack;
    std::atomic<int> firstCalls{0};
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool disconnecting = false;
    pack.Connect(first, &Source::Named, [&](const std::string&, bool) { ++firstCalls; }, nullptr);
    pack.Connect(second, &Source::Named, [&](const std::string&, bool) {
        std::unique_lock guard(lock);
        entered = true;
        changed.notify_all();
        changed.wait(guard, [&] { return disconnecting; });
        guard.unlock();
        pack.Connect(third, &Source::Named, [](const std::string&, bool) {}, nullptr);
    }, nullptr);
    EXPECT_TRUE(pack.IsConnected(&first));
    EXPECT_TRUE(pack.IsConnected(&second));
    EXPECT_FALSE(pack.IsConnected(&third));

    pack.DisconnectEmitter(&first);
    first.Named.Emit("a", true);
    EXPECT_EQ(firstCalls.load(), 0);
    EXPECT_FALSE(pack.IsConnected(&first));

    std::thread emitter([&] { second.Named.Emit("b", true); });
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return entered; });
        disconnecting = true;
        changed.notify_all();
    }
    pack.DisconnectEmitter(&second);  // waits for the running call, which connects `third`
    emitter.join();
    EXPECT_FALSE(pack.IsConnected(&second));
    EXPECT_TRUE(pack.IsConnected(&third));
    pack.DisconnectEmitters();
    EXPECT_FALSE(pack.IsConnected(&third));
}

// A call running on another thread while the pack unsubscribes all may use the pack: the pack
// is not held while the call is waited for, and once UnsubscribeAll returns no call runs.
TEST(HandlerPack, UnsubscribingAllLetsARunningCallUseThePack)
{
    Source first;
    Source second;
    Source third;
    events::handler_pack pack;
    // Unsubscribed first (connected first): seeing it go tells the running call that the pack is
    // busy unsubscribing, and is about to wait for it.
    ChangedHandler quiet([](utility::intrusive_ptr<Payload>) {}, nullptr);
    std::atomic<bool> running{false};
    std::atomic<bool> called{false};
    ChangedHandler busy([&](utility::intrusive_ptr<Payload>) {
        running = true;
        while (quiet.IsSubscribed())
            std::this_thread::yield();
        pack.Connect(third, &Source::Named, [](const std::string&, bool) {}, nullptr);
        called = true;
    }, nullptr);
    ASSERT_TRUE(pack.Connect(quiet, first.Changed));
    ASSERT_TRUE(pack.Connect(busy, second.Changed));

    std::thread emitter([&] { second.Changed.Emit(nullptr); });
    while (!running.load())
        std::this_thread::yield();
    std::atomic<bool> returned{false};
    std::thread unsubscriber([&] {
        pack.UnsubscribeAll();
        EXPECT_TRUE(called.load()) << "returned while the call still ran";
        returned = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!returned.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    if (!returned.load()) {
        ADD_FAILURE() << "UnsubscribeAll and the call it waits for are deadlocked";
        std::fflush(nullptr);
        std::_Exit(1);  // the deadlocked threads can be neither joined nor stopped
    }
    unsubscriber.join();
    emitter.join();
    EXPECT_FALSE(busy.IsSubscribed());
    pack.UnsubscribeAll();
    EXPECT_FALSE(pack.IsConnected(&third));
}
