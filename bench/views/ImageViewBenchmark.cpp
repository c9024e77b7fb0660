// A 1024 x 1024 image view stepping through a 20-frame 512 x 512 16-bit phantom (GoToFrame, then
// the repaint through the headless presentation), each time beside what the step is measured
// against in the same loop:
//   (a) DCMTK's DicomImage computing the same frame for the same view: window, scale to 1024 x
//       1024, 8-bit output; the step should take at most 0.8 of it;
//   (b) the view's own kind of graph computing that frame (GetOutputFrame) plus the one bare
//       StretchDIBits of it onto the view's size; the step should stay within 1.3 of it;
//   (c) the repaint alone with the frame already computed, beside that bare StretchDIBits.
// The ratio counter is the view's side over the other.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/PhantomViewScene.h"
#include "imagedata/Graph.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/window/PaintFunctions.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using viewbench::kCentre;
using viewbench::kFrames;
using viewbench::kViewSide;
using viewbench::kWidth;

// A memory DC over a 24-bit section of the view's size.
struct ViewSizedSection {
    platform::GdiHandle<HBITMAP> section;
    CDC dc;
    HGDIOBJ previous = nullptr;

    explicit ViewSizedSection(CDC* reference)
    {
        const BITMAPINFO info = platform::DibInfo(kViewSide, kViewSide, 24);
        void* bits = nullptr;
        section.Reset(::CreateDIBSection(reference->GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (section && dc.CreateCompatibleDC(reference))
            previous = dc.SelectObject(static_cast<HGDIOBJ>(section.Get()));
    }
    ~ViewSizedSection()
    {
        if (previous != nullptr)
            dc.SelectObject(previous);
    }
    bool IsReady() const { return previous != nullptr; }
};

// The phantom shown in a 1024 x 1024 image view of a pane with a segment, window 2048/4096.
class FrameStepScene : public viewbench::PhantomView {
public:
    FrameStepScene() : PhantomView(kFrames, L"Frames") { ready = shown && Repaint(); }

    bool Repaint()
    {
        const std::uint32_t before = view->GetPaintCount();
        ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
        return view->GetPaintCount() != before;
    }

    bool Step()
    {
        m_frame = (m_frame + 1) % kFrames;
        view->GoToFrame(m_frame);
        return view->GetFrameIndex(false) == unsigned(m_frame) && Repaint();
    }

    // The one blit of a frame at the view's size.
    static bool StretchOnto(CDC& target, ImageData::Graph& graph, const ImageData::FrameData& frame)
    {
        const BITMAPINFO256* info = graph.GetDisplayBitmapInfo(true);
        if (!frame.IsValid() || info == nullptr)
            return false;
        target.SetStretchBltMode(COLORONCOLOR);
        return ::StretchDIBits(target.GetSafeHdc(), 0, 0, kViewSide, kViewSide, 0, 0, int(graph.GetOutputWidth()),
                               int(graph.GetOutputHeight()), frame.pixels, reinterpret_cast<const BITMAPINFO*>(info),
                               DIB_RGB_COLORS, SRCCOPY) != 0;
    }

    bool ready = false;

private:
    int m_frame = 0;
};

void FrameStepBesideDicomImage(benchmark::State& state)
{
    FrameStepScene scene;
    if (!scene.ready) {
        state.SkipWithError("the phantom could not be shown in an image view");
        return;
    }
    // One DicomImage per frame, loaded before the loop, as the view's source has its frames.
    std::vector<std::unique_ptr<DicomImage>> frames;
    for (int k = 0; k < kFrames; ++k) {
        frames.push_back(std::make_unique<DicomImage>(scene.path.c_str(), CIF_UsePartialAccessToPixelData, k, 1));
        if (frames.back()->getStatus() != EIS_Normal) {
            state.SkipWithError("DCMTK cannot read the phantom");
            return;
        }
    }
    QvBench::Alternate(
        state, "step", "dicomimage", [&] { return scene.Step(); },
        [&] {
            DicomImage& image = *frames[std::size_t(scene.NextFrame())];
            std::unique_ptr<DicomImage> scaled(image.createScaledImage(0UL + kViewSide, 0UL + kViewSide, 1, 0));
            if (!scaled || !scaled->setWindow(kCentre, kWidth))
                return false;
            const void* out = scaled->getOutputData(8);
            benchmark::DoNotOptimize(out);
            return out != nullptr;
        });
}

void FrameStepBesideTheGraphAndTheBlit(benchmark::State& state)
{
    FrameStepScene scene;
    if (!scene.ready) {
        state.SkipWithError("the phantom could not be shown in an image view");
        return;
    }
    // A graph of the view's own kind, built from the view as its own graph is.
    const utility::intrusive_ptr<ImageData::Graph> graph(new ImageData::Graph(*scene.view));
    CClientDC screen(nullptr);
    ViewSizedSection target(&screen);
    if (!target.IsReady()) {
        state.SkipWithError("no section for the blit");
        return;
    }
    QvBench::Alternate(
        state, "step", "graph_and_blit", [&] { return scene.Step(); },
        [&] {
            graph->SetCurrentFrame(scene.NextFrame());
            const ImageData::FrameData frame = graph->GetOutputFrame();
            return FrameStepScene::StretchOnto(target.dc, *graph, frame);
        });
}

void CachedRepaintBesideTheBlit(benchmark::State& state)
{
    FrameStepScene scene;
    if (!scene.ready) {
        state.SkipWithError("the phantom could not be shown in an image view");
        return;
    }
    ImageData::Graph* graph = scene.view->GetViewGraph();
    CClientDC screen(nullptr);
    ViewSizedSection target(&screen);
    if (graph == nullptr || !target.IsReady()) {
        state.SkipWithError("no graph or no section for the blit");
        return;
    }
    QvBench::Alternate(
        state, "repaint", "blit", [&] { return scene.Repaint(); },
        [&] { return FrameStepScene::StretchOnto(target.dc, *graph, graph->GetOutputFrame()); });
}

BENCHMARK(FrameStepBesideDicomImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameStepBesideTheGraphAndTheBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(CachedRepaintBesideTheBlit)->Unit(benchmark::kMicrosecond);

}
