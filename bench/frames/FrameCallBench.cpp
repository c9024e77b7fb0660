// What a synchronous call on a frame's thread costs from a worker, beside the plain cross-thread
// SendMessage round trip it is built on (the event and the message-serving wait come on top).
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <future>
#include <thread>

namespace {

// A frame with nothing in it: the marshalling path is the generic frame's own, the content
// (bars, working area) plays no part in it.
class BenchFrame final : public CGenericFrameWnd {
public:
    BenchFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    int CreateFrameContent(CREATESTRUCTW*) override { return 0; }
};

// A thread with a message loop that makes its window with `make` first.
class ServingThread {
public:
    explicit ServingThread(std::function<HWND()> make)
    {
        std::promise<HWND> made;
        auto window = made.get_future();
        m_thread = std::thread([this, &made, make = std::move(make)] {
            m_threadId = GetCurrentThreadId();
            made.set_value(make());
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
        });
        m_window = window.get();
    }
    ~ServingThread()
    {
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        // The loop ends after the close, whether or not the window's procedure quits it.
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    HWND Window() const { return m_window; }

private:
    std::thread m_thread;
    HWND m_window = nullptr;
    DWORD m_threadId = 0; // set before the window is handed over
};

void SetUpFrames()
{
    static const auto host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
    SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
    SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
}

void SynchronousFrameCall(benchmark::State& state)
{
    SetUpFrames();
    BenchFrame* frame = nullptr;
    ServingThread serving([&frame] {
        frame = new BenchFrame();
        if (!frame->CreateEx(0, nullptr, L"bench frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr)) {
            delete frame;
            frame = nullptr;
            return static_cast<HWND>(nullptr);
        }
        return frame->GetSafeHwnd();
    });
    if (frame == nullptr) {
        state.SkipWithError("the frame could not be made");
        return;
    }
    int runs = 0;
    const std::function<void()> work = [&runs] { ++runs; };
    // Called from a worker, as the loaders call the frames.
    std::thread worker([&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(frame->RunInFrameThread(work, false));
    });
    worker.join();
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(SynchronousFrameCall)->UseRealTime();

LRESULT EchoProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1)
        return static_cast<LRESULT>(wParam + 1);
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void PlainSendMessageRoundTrip(benchmark::State& state)
{
    ServingThread serving([] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &EchoProcedure;
        windowClass.lpszClassName = L"QvBenchFrameEcho";
        RegisterClassW(&windowClass);
        return CreateWindowExW(0, L"QvBenchFrameEcho", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    });
    const HWND window = serving.Window();
    std::thread worker([&] {
        WPARAM value = 0;
        for (auto _ : state)
            value = static_cast<WPARAM>(SendMessageW(window, WM_USER + 1, value, 0));
        benchmark::DoNotOptimize(value);
    });
    worker.join();
}
BENCHMARK(PlainSendMessageRoundTrip)->UseRealTime();

}
