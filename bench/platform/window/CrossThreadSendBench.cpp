// The round trip of a message sent to a window of another thread, beside the plain
// condition-variable ping-pong between two threads that it should stay close to.
#include "platform/base/SystemInfo.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Measures two threads handing a turn back and forth, once by SendMessageW and once by a mutex and
// condition variable. In both, the second thread serves one request per iteration, then is told to
// stop and joined, so the locals it captures by reference outlive it.
constexpr UINT kPing = WM_USER + 1;

LRESULT EchoProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPing)
        return static_cast<LRESULT>(wParam + 1);
    return DefWindowProcW(window, message, wParam, lParam);
}

void CrossThreadSendMessage(benchmark::State& state)
{
    // The library may call this function several times in a run; the static registers the class
    // once, as registering the same name again would fail.
    static const ATOM registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = EchoProcedure;
        windowClass.lpszClassName = L"QvBenchEcho";
        return RegisterClassW(&windowClass);
    }();
    (void)registered;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    DWORD receiverId = 0;
    std::thread receiver([&] {
        window = CreateWindowExW(0, L"QvBenchEcho", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        receiverId = GetCurrentThreadId();
        // window and receiverId must be written before this, as the main thread reads them once
        // its wait ends.
        SetEvent(ready);
        MSG message;
        // Sent messages are answered inside GetMessageW, without reaching DispatchMessageW.
        // WM_QUIT makes it return 0 and ends the loop.
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        DestroyWindow(window);
    });
    WaitForSingleObject(ready, INFINITE);
    WPARAM value = 0;
    for (auto _ : state) {
        value = static_cast<WPARAM>(SendMessageW(window, kPing, value, 0));
        benchmark::DoNotOptimize(value);
    }
    PostThreadMessageW(receiverId, WM_QUIT, 0, 0);
    receiver.join();
    CloseHandle(ready);
}

void ConditionVariablePingPong(benchmark::State& state)
{
    std::mutex lock;
    std::condition_variable changed;
    int turn = 0;   // 0: main thread's, 1: partner's, 2: stop
    std::thread partner([&] {
        std::unique_lock guard(lock);
        for (;;) {
            // The predicate also covers a turn set before this thread first waits, when the
            // notification has already passed.
            changed.wait(guard, [&] { return turn != 0; });
            if (turn == 2)
                return;
            turn = 0;
            changed.notify_all();
        }
    });
    for (auto _ : state) {
        std::unique_lock guard(lock);
        turn = 1;
        changed.notify_all();
        changed.wait(guard, [&] { return turn == 0; });
    }
    {
        std::lock_guard guard(lock);
        turn = 2;
    }
    changed.notify_all();
    partner.join();
}

}

// Wall time, since the main thread's CPU time leaves out the other thread's share and the waiting.
BENCHMARK(CrossThreadSendMessage)->UseRealTime();
BENCHMARK(ConditionVariablePingPong)->UseRealTime();
