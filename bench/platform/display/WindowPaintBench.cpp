// A full paint of a 1920 x 1080 top-level window holding a 3 x 3 grid of children, each of which
// blits a 512 x 512 frame: invalidation, the synchronous paint and the headless host's
// composition of the screen. Beside it, the same nine blits onto one surface, which the window
// manager's overhead is measured against.
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kFrame = 512;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// The frame every cell blits: a DIB section with a memory DC holding it.
struct Frame {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;

    Frame()
    {
        dc = CreateCompatibleDC(nullptr);
        const BITMAPINFO info = platform::DibInfo(kFrame, -kFrame, 32);
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<std::uint32_t*>(bits);
        for (int i = 0; i < kFrame * kFrame; ++i)
            pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
        old = SelectObject(dc, bitmap);
    }
    ~Frame()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

Frame* g_frame = nullptr;

LRESULT CellProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    BitBlt(dc, 0, 0, kFrame, kFrame, g_frame->dc, 0, 0, SRCCOPY);
    EndPaint(window, &paint);
    return 0;
}

LPCWSTR CellClass()
{
    return qvtest::WindowClassOnce(L"QvBenchCell", CellProcedure);
}

// Cells of the grid, 3 x 3 over the window's client area.
RECT Cell(int index)
{
    const int column = index % 3;
    const int row = index / 3;
    const int width = kScreenWidth / 3;
    const int height = kScreenHeight / 3;
    return RECT{column * width, row * height, (column + 1) * width, (row + 1) * height};
}

void WindowPaintWithPresentation(benchmark::State& state)
{
    auto host = platform::UseHeadlessDisplay({{{0, 0, kScreenWidth, kScreenHeight}, {0, 0, kScreenWidth, kScreenHeight}, true}});
    Frame frame;
    g_frame = &frame;
    const HWND top = CreateWindowExW(0, CellClass(), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kScreenWidth,
                                     kScreenHeight, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 9; ++i) {
        const RECT cell = Cell(i);
        CreateWindowExW(0, CellClass(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, cell.left, cell.top,
                        cell.right - cell.left, cell.bottom - cell.top, top, nullptr, nullptr, nullptr);
    }
    UpdateWindow(top);
    for (auto _ : state) {
        InvalidateRect(top, nullptr, FALSE);
        UpdateWindow(top);
        POINT origin{};
        HBITMAP screen = host->ComposeScreen(origin);
        benchmark::DoNotOptimize(screen);
        DeleteObject(screen);
    }
    DestroyWindow(top);
    g_frame = nullptr;
}

void NineBlitsOntoOneSurface(benchmark::State& state)
{
    Frame frame;
    HDC dc = CreateCompatibleDC(nullptr);
    const BITMAPINFO info = platform::DibInfo(kScreenWidth, -kScreenHeight, 32);
    void* bits = nullptr;
    HBITMAP surface = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, surface);
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i) {
            const RECT cell = Cell(i);
            // Each cell shows the part of the frame that fits, as the children do.
            BitBlt(dc, cell.left, cell.top, std::min<int>(kFrame, cell.right - cell.left),
                   std::min<int>(kFrame, cell.bottom - cell.top), frame.dc, 0, 0, SRCCOPY);
        }
        benchmark::DoNotOptimize(bits);
    }
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
}

}

BENCHMARK(WindowPaintWithPresentation)->Unit(benchmark::kMillisecond);
BENCHMARK(NineBlitsOntoOneSurface)->Unit(benchmark::kMillisecond);
