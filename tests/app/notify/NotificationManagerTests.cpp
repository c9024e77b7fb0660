/*
 * Sends notifications through a manager to receivers that log each call, then compares the log,
 * the answers and the threads the handlers ran on. A receiver is served on the thread that
 * registered it; to take deliveries from elsewhere, or queued ones, that thread binds itself to
 * the manager and pumps its messages. Expected orders within one thread follow the receivers'
 * addresses. Each test has its own manager, declared before its receivers, because these
 * unregister themselves from it when they are destroyed.
 */
#include "app/notify/CNotificationManager.h"
#include "tests/app/notify/NotifyTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvtest::DeliveryLog;
using qvtest::DerivedProbe;
using qvtest::LoopThread;
using qvtest::Probe;
using Strings = std::vector<std::string>;

// Three probes of one array, so that their addresses rise with their index.
struct ProbeRow {
    std::array<Probe, 3> probes;
    // Attaches the probes but registers none: the cases below differ in which probe is registered
    // when.
    ProbeRow(CNotificationManager& manager, DeliveryLog& log)
    {
        for (std::size_t i = 0; i < probes.size(); ++i)
            probes[i].Attach(manager, log, "p" + std::to_string(i));
    }
};

// One row of the table below; `name` is what a failure prints to tell the cases apart.
struct EdgeCase {
    const char* name;
    std::function<void(CNotificationManager&, DeliveryLog&)> run;
};

