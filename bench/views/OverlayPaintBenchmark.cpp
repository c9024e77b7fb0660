// The full repaint of a 1024 x 1024 image view showing a copy of pydicom's CT_small.dcm with a
// rectangular display shutter and an overlay plane of group 6000 covering the whole image,
// beside the same repaint of a view showing a copy without them, in the same loop. The ratio
// counter is the repaint with them over the one without; it should stay within 1.3.
#include "bench/imagedata/AlternateTiming.h"
#include "imagedata/Graph.h"
#include "tests/views/displayshutters/DisplayShutterScene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace overlaypaintbench {

constexpr int kSide = 1024;

// The tests' scene (import into a temporary store, the pane, the shape factory) outside a test.
class OverlayPaintScene : public displayshuttertest::DisplayShutterScene {
public:
    OverlayPaintScene()
    {
        const imageviewtest::ImagePtr dressed = ImportCtSmall([](DcmDataset& data) {
            displayshuttertest::PutRectangularShutter(data);
            displayshuttertest::PutOverlayPlane(data);
        });
        const imageviewtest::ImagePtr plain = ImportCtSmall(nullptr);
        if (!dressed || !plain || !dressed->IsOwnShutterApplied())
            return;
        withThem = MakeView(dressed, L"CT_small with shutter and overlay");
        without = MakeView(plain, L"CT_small");
        ready = withThem != nullptr && without != nullptr && Fills(*withThem) && Fills(*without);
    }
    ~OverlayPaintScene() override
    {
        withThem.reset();
        without.reset();
    }
    void TestBody() override {}

    static bool Repaint(CImageView& view)
    {
        ::InvalidateRect(view.GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(view.GetSafeHwnd());
        return true;
    }

    std::unique_ptr<displayshuttertest::ShutterView> withThem;
    std::unique_ptr<displayshuttertest::ShutterView> without;
    bool ready = false;

private:
    std::unique_ptr<displayshuttertest::ShutterView> MakeView(const imageviewtest::ImagePtr& image,
                                                              const wchar_t* title)
    {
        auto view = std::make_unique<displayshuttertest::ShutterView>();
        if (!view->CreateEx(0, nullptr, title, WS_POPUP | WS_VISIBLE, 0, 0, kSide, kSide, nullptr, nullptr))
            return nullptr;
        view->SetPane(pane);
        view->SetBackgroundMode(3);
        view->ShowObject(At(image), 0, false, false);
        Repaint(*view);
        return view;
    }
    // Both views must blit the same amount: CT_small fitted to the whole view.
    static bool Fills(displayshuttertest::ShutterView& view)
    {
        ImageData::Graph* graph = view.GetViewGraph();
        return graph != nullptr && graph->GetOutputFrame().IsValid() && graph->GetOutputWidth() == kSide &&
               graph->GetOutputHeight() == kSide;
    }
};

void RepaintWithShutterAndOverlayBesideWithout(benchmark::State& state)
{
    OverlayPaintScene scene;
    if (!scene.ready) {
        state.SkipWithError("the CT_small copies could not be shown in 1024 x 1024 image views");
        return;
    }
    QvBench::Alternate(
        state, "dressed", "plain", [&] { return OverlayPaintScene::Repaint(*scene.withThem); },
        [&] { return OverlayPaintScene::Repaint(*scene.without); });
}

BENCHMARK(RepaintWithShutterAndOverlayBesideWithout)->Unit(benchmark::kMicrosecond);

}
