// Twenty closed-spline annotations on a full-HD view, each filled as a region that leaves out
// the area of its 3-pixel outline (the spline's path minus the path widened with the pen), beside
// the same splines filled as plain paths in the same run: the cost of the coverage mask.
#include "bench/platform/gdiplus/FullHdView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace regionbench {

using gdiplusbench::kHeight;
using gdiplusbench::kWidth;

constexpr int kShapes = 20;

class View {
public:
    View()
    {
        m_started = m_layer.Started() && GdipCreateFromHDC(m_surface.Dc(), &m_graphics) == Gdiplus::Ok &&
                    GdipSetSmoothingMode(m_graphics, Gdiplus::SmoothingModeAntiAlias) == Gdiplus::Ok &&
                    GdipCreateSolidFill(0x800000FFu, &m_brush) == Gdiplus::Ok &&
                    GdipCreatePen1(0xFFFFFF00u, 3, Gdiplus::UnitWorld, &m_pen) == Gdiplus::Ok;
    }
    ~View()
    {
        GdipDeletePen(m_pen);
        GdipDeleteBrush(m_brush);
        GdipDeleteGraphics(m_graphics);
    }
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    bool Started() const { return m_started; }
    GpGraphics* Graphics() const { return m_graphics; }
    GpBrush* Brush() const { return m_brush; }
    GpPen* Pen() const { return m_pen; }

private:
    const gdiplusbench::LayerStarted m_layer;
    const gdiplusbench::FullHdSurface m_surface;
    bool m_started = false;
    GpGraphics* m_graphics = nullptr;
    GpSolidFill* m_brush = nullptr;
    GpPen* m_pen = nullptr;
};

// Lumpy closed shapes of about 150 pixels scattered over the view.
std::vector<std::vector<GpPointF>> Shapes()
{
    std::vector<std::vector<GpPointF>> shapes;
    for (int s = 0; s < kShapes; ++s) {
        const double cx = 120 + (s % 5) * 400.0;
        const double cy = 120 + (s / 5) * 260.0;
        std::vector<GpPointF> points;
        for (int i = 0; i < 7; ++i) {
            const double angle = i * 2 * M_PI / 7;
            const double radius = 60 + 20 * std::sin(3 * angle + s);
            points.push_back(GpPointF(static_cast<float>(cx + radius * std::cos(angle)),
                                      static_cast<float>(cy + radius * std::sin(angle))));
        }
        shapes.push_back(points);
    }
    return shapes;
}

GpPath* SplinePath(const std::vector<GpPointF>& points)
{
    GpPath* path = nullptr;
    // The benchmark's shapes are valid; a failure would show in the fill, not in the time.
    (void)GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    (void)GdipAddPathClosedCurve2(path, points.data(), static_cast<INT>(points.size()), 0.5f);
    return path;
}

void FillMinusOutline(benchmark::State& state)
{
    const View view;
    if (!view.Started()) {
        state.SkipWithError("the graphics layer did not start");
        return;
    }
    const std::vector<std::vector<GpPointF>> shapes = Shapes();
    for (auto _ : state) {
        // As an annotation paints: both paths and the region made afresh each time.
        for (const auto& shape : shapes) {
            GpPath* area = SplinePath(shape);
            GpPath* outline = SplinePath(shape);
            // The benchmark's shapes are valid; a failure would show in the fill, not in the time.
            (void)GdipWidenPath(outline, view.Pen(), nullptr, 0.25f);
            GpRegion* region = nullptr;
            (void)GdipCreateRegionPath(area, &region);
            (void)GdipCombineRegionPath(region, outline, Gdiplus::CombineModeExclude);
            benchmark::DoNotOptimize(GdipFillRegion(view.Graphics(), view.Brush(), region));
            GdipDeleteRegion(region);
            GdipDeletePath(outline);
            GdipDeletePath(area);
        }
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(FillMinusOutline)->Unit(benchmark::kMillisecond);

void FillPathOnly(benchmark::State& state)
{
    const View view;
    if (!view.Started()) {
        state.SkipWithError("the graphics layer did not start");
        return;
    }
    const std::vector<std::vector<GpPointF>> shapes = Shapes();
    for (auto _ : state) {
        for (const auto& shape : shapes) {
            GpPath* area = SplinePath(shape);
            benchmark::DoNotOptimize(GdipFillPath(view.Graphics(), view.Brush(), area));
            GdipDeletePath(area);
        }
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(FillPathOnly)->Unit(benchmark::kMillisecond);

}