TEST(NotificationManager, EdgeCasesOfTheBroadcast)
{
    const EdgeCase cases[] = {
        {"a code without receivers answers 1",
         [](CNotificationManager& manager, DeliveryLog& log) {
             Probe probe(manager, log, "a");
             manager.Register(probe);
             EXPECT_EQ(manager.Send(NotificationCode::MouseActionChanged), 1);
             EXPECT_EQ(manager.Send(NotificationCode::LocalStudiesListChanged), 1);
             EXPECT_TRUE(log.Entries().empty());
         }},
        {"a derived class's handler of code 3 stands before its base's",
         [](CNotificationManager& manager, DeliveryLog& log) {
             DerivedProbe derived(manager, log, "d");
             manager.Register(derived);
             // Registering the same object again must add no second delivery: the log below holds
             // d/1003 once for one send. Nor does it hold d/3, so the base's handler does not run
             // after the derived one.
             manager.Register(derived);
             EXPECT_EQ(manager.Send(NotificationCode::ActiveViewChanged), 1);
             // The base's other codes still reach it.
             manager.Send(63);
             EXPECT_EQ(log.Entries(), (Strings{"d/1003", "d/63"}));
         }},
        {"a handler that unregisters the next receiver makes it miss the broadcast",
         [](CNotificationManager& manager, DeliveryLog& log) {
             ProbeRow row(manager, log);
             for (Probe& probe : row.probes)
                 manager.Register(probe);
             // Runs inside p0's handler, after p0 has logged and before the broadcast gets to p1.
             // The broadcast has to survive losing the receiver it would visit next and go on to
             // p2.
             row.probes[0].during = [&] { manager.Unregister(row.probes[1]); };
             manager.Send(3);
             EXPECT_EQ(log.Entries(), (Strings{"p0/3", "p2/3"}));
         }},
        {"a receiver registered during the broadcast beyond the caller is reached",
         [](CNotificationManager& manager, DeliveryLog& log) {
             ProbeRow row(manager, log);
             manager.Register(row.probes[0]);
             manager.Register(row.probes[1]);
             // p2 lies at a higher address than p0, whose handler is running, so the broadcast has
             // yet to pass its place.
             row.probes[0].during = [&] { manager.Register(row.probes[2]); };
             manager.Send(3);
             EXPECT_EQ(log.Entries(), (Strings{"p0/3", "p1/3", "p2/3"}));
         }},
        {"a receiver registered during the broadcast before the caller is not reached",
         [](CNotificationManager& manager, DeliveryLog& log) {
             ProbeRow row(manager, log);
             manager.Register(row.probes[1]);
             manager.Register(row.probes[2]);
             // p0 lies below p1, where the broadcast starts, so its place has been passed when it
             // is registered. It would get the next broadcast, not this one.
             row.probes[1].during = [&] { manager.Register(row.probes[0]); };
             manager.Send(3);
             EXPECT_EQ(log.Entries(), (Strings{"p1/3", "p2/3"}));
         }},
        {"a synchronous send to a receiver of another, unbound thread calls nothing",
         [](CNotificationManager& manager, DeliveryLog& log) {
             Probe probe(manager, log, "other");
             std::latch registered(1);
             std::latch sent(1);
             std::thread other([&] {
                 manager.Register(probe);
                 registered.count_down();
                 // Keeps the registering thread alive through both sends, so that the case is
                 // about a running thread without a binding and not about one that has ended.
                 sent.wait();
             });
             registered.wait();
             // The answer is the same 1 as for a code without receivers, so only the log can show
             // that the probe was skipped.
             EXPECT_EQ(manager.Send(63), 1);
             EXPECT_EQ(manager.SendTo(probe, 63), 1);
             sent.count_down();
             other.join();
             EXPECT_TRUE(log.Entries().empty());
         }},
        {"an asynchronous send to the own thread runs from its message loop",
         [](CNotificationManager& manager, DeliveryLog& log) {
             ASSERT_TRUE(manager.BindCurrentThread());
             Probe probe(manager, log, "own");
             manager.Register(probe);
             // The last argument makes the send asynchronous: it returns before the handler has
             // run, and the delivery stays in this thread's message queue until PumpQueued
             // dispatches it.
             EXPECT_NE(manager.Send(63, 0, 0, 1), 0);
             EXPECT_TRUE(log.Entries().empty()) << "not before the loop runs";
             qvtest::PumpQueued();
             EXPECT_EQ(log.Entries(), (Strings{"own/63"}));
             manager.UnbindCurrentThread();
         }},
        {"code 62 keeps to the context, 63 reaches everybody",
         [](CNotificationManager& manager, DeliveryLog& log) {
             // `withContext` is made on this thread, which has a context; `without` on a
             // thread that has none. Both register on the thread without, and it sends.
             ASSERT_NE(GetThreadNotificationContextIndex(), 0u);
             Probe withContext(manager, log, "with");
             std::thread([&] {
                 ASSERT_EQ(GetThreadNotificationContextIndex(), 0u);
                 Probe without(manager, log, "without");
                 manager.Register(withContext);
                 manager.Register(without);
                 manager.Send(62);
                 EXPECT_EQ(log.Entries(), (Strings{"without/62"}));
                 manager.Send(63);
                 // One entry from code 62 and two from code 63 make three.
                 EXPECT_EQ(log.Entries().size(), 3u);
             }).join();
             // From the thread of the context, code 62 reaches the receiver of that context
             // (registered again here, since its registering thread has ended).
             manager.Unregister(withContext);
             manager.Register(withContext);
             manager.Send(62);
             EXPECT_EQ(log.Entries().back(), "with/62");
         }},
        {"codes above 138 and reserved codes answer 1",
         [](CNotificationManager& manager, DeliveryLog& log) {
             Probe probe(manager, log, "a");
             manager.Register(probe);
             // A code wrongly led to the key handler would now show as a 0 in the answer as well
             // as in the log.
             probe.keyAnswer = 0;
             // 139 is the first code past the range, and 0xFFFFFFFF would turn into -1 if it were
             // ever compared as a signed number. 0, 100 and 138 lie inside the range but are
             // reserved.
             for (const std::uint32_t code : {139u, 1000u, 0xFFFFFFFFu, 0u, 100u, 138u}) {
                 EXPECT_EQ(manager.Send(code), 1) << code;
                 EXPECT_EQ(manager.SendTo(probe, code), 1) << code;
             }
             EXPECT_TRUE(log.Entries().empty());
         }},
    };
    for (const EdgeCase& edge : cases) {
        SCOPED_TRACE(edge.name);
        // Made anew for each case, so no registration or log entry carries over. The probes live
        // inside `run` and have unregistered before this manager is destroyed.
        CNotificationManager manager;
        DeliveryLog log;
        edge.run(manager, log);
    }
}

