// A full paint of a 1920 x 1080 owner-data skinned list of 100,000 rows and eight columns inside
// its wrapper, with the shipped styles read from the English pack, whose owner asks for item
// stages and gives every cell's text; beside it, in the same run, the plain list view painting the
// same cells for the same kind of owner, which the skinned list's cost is measured against.
#include "bench/platform/controls/OwnerDataListContent.h"
#include "bench/ui/PaintBenchSupport.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "ui/controls/CListCtrlEx.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <memory>
#include <stdexcept>

// Named apart from the other benchmarks of the folder, which share a unity batch with these.
namespace listpaintbench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kColumnWidth = kWidth / listbench::kColumns;
constexpr UINT kListId = 1;

// The owner: item stages asked for at each paint, and every cell's text on request.
class Owner : public paintbench::ItemStageOwner {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == LVN_GETDISPINFOW) {
                auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
                if ((info->item.mask & LVIF_TEXT) != 0 && info->item.cchTextMax > 0)
                    listbench::CellText(info->item.iItem, info->item.iSubItem, info->item.pszText,
                                        info->item.cchTextMax);
                return 0;
            }
        }
        return ItemStageOwner::WindowProc(message, wParam, lParam);
    }
};

struct Bench {
    std::shared_ptr<platform::DisplayHeadless> host =
        platform::UseHeadlessDisplay({{{0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, true}});
    paintbench::EnglishPack pack;
    mfctest::CurrentResourceModule current{pack.module};
    Owner owner;

    Bench()
    {
        platform::RegisterControlClasses();
        if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                            kHeight, nullptr, nullptr))
            throw std::runtime_error("no owner window");
    }
    ~Bench() { owner.DestroyWindow(); }
};

// Argument 1: without the header, so that the rows alone are compared.
DWORD ListStyle(const benchmark::State& state)
{
    return WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | (state.range(0) != 0 ? LVS_NOCOLUMNHEADER : 0);
}

void PaintSkinnedOwnerDataList(benchmark::State& state)
{
    Bench bench;
    CListCtrlEx list;
    if (!list.CreateEx(0, L"SysListView32", L"", ListStyle(state), 0, 0, kWidth, kHeight, bench.owner.GetSafeHwnd(),
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)))) {
        state.SkipWithError("no list");
        return;
    }
    listbench::AddOwnerDataColumns(list.GetSafeHwnd(), kColumnWidth);
    UpdateWindow(bench.owner.GetSafeHwnd());
    for (auto _ : state) {
        InvalidateRect(list.GetSafeHwnd(), nullptr, FALSE);
        UpdateWindow(list.GetSafeHwnd());
    }
    list.DestroyWindow();
}

void PaintPlainOwnerDataList(benchmark::State& state)
{
    Bench bench;
    const HWND list =
        CreateWindowExW(0, L"SysListView32", L"", ListStyle(state), 0, 0, kWidth, kHeight, bench.owner.GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    listbench::AddOwnerDataColumns(list, kColumnWidth);
    UpdateWindow(bench.owner.GetSafeHwnd());
    for (auto _ : state) {
        InvalidateRect(list, nullptr, FALSE);
        UpdateWindow(list);
    }
    DestroyWindow(list);
}

}

BENCHMARK(listpaintbench::PaintSkinnedOwnerDataList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(listpaintbench::PaintPlainOwnerDataList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
