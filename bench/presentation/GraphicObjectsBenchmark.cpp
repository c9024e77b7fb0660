// Drawing graphic annotations makes its pens, dash arrays and client points anew for every object
// at every paint. That must stay within twice the cost of drawing the same dashed polylines with
// pens made beforehand: 500 polylines of 20 points on a 1024 x 1024 graphics.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/platform/gdi/BenchSurface.h"
#include "bench/platform/gdiplus/FullHdView.h"
#include "bench/presentation/SquareView.h"

#include "platform/gdiplus/GdiplusFlat.h"
#include "presentation/annotations/AnnotationGraphics.h"
#include "presentation/annotations/CGraphicObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 1024;
constexpr int kLines = 500;
constexpr int kPoints = 20;

// Zigzags across the surface, each line a little lower than the one before.
std::vector<std::vector<zolib::Point2>> MakeLines()
{
    std::vector<std::vector<zolib::Point2>> lines(kLines);
    for (int line = 0; line < kLines; ++line) {
        // Every 250 lines the zigzag starts again from the top, one pixel lower.
        const int sweep = line / 250;
        for (int point = 0; point < kPoints; ++point)
            lines[std::size_t(line)].push_back(
                {20.0 + point * 50.0, 10.0 + (line % 250) * 4.0 + (point % 2) * 30.0 + sweep});
    }
    return lines;
}

void DashedPolylinesThroughTheObjectsBesidePenMadeBeforehand(benchmark::State& state)
{
    const gdiplusbench::LayerStarted layer;
    if (!layer.Started()) {
        state.SkipWithError("GDI+ did not start");
        return;
    }
    {
        const gdibench::BenchSurface surface(kSide, kSide);
        GpGraphics* graphics = nullptr;
        if (GdipCreateFromHDC(surface.dc, &graphics) != Gdiplus::Ok) {
            state.SkipWithError("no graphics");
            return;
        }
        presentationbench::SquareView view(kSide);
        const auto lines = MakeLines();
        std::vector<utility::intrusive_ptr<presentation::CGraphicObject>> objects;
        std::vector<std::vector<GpPointF>> mapped;
        for (const auto& points : lines) {
            utility::intrusive_ptr<presentation::CGraphicObject> object(new presentation::CGraphicObject);
            object->graphicType = presentation::CGraphicObject::kTypePolyline;
            object->units = presentation::kUnitsPixel;
            object->points = points;
            object->lineStyle = std::make_unique<presentation::GraphicLineStyle>();
            object->lineStyle->SetDefaults();
            object->lineStyle->patternOnColours[0].colour = 0x00FFFF;
            object->lineStyle->thickness = 1;
            objects.push_back(object);
            std::vector<GpPointF> shown;
            shown.reserve(points.size());
            for (const zolib::Point2& point : points)
                shown.emplace_back(static_cast<float>(point.x), static_cast<float>(point.y));
            mapped.push_back(std::move(shown));
        }
        // The baseline's pens, one per object, made with the same dashes before the timing.
        const std::vector<float> dashes = objects.front()->lineStyle->GetOnDashArray(1.0);
        std::vector<GpPen*> pens;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GpPen* pen = nullptr;
            if (GdipCreatePen1(0xFFFFFF00u, 1.0F, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok ||
                GdipSetPenDashArray(pen, dashes.data(), static_cast<INT>(dashes.size())) != Gdiplus::Ok) {
                state.SkipWithError("no pen");
                break;
            }
            pens.push_back(pen);
        }

        QvBench::Alternate(
            state, "objects", "premade_pens",
            [&] {
                presentation::AnnotationGraphics target(graphics);
                for (const auto& object : objects)
                    object->Draw(target, view, false);
                return target.GetStatus() == Gdiplus::Ok;
            },
            [&] {
                bool drawn = true;
                for (std::size_t i = 0; i < pens.size(); ++i)
                    drawn = GdipDrawLines(graphics, pens[i], mapped[i].data(), kPoints) == Gdiplus::Ok && drawn;
                return drawn;
            });

        for (GpPen* pen : pens)
            GdipDeletePen(pen);
        GdipDeleteGraphics(graphics);
    }
}

BENCHMARK(DashedPolylinesThroughTheObjectsBesidePenMadeBeforehand)->Unit(benchmark::kMillisecond);

}
