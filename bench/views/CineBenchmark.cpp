// A cine frame of a 20-frame 512 x 512 16-bit phantom computed ahead for a 1024 x 1024 image view
// (PrepareCineFrame: fresh data properties and a graph built for that one frame), each time beside
// what it is measured against in the same loop:
//   (a) the view's own graph computing the same frame (GetOutputFrame); the cine frame should stay
//       within 1.5 of it, its graph being built anew for every frame;
//   (b) DCMTK's DicomImage of the same frame, made anew each time as the cine graph is, windowed,
//       scaled to 1024 x 1024 and given as 8-bit output; the cine frame should take at most 1.0
//       of it.
// The ratio counter is the cine side over the other. Also the frames per second that the cine
// thread and the cine draw thread deliver to the view in step mode at a period of 1 ms over 200
// frames, on the application's own clock and timer.
#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/PhantomViewScene.h"
#include "imagedata/Graph.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"
#include "tests/MessageQueue.h"
#include "views/image/CImageView.h"
#include "views/cine/CineThreadMakers.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

// Named, as the benchmarks of one folder are compiled together.
namespace cinebench {

using viewbench::kCentre;
using viewbench::kFrames;
using viewbench::kViewSide;
using viewbench::kWidth;

// The cine clock stands at 0: the benchmark prepares frames by number, not by time.
std::uint32_t StandingClock()
{
    return 0;
}

// The view's cine clock is `clock` (null: the application's) while the scene lasts.
struct CineClockOfViews {
    explicit CineClockOfViews(CImageView::CineClockSource clock) { CImageView::SetCineClockSource(clock); }
    ~CineClockOfViews() { CImageView::SetCineClockSource(nullptr); }
    CineClockOfViews(const CineClockOfViews&) = delete;
    CineClockOfViews& operator=(const CineClockOfViews&) = delete;
};

// The phantom of `frames` frames playing in a 1024 x 1024 image view of a pane with a segment,
// window 2048/4096, on the cine clock `clock` (null: the application's).
class CineFrameScene : private CineClockOfViews, public viewbench::PhantomView {
public:
    explicit CineFrameScene(int frames = kFrames, CImageView::CineClockSource clock = &StandingClock)
        : CineClockOfViews(clock), PhantomView(frames, L"Cine")
    {
        if (!shown)
            return;
        view->SetupCine(true);
        view->SetCineSpeed(40);
        view->PlayCineForward(false);
        ready = view->IsCineRunning() && view->GetViewGraph() != nullptr;
    }
    ~CineFrameScene()
    {
        if (view)
            view->StopCine(false);
    }
    CineFrameScene(const CineFrameScene&) = delete;
    CineFrameScene& operator=(const CineFrameScene&) = delete;

    bool PrepareNext()
    {
        PreparedCineFrame record;
        record.image = Image();
        record.frameNumber = m_cineFrame = (m_cineFrame + 1) % FrameCount();
        const bool made = view->PrepareCineFrame(record);
        benchmark::DoNotOptimize(record.bitmap.pixels);
        return made && record.bitmap.IsValid();
    }

    bool ready = false;

private:
    int m_cineFrame = 0;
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
            graph->SetCurrentFrame(scene.NextFrame());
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

// What the settings see of the benchmark's application object.
class ProfileApplication final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Cine Benchmark"; }
    bool IsPreReleaseBuild() const override { return false; }
};

// The application with the views' cine threads on the tick count; this thread is its main thread
// (it runs the cine timer) and the view's thread (it serves the draw thread's sends).
class CineThreadsApplication {
public:
    CineThreadsApplication()
    {
        static ProfileApplication profile;
        Profile::RegisterApp(&profile);
        NotificationManagerHolder::Get().BindCurrentThread();
        views::RegisterCineThreadMakersOfViews();
        const HINSTANCE texts = AfxGetResourceHandle();
        application = std::make_unique<CQuenryApp>();
        AfxSetResourceHandle(texts);
    }
    ~CineThreadsApplication()
    {
        application->StopCineThreads();
        RegisterCineThreadMakers(nullptr, nullptr);
        qvtest::DrainQueue();
        application.reset();
    }
    CineThreadsApplication(const CineThreadsApplication&) = delete;
    CineThreadsApplication& operator=(const CineThreadsApplication&) = delete;

    std::unique_ptr<CQuenryApp> application;
};

constexpr int kStepFrames = 200;

// Frames per second the two threads deliver, in step mode at 1 ms per frame: every frame is
// shown (a skipped one is counted), one per tick of the 10 ms clock at most.
void CineThreadsDeliverStepFrames(benchmark::State& state)
{
    const CineThreadsApplication app;
    if (app.application->GetCineThread() == nullptr || app.application->GetCineDrawThread() == nullptr) {
        state.SkipWithError("the application made no cine threads");
        return;
    }
    std::int64_t delivered = 0;
    std::int64_t skipped = 0;
    double seconds = 0;
    {
        CineFrameScene scene(kStepFrames, nullptr);
        if (!scene.ready) {
            state.SkipWithError("the phantom could not play in an image view");
            return;
        }
        CImageView& view = *scene.view;
        for (auto _ : state) {
            view.StopCine(false);
            view.SetFrameIndex(0, false, false);
            view.SetCineSpeed(1);
            const auto start = std::chrono::steady_clock::now();
            view.PlayCineForward(true);
            std::int32_t last = view.GetCineFrame();
            const bool done = qvtest::PumpUntil([&] {
                const std::int32_t now = view.GetCineFrame();
                if (now != last) {
                    ++delivered;
                    if (now != last + 1)
                        ++skipped;
                    last = now;
                }
                return last == kStepFrames - 1;
            });
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            view.StopCine(false);
            if (!done) {
                state.SkipWithError("the threads did not deliver the frames within 10 s");
                return;
            }
        }
    }
    state.counters["fps"] = seconds > 0 ? static_cast<double>(delivered) / seconds : 0;
    state.counters["frames"] = static_cast<double>(delivered);
    state.counters["skipped"] = static_cast<double>(skipped);
}

BENCHMARK(CineFrameBesideTheViewGraph)->Unit(benchmark::kMicrosecond);
BENCHMARK(CineFrameBesideDicomImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(CineThreadsDeliverStepFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
}
