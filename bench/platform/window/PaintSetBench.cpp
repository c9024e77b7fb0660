// What a peek at the queue costs on a thread whose window holds many children: with nothing to
// do and with one child waiting for WM_PAINT, for 20 and for 2,000 children. The cost must not
// follow the number of windows: the idle loop peeks many times a second.
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

LPCWSTR PlainClass()
{
    static const ATOM registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = L"QvBenchPaintSet";
        return RegisterClassW(&windowClass);
    }();
    (void)registered;
    return L"QvBenchPaintSet";
}

// A shown top-level window with `count` shown children in rows of 50, everything painted.
struct Family {
    explicit Family(int count)
    {
        parent = CreateWindowExW(0, PlainClass(), L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 800, nullptr, nullptr,
                                 nullptr, nullptr);
        for (int index = 0; index < count; ++index) {
            children.push_back(CreateWindowExW(0, PlainClass(), L"", WS_CHILD | WS_VISIBLE, (index % 50) * 20,
                                               (index / 50) * 20, 18, 18, parent, nullptr, nullptr, nullptr));
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;
    ~Family() { DestroyWindow(parent); }

    HWND parent = nullptr;
    std::vector<HWND> children;
};

void PeekWithNothingToDo(benchmark::State& state)
{
    const Family family(static_cast<int>(state.range(0)));
    MSG message;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        state.SkipWithError("the queue was not empty");
}

// The child waiting is the last one a walk of the tree would reach. WM_PAINT is taken and not
// dispatched, so the child waits on and every peek finds it again.
void PeekWithOneInvalidWindow(benchmark::State& state)
{
    const Family family(static_cast<int>(state.range(0)));
    InvalidateRect(family.children.front(), nullptr, FALSE);
    MSG message{};
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    if (message.message != WM_PAINT || message.hwnd != family.children.front())
        state.SkipWithError("the peek did not find the waiting child");
}

}

BENCHMARK(PeekWithNothingToDo)->Arg(20)->Arg(2000);
BENCHMARK(PeekWithOneInvalidWindow)->Arg(20)->Arg(2000);
