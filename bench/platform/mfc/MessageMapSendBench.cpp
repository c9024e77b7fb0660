// A message sent to a window object whose handler sits at the base of a three-level message map,
// beside the same message answered by a plain window procedure; and a message no level handles,
// which walks the map to the default processing.
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <benchmark/benchmark.h>

namespace {

// Times synchronous sends to message-only windows, where each send hands the handler's answer
// straight back to the loop. Both ways of answering kPing return wParam + 1, so the two ping
// benchmarks differ only in how the handler is reached. Each GetThisMessageMap returns a static
// table linked to its parent's, giving the chain CBenchTop, CBenchMiddle, CBenchBase, CWnd. Of the
// three tables here only CBenchBase's lists kPing, so a lookup from CBenchTop passes two tables
// before it matches.
constexpr UINT kPing = WM_USER + 1;
// Must stay out of the tables below: they hold WM_USER + 1, + 40 and + 41, so WM_USER + 2 matches
// none of them.
constexpr UINT kUnhandled = WM_USER + 2;

LRESULT EchoProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPing)
        return static_cast<LRESULT>(wParam + 1);
    return DefWindowProcW(window, message, wParam, lParam);
}

class CBenchBase : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    LRESULT OnPing(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam + 1); }
    void OnSize(UINT, int, int) {}
    void OnTimer(UINT_PTR) {}
};

class CBenchMiddle : public CBenchBase {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnTimerMiddle(UINT_PTR) {}
    LRESULT OnOther(WPARAM, LPARAM) { return 0; }
};

class CBenchTop : public CBenchMiddle {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnLButtonDown(UINT, POINT) {}
    LRESULT OnThird(WPARAM, LPARAM) { return 0; }
};

}

const MessageMap* CBenchBase::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CBenchBase::OnSize>(),
        WindowMessageEntry<WM_TIMER, &CBenchBase::OnTimer>(),
        MessageEntry<kPing, &CBenchBase::OnPing>(),
    };
    // The parent is linked by the address of its function, which is a constant expression, so the
    // map can be constexpr. Static storage keeps the returned pointer valid after the call.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CBenchMiddle::GetThisMessageMap()
{
    // WM_TIMER is listed here and in CBenchBase; a lookup from the derived end meets this entry
    // first.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CBenchMiddle::OnTimerMiddle>(),
        MessageEntry<WM_USER + 40, &CBenchMiddle::OnOther>(),
    };
    static constexpr MessageMap map{&CBenchBase::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CBenchTop::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_LBUTTONDOWN, &CBenchTop::OnLButtonDown>(),
        MessageEntry<WM_USER + 41, &CBenchTop::OnThird>(),
    };
    static constexpr MessageMap map{&CBenchMiddle::GetThisMessageMap, entries};
    return &map;
}

namespace {

void PlainWindowProcedure(benchmark::State& state)
{
    const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvBenchMfcEcho", EchoProcedure), L"", 0, 0, 0,
                                        0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    WPARAM value = 0;
    // Each answer is the next wParam (0 gives 1, 1 gives 2), so after n sends value is n and every
    // send depends on the one before.
    for (auto _ : state)
        value = static_cast<WPARAM>(SendMessageW(window, kPing, value, 0));
    benchmark::DoNotOptimize(value);
    DestroyWindow(window);
}
BENCHMARK(PlainWindowProcedure);

void ThreeLevelMessageMap(benchmark::State& state)
{
    CBenchTop object;
    object.CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    WPARAM value = 0;
    for (auto _ : state)
        value = static_cast<WPARAM>(SendMessageW(object.m_hWnd, kPing, value, 0));
    benchmark::DoNotOptimize(value);
}
BENCHMARK(ThreeLevelMessageMap);

void ThreeLevelMessageMapUnhandled(benchmark::State& state)
{
    CBenchTop object;
    object.CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    LRESULT value = 0;
    for (auto _ : state)
        value += SendMessageW(object.m_hWnd, kUnhandled, 1, 0);
    benchmark::DoNotOptimize(value);
}
BENCHMARK(ThreeLevelMessageMapUnhandled);

}