TEST(NotificationManager, OneReceiverTakingAKeyMakesTheResultZero)
{
    CNotificationManager manager;
    DeliveryLog log;
    ProbeRow row(manager, log);
    for (Probe& probe : row.probes)
        manager.Register(probe);
    EXPECT_EQ(manager.Send(NotificationCode::KeyPressed, 'A'), 1) << "nobody takes it";
    // The middle probe takes the key, so neither the first nor the last answer alone could give
    // the 0 expected next. Two sends to three probes then make six log entries.
    row.probes[1].keyAnswer = 0;
    EXPECT_EQ(manager.Send(NotificationCode::KeyPressed, 'A'), 0);
    // Every receiver is still offered the key.
    EXPECT_EQ(log.Entries().size(), 6u);
}

// Receivers of the main thread, of a thread with a message loop and of a worker that adopted
// the main thread's context: each runs on its own thread, and the worker's synchronous send
// returns only when all of them ran.
TEST(NotificationManager, EveryReceiverRunsOnTheThreadThatRegisteredIt)
{
    CNotificationManager manager;
    DeliveryLog log;
    ASSERT_TRUE(manager.BindCurrentThread());
    Probe mainProbe(manager, log, "main");
    manager.Register(mainProbe);
    // Made on the loop thread, which has no context of its own.
    std::optional<Probe> loopProbe;
    // Declared after `loopProbe` and therefore destroyed before it: the thread has been joined by
    // the time the optional itself goes.
    LoopThread loop(manager);
    // Run executes this on the loop thread and waits for it. The probe is thus made and registered
    // there, and that is done before the worker starts to send.
    loop.Run([&] {
        loopProbe.emplace(manager, log, "loop");
        manager.Register(*loopProbe);
    });

    const NotificationContextPtr mainContext = GetThreadNotificationContext();
    // Atomic because this thread polls it while the worker runs. The plain variables below are
    // written by the worker and read here only after the join.
    std::atomic<bool> done{false};
    DWORD workerId = 0;
    std::size_t seenOnReturn = 0;
    std::size_t seenAfterContextCode = 0;
    std::thread worker([&] {
        // Has to come before `workerProbe` is made, so that the probe belongs to the adopted
        // context and code 3 reaches it.
        AdoptThreadNotificationContext(mainContext);
        workerId = GetCurrentThreadId();
        Probe workerProbe(manager, log, "worker");
        manager.Register(workerProbe);
        manager.Send(63);
        seenOnReturn = log.Entries().size();
        // A code of the context reaches the main thread's and the worker's receivers only.
        manager.Send(3);
        seenAfterContextCode = log.Entries().size();
        done.store(true);
    });
    // The worker's synchronous sends wait for `mainProbe`, which can only run here. Joining
    // without pumping first would leave the two threads waiting for each other.
    EXPECT_TRUE(qvtest::PumpUntil([&] { return done.load(); }));
    worker.join();

    EXPECT_EQ(seenOnReturn, 3u);
    // Three entries from code 63, then two from code 3, which leaves out the loop thread's
    // receiver.
    EXPECT_EQ(seenAfterContextCode, 5u);
    EXPECT_EQ(log.ThreadOf("main/63"), GetCurrentThreadId());
    EXPECT_EQ(log.ThreadOf("loop/63"), loop.Id());
    EXPECT_EQ(log.ThreadOf("worker/63"), workerId);
    EXPECT_EQ(log.ThreadOf("main/3"), GetCurrentThreadId());
    EXPECT_EQ(log.ThreadOf("worker/3"), workerId);
    // ThreadOf answers 0 for an entry that was never logged.
    EXPECT_EQ(log.ThreadOf("loop/3"), 0u);
    // Destroys the probe, and so unregisters it, on the thread that registered it and while that
    // thread still runs its loop.
    loop.Run([&] { loopProbe.reset(); });
    manager.UnbindCurrentThread();
}

