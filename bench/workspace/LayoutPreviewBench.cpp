// The preview of the default layout "4x4 16S" drawn into a memory surface: once with its items
// kept from the previous draw, once marked dirty before each draw so that every draw works the
// arrangement and the sixteen panes' items out again. Both in the same loop; the ratio shows
// what keeping the items saves a repaint.
#include <benchmark/benchmark.h>

#include "bench/imagedata/AlternateTiming.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"
#include "tests/HeadlessScreen.h"
#include "workspace/layouts/BuiltInLayoutTables.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CLayoutPreview.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int kSide = 96;
constexpr int kMargin = 10;

// The named layout of the default table, or null.
std::unique_ptr<Layouts::LAYOUTINFO> DefaultLayout(const std::wstring& name)
{
    const auto table = Layouts::DefaultLayoutTable();
    std::size_t consumed = 0;
    while (consumed < table.size()) {
        auto layout = std::make_unique<Layouts::LAYOUTINFO>();
        bool error = false;
        const std::uint8_t* start = table.data() + consumed;
        const std::uint8_t* next = layout->Read(start, table.size() - consumed, error);
        if (error || next == start)
            return nullptr;
        consumed += static_cast<std::size_t>(next - start);
        if (layout->name == name)
            return layout;
    }
    return nullptr;
}

struct PreviewRig {
    PreviewRig() : screen(qvtest::UseHeadlessScreen()), layout(DefaultLayout(L"4x4 16S"))
    {
        if (!layout)
            return;
        cached = std::make_unique<CLayoutPreview>(layout.get(), nullptr);
        dirty = std::make_unique<CLayoutPreview>(layout.get(), nullptr);
        surfaceDc = ::CreateCompatibleDC(nullptr);
        const BITMAPINFO info = platform::DibInfo(kSide, -kSide, 32);
        void* bits = nullptr;
        bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        previous = ::SelectObject(surfaceDc, bitmap.Get());
        dc.Attach(surfaceDc);
        for (CLayoutPreview* preview : {cached.get(), dirty.get()}) {
            RECT bounds{0, 0, kSide, kSide};
            preview->CalcRects(bounds, RECT{kMargin, kMargin, kMargin, kMargin}, nullptr, nullptr, 1);
        }
        cached->Draw(&dc);
        ready = !cached->GetItems().empty();
    }
    ~PreviewRig()
    {
        if (surfaceDc == nullptr)
            return;
        dc.Detach();
        ::SelectObject(surfaceDc, previous);
        ::DeleteDC(surfaceDc);
    }
    PreviewRig(const PreviewRig&) = delete;
    PreviewRig& operator=(const PreviewRig&) = delete;

    std::shared_ptr<platform::DisplayHeadless> screen;
    std::unique_ptr<Layouts::LAYOUTINFO> layout;
    std::unique_ptr<CLayoutPreview> cached;
    std::unique_ptr<CLayoutPreview> dirty;
    HDC surfaceDc = nullptr;
    platform::GdiHandle<HBITMAP> bitmap;
    HGDIOBJ previous = nullptr;
    CDC dc;
    bool ready = false;
};

PreviewRig& ThePreviewRig()
{
    static PreviewRig rig;
    return rig;
}

// Both in each iteration: their mean times in microseconds and the ratio of the dirty draw to
// the cached one.
void DirtyPreviewDrawPerCachedDraw(benchmark::State& state)
{
    PreviewRig& rig = ThePreviewRig();
    if (!rig.ready) {
        state.SkipWithError("the default layout \"4x4 16S\" gave no preview");
        return;
    }
    QvBench::Alternate(
        state, "dirty", "cached",
        [&rig] {
            rig.dirty->SetDirty();
            rig.dirty->Draw(&rig.dc);
            return !rig.dirty->GetItems().empty();
        },
        [&rig] {
            rig.cached->Draw(&rig.dc);
            return !rig.cached->IsDirty();
        });
}

}

BENCHMARK(DirtyPreviewDrawPerCachedDraw)->Unit(benchmark::kMicrosecond);
