// A cine frame of a 20-frame 512 x 512 16-bit phantom computed ahead for a 1024 x 1024 image view
// (PrepareCineFrame: fresh data properties and a graph built for that one frame), each time beside
// what it is measured against in the same loop:
//   (a) the view's own graph computing the same frame (GetOutputFrame); the cine frame should stay
//       within 1.5 of it, its graph being built anew for every frame;
//   (b) DCMTK's DicomImage of the same frame, made anew each time as the cine graph is, windowed,
//       scaled to 1024 x 1024 and given as 8-bit output; the cine frame should take at most 1.0
//       of it.
// The ratio counter is the cine side over the other.
#include "bench/imagedata/AlternateTiming.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "tests/HeadlessScreen.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/frames/FramePhantom.h"
#include "views/CImageView.h"
#include "workspace/CMultipleViewPane.h"
#include "workspace/CSegment_Image.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// Named, as the benchmarks of one folder are compiled together.
namespace cinebench {

constexpr int kViewSide = 1024;
constexpr int kImageSide = 512;
constexpr int kFrames = 20;
constexpr double kCentre = 2048;
constexpr double kWidth = 4096;

std::uint16_t RampValue(int frame, int x, int y)
{
    return static_cast<std::uint16_t>((x * 4 + y * 3 + frame * 97) % 4096);
}

// The cine clock stands at 0: the benchmark prepares frames by number, not by time.
std::uint32_t StandingClock()
{
    return 0;
}

// The phantom playing in a 1024 x 1024 image view of a pane with a segment, window 2048/4096.
class CineFrameScene {
public:
    CineFrameScene() : m_pane(0, 0)
    {
        ImageData::SetMemoryBudgets(std::uint64_t{512} << 20, std::uint64_t{512} << 20, std::uint64_t{512} << 20);
        CImageView::SetCineClockSource(&StandingClock);
        m_display = qvtest::UseHeadlessScreen();
        if (!m_store.IsOpen())
            return;
        framestest::PhantomSpec spec;
        spec.frames = kFrames;
        spec.columns = kImageSide;
        spec.rows = kImageSide;
        spec.value = RampValue;
        path = framestest::WritePhantom(m_store, "ramp.dcm", spec);
        if (path.empty())
            return;
        m_phantom = framestest::EnterIntoSeries(m_store, path);
        if (!m_phantom.image)
            return;
        m_pane.SetSegment(&m_segment);
        view = std::make_unique<CImageView>();
        if (!view->CreateEx(0, nullptr, L"Cine", WS_POPUP | WS_VISIBLE, 0, 0, kViewSide, kViewSide, nullptr, nullptr))
            return;
        view->SetPane(&m_pane);
        view->ShowObject(views::ImagePosition{m_phantom.image, -1, -1}, 0, false, false);
        ImageData::WindowLevelPreset window;
        window.centre = kCentre;
        window.width = kWidth;
        window.shape = ImageData::WindowLevelPreset::kShapeLinear;
        window.kind = ImageData::WindowLevelPreset::kKindUser;
        view->SetWindowLevel(window, false);
        view->SetupCine(true);
        view->SetCineSpeed(40);
        view->PlayCineForward(false);
        ready = view->GetFrameCount() == kFrames && view->IsCineRunning() && view->GetViewGraph() != nullptr;
    }
    ~CineFrameScene()
    {
        if (view) {
            view->StopCine(false);
            if (view->GetSafeHwnd() != nullptr)
                (void)view->DestroyWindow();
        }
        view.reset();
        m_pane.SetSegment(nullptr);
        qvtest::UseStandardHeadlessDisplay();
        CImageView::SetCineClockSource(nullptr);
    }
    CineFrameScene(const CineFrameScene&) = delete;
    CineFrameScene& operator=(const CineFrameScene&) = delete;

    bool PrepareNext()
    {
        PreparedCineFrame record;
        record.image = m_phantom.image;
        record.frameNumber = m_cineFrame = (m_cineFrame + 1) % kFrames;
        const bool made = view->PrepareCineFrame(record);
        benchmark::DoNotOptimize(record.bitmap.pixels);
        return made && record.bitmap.IsValid();
    }

    [[nodiscard]] int NextFrame() { return m_baselineFrame = (m_baselineFrame + 1) % kFrames; }

    ImageDataTests::ScopedTestSettings settings;
    std::string path;
    std::unique_ptr<CImageView> view;
    bool ready = false;

private:
    std::shared_ptr<platform::DisplayHeadless> m_display;
    qvtest::TemporaryStore m_store;
    framestest::PhantomImage m_phantom;
    CSegment_Image m_segment;
    CMultipleViewPane m_pane;
    int m_cineFrame = 0;
    int m_baselineFrame = 0;
};

void CineFrameBesideTheViewGraph(benchmark::State& state)
{
    CineFrameScene scene;
    if (!scene.ready) {
        state.SkipWithError("the phantom could not play in an image view");
        return;
    }
    ImageData::Graph* graph = scene.view->GetViewGraph();
    QvBench::Alternate(
        state, "cine_frame", "view_graph", [&] { return scene.PrepareNext(); },
        [&] {
            (void)graph->SetCurrentFrame(scene.NextFrame());
            const ImageData::FrameData frame = graph->GetOutputFrame();
            benchmark::DoNotOptimize(frame.pixels);
            return frame.IsValid();
        });
}

void CineFrameBesideDicomImage(benchmark::State& state)
{
    CineFrameScene scene;
    if (!scene.ready) {
        state.SkipWithError("the phantom could not play in an image view");
        return;
    }
    QvBench::Alternate(
        state, "cine_frame", "dicomimage", [&] { return scene.PrepareNext(); },
        [&] {
            DicomImage image(scene.path.c_str(), CIF_UsePartialAccessToPixelData, scene.NextFrame(), 1);
            if (image.getStatus() != EIS_Normal || !image.setWindow(kCentre, kWidth))
                return false;
            std::unique_ptr<DicomImage> scaled(image.createScaledImage(0UL + kViewSide, 0UL + kViewSide, 1, 0));
            if (!scaled)
                return false;
            const void* out = scaled->getOutputData(8);
            benchmark::DoNotOptimize(out);
            return out != nullptr;
        });
}

BENCHMARK(CineFrameBesideTheViewGraph)->Unit(benchmark::kMicrosecond);
BENCHMARK(CineFrameBesideDicomImage)->Unit(benchmark::kMicrosecond);

}