TEST(NotificationManager, TwoThreadsSendingToEachOtherBothComplete)
{
    CNotificationManager manager;
    DeliveryLog log;
    std::array<Probe, 2> probes;
    probes[0].Attach(manager, log, "a");
    probes[1].Attach(manager, log, "b");
    std::latch bound(2);
    std::atomic<int> finished{0};
    std::array<INT_PTR, 2> answers{};
    auto side = [&](int self) {
        manager.BindCurrentThread();
        manager.Register(probes[self]);
        // Neither side sends before both are bound and registered; an earlier send could find the
        // other receiver unregistered or its thread unbound, and would then be dropped.
        bound.arrive_and_wait();
        // Both sends can be under way at once, each waiting for the other thread. They complete
        // only if a thread that waits in a send still runs what arrives for its own receiver.
        answers[self] = manager.SendTo(probes[1 - self], 63);
        finished.fetch_add(1);
        // Serve the other side until it is done too.
        EXPECT_TRUE(qvtest::PumpUntil([&] { return finished.load() == 2; }));
        // Comes only after both sends are done. Leaving earlier would take the receiver and the
        // binding away while the other side may still be sending to them.
        manager.Unregister(probes[self]);
        manager.UnbindCurrentThread();
    };
    std::thread a(side, 0);
    std::thread b(side, 1);
    a.join();
    b.join();
    EXPECT_EQ(answers, (std::array<INT_PTR, 2>{1, 1}));
    EXPECT_NE(log.ThreadOf("a/63"), log.ThreadOf("b/63"));
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(NotificationManager, PostToThreadRunsTheCallableOnThatThread)
{
    CNotificationManager manager;
    LoopThread loop(manager);
    DWORD ranOn = 0;
    manager.PostToThread(loop.Id(), [&] { ranOn = GetCurrentThreadId(); }, false);
    EXPECT_EQ(ranOn, loop.Id()) << "synchronous: done on return";

    // This call may return before the callable has run, so the result is atomic and polled, unlike
    // `ranOn` above, which is final when the synchronous call returns.
    std::atomic<DWORD> postedOn{0};
    manager.PostToThread(loop.Id(), [&] { postedOn.store(GetCurrentThreadId()); }, true);
    EXPECT_TRUE(qvtest::PumpUntil([&] { return postedOn.load() != 0; }));
    EXPECT_EQ(postedOn.load(), loop.Id());

    // The own thread, synchronously, runs at once even without a window.
    bool here = false;
    manager.PostToThread(GetCurrentThreadId(), [&] { here = true; }, false);
    EXPECT_TRUE(here);

    // An unbound thread runs nothing.
    std::latch started(1);
    std::latch leave(1);
    std::atomic<DWORD> unboundId{0};
    std::thread unbound([&] {
        unboundId.store(GetCurrentThreadId());
        started.count_down();
        leave.wait();
    });
    started.wait();
    bool ran = false;
    // Neither call may wait for the thread: it stays blocked on `leave` until the count_down
    // below, so a synchronous call that waited would never return.
    manager.PostToThread(unboundId.load(), [&] { ran = true; }, false);
    manager.PostToThread(unboundId.load(), [&] { ran = true; }, true);
    leave.count_down();
    unbound.join();
    EXPECT_FALSE(ran);
}

TEST(NotificationManager, AThreadThatEndedBoundIsCleanedOutOnTheNextDelivery)
{
    CNotificationManager manager;
    DeliveryLog log;
    Probe probe(manager, log, "gone");
    std::thread([&] {
        // The thread ends without unbinding or unregistering, which leaves the manager with a
        // receiver whose thread is gone.
        ASSERT_TRUE(manager.BindCurrentThread());
        manager.Register(probe);
    }).join();
    EXPECT_EQ(manager.SendTo(probe, 63), 1);
    // With the thread gone this answers 1 and leaves nothing queued that could run later.
    EXPECT_EQ(manager.Send(63, 0, 0, 1), 1) << "asynchronous: dropped as well";
    EXPECT_TRUE(log.Entries().empty());
    // The sends above may already have removed the registration, so unregistering must accept a
    // receiver that is no longer known. The probe's destructor does it once more.
    manager.Unregister(probe);
}

// A receiver that handles 63 like a Probe but is of another class.
class OtherProbe : public CNotificationTarget {
public:
    OtherProbe(CNotificationManager& manager, DeliveryLog& log) : m_manager(manager), m_log(log) {}
    // Must unregister before the memory gets its next object, as the test below reuses one address
    // for several receivers.
    ~OtherProbe() override { m_manager.Unregister(*this); }
    const NotificationMap& GetNotificationMap() const override;
    INT_PTR OnCode63(UINT_PTR, UINT_PTR)
    {
        m_log.Add("other/63");
        return 1;
    }

private:
    CNotificationManager& m_manager;
    DeliveryLog& m_log;
};

const NotificationMapEntry kOtherProbeEntries[] = {NotificationEntry<&OtherProbe::OnCode63>(63), kEndOfNotificationMap};
// Based directly on the root map and not on Probe's, so the two classes share code 63 but no map.
const NotificationMap kOtherProbeMap{&CNotificationTarget::RootNotificationMap(), kOtherProbeEntries};
const NotificationMap& OtherProbe::GetNotificationMap() const
{
    return kOtherProbeMap;
}

// A notification queued to a receiver that is destroyed before it arrives, while a new object
// is registered at the same address: the old class's handler must never run on the new object.
TEST(NotificationManager, AQueuedNotificationReachesOnlyTheSameRegistrationAtItsAddress)
{
    CNotificationManager manager;
    DeliveryLog log;
    ASSERT_TRUE(manager.BindCurrentThread());
    // Large enough and aligned for either class, so that objects of both can be built at the same
    // address one after the other.
    alignas(std::max_align_t) unsigned char buffer[std::max(sizeof(Probe), sizeof(OtherProbe))];

    auto* first = new (buffer) Probe(manager, log, "first");
    manager.Register(*first);
    // Only queued: nothing is dispatched before PumpQueued, so the delivery is still pending while
    // its receiver dies and the address gets a new owner.
    manager.Send(63, 0, 0, 1);
    // The buffer runs no destructors, so each object is ended by hand. This one also unregisters
    // itself before the next object registers at the address.
    first->~Probe();
    auto* other = new (buffer) OtherProbe(manager, log);
    manager.Register(*other);
    qvtest::PumpQueued();
    EXPECT_TRUE(log.Entries().empty()) << "another class at the address gets nothing";
    other->~OtherProbe();

    // An object of the same class at that address is still served.
    first = new (buffer) Probe(manager, log, "first");
    manager.Register(*first);
    manager.Send(63, 0, 0, 1);
    first->~Probe();
    auto* second = new (buffer) Probe(manager, log, "second");
    manager.Register(*second);
    qvtest::PumpQueued();
    // The notification was queued while "first" lived there, yet the name in the log is that of
    // the object found at the address on arrival.
    EXPECT_EQ(log.Entries(), (Strings{"second/63"}));
    second->~Probe();
    manager.UnbindCurrentThread();
}

TEST(NotificationManager, BindingIsPerThreadAndOnce)
{
    CNotificationManager manager;
    EXPECT_FALSE(manager.IsCurrentThreadBound());
    EXPECT_TRUE(manager.BindCurrentThread());
    EXPECT_FALSE(manager.BindCurrentThread());
    EXPECT_TRUE(manager.IsCurrentThreadBound());
    // The binding belongs to the thread and not to the manager as a whole: another thread asking
    // the same manager is not bound.
    std::thread([&] { EXPECT_FALSE(manager.IsCurrentThreadBound()); }).join();
    // The false does not mean that the binding stayed, as the next check shows.
    EXPECT_FALSE(manager.UnbindCurrentThread());
    EXPECT_FALSE(manager.IsCurrentThreadBound());
}

}
