// The cut lines of a source of 1,000 or 5,000 sagittal image planes (geometry only) over a
// 1024 x 1024 view of pydicom's CT_small: every plane's corners met with the view's plane, mapped
// to the view, then ordered, thinned and labelled (labels measured, nothing painted) - beside, in
// the same loop, the same edge-plane intersections (four a plane) in a plain loop. The ratio
// counter is the first over the second; it should stay within 3.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/DrawerOverCtSmall.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/drawers/CCutLinesDrawer.h"
#include "views/drawers/ImagePlaneCrossing.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace cutlinesbench {

constexpr int kSide = 1024;

// The drawer's own finding, ordering, thinning and label placing of the lines of geometries, with
// the painting left out.
class GeometryOnlyDrawer : public views::CCutLinesDrawer {
public:
    // The lines of the images in the view, ordered, thinned and labelled; false when one image
    // did not cross the view's plane.
    bool DrawPlanes(CDC& dc, const std::vector<SourceImage>& images)
    {
        std::vector<CutLine> lines;
        std::optional<CutLine> highlighted;
        if (!CollectCutLinesOf(images, views::FarPlane(), false, nullptr, lines, highlighted) ||
            lines.size() != images.size())
            return false;
        m_labelPrefix = L"CT/2/";
        m_drawnLabels.clear();
        const HGDIOBJ previous = dc.SelectObject(&m_labelFont);
        DrawCollectedCutLines(dc, std::move(lines), highlighted);
        dc.SelectObject(previous);
        return true;
    }

protected:
    void PaintLine(CDC&, POINT, POINT, const LineStyle&) override {}
    void PaintLabel(CDC&, const RECT&, const std::wstring&, COLORREF) override {}
};

class CutLinesScene : public viewbench::DrawerOverCtSmall<GeometryOnlyDrawer> {
public:
    explicit CutLinesScene(int count) : DrawerOverCtSmall(kSide)
    {
        if (!attached)
            return;
        const ImagePlaneGeometry* shown = factoryView->GetPlaneGeometry();
        if (shown == nullptr)
            return;
        // Sagittal planes across the whole width of the image, about one view pixel apart or
        // closer.
        zolib::Point3 corner, rows, columns;
        shown->GetCornerAndAxes(corner, rows, columns);
        planes.reserve(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            ImagePlaneGeometry plane;
            const zolib::Point3 position{corner.x + (k + 0.5) * rows.x / count, corner.y, corner.z + 30};
            if (!plane.SetFromPositionAndOrientation(128, 128, 0.661468, 0.661468, position, {0, 1, 0}, {0, 0, -1}))
                return;
            planes.push_back(plane);
        }
        for (std::size_t k = 0; k < planes.size(); ++k)
            images.push_back({&planes[k], static_cast<int>(k) + 1, false});
        viewPlane = views::GetImagePlane(*factoryView);
        ready = true;
    }
    std::vector<ImagePlaneGeometry> planes;
    std::vector<views::CCutLinesDrawer::SourceImage> images;
    zolib::Plane viewPlane;
    bool ready = false;
};

// The number of planes is the benchmark's argument.
void CutLinesOfPlanesBesideTheirEdgeIntersections(benchmark::State& state)
{
    CutLinesScene scene(static_cast<int>(state.range(0)));
    viewbench::SectionDC target(kSide, kSide);
    if (!viewbench::ReadyToDraw(state, scene.ready, target, kSide))
        return;
    // The corners as the drawer meets them, made once: the plain loop does only the meeting.
    std::vector<std::array<zolib::Point3, 4>> corners;
    for (const ImagePlaneGeometry& plane : scene.planes) {
        const auto four = views::ImageCornersInView(plane, nullptr);
        if (!four) {
            state.SkipWithError("a plane without corners");
            return;
        }
        corners.push_back(*four);
    }
    QvBench::Alternate(
        state, "cutlines", "intersections", [&] { return scene.drawer.DrawPlanes(target.dc, scene.images); },
        [&] {
            int met = 0;
            for (const auto& four : corners) {
                zolib::Point3 point;
                met += scene.viewPlane.IntersectSegment(four[0], four[1], point);
                met += scene.viewPlane.IntersectSegment(four[0], four[2], point);
                met += scene.viewPlane.IntersectSegment(four[3], four[1], point);
                met += scene.viewPlane.IntersectSegment(four[3], four[2], point);
                benchmark::DoNotOptimize(point);
            }
            benchmark::DoNotOptimize(met);
            return met > 0;
        });
}

BENCHMARK(CutLinesOfPlanesBesideTheirEdgeIntersections)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
}
