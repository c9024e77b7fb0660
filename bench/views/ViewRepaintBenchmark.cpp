// The full repaint of a 1024 x 1024 bitmap view showing pydicom's CT_small.dcm (window 40/400,
// zoomed to fill the view, its frame computed before the loop) through each of the two paint
// back-ends, beside what the repaint cannot do without in the same loop: one StretchDIBits of the
// same output frame onto a 1024 x 1024 DIB section, and for the memory DC also the one BitBlt of
// a 1024 x 1024 24-bit section onto a DC of the screen's format that puts the retained picture on
// the screen. The ratio counter is the repaint over that baseline; both should stay below 1.5.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/RepaintScene.h"
#include "bench/views/SectionDC.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CClientDC.h"

#include <benchmark/benchmark.h>

namespace {

using viewbench::RepaintScene;
constexpr int kSide = viewbench::kRepaintSide;

void WindowDCRepaintBesideTheBareBlit(benchmark::State& state)
{
    RepaintScene scene(1);
    if (!scene.IsReady() || scene.view->GetRendererKind() != 1) {
        state.SkipWithError("the CT_small view could not be painted through the window DC");
        return;
    }
    CClientDC screen(nullptr);
    viewbench::SectionDC blitTarget(&screen, kSide, kSide);
    if (!blitTarget.IsReady()) {
        state.SkipWithError("no section for the bare blit");
        return;
    }
    QvBench::Alternate(
        state, "repaint", "blit", [&] { return scene.Repaint(); }, [&] { return scene.StretchOnto(blitTarget.dc); });
}

void MemoryDCRepaintBesideTheBlitAndTheCopy(benchmark::State& state)
{
    RepaintScene scene(2);
    if (!scene.IsReady() || scene.view->GetRendererKind() != 2) {
        state.SkipWithError("the CT_small view could not be painted through the memory DC");
        return;
    }
    CClientDC screen(nullptr);
    viewbench::SectionDC blitTarget(&screen, kSide, kSide);
    viewbench::SectionDC retained(&screen, kSide, kSide);
    // A bitmap of the screen's own format, as the window's picture is.
    CDC screenFormat;
    platform::GdiHandle<HBITMAP> screenBitmap(::CreateCompatibleBitmap(screen.GetSafeHdc(), kSide, kSide));
    HGDIOBJ previous = nullptr;
    if (screenBitmap && screenFormat.CreateCompatibleDC(&screen))
        previous = screenFormat.SelectObject(static_cast<HGDIOBJ>(screenBitmap.Get()));
    if (!blitTarget.IsReady() || !retained.IsReady() || previous == nullptr) {
        state.SkipWithError("no sections for the baseline");
        return;
    }
    QvBench::Alternate(
        state, "repaint", "blit_and_copy", [&] { return scene.Repaint(); },
        [&] {
            return scene.StretchOnto(blitTarget.dc) &&
                   screenFormat.BitBlt(0, 0, kSide, kSide, &retained.dc, 0, 0, SRCCOPY) != FALSE;
        });
    screenFormat.SelectObject(previous);
}

BENCHMARK(WindowDCRepaintBesideTheBareBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemoryDCRepaintBesideTheBlitAndTheCopy)->Unit(benchmark::kMicrosecond);

}
