// A burst of repaint requests for one window during one message: 1,000 requests through the
// window's redraw queue (one repaint after the message) beside 1,000 direct redraws that each
// repaint at once.
#include "app/core/CQueuableRedrawWnd.h"
#include "app/core/CRedrawQueue.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/window/PaintFunctions.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRedrawBurst = 1000;

// A view that paints its client area, as an image view's background would.
class CBenchView : public CQueuableRedrawWnd {
    QV_DECLARE_MESSAGE_MAP()
public:
    void OnPaint()
    {
        CPaintDC dc(this);
        RECT client{};
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(20, 40, 60));
        ++paints;
    }
    long paints = 0;
};

}

const MessageMap* CBenchView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CBenchView::OnPaint>(),
    };
    static constexpr MessageMap map{&CQueuableRedrawWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The view of the running benchmark, made on the bench thread with its queue current.
struct RedrawBench {
    CRedrawQueue queue;
    CBenchView view;
    RedrawBench()
    {
        SetCurrentRedrawQueue(&queue);
        view.CreateEx(0, nullptr, L"bench view", WS_POPUP | WS_VISIBLE, 0, 0, 512, 512, nullptr, nullptr);
        ::UpdateWindow(view.m_hWnd);
    }
    ~RedrawBench()
    {
        view.DestroyWindow();
        SetCurrentRedrawQueue(nullptr);
    }
};

void BM_QueuedRedrawsOfOneWindow(benchmark::State& state)
{
    RedrawBench bench;
    for (auto _ : state) {
        for (int i = 0; i < kRedrawBurst; ++i)
            bench.view.QueueRedraw(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The end of the message.
        bench.queue.Flush();
    }
    state.counters["paints per burst"] = static_cast<double>(bench.view.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QueuedRedrawsOfOneWindow)->Unit(benchmark::kMicrosecond);

void BM_DirectRedrawsOfOneWindow(benchmark::State& state)
{
    RedrawBench bench;
    for (auto _ : state) {
        for (int i = 0; i < kRedrawBurst; ++i)
            ::RedrawWindow(bench.view.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    state.counters["paints per burst"] = static_cast<double>(bench.view.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DirectRedrawsOfOneWindow)->Unit(benchmark::kMicrosecond);

}
