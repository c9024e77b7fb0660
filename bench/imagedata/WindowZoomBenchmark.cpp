// A 512 x 512 16-bit phantom windowed and zoomed into an 800 x 600 view by the window/level and
// zoom/pan stages (narrow window mapped before zooming, wide window after), against the toolkit's
// DicomImage doing the same (setWindow, createScaledImage, getOutputData); and a pan of 50 view
// pixels, which recomputes only the zoom/pan and post-zoom stages, against recomputing the whole
// chain. The Ratio benchmarks alternate the two sides in one loop and report their ratio.
#include "bench/imagedata/AlternateTiming.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "tests/imagedata/WindowZoomChain.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kSide = 512;
constexpr double kNarrowWidth = 200;
constexpr double kWideWidth = 2000;
constexpr double kCentre = 1500;
constexpr double kZoom = 1.3;
// A pan is in units of the view's limiting extent at the zoom: the 600-pixel height times 1.3.
constexpr double kPanStep = 50.0 / (600.0 * kZoom);

std::vector<std::uint16_t> MakePhantom()
{
    std::vector<std::uint16_t> pixels(std::size_t{kSide} * kSide);
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x)
            pixels[std::size_t{y} * kSide + x] = static_cast<std::uint16_t>((x * 7 + y * 5) % 4096);
    return pixels;
}

// The stored frame as the first node of the chain.
class PhantomSource : public ImageData::Processing {
public:
    explicit PhantomSource(ImageData::Graph* graph)
        : Processing(ManagedMemory::PoolReference::Sources, graph), m_pixels(MakePhantom())
    {
        m_stageType = 1;
        geometry.width = kSide;
        geometry.height = kSide;
        geometry.bitsAllocated = 16;
        geometry.highBit = 11;
        geometry.rowStride = kSide * 2;
    }
    ~PhantomSource() override { Unlink(); }
    bool UpdateFromProvider(ImageData::ViewDataProvider&) override { return false; }
    ImageData::FrameData ComputeFrame() override
    {
        ManagedMemory::Token token = AllocateToken(m_pixels.size() * 2);
        if (token.IsEmpty())
            return {};
        std::memcpy(token.Data(), m_pixels.data(), m_pixels.size() * 2);
        ImageData::FrameData out;
        LendFrame(out, new ImageData::ImageFrameRelease_Token(std::move(token)));
        m_computed = true;
        return out;
    }

private:
    std::vector<std::uint16_t> m_pixels;
};

struct Chain : ImageDataTests::WindowZoomChain {
    explicit Chain(double width)
        : WindowZoomChain([](ImageData::Graph* graph) { return std::make_unique<PhantomSource>(graph); },
                          ImageDataTests::WindowZoomOptions{800, 600, width, kCentre, kZoom, 1, false})
    {
    }
    bool Frame()
    {
        ImageData::FrameData frame;
        post->GetFrame(frame);
        return frame.IsValid();
    }
};

// Every stage computes anew, the stored frame included.
bool Recompute(Chain& chain)
{
    for (ImageData::Processing* stage : {chain.graph.GetStage(1), static_cast<ImageData::Processing*>(chain.pre),
                                         static_cast<ImageData::Processing*>(chain.zoom),
                                         static_cast<ImageData::Processing*>(chain.post)})
        stage->Invalidate();
    return chain.Frame();
}

// The view pans by 50 pixels, back and forth.
bool PanOnce(Chain& chain, double& x)
{
    x = x == 0 ? kPanStep : 0;
    chain.zoom->SetPan(x, 0); // invalidates the zoom/pan stage
    chain.post->Invalidate();
    return chain.Frame();
}

void FullChain(benchmark::State& state, double width)
{
    Chain chain(width);
    for (auto _ : state)
        if (!Recompute(chain))
            state.SkipWithError("no frame");
}

void Pan(benchmark::State& state, double width)
{
    Chain chain(width);
    double x = 0;
    for (auto _ : state)
        if (!PanOnce(chain, x))
            state.SkipWithError("no frame");
}

void BM_StagesNarrowWindow(benchmark::State& state) { FullChain(state, kNarrowWidth); }
void BM_StagesWideWindow(benchmark::State& state) { FullChain(state, kWideWidth); }
void BM_StagesPanNarrowWindow(benchmark::State& state) { Pan(state, kNarrowWidth); }
void BM_StagesPanWideWindow(benchmark::State& state) { Pan(state, kWideWidth); }

// The toolkit's image of the same frame.
struct ToolkitImage {
    ToolkitImage()
    {
        dataset.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        dataset.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        dataset.putAndInsertUint16(DCM_Rows, kSide);
        dataset.putAndInsertUint16(DCM_Columns, kSide);
        dataset.putAndInsertUint16(DCM_BitsAllocated, 16);
        dataset.putAndInsertUint16(DCM_BitsStored, 12);
        dataset.putAndInsertUint16(DCM_HighBit, 11);
        dataset.putAndInsertUint16(DCM_PixelRepresentation, 0);
        dataset.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    }
    bool Render(double width)
    {
        DicomImage image(&dataset, EXS_LittleEndianExplicit);
        image.setWindow(kCentre, width);
        // As many view pixels as the visible part of the 1.3 x zoom (780 x 600); the toolkit does
        // not interpolate a clipped region, so the whole image is scaled.
        std::unique_ptr<DicomImage> scaled(image.createScaledImage(780UL, 600UL, 1, 0));
        return scaled && scaled->getOutputData(8) != nullptr;
    }

    std::vector<std::uint16_t> pixels = MakePhantom();
    DcmDataset dataset;
};

void Toolkit(benchmark::State& state, double width)
{
    ToolkitImage toolkit;
    for (auto _ : state)
        if (!toolkit.Render(width))
            state.SkipWithError("toolkit failed");
}

// Stages (first) against the toolkit (second) on the same frame and view.
void RatioStagesToToolkit(benchmark::State& state, double width)
{
    Chain chain(width);
    ToolkitImage toolkit;
    QvBench::Alternate(
        state, "stages", "toolkit", [&] { return Recompute(chain); }, [&] { return toolkit.Render(width); });
}

// A pan of 50 pixels (first) against recomputing the whole chain (second).
void RatioPanToFull(benchmark::State& state, double width)
{
    Chain chain(width);
    double x = 0;
    QvBench::Alternate(state, "pan", "full", [&] { return PanOnce(chain, x); }, [&] { return Recompute(chain); });
}

void BM_RatioStagesToToolkitNarrowWindow(benchmark::State& state) { RatioStagesToToolkit(state, kNarrowWidth); }
void BM_RatioStagesToToolkitWideWindow(benchmark::State& state) { RatioStagesToToolkit(state, kWideWidth); }
void BM_RatioPanToFullNarrowWindow(benchmark::State& state) { RatioPanToFull(state, kNarrowWidth); }
void BM_RatioPanToFullWideWindow(benchmark::State& state) { RatioPanToFull(state, kWideWidth); }

void BM_ToolkitNarrowWindow(benchmark::State& state) { Toolkit(state, kNarrowWidth); }
void BM_ToolkitWideWindow(benchmark::State& state) { Toolkit(state, kWideWidth); }

}

BENCHMARK(BM_StagesNarrowWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StagesWideWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitNarrowWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitWideWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StagesPanNarrowWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StagesPanWideWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioStagesToToolkitNarrowWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioStagesToToolkitWideWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioPanToFullNarrowWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioPanToFullWideWindow)->Unit(benchmark::kMicrosecond);
