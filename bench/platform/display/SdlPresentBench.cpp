// Presenting a full-damage 1920 x 1080 back buffer on the SDL2 host, run on an X screen (Xvfb):
// the damage handed to the host, the display thread's bookkeeping and the copy to the screen, per
// frame. Beside it, the same buffer presented with SDL's own calls alone on the display thread
// (update the texture, copy, present), which the host's overhead is measured against.
//
//     xvfb-run -a -s "-noreset -screen 0 2048x1200x24 -dpi 96" bench_platform_display_sdl
#include "platform/display/DisplayChoice.h"
#include "platform/display/DisplaySdl.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::shared_ptr<platform::DisplaySdl> g_host;
HWND g_window = nullptr;

// Paints a gradient once; the frames present what it left.
LRESULT GradientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    for (int band = 0; band < 64; ++band) {
        HBRUSH brush = CreateSolidBrush(RGB(band * 4, 255 - band * 4, 128));
        const RECT rect{band * kWidth / 64, 0, (band + 1) * kWidth / 64, kHeight};
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    EndPaint(window, &paint);
    return 0;
}

// The host and the window, made at the first benchmark; false without an X display.
bool Ready(benchmark::State& state)
{
    static const bool ready = [] {
        const platform::DisplayChoice& choice = platform::ChooseDisplayHost();
        g_host = std::dynamic_pointer_cast<platform::DisplaySdl>(platform::GetDisplayHost());
        if (!choice.installed || !g_host) {
            std::fprintf(stderr, "needs an X display (run under xvfb-run): %s %s\n", choice.hostName.c_str(),
                         choice.error.c_str());
            return false;
        }
        // Not at the origin: a frameless window that fills a monitor would be asked full screen.
        g_window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvBenchGradient", GradientProcedure), L"bench",
                                   WS_POPUP, 8, 8, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(g_window, SW_SHOW);
        UpdateWindow(g_window);
        return g_host->Flush();
    }();
    if (!ready)
        state.SkipWithError("no SDL2 display host");
    return ready;
}

void BM_PresentFullDamage(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        // What EndPaint and ReleaseDC tell the host after drawing over the whole window.
        g_host->WindowDamaged(g_window, RECT{0, 0, kWidth, kHeight});
        if (!g_host->Flush())
            state.SkipWithError("the display thread does not run");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentFullDamage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PresentWithSdlAlone(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        if (!g_host->PresentWithSdlAlone(g_window))
            state.SkipWithError("the window is not on the screen");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentWithSdlAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}
