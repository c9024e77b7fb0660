// What a notification costs beside what it stands in for:
// - a synchronous broadcast to 100 receivers of the sending thread, beside 100 virtual calls;
// - a synchronous delivery to a receiver of another thread, beside a plain cross-thread
//   SendMessage round trip;
// - the block pool's allocate and release on eight threads, beside malloc and free.
#include "app/notify/CNotificationManager.h"
#include "app/tables/FixedBlockPool.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kCode = 63;

class CountingReceiver : public CNotificationTarget {
public:
    explicit CountingReceiver(CNotificationManager& manager) : m_manager(manager) {}
    ~CountingReceiver() override { m_manager.Unregister(*this); }
    const NotificationMap& GetNotificationMap() const override;
    INT_PTR OnCode(UINT_PTR first, UINT_PTR) { return static_cast<INT_PTR>((m_count += first) != 0); }

private:
    CNotificationManager& m_manager;
    UINT_PTR m_count = 0;
};

const NotificationMapEntry kCountingEntries[] = {NotificationEntry<&CountingReceiver::OnCode>(kCode),
                                                 kEndOfNotificationMap};
const NotificationMap kCountingMap{&CNotificationTarget::RootNotificationMap(), kCountingEntries};
const NotificationMap& CountingReceiver::GetNotificationMap() const
{
    return kCountingMap;
}

// The direct form: the same work through a virtual call.
class VirtualCallee {
public:
    virtual ~VirtualCallee() = default;
    virtual INT_PTR OnCode(UINT_PTR first, UINT_PTR second) = 0;
};
class CountingCallee final : public VirtualCallee {
public:
    INT_PTR OnCode(UINT_PTR first, UINT_PTR) override { return static_cast<INT_PTR>((m_count += first) != 0); }

private:
    UINT_PTR m_count = 0;
};

void BroadcastTo100Receivers(benchmark::State& state)
{
    CNotificationManager manager;
    std::vector<std::unique_ptr<CountingReceiver>> receivers;
    for (int i = 0; i < 100; ++i) {
        receivers.push_back(std::make_unique<CountingReceiver>(manager));
        manager.Register(*receivers.back());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.Send(kCode, 1, 0));
}
BENCHMARK(BroadcastTo100Receivers);

void VirtualCallsTo100Callees(benchmark::State& state)
{
    std::vector<std::unique_ptr<VirtualCallee>> callees;
    for (int i = 0; i < 100; ++i)
        callees.push_back(std::make_unique<CountingCallee>());
    for (auto _ : state) {
        INT_PTR result = 1;
        for (const auto& callee : callees) {
            if (callee->OnCode(1, 0) == 0)
                result = 0;
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(VirtualCallsTo100Callees);

// A thread with a message loop, running `setUp` first and `tearDown` after its loop ends.
class ServingThread {
public:
    ServingThread(std::function<void()> setUp, std::function<void()> tearDown)
    {
        std::promise<DWORD> started;
        auto id = started.get_future();
        m_thread = std::thread([&started, setUp = std::move(setUp), tearDown = std::move(tearDown)] {
            setUp();
            started.set_value(GetCurrentThreadId());
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            tearDown();
        });
        m_id = id.get();
    }
    ~ServingThread()
    {
        PostThreadMessageW(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }

private:
    std::thread m_thread;
    DWORD m_id = 0;
};

void DeliveryToAnotherThread(benchmark::State& state)
{
    CNotificationManager manager;
    std::unique_ptr<CountingReceiver> receiver;
    {
        ServingThread serving(
            [&] {
                manager.BindCurrentThread();
                receiver = std::make_unique<CountingReceiver>(manager);
                manager.Register(*receiver);
            },
            [&] {
                receiver.reset();
                manager.UnbindCurrentThread();
            });
        for (auto _ : state)
            benchmark::DoNotOptimize(manager.SendTo(*receiver, kCode, 1, 0));
    }
}
BENCHMARK(DeliveryToAnotherThread)->UseRealTime();

LRESULT EchoProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1)
        return static_cast<LRESULT>(wParam + 1);
    return DefWindowProcW(window, message, wParam, lParam);
}

void PlainSendMessageRoundTrip(benchmark::State& state)
{
    static const ATOM registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = EchoProcedure;
        windowClass.lpszClassName = L"QvBenchNotifyEcho";
        return RegisterClassW(&windowClass);
    }();
    (void)registered;
    HWND window = nullptr;
    {
        ServingThread serving(
            [&] {
                window = CreateWindowExW(0, L"QvBenchNotifyEcho", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                         nullptr);
            },
            [&] { DestroyWindow(window); });
        WPARAM value = 0;
        for (auto _ : state) {
            value = static_cast<WPARAM>(SendMessageW(window, WM_USER + 1, value, 0));
            benchmark::DoNotOptimize(value);
        }
    }
}
BENCHMARK(PlainSendMessageRoundTrip)->UseRealTime();

// Each iteration takes eight elements and gives them back.
FixedBlockPool& SharedPool()
{
    static FixedBlockPool pool(88, 100);
    return pool;
}

void PoolOnEightThreads(benchmark::State& state)
{
    FixedBlockPool& pool = SharedPool();
    std::array<void*, 8> held{};
    for (auto _ : state) {
        for (void*& element : held)
            element = pool.Allocate();
        benchmark::DoNotOptimize(held);
        for (void* element : held)
            pool.Release(element);
    }
}
BENCHMARK(PoolOnEightThreads)->Threads(8)->UseRealTime();

void MallocOnEightThreads(benchmark::State& state)
{
    std::array<void*, 8> held{};
    for (auto _ : state) {
        for (void*& element : held)
            element = std::malloc(96);
        benchmark::DoNotOptimize(held);
        for (void* element : held)
            std::free(element);
    }
}
BENCHMARK(MallocOnEightThreads)->Threads(8)->UseRealTime();

}
