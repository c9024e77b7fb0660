/*
 * Exercises events, semaphores, mutexes and the waits on them, from one thread and across several.
 * Many checks read an object's state with a wait of 0 ms, which answers at once but also takes
 * what it finds: an auto-reset signal, a semaphore count or a level of mutex ownership. The order
 * of the waits is therefore part of each test, and adding one in between changes the results after
 * it. ContestedObject is put straight into the handle table to play an object that another process
 * can take.
 */
#include "platform/base/LastError.h"
#include "platform/threads/KernelObject.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "tests/OwnedHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr DWORD kLongEnough = 10000;   // a wait that should never run out in a passing test

using Handle = qvtest::OwnedHandle;

}

TEST(Events, AutoResetReleasesOneWaiterPerSignal)
{
    Handle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    // Counts the waiters that are through, so the test can sleep until one has finished instead of
    // guessing a delay.
    Handle done(CreateSemaphoreW(nullptr, 0, 2, nullptr));
    std::atomic<int> woken{0};
    auto waiter = [&] {
        if (WaitForSingleObject(event, kLongEnough) == WAIT_OBJECT_0)
            ++woken;
        // Released after the increment, so whoever takes this count already sees the waiter in
        // `woken`.
        ReleaseSemaphore(done, 1, nullptr);
    };
    std::thread a(waiter), b(waiter);
    ASSERT_TRUE(SetEvent(event));
    // One waiter got it; the other is still asleep until the second signal.
    ASSERT_EQ(WaitForSingleObject(done, kLongEnough), WAIT_OBJECT_0);
    EXPECT_EQ(woken.load(), 1);
    ASSERT_TRUE(SetEvent(event));
    ASSERT_EQ(WaitForSingleObject(done, kLongEnough), WAIT_OBJECT_0);
    EXPECT_EQ(woken.load(), 2);
    a.join();
    b.join();
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "each signal is taken once";
}

TEST(Events, ManualResetStaysSignalledUntilReset)
{
    // Created signalled and with manual reset: a successful wait leaves the signal standing, which
    // is why the second wait passes too.
    Handle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ResetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 5), WAIT_TIMEOUT);
}

TEST(Waits, WaitForAllTakesNothingUntilEveryObjectIsSignalled)
{
    Handle semaphore(CreateSemaphoreW(nullptr, 1, 1, nullptr));
    Handle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const HANDLE both[] = {semaphore, event};
    // The semaphore has its one count but the event is not signalled, so the wait for both has to
    // fail.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    // The semaphore was not taken by the failed wait-all.
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    // Gives back the count the check above took; without it the next wait for both could not
    // succeed.
    ReleaseSemaphore(semaphore, 1, nullptr);

    // The signal may come before or after the wait below has begun, and the wait must succeed
    // either way.
    std::thread signaller([&] { SetEvent(event); });
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, kLongEnough), WAIT_OBJECT_0);
    signaller.join();
    // The successful wait took both objects together: the semaphore's count is 0 and the
    // auto-reset event is unsignalled again.
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(Waits, WaitForAnyReportsTheLowestSignalledIndex)
{
    Handle first(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Handle second(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    Handle third(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    const HANDLE all[] = {first, second, third};
    // Indexes 1 and 2 are both signalled and index 0 is not, so the answer is 1.
    EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 1);
}

TEST(Waits, BadHandlesAndCountsFail)
{
    HANDLE bogus = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0xDEAD0));
    EXPECT_EQ(WaitForSingleObject(bogus, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    Handle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    HANDLE closed = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    // No handle is created between the two closes, so the number cannot have passed to a new
    // object in the meantime.
    EXPECT_FALSE(CloseHandle(closed));
    EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);
    // One handle more than the limit. The event is valid and signalled, so the call would succeed
    // at once if the count were not checked.
    std::vector<HANDLE> tooMany(MAXIMUM_WAIT_OBJECTS + 1, event.value);
    EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(tooMany.size()), tooMany.data(), FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

namespace {

// Stands in for an object of another process: signalled, but taken by someone else `losses`
// times between the test and the take.
class ContestedObject final : public platform::KernelObject {
public:
    explicit ContestedObject(int losses) : m_losses(losses) {}
    bool IsSignalled(DWORD) const override { return true; }
    // The old value is compared before it is lowered. With 1 loss the first take sees 1 and fails,
    // the second sees 0 and succeeds; with 0 losses the first take succeeds.
    bool TryAcquire(DWORD) override { return m_losses-- <= 0; }
    bool IsSharedWithOtherProcesses() const override { return true; }

private:
    int m_losses;
};

}

TEST(Waits, AnObjectTakenBetweenTestAndTakeSendsTheWaiterBackToSleep)
{
    // So many losses that the object is lost at every attempt these waits make, which leaves the
    // timeout or another object to end them.
    Handle lost(platform::InsertHandle(std::make_shared<ContestedObject>(1000000)));
    EXPECT_EQ(WaitForSingleObject(lost, 0), WAIT_TIMEOUT);
    Handle event(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    const HANDLE both[] = {lost, event};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1) << "the next object is still tried";
    Handle won(platform::InsertHandle(std::make_shared<ContestedObject>(0)));
    EXPECT_EQ(WaitForSingleObject(won, 0), WAIT_OBJECT_0);
}

TEST(Waits, WaitForAllRefusesObjectsSharedWithOtherProcesses)
{
    // With 0 losses the object could be taken at the first attempt, so the refusal below comes
    // from its being shared and not from a lost take.
    Handle shared(platform::InsertHandle(std::make_shared<ContestedObject>(0)));
    Handle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    const HANDLE both[] = {shared, event};
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0) << "nothing was taken";
}

TEST(Events, NamesFailWhenNoInterprocessModuleIsLinked)
{
    // The test holds only while no factory is installed; with one, the named creations below could
    // succeed.
    ASSERT_EQ(platform::InstalledNamedEventFactory(), nullptr);
    SetLastError(0);
    EXPECT_EQ(CreateEventW(nullptr, FALSE, FALSE, L"Local\\qv-test"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, "Local\\qv-test"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(Semaphores, RefuseToPassTheirMaximum)
{
    Handle semaphore(CreateSemaphoreW(nullptr, 1, 2, nullptr));
    LONG previous = -1;
    // One count is there and the maximum is 2, so adding 2 would make 3. The release is refused as
    // a whole: the next one still finds a previous count of 1.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 2, &previous));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
}

TEST(Mutexes, AreRecursiveForTheOwnerAndClosedToOthers)
{
    Handle mutex(CreateMutexW(nullptr, FALSE, nullptr));
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    // The second wait by the owner does not block but adds a level, so two releases are needed
    // before another thread could get in.
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    DWORD otherResult = 0;
    BOOL otherRelease = TRUE;
    // Joined within the same statement, so the plain variables it writes can be read right after.
    std::thread([&] {
        otherRelease = ReleaseMutex(mutex);
        otherResult = WaitForSingleObject(mutex, 0);
    }).join();
    EXPECT_FALSE(otherRelease);
    EXPECT_EQ(otherResult, WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    std::thread([&] { otherResult = WaitForSingleObject(mutex, 0); }).join();
    EXPECT_EQ(otherResult, WAIT_TIMEOUT) << "still held once";
    EXPECT_TRUE(ReleaseMutex(mutex));
    // Both levels are given back, so this thread is no longer the owner and a third release fails.
    EXPECT_FALSE(ReleaseMutex(mutex));
}
