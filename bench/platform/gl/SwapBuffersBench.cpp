// SwapBuffers of a 1024 x 1024 window drawable (read-back and copy into the top-level back
// buffer) beside a bare glReadPixels of the same size: the copy's cost over the read.
#include <GL/glew.h>

#include "platform/display/DisplayHeadless.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/PixelFormat.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kSide = 1024;

// One shown window with its context current on the benchmark thread, for the whole run.
struct View {
    // Any step that fails leaves ready false, which the benchmarks check before they draw.
    View()
    {
        // The display has to be in place before the window is created; its 1280 x 1280 area holds
        // the whole window.
        host = platform::UseHeadlessDisplay({{{0, 0, 1280, 1280}, {0, 0, 1280, 1280}, true}});
        const LPCWSTR windowClass = qvtest::WindowClassOnce(L"QvGlBenchView", DefWindowProcW);
        window = CreateWindowExW(0, windowClass, L"", WS_POPUP | WS_VISIBLE, 0, 0, kSide, kSide, nullptr, nullptr,
                                 nullptr, nullptr);
        dc = GetDC(window);
        // A DC needs its pixel format set before wglCreateContext can make a context for it.
        if (dc == nullptr || !SetPixelFormat(dc, 1, nullptr))
            return;
        context = wglCreateContext(dc);
        ready = context != nullptr && wglMakeCurrent(dc, context);
    }
    ~View()
    {
        // Undoes the constructor in reverse: the context stops being current before it is deleted,
        // and the DC is released while its window still exists.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
        ReleaseDC(window, dc);
        DestroyWindow(window);
    }
    // Members are released after the destructor's body, so this reference is still held while the
    // window is destroyed.
    std::shared_ptr<platform::DisplayHeadless> host;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    bool ready = false;
};

View& TheView()
{
    static View view;
    return view;
}

void Draw(int frame)
{
    // Red steps through sevenths, so consecutive frames differ: frame 6 gives 6/7 and frame 7
    // returns to 0.
    glClearColor(static_cast<float>(frame % 7) / 7.0F, 0.5F, 0.25F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
}

void SwapWindowDrawable(benchmark::State& state)
{
    View& view = TheView();
    if (!view.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // ReadPixelsAlone makes the same Draw call, so the clear weighs equally on both timings.
        Draw(++frame);
        benchmark::DoNotOptimize(SwapBuffers(view.dc));
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(SwapWindowDrawable)->Unit(benchmark::kMillisecond);

void ReadPixelsAlone(benchmark::State& state)
{
    View& view = TheView();
    if (!view.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    // One 32-bit word holds the four BGRA bytes of a pixel, and a row of 4096 bytes needs no
    // padding under GL's default pack alignment of four.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
    int frame = 0;
    for (auto _ : state) {
        Draw(++frame);
        glReadPixels(0, 0, kSide, kSide, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(ReadPixelsAlone)->Unit(benchmark::kMillisecond);

}
