// A 65536-entry window table applied to a 2048 x 2048 16-bit frame by the pipeline's kernel, on
// the calling thread (row bands below the split threshold) and split over the worker threads,
// against the toolkit rendering the same frame with the same window to 8 bits.
#include "imagedata/WindowShapeLuts.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kSide = 2048;
// With a width of 20000 the window runs from about 20000 to 40000, so the frame has samples below,
// inside and above it.
constexpr double kCentre = 30000;
constexpr double kWidth = 20000;
// Rows per band of the serial run: 2048 x 127 samples stay below the split threshold.
constexpr std::uint32_t kSerialBand = 127;

std::vector<std::uint16_t> MakeFrame()
{
    std::vector<std::uint16_t> pixels(std::size_t{kSide} * kSide);
    // The sums reach 2047 * 31 + 2047 * 17 = 98256, and the mask wraps that one to 32720. The
    // samples thus spread over the 16-bit range, and the lookups do not stay in one small part of
    // the table.
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x)
            pixels[std::size_t{y} * kSide + x] = static_cast<std::uint16_t>((x * 31 + y * 17) & 0xFFFF);
    return pixels;
}

// A 16-bit input gives the table its 65536 entries, and the output is one 8-bit sample of at most
// 255. KernelSerial and KernelSplit both build their table here, so they differ only in how Apply
// is called.
utility::intrusive_ptr<ImageDataLut::Lut> MakeLut()
{
    ImageDataLut::LinearLutDescriptor descriptor;
    descriptor.inputBits = 16;
    descriptor.inputSamples = 1;
    descriptor.outputBits = 8;
    descriptor.outputSamples = 1;
    descriptor.outputMax = 255;
    descriptor.width = kWidth;
    descriptor.centre = kCentre;
    return descriptor.GetLut();
}

// Describes `rows` full rows starting at `pixels`, without copying them. The stride is in bytes:
// 4096 for 16 bits and 2048 for 8. The byte count is widened to 64 bits before the multiplication.
ImageDataLut::LutFrame Frame(void* pixels, std::uint32_t rows, int bits)
{
    const std::uint32_t stride = kSide * static_cast<std::uint32_t>(bits / 8);
    return ImageDataLut::LutFrame{pixels, std::uint64_t{stride} * rows, kSide, rows, stride, 1, bits};
}

void KernelSerial(benchmark::State& state)
{
    auto source = MakeFrame();
    std::vector<std::uint8_t> target(source.size());
    const auto lut = MakeLut();
    for (auto _ : state) {
        for (std::uint32_t first = 0; first < kSide; first += kSerialBand) {
            // The last band is cut to what is left: 16 bands of 127 rows cover 2032, and the 17th
            // has 16. Without this it would run past both buffers.
            const std::uint32_t rows = std::min(kSerialBand, kSide - first);
            if (!lut->Apply(Frame(source.data() + std::size_t{first} * kSide, rows, 16),
                            Frame(target.data() + std::size_t{first} * kSide, rows, 8)))
                state.SkipWithError("refused");
        }
        benchmark::DoNotOptimize(target.data());
    }
    // The iteration count is widened first, because at 4194304 pixels per frame a 32-bit product
    // would overflow after 1024 iterations.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide);
}

void KernelSplit(benchmark::State& state)
{
    auto source = MakeFrame();
    std::vector<std::uint8_t> target(source.size());
    const auto lut = MakeLut();
    for (auto _ : state) {
        // The whole frame goes in with one call, which puts it above the split threshold.
        if (!lut->Apply(Frame(source.data(), kSide, 16), Frame(target.data(), kSide, 8)))
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide);
}

void ToolkitRender(benchmark::State& state)
{
    const auto pixels = MakeFrame();
    DcmDataset dataset;
    dataset.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    dataset.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    dataset.putAndInsertUint16(DCM_Rows, kSide);
    dataset.putAndInsertUint16(DCM_Columns, kSide);
    dataset.putAndInsertUint16(DCM_BitsAllocated, 16);
    dataset.putAndInsertUint16(DCM_BitsStored, 16);
    dataset.putAndInsertUint16(DCM_HighBit, 15);
    dataset.putAndInsertUint16(DCM_PixelRepresentation, 0);
    dataset.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    // The image is built once, outside the loop, so that only windowing and output are timed. It
    // works on `dataset`, which therefore has to outlive it.
    DicomImage image(&dataset, EXS_LittleEndianExplicit);
    if (image.getStatus() != EIS_Normal) {
        state.SkipWithError("the toolkit cannot read the frame");
        return;
    }
    std::vector<std::uint8_t> target(pixels.size());
    bool odd = false;
    for (auto _ : state) {
        // A window that differs from the last one every time, so that the toolkit renders anew.
        odd = !odd;
        // The centre alternates between 30000.25 and 30000.
        image.setWindow(kCentre + (odd ? 0.25 : 0), kWidth);
        if (image.getOutputData(target.data(), target.size(), 8) == 0)
            state.SkipWithError("no output");
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide);
}

}

BENCHMARK(KernelSerial)->Unit(benchmark::kMillisecond);
// Real time is used because the default CPU time covers the calling thread and would miss the work
// done on the worker threads.
BENCHMARK(KernelSplit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ToolkitRender)->Unit(benchmark::kMillisecond);
