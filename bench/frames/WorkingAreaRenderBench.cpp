// Rendering a 1920 x 1080 working area of 3 x 3 panes whose views each blit a 512 x 512 bitmap,
// beside the same nine blits onto one memory DC: what the frame adds on top of the views' own
// drawing (the bitmaps of each cell, the fills and the copies into place).
#include "frames/main/CMainFrame.h"
#include "platform/base/BitmapInfo.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/frames/fakes/FakeWorkingArea.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kAreaWidth = 1920;
constexpr int kAreaHeight = 1080;
constexpr int kGrid = 3;
constexpr int kSource = 512;
constexpr wchar_t kCellClass[] = L"QvBenchRenderCell";

// The 512 x 512 picture every view shows, in a memory DC of its own.
struct SourcePicture {
    SourcePicture()
    {
        dc = ::CreateCompatibleDC(nullptr);
        const BITMAPINFO info = platform::DibInfo(kSource, -kSource, 24);
        void* bits = nullptr;
        bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous = ::SelectObject(dc, bitmap);
        auto* bytes = static_cast<unsigned char*>(bits);
        for (int i = 0; i < kSource * kSource * 3; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7);
    }
    ~SourcePicture()
    {
        ::SelectObject(dc, previous);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    SourcePicture(const SourcePicture&) = delete;
    SourcePicture& operator=(const SourcePicture&) = delete;

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

SourcePicture& Picture()
{
    static SourcePicture picture;
    return picture;
}

// A view that shows the picture: it blits it into the DC it renders into.
struct PictureView final : framestest::FakeView {
    PictureView() { empty = false; }
    bool RenderInto(HDC dc, int, int) override
    {
        return ::BitBlt(dc, 0, 0, kSource, kSource, Picture().dc, 0, 0, SRCCOPY) != FALSE;
    }
};

// Cell i of the grid: a pane with its window and one view.
struct Cell {
    framestest::FakePane pane;
    CWnd paneWindow;
    CWnd viewWindow;
    PictureView view;
};

// The area is its own window.
struct BenchArea {
    framestest::FakeWorkingArea window;
    std::array<Cell, kGrid * kGrid> cells;
};

bool MakeArea(BenchArea& area)
{
    static const auto host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
    // Plain windows that only hold a rectangle.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.lpszClassName = kCellClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered)
        return false;
    area.window.windowed = true;
    if (!area.window.CreateEx(0, kCellClass, L"", WS_POPUP, CRect(0, 0, kAreaWidth, kAreaHeight), nullptr, 0))
        return false;
    const int width = kAreaWidth / kGrid;
    const int height = kAreaHeight / kGrid;
    for (int i = 0; i < kGrid * kGrid; ++i) {
        const CRect paneRect((i % kGrid) * width, (i / kGrid) * height, (i % kGrid + 1) * width,
                             (i / kGrid + 1) * height);
        Cell& cell = area.cells[static_cast<std::size_t>(i)];
        if (!cell.paneWindow.CreateEx(0, kCellClass, L"", WS_CHILD, paneRect, &area.window, 10 + i) ||
            !cell.viewWindow.CreateEx(0, kCellClass, L"", WS_CHILD, CRect(2, 2, width - 2, height - 2),
                                      &cell.paneWindow, 1))
            return false;
        cell.pane.window = &cell.paneWindow;
        cell.view.window = &cell.viewWindow;
        cell.pane.views = {&cell.view};
        area.window.panes.push_back(&cell.pane);
    }
    return true;
}

void RenderWorkingAreaOf3x3Views(benchmark::State& state)
{
    BenchArea area;
    if (!MakeArea(area)) {
        state.SkipWithError("the area's windows could not be made");
        return;
    }
    {
        CMainFrame frame;
        for (auto _ : state) {
            BITMAPINFOHEADER header{};
            void* bits = nullptr;
            HBITMAP bitmap = frame.RenderWorkingArea(area.window, header, &bits, 1, 0xFFFFFF, 0, 0, false);
            if (bitmap == nullptr) {
                state.SkipWithError("the area did not render");
                break;
            }
            benchmark::DoNotOptimize(bits);
            ::DeleteObject(bitmap);
        }
    }
    area.window.DestroyWindow();
}
BENCHMARK(RenderWorkingAreaOf3x3Views)->Unit(benchmark::kMillisecond);

// The nine blits alone, straight onto one memory DC of the area's size.
void NineBlitsOntoOneMemoryDc(benchmark::State& state)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    const BITMAPINFO info = platform::DibInfo(kAreaWidth, kAreaHeight, 24);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(dc, bitmap);
    const int width = kAreaWidth / kGrid;
    const int height = kAreaHeight / kGrid;
    for (auto _ : state) {
        for (int i = 0; i < kGrid * kGrid; ++i) {
            // As much of the picture as a view's cell holds, as the views blit it.
            ::BitBlt(dc, (i % kGrid) * width + 2, (i / kGrid) * height + 2, std::min(kSource, width - 4),
                     std::min(kSource, height - 4), Picture().dc, 0, 0, SRCCOPY);
        }
        benchmark::DoNotOptimize(bits);
    }
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
}
BENCHMARK(NineBlitsOntoOneMemoryDc)->Unit(benchmark::kMillisecond);

}
