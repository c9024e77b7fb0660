// A full paint of a 1920 x 1080 owner-data skinned list of 100,000 rows and eight columns inside
// its wrapper, with the shipped styles read from the English pack, whose owner asks for item
// stages and gives every cell's text; beside it, in the same run, the plain list view painting the
// same cells for the same kind of owner, which the skinned list's cost is measured against.
#include "platform/base/Utf8.h"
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
constexpr int kRows = 100000;
constexpr int kColumns = 8;
constexpr int kColumnWidth = kWidth / kColumns;
constexpr UINT kListId = 1;

int CellText(int row, int column, wchar_t* buffer, int size)
{
    return std::swprintf(buffer, static_cast<std::size_t>(size), L"Row %d, field %d", row, column);
}

struct EnglishPack {
    EnglishPack()
        : module(LoadLibraryExW(platform::Utf8ToWide(QV_ENGLISH_PACK).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
        if (module == nullptr)
            throw std::runtime_error("the English pack did not load");
    }
    ~EnglishPack() { FreeLibrary(module); }
    HMODULE module;
};

// The owner: cell texts on request, and item stages asked for at each paint, whether the list
// hands the stage on through the command routing (the skinned list) or sends it (the list view).
class Owner : public CWnd {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (extra != nullptr && handlerInfo == nullptr &&
            code == static_cast<int>(MAKELONG(static_cast<WORD>(NM_CUSTOMDRAW), WM_NOTIFY))) {
            auto* notify = static_cast<AFX_NOTIFY*>(extra);
            *notify->pResult = Answer(*reinterpret_cast<NMLVCUSTOMDRAW*>(notify->pNMHDR));
            return TRUE;
        }
        return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == LVN_GETDISPINFOW) {
                auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
                if ((info->item.mask & LVIF_TEXT) != 0 && info->item.cchTextMax > 0)
                    CellText(info->item.iItem, info->item.iSubItem, info->item.pszText, info->item.cchTextMax);
                return 0;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    static LRESULT Answer(const NMLVCUSTOMDRAW& draw)
    {
        return draw.nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    }
};

struct Bench {
    std::shared_ptr<platform::DisplayHeadless> host =
        platform::UseHeadlessDisplay({{{0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, true}});
    EnglishPack pack;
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

    static void AddColumns(HWND list)
    {
        for (int column = 0; column < kColumns; ++column) {
            LVCOLUMNW record{};
            record.mask = LVCF_TEXT | LVCF_WIDTH;
            record.pszText = const_cast<LPWSTR>(L"Field");
            record.cx = kColumnWidth;
            SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
        }
        SendMessageW(list, LVM_SETITEMCOUNT, kRows, 0);
    }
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
    Bench::AddColumns(list.GetSafeHwnd());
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
    Bench::AddColumns(list);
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
