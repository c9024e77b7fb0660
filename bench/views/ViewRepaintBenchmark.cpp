// The full repaint of a 1024 x 1024 bitmap view showing pydicom's CT_small.dcm (window 40/400,
// zoomed to fill the view, its frame computed before the loop) through each of the two paint
// back-ends, beside what the repaint cannot do without in the same loop: one StretchDIBits of the
// same output frame onto a 1024 x 1024 DIB section, and for the memory DC also the one BitBlt of
// a 1024 x 1024 24-bit section onto a DC of the screen's format that puts the retained picture on
// the screen. The ratio counter is the repaint over that baseline; both should stay below 1.5.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/SectionDC.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/window/PaintFunctions.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/bitmap/CtSmallScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kSide = 1024;

// 128 image pixels to 1024 view pixels.
class ZoomedView : public bitmapviewtest::BitmapViewStandIn {
public:
    double GetZoom() override { return 8; }
};

// The view over CT_small, painted once, with its graph's output at the view's size.
class RepaintScene {
public:
    explicit RepaintScene(int requestedKind)
    {
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        if (!m_store.IsOpen())
            return;
        std::string reason;
        m_source = qvtest::MakeStoredSource(m_store, bitmapviewtest::CtSmallPath(), &reason);
        if (!m_source)
            return;
        view = std::make_unique<ZoomedView>();
        view->SetSource(m_source);
        view->SetWindowLevelField(bitmapviewtest::UserWindow(40, 400));
        view->SetRendererKind(requestedKind);
        if (!view->CreateEx(0, nullptr, L"CT_small", WS_POPUP | WS_VISIBLE, 0, 0, kSide, kSide, nullptr, nullptr))
            return;
        graph = view->GetGraph(true);
        if (graph == nullptr)
            return;
        graph->SetWindowLevelPreset(bitmapviewtest::UserWindow(40, 400), view.get());
        // The frame must fill the view, or the two sides would not blit the same amount.
        if (!Repaint() || !graph->GetOutputFrame().IsValid() || graph->GetOutputWidth() != kSide ||
            graph->GetOutputHeight() != kSide)
            graph = nullptr;
    }

    bool IsReady() const { return graph != nullptr; }

    bool Repaint()
    {
        const int before = view->bitmapDraws;
        ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
        return view->bitmapDraws == before + 1;
    }

    // The bare blit of the same output frame onto `target`.
    bool StretchOnto(CDC& target)
    {
        const ImageData::FrameData frame = graph->GetOutputFrame();
        const BITMAPINFO256* info = graph->GetDisplayBitmapInfo(true);
        if (!frame.IsValid() || info == nullptr)
            return false;
        target.SetStretchBltMode(COLORONCOLOR);
        return ::StretchDIBits(target.GetSafeHdc(), 0, 0, kSide, kSide, 0, 0, int(graph->GetOutputWidth()),
                               int(graph->GetOutputHeight()), frame.pixels, reinterpret_cast<const BITMAPINFO*>(info),
                               DIB_RGB_COLORS, SRCCOPY) != 0;
    }

    ImageDataTests::ScopedTestSettings settings;
    std::unique_ptr<ZoomedView> view;
    ImageData::Graph* graph = nullptr;

private:
    qvtest::TemporaryStore m_store;
    utility::intrusive_ptr<ImageData::DICOM> m_source;
};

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
