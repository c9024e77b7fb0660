// The structure drawer over a 1024 x 1024 image view of pydicom's CT_small: 50 structures, each
// cut by the view's plane in one outline of 500 vertices (no stored contour in the plane, so the
// dark dashed geometric pen), asked of the structure handler's answers, mapped to the view and
// drawn - beside, in the same loop, the same vertices drawn as plain solid polylines. The ratio
// counter is the first over the second; it should stay within 3. The first includes what the
// drawer does on every paint besides drawing: taking the handler's copy of the polygons and
// mapping them to view points, which the polylines had done once before the loop.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/DrawerOverCtSmall.h"
#include "frames/neighbours/Rois.h"
#include "platform/gdi/PenFunctions.h"
#include "views/drawers/CStructureDrawer.h"
#include "views/neighbours/Structures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <vector>

namespace structurebench {

constexpr int kSide = 1024;
constexpr int kStructures = 50;
constexpr int kVertices = 500;

class Structure final : public IStructure {
public:
    std::wstring GetName() override { return L"Structure"; }
    bool HasGeometry() override { return true; }
};

// Every structure belongs to the view's series, visible, in a colour of its own.
class Rois final : public RoiStandIn {
public:
    std::vector<utility::intrusive_ptr<IStructure>> structures;
    std::map<const IStructure*, std::uint32_t> colours;
    std::vector<utility::intrusive_ptr<IStructure>> GetStructuresForSeries(
        const utility::intrusive_ptr<odm::Series>&) override
    {
        return structures;
    }
    std::uint32_t GetColorValue(IStructure& structure) override { return colours[&structure]; }
    bool IsVisible(IStructure&) override { return true; }
};

// The handler's cached cut of each structure: an outline in normalised image coordinates.
class Cuts final : public views::StructureStandIn {
public:
    std::map<const IStructure*, views::SectionContours> cuts;
    bool GetSectionContours(CBaseView&, const views::StructureGeometry& geometry, const odm::CorrelationBase_C*,
                            const ImagePlaneGeometry&, views::SectionContours& contours) override
    {
        const auto found = cuts.find(geometry.structure.get());
        if (found == cuts.end())
            return false;
        contours = found->second;
        return true;
    }
};

class StructureScene : public viewbench::DrawerOverCtSmall<views::CStructureDrawer> {
public:
    StructureScene() : DrawerOverCtSmall(kSide)
    {
        if (!attached)
            return;
        // Wavy rings around the image's centre, 500 vertices each, of radii spread over the view.
        for (int s = 0; s < kStructures; ++s) {
            const utility::intrusive_ptr<IStructure> structure(new Structure);
            rois.structures.push_back(structure);
            rois.colours[structure.get()] = 0xBF000000 | static_cast<std::uint32_t>(0x40 + 3 * s) << 16 | 0x8020;
            zolib::Polygon outline;
            const double radius = 0.05 + 0.4 * s / kStructures;
            for (int k = 0; k < kVertices; ++k) {
                const double angle = 2 * std::numbers::pi * k / kVertices;
                const double r = radius * (1 + 0.05 * std::sin(7 * angle));
                outline.AddPoint({0.5 + r * std::cos(angle), 0.5 + r * std::sin(angle)});
            }
            cuts.cuts[structure.get()] = views::SectionContours{{outline}, false, false};
            // The same outline closed in view pixels, for the plain polylines.
            std::vector<zolib::Point2> closed = outline.GetPoints();
            closed.push_back(closed.front());
            polylines.push_back(factoryView->NormalizedToViewPoints(closed));
        }
        ready = true;
    }
    Rois rois;
    Cuts cuts;
    const app::ServiceOverride<RoiServices> roiOverride{OverrideRoiServices(rois)};
    const app::ServiceOverride<views::StructureServices> cutOverride{views::OverrideStructureServices(cuts)};
    std::vector<std::vector<POINT>> polylines;
    bool ready = false;
};

void DashedStructureOutlinesBesideSolidPolylines(benchmark::State& state)
{
    StructureScene scene;
    viewbench::SectionDC target(kSide, kSide);
    if (!viewbench::ReadyToDraw(state, scene.ready, target, kSide))
        return;
    const auto drawPolylines = [&] {
        bool all = true;
        for (std::size_t s = 0; s < scene.polylines.size(); ++s) {
            const platform::GdiHandle<HPEN> pen(::CreatePen(
                PS_SOLID, 1, views::CStructureDrawer::ColorOf(scene.rois.GetColorValue(*scene.rois.structures[s]))));
            const HGDIOBJ previous = target.dc.SelectObject(static_cast<HGDIOBJ>(pen.Get()));
            const std::vector<POINT>& points = scene.polylines[s];
            all = target.dc.Polyline(points.data(), static_cast<int>(points.size())) != FALSE && all;
            target.dc.SelectObject(previous);
        }
        return all;
    };
    // The loop must time the dark dashed pen: one paint of each into the cleared section first.
    // Every pixel the drawer lights is in a structure's dark colour, and its dashes of 5 on and 5
    // off light about half the pixels that the solid polylines of the same vertices light.
    std::set<std::uint32_t> darkColours;
    for (const auto& structure : scene.rois.structures)
        darkColours.insert(
            static_cast<std::uint32_t>(views::CStructureDrawer::DarkColorOf(scene.rois.GetColorValue(*structure))));
    // The pixels lit in the section and how many of them are in a dark colour; the section is
    // cleared again.
    struct Lit {
        std::size_t pixels = 0;
        std::size_t dark = 0;
    };
    auto* bytes = static_cast<unsigned char*>(target.bits);
    const std::size_t size = std::size_t{3} * kSide * kSide;
    const auto takeLit = [&] {
        ::GdiFlush();
        Lit lit;
        for (std::size_t i = 0; i < size; i += 3) {
            const std::uint32_t colour = RGB(bytes[i + 2], bytes[i + 1], bytes[i]);
            lit.pixels += colour != 0 ? 1 : 0;
            lit.dark += colour != 0 && darkColours.contains(colour) ? 1 : 0;
        }
        std::fill(bytes, bytes + size, 0);
        return lit;
    };
    scene.drawer.Draw(&target.dc);
    const Lit dashed = takeLit();
    const Lit solid = drawPolylines() ? takeLit() : Lit{};
    state.counters["dashed_pixels"] = static_cast<double>(dashed.pixels);
    state.counters["solid_pixels"] = static_cast<double>(solid.pixels);
    if (solid.pixels < std::size_t{kStructures} * 100 || dashed.pixels * 4 < solid.pixels ||
        dashed.pixels * 3 > solid.pixels * 2) {
        state.SkipWithError("the drawer did not draw the outlines dashed");
        return;
    }
    if (dashed.dark != dashed.pixels) {
        state.SkipWithError("the drawer drew the outlines in other colours than the dark ones");
        return;
    }
    QvBench::Alternate(
        state, "structures", "polylines",
        [&] {
            scene.drawer.Draw(&target.dc);
            return true;
        },
        drawPolylines);
}

BENCHMARK(DashedStructureOutlinesBesideSolidPolylines)->Unit(benchmark::kMicrosecond);
}
