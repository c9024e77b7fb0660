// A 300 x 500 skinned tree inside its wrapper at scale 1, with the shipped styles read from the
// English pack: a patient, study and series browser of 12 + 60 + 240 items, lines and buttons at
// the root, masked 16 x 16 images, seven branches expanded, one item selected and one under the
// pointer, whose owner asks for item stages. Beside it, in the same run, the plain tree view
// painting the same items for the same owner, which the skinned tree's cost is measured against.
// Two cases each: a full repaint of the tree, and a scroll by one row with everything it leaves
// to paint.
#include "bench/ui/PaintBenchSupport.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/TreeViewMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "ui/controls/CTreeCtrlEx.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <vector>

// Named apart from the other benchmarks of the folder, which share a unity batch with these.
namespace treepaintbench {

constexpr int kWidth = 300;
constexpr int kHeight = 500;
constexpr int kPatients = 12;
constexpr int kStudiesPerPatient = 5;
constexpr int kSeriesPerStudy = 4;
constexpr int kImageSide = 16;
constexpr UINT kTreeId = 1;
constexpr DWORD kTreeStyle =
    WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

const wchar_t* const kPatientNames[] = {L"ANDERSSON^KARIN", L"BAKER^THOMAS J", L"CHEN^LI",        L"DUBOIS^MARIE",
                                        L"EVANS^ROBERT",    L"FISCHER^ANNA",   L"GARCIA^JOSE",    L"HANSEN^ERIK",
                                        L"IVANOVA^OLGA",    L"JONES^SARAH",    L"KOWALSKI^PIOTR", L"LOPEZ^ELENA"};
const wchar_t* const kStudies[] = {L"CT Chest with contrast", L"MR Brain without contrast", L"CT Abdomen Pelvis",
                                   L"PET-CT Whole body", L"MR Knee left"};
const wchar_t* const kSeries[] = {L"Scout", L"Axial 1.25 mm soft tissue", L"Axial 5 mm lung", L"Coronal MPR 3 mm"};

// Three pictures (patient, study, series): a disc of its own colour on the masked-out colour.
struct Images {
    Images() : list(ImageList_Create(kImageSide, kImageSide, ILC_COLOR24 | ILC_MASK, 3, 1))
    {
        constexpr COLORREF kKey = RGB(255, 0, 255);
        const COLORREF colours[] = {RGB(40, 90, 170), RGB(200, 140, 30), RGB(60, 150, 70)};
        const int width = kImageSide * 3;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * kImageSide));
        auto pixel = [](COLORREF colour) {
            return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
                   static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
        };
        for (int y = 0; y < kImageSide; ++y) {
            for (int x = 0; x < width; ++x) {
                const int dx = x % kImageSide - 7;
                const int dy = y - 7;
                pixels[static_cast<std::size_t>(y * width + x)] =
                    pixel(dx * dx + dy * dy <= 49 ? colours[x / kImageSide] : kKey);
            }
        }
        const platform::GdiHandle<HBITMAP> strip(CreateBitmap(width, kImageSide, 1, 32, pixels.data()));
        if (list == nullptr || ImageList_AddMasked(list, strip.Get(), kKey) != 0)
            throw std::runtime_error("no image list");
    }
    ~Images() { ImageList_Destroy(list); }
    HIMAGELIST list;
};

HTREEITEM Insert(HWND tree, HTREEITEM parent, const wchar_t* text, int image, bool expanded)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    insert.item.pszText = const_cast<LPWSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.state = expanded ? TVIS_EXPANDED : 0;
    insert.item.stateMask = TVIS_EXPANDED;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Fills the tree, selects the third series of the first expanded study and puts the pointer
