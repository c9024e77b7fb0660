// The live-wire path over 200 pixels of a 512 x 512 image, beside one full repaint of a
// 512 x 512 bitmap view of that image: the path is asked for on every mouse move, so it should
// cost no more than the repaint the move causes (ratio at most 1.0), and stay well inside one
// frame at 60 Hz (16 ms).
#include "bench/imagedata/AlternateTiming.h"
#include "imagedata/MemoryBudgets.h"
#include "tests/HeadlessScreen.h"
#include "tests/imagedata/PhantomFrameSource.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"
#include "views/bitmap/CLiveWire.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kLiveWireSide = 512;
constexpr double kDiscRadius = 150.0;
constexpr double kChord = 200.0;

// A bright disc on a darker ramp: an edge to follow and a background that is not flat.
std::uint32_t DiscValue(int x, int y)
{
    const double dx = x - kLiveWireSide / 2.0;
    const double dy = y - kLiveWireSide / 2.0;
    const bool inside = dx * dx + dy * dy <= kDiscRadius * kDiscRadius;
    return static_cast<std::uint32_t>(inside ? 200 : 20 + (x + y) / 32);
}

void LiveWirePathBesideTheRepaint(benchmark::State& state)
{
    ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
    ImageDataTests::ScopedTestSettings settings;
    const std::shared_ptr<void> screen = qvtest::UseHeadlessScreen();

    std::vector<std::uint32_t> samples;
    samples.reserve(std::size_t{kLiveWireSide} * kLiveWireSide);
    for (int y = 0; y < kLiveWireSide; ++y)
        for (int x = 0; x < kLiveWireSide; ++x)
            samples.push_back(DiscValue(x, y));
    auto phantom = utility::intrusive_ptr<ImageDataTests::PhantomFrameSource>(
        new ImageDataTests::PhantomFrameSource(kLiveWireSide, kLiveWireSide, 8));
    phantom->AddFrame(samples);
    auto view = std::make_unique<bitmapviewtest::BitmapViewStandIn>();
    view->SetSource(phantom);
    if (!view->CreateEx(0, nullptr, L"live wire", WS_POPUP | WS_VISIBLE, 0, 0, kLiveWireSide, kLiveWireSide, nullptr,
                        nullptr)) {
        state.SkipWithError("the view could not be made");
        return;
    }
    const auto repaint = [&view] {
        const int before = view->bitmapDraws;
        ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
        return view->bitmapDraws == before + 1;
    };
    if (!repaint()) {
        state.SkipWithError("the view could not be painted");
        return;
    }

    // The grid as the view hands it over: the image with a border copied from its edge.
    const int stride = kLiveWireSide + 2;
    std::vector<double> cells(std::size_t{stride} * stride);
    std::vector<const double*> rows;
    for (int r = 0; r < stride; ++r) {
        for (int c = 0; c < stride; ++c)
            cells[std::size_t(r) * stride + c] =
                DiscValue(std::clamp(c - 1, 0, kLiveWireSide - 1), std::clamp(r - 1, 0, kLiveWireSide - 1));
        rows.push_back(cells.data() + std::size_t(r) * stride);
    }
    CLiveWire wire;
    wire.SetCostGrid(rows.data(), kLiveWireSide, kLiveWireSide);

    // Two points of the disc's rim 200 pixels apart.
    const double angle = 2.0 * std::asin(kChord / (2.0 * kDiscRadius));
    const auto rim = [](double a) {
        return zolib::Point2((kLiveWireSide / 2.0 + kDiscRadius * std::cos(a)) / kLiveWireSide,
                             (kLiveWireSide / 2.0 + kDiscRadius * std::sin(a)) / kLiveWireSide);
    };
    zolib::Polygon contour;
    contour.AddPoint(rim(std::numbers::pi));
    const zolib::Point2 target = rim(std::numbers::pi + angle);

    QvBench::Alternate(
        state, "find_path", "repaint",
        [&] {
            const zolib::Polygon path = wire.FindPath(target, contour, false);
            benchmark::DoNotOptimize(path.GetPoints().data());
            return path.GetSize() > 100;
        },
        repaint);
    view->DestroyWindow();
    view.reset();
    qvtest::UseStandardHeadlessDisplay();
}

BENCHMARK(LiveWirePathBesideTheRepaint)->Unit(benchmark::kMicrosecond);

}
