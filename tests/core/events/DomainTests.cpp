/*
 * Exercises Invoke, which runs a function on the thread that owns a domain and keeps the caller
 * waiting until it has finished. Covered are the direct path on the owner itself, the trip to
 * another thread, exceptions carried back, ended threads, and callers that must go on serving
 * calls and window messages while they wait. Results are often plain local variables, which is
 * sound only because Invoke does not return before the function is done.
 */
#include "EventsTestSupport.h"

#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <stdexcept>

using events::detail::Invoke;
using eventstest::DomainThread;
using eventstest::kLongEnough;

TEST(Domain, InvokeOnTheOwningThreadRunsAtOnce)
{
    const auto here = events::detail::domain::Current();
    EXPECT_EQ(here, events::detail::domain::Current()) << "one domain per thread";
    bool ran = false;
    // The caller owns the domain, so the function runs directly; waiting for a message to be
    // served would block the only thread that could serve it.
    Invoke(here, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_THROW(Invoke(here, std::function<void()>()), std::bad_function_call);
}

TEST(Domain, ACallRunsOnTheOwningThreadAndTheCallerWaitsForIt)
{
    DomainThread owner;
    DWORD ranOn = 0;
    Invoke(owner.Domain(), [&] { ranOn = GetCurrentThreadId(); });
    EXPECT_EQ(ranOn, owner.Id());
}

TEST(Domain, WhatACallThrowsOnTheOwningThreadIsThrownInTheCaller)
{
    DomainThread owner;
    try {
        Invoke(owner.Domain(), [] { throw std::out_of_range("index 7"); });
        FAIL() << "nothing thrown";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "index 7");
    }
    EXPECT_THROW(Invoke(owner.Domain(), std::function<void()>()), std::bad_function_call);
    // The owner is unharmed and keeps serving.
    int value = 0;
    Invoke(owner.Domain(), [&] { value = 3; });
    EXPECT_EQ(value, 3);
}

TEST(Domain, ACallAimedAtAnEndedThreadFailsInTheCaller)
{
    DomainThread owner;
    // Taken before the stop, so the call below aims at a domain whose thread has already ended. It
    // must fail and not run the function on the caller instead.
    const auto target = owner.Domain();
    owner.Stop();
    bool ran = false;
    EXPECT_THROW(Invoke(target, [&] { ran = true; }), std::system_error);
    EXPECT_FALSE(ran);
}

TEST(Domain, TwoThreadsInvokingOnEachOtherAtOnceBothComplete)
{
    std::atomic<events::detail::domain*> domains[2] = {nullptr, nullptr};
    utility::intrusive_ptr<events::detail::domain> held[2];
    // Counts the threads that have filled in their entries of held and ids. The test waits for it
    // twice before opening the gate, since each thread goes on to read the other's entry.
    HANDLE ready = CreateSemaphoreW(nullptr, 0, 2, nullptr);
    // Manual reset, so a single SetEvent lets both threads through.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD ranOn[2] = {0, 0};
    DWORD ids[2] = {0, 0};
    auto body = [&](int me) {
        held[me] = events::detail::domain::Current();
        ids[me] = GetCurrentThreadId();
        domains[me] = held[me].get();
        ReleaseSemaphore(ready, 1, nullptr);
        WaitForSingleObject(go, kLongEnough);
        // With me = 0 this runs on thread 1 and stores that thread's id in ranOn[1], while thread
        // 1 does the reverse. Each must serve the other's call while waiting for its own, or both
        // would block.
        Invoke(held[1 - me], [&, me] { ranOn[1 - me] = GetCurrentThreadId(); });
        // Serve the other side until it is done with us as well.
        events::detail::_AllertableWait([&] { return ranOn[me] != 0; }).Wait();
    };
    std::thread a(body, 0), b(body, 1);
    ASSERT_EQ(WaitForSingleObject(ready, kLongEnough), WAIT_OBJECT_0);
    ASSERT_EQ(WaitForSingleObject(ready, kLongEnough), WAIT_OBJECT_0);
    SetEvent(go);
    a.join();
    b.join();
    EXPECT_EQ(ranOn[0], ids[0]);
    EXPECT_EQ(ranOn[1], ids[1]);
    CloseHandle(ready);
    CloseHandle(go);
}

namespace {
constexpr UINT kPoke = WM_USER + 50;
std::atomic<DWORD> g_pokedOn{0};
LRESULT PokeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPoke) {
        g_pokedOn = GetCurrentThreadId();
        // An answer other than the 0 that default handling would give, so the sender can tell that
        // this procedure replied.
        return 5;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
}

TEST(Domain, AThreadBlockedInACallStillServesMessagesSentToItsWindows)
{
    // The call on the owner can only finish after a third thread has sent a message to the
    // caller's window, and that send only finishes if the blocked caller dispatches it.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PokeProcedure;
    windowClass.lpszClassName = L"QvPokeWindow";
    RegisterClassW(&windowClass);
    // A message-only window belongs to the thread that creates it, so what other threads send to
    // it is handled here.
    HWND callerWindow = CreateWindowExW(0, L"QvPokeWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(callerWindow, nullptr);
    DomainThread owner;
    HANDLE sent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    LRESULT answer = 0;
    std::thread third([&] {
        // Blocks until the window's thread dispatches the message, and only then is the event set
        // that the owner waits for.
        answer = SendMessageW(callerWindow, kPoke, 0, 0);
        SetEvent(sent);
    });
    Invoke(owner.Domain(), [&] { WaitForSingleObject(sent, kLongEnough); });
    third.join();
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(g_pokedOn.load(), GetCurrentThreadId());
    // Windows lets only the creating thread destroy a window, so this stays on the test's thread,
    // after the sender has been joined.
    DestroyWindow(callerWindow);
    CloseHandle(sent);
}

TEST(Domain, CallsFromManyThreadsRunOneAtATimeOnTheOwner)
{
    DomainThread owner;
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 6; ++t) {
        callers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                Invoke(owner.Domain(), [&] {
                    // fetch_add returns the value before the addition, so anything but 0 means
                    // another call was still in progress.
                    if (running.fetch_add(1) != 0)
                        ++overlaps;
                    ++total;
                    running.fetch_sub(1);
                });
            }
        });
    }
    for (auto& caller : callers)
        caller.join();
    // 6 threads with 50 calls each make 300, so none was lost or run twice.
    EXPECT_EQ(total.load(), 300);
    EXPECT_EQ(overlaps.load(), 0);
}

TEST(Domain, TheWindowClassIsNamedAfterTheProcess)
{
    EXPECT_EQ(events::detail::RemoteCallWindowClassName(4242), "events::domain::RemoteCallWnd[4242]");
    const auto here = events::detail::domain::Current();
    wchar_t name[64] = {};
    // The name has 31 fixed characters and at most 10 digits for the process id, so it fits in 64
    // with its terminator.
    GetClassNameW(here->Window(), name, 64);
    const std::string expected = events::detail::RemoteCallWindowClassName(GetCurrentProcessId());
    // Widening character by character is enough because the name is plain ASCII.
    EXPECT_EQ(std::wstring(name), std::wstring(expected.begin(), expected.end()));
}
