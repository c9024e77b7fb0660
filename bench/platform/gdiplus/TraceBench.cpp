// A 12-lead trace of 5,000 points a lead, each lead one anti-aliased 1-pixel polyline through
// the graphics layer, beside the same polylines stroked with cairo directly on the same
// surface in the same run.
#include "bench/platform/gdiplus/FullHdView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <vector>

namespace {

using gdiplusbench::kHeight;
using gdiplusbench::kWidth;

constexpr int kLeads = 12;
constexpr int kPoints = 5000;

// Each lead a beat-like wave across the width in its own row of 90 pixels.
const std::vector<std::vector<GpPointF>>& Leads()
{
    // Built once and shared, so both benchmarks stroke the same points.
    static const std::vector<std::vector<GpPointF>> leads = [] {
        std::vector<std::vector<GpPointF>> all(kLeads);
        for (int lead = 0; lead < kLeads; ++lead) {
            const double middle = 45.0 + 90.0 * lead;
            for (int i = 0; i < kPoints; ++i) {
                // Leaves a margin of 10 pixels at each side; neighbouring points are 0.38 pixels
                // apart.
                const double x = 10.0 + i * (kWidth - 20.0) / kPoints;
                // A beat lasts 400 points, or 152 pixels, and each lead starts 0.07 of a beat
                // further on than the one above.
                const double phase = std::fmod(i / 400.0 + lead * 0.07, 1.0);
                // Half a sine wave over 4% of the beat, negative so that it points up on a
                // top-down surface. At phase 0.32 it reaches -35; with the ripple of 6 the trace
                // stays within 41 pixels of its middle, inside the 45 its row allows.
                const double spike = phase > 0.30 && phase < 0.34 ? -35.0 * std::sin((phase - 0.30) / 0.04 * M_PI) : 0.0;
                const double y = middle + 6.0 * std::sin(i * 0.05 + lead) + spike;
                all[static_cast<std::size_t>(lead)].push_back(
                    GpPointF(static_cast<float>(x), static_cast<float>(y)));
            }
        }
        return all;
    }();
    return leads;
}

void TraceThroughGraphics(benchmark::State& state)
{
    const gdiplusbench::LayerStarted started;
    const gdiplusbench::FullHdSurface surface;
    GpGraphics* graphics = nullptr;
    GpPen* pen = nullptr;
    if (!started.Started() || GdipCreateFromHDC(surface.Dc(), &graphics) != Gdiplus::Ok ||
        GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias) != Gdiplus::Ok ||
        GdipCreatePen1(0xFF000000u, 1, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok) {
        state.SkipWithError("the graphics layer did not start");
        return;
    }
    for (auto _ : state) {
        for (const auto& lead : Leads())
            benchmark::DoNotOptimize(GdipDrawLines(graphics, pen, lead.data(), static_cast<INT>(lead.size())));
    }
    // The pen and the graphics object go before the function returns, because the destructor of
    // started then shuts the layer down.
    GdipDeletePen(pen);
    GdipDeleteGraphics(graphics);
    state.SetItemsProcessed(state.iterations() * kLeads * kPoints);
}
BENCHMARK(TraceThroughGraphics)->Unit(benchmark::kMillisecond);

void TraceWithCairo(benchmark::State& state)
{
    const gdiplusbench::FullHdSurface surface;
    // CAIRO_FORMAT_RGB24 still takes four bytes a pixel and ignores the top one, so it fits the
    // DIB's layout. cairo draws straight into that memory, which must outlive target.
    cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface.Bits()),
                                                                  CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
    for (auto _ : state) {
        for (const auto& lead : Leads()) {
            // A context a polyline, as the layer makes one a call.
            cairo_t* context = cairo_create(target);
            cairo_set_source_rgb(context, 0, 0, 0);
            cairo_set_line_width(context, 1);
            // Whole coordinates lie on pixel edges in cairo; the added half moves each point to
            // the pixel's centre.
            cairo_move_to(context, lead[0].X + 0.5, lead[0].Y + 0.5);
            for (std::size_t i = 1; i < lead.size(); ++i)
                cairo_line_to(context, lead[i].X + 0.5, lead[i].Y + 0.5);
            cairo_stroke(context);
            cairo_destroy(context);
        }
        cairo_surface_flush(target);
    }
    cairo_surface_destroy(target);
    state.SetItemsProcessed(state.iterations() * kLeads * kPoints);
}
BENCHMARK(TraceWithCairo)->Unit(benchmark::kMillisecond);

}