// over the label of the row below the selection.
void Fill(HWND tree, HIMAGELIST images)
{
    SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(GetGlobalData().fontRegular.GetSafeHandle()), FALSE);
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    HTREEITEM selected = nullptr;
    wchar_t text[128];
    for (int patient = 0; patient < kPatients; ++patient) {
        std::swprintf(text, std::size(text), L"%ls (%07d)", kPatientNames[patient], 4711000 + patient * 37);
        const bool patientOpen = patient == 0 || patient == 1 || patient == 4;
        const HTREEITEM patientItem = Insert(tree, TVI_ROOT, text, 0, patientOpen);
        for (int study = 0; study < kStudiesPerPatient; ++study) {
            std::swprintf(text, std::size(text), L"2026-%02d-%02d  %ls", 1 + (patient + study) % 12,
                          1 + (patient * 7 + study * 3) % 28, kStudies[(patient + study) % kStudiesPerPatient]);
            const bool studyOpen = patientOpen && (study == 0 || (patient == 1 && study == 2));
            const HTREEITEM studyItem = Insert(tree, patientItem, text, 1, studyOpen);
            for (int series = 0; series < kSeriesPerStudy; ++series) {
                std::swprintf(text, std::size(text), L"%d: %ls (%d images)", series + 1, kSeries[series],
                              series == 0 ? 3 : 120 + 40 * series + patient);
                const HTREEITEM seriesItem = Insert(tree, studyItem, text, 2, false);
                if (patient == 0 && study == 0 && series == 2)
                    selected = seriesItem;
            }
        }
    }
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(selected));
    RECT label{};
    const HTREEITEM below = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(selected)));
    std::memcpy(&label, &below, sizeof below);
    SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
    SendMessageW(tree, WM_MOUSEMOVE, 0,
                 static_cast<LPARAM>(
                     MAKELONG(static_cast<WORD>(label.left + 4), static_cast<WORD>((label.top + label.bottom) / 2))));
}

struct Bench {
    std::shared_ptr<platform::DisplayHeadless> host =
        platform::UseHeadlessDisplay({{{0, 0, 1024, 768}, {0, 0, 1024, 768}, true}});
    paintbench::EnglishPack pack;
    mfctest::CurrentResourceModule current{pack.module};
    Images images;
    paintbench::ItemStageOwner owner;

    Bench()
    {
        GetGlobalData().SetInterfaceScale(1.0);
        platform::RegisterControlClasses();
        if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth + 20,
                            kHeight + 20, nullptr, nullptr))
            throw std::runtime_error("no owner window");
    }
    ~Bench() { owner.DestroyWindow(); }

    // Everything waiting to be painted in the owner and its children, the wrapper's bars too.
    void PaintPending() { RedrawWindow(owner.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }
};

void Repaint(benchmark::State& state, Bench& bench, HWND tree)
{
    bench.PaintPending();
    for (auto _ : state) {
        InvalidateRect(tree, nullptr, FALSE);
        UpdateWindow(tree);
    }
}

// A row down, or up once the last row is shown, and all that the scroll leaves to paint.
void ScrollByRow(benchmark::State& state, Bench& bench, HWND tree)
{
    bench.PaintPending();
    WPARAM code = SB_LINEDOWN;
    for (auto _ : state) {
        const int before = GetScrollPos(tree, SB_VERT);
        SendMessageW(tree, WM_VSCROLL, code, 0);
        if (GetScrollPos(tree, SB_VERT) == before) {
            code = code == SB_LINEDOWN ? SB_LINEUP : SB_LINEDOWN;
            SendMessageW(tree, WM_VSCROLL, code, 0);
        }
        bench.PaintPending();
    }
}

using Case = void (*)(benchmark::State&, Bench&, HWND);
// Argument 0: a full repaint; 1: a scroll by one row.
Case CaseOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? Repaint : ScrollByRow;
}

void PaintSkinnedTree(benchmark::State& state)
{
    Bench bench;
    CTreeCtrlEx tree;
    if (!tree.Create(kTreeStyle, RECT{0, 0, kWidth, kHeight}, &bench.owner, kTreeId)) {
        state.SkipWithError("no tree");
        return;
    }
    Fill(tree.GetSafeHwnd(), bench.images.list);
    CaseOf(state)(state, bench, tree.GetSafeHwnd());
    tree.DestroyWindow();
}

void PaintPlainTree(benchmark::State& state)
{
    Bench bench;
    const HWND tree =
        CreateWindowExW(0, L"SysTreeView32", L"", kTreeStyle, 0, 0, kWidth, kHeight, bench.owner.GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), nullptr, nullptr);
    Fill(tree, bench.images.list);
    CaseOf(state)(state, bench, tree);
    DestroyWindow(tree);
}

}

BENCHMARK(treepaintbench::PaintSkinnedTree)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(treepaintbench::PaintPlainTree)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
