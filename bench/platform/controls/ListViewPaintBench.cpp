// A full paint of a 1920 x 1080 owner-data report list of 100,000 rows and eight columns whose
// parent answers custom draw with item stages and gives every cell's text, and the same list
// scrolled by one page and painted; beside them, the same visible cells drawn with DrawTextW on a
// memory DC, which the list's own overhead is measured against.
#include "bench/platform/controls/OwnerDataListContent.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
using listbench::CellText;
using listbench::kColumns;
using listbench::kRows;
constexpr int kColumnWidth = kWidth / kColumns;

LRESULT ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return DefWindowProcW(window, message, wParam, lParam);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == LVN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        if ((info->item.mask & LVIF_TEXT) != 0 && info->item.cchTextMax > 0)
            CellText(info->item.iItem, info->item.iSubItem, info->item.pszText, info->item.cchTextMax);
        return 0;
    }
    if (header->code == NM_CUSTOMDRAW) {
        const auto* draw = reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam);
        return draw->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    }
    return 0;
}

struct BenchList {
    std::shared_ptr<platform::DisplayHeadless> host;
    HWND parent = nullptr;
    HWND list = nullptr;

    BenchList()
    {
        host = platform::UseHeadlessDisplay({{{0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, true}});
        platform::RegisterControlClasses();
        parent = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvBenchListParent", ParentProcedure), L"",
                                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                 nullptr, nullptr);
        list = CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0,
                               kWidth, kHeight, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)), nullptr,
                               nullptr);
        listbench::AddOwnerDataColumns(list, kColumnWidth);
        UpdateWindow(parent);
    }
    ~BenchList() { DestroyWindow(parent); }
};

void PaintOwnerDataList(benchmark::State& state)
{
    BenchList bench;
    for (auto _ : state) {
        InvalidateRect(bench.list, nullptr, FALSE);
        UpdateWindow(bench.list);
    }
}

void ScrollOwnerDataListByOnePage(benchmark::State& state)
{
    BenchList bench;
    int direction = 1;
    for (auto _ : state) {
        // Down a page and, at the end, back up: every step scrolls a whole page and paints it.
        if (SendMessageW(bench.list, LVM_GETTOPINDEX, 0, 0) + 200 > kRows)
            direction = -1;
        else if (SendMessageW(bench.list, LVM_GETTOPINDEX, 0, 0) == 0)
            direction = 1;
        SendMessageW(bench.list, WM_VSCROLL, direction > 0 ? SB_PAGEDOWN : SB_PAGEUP, 0);
        UpdateWindow(bench.list);
    }
}

// The visible cells alone: the rows a 1080-pixel list shows, each cell's text drawn in its
// rectangle on a memory DC of the same size.
void DrawVisibleCellsWithDrawText(benchmark::State& state)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const BITMAPINFO info = platform::DibInfo(kWidth, -kHeight, 32);
    void* bits = nullptr;
    const HBITMAP surface = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, surface);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int rowHeight = metrics.tmHeight + 4;
    const int rows = kHeight / rowHeight + 1;
    SetBkMode(dc, TRANSPARENT);
    for (auto _ : state) {
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
        wchar_t text[64];
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int length = CellText(row, column, text, 64);
                RECT cell{column * kColumnWidth + 6, row * rowHeight, (column + 1) * kColumnWidth - 6,
                          (row + 1) * rowHeight};
                DrawTextW(dc, text, length, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
        }
        benchmark::DoNotOptimize(bits);
    }
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
}

}

BENCHMARK(PaintOwnerDataList)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollOwnerDataListByOnePage)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawVisibleCellsWithDrawText)->Unit(benchmark::kMillisecond);
