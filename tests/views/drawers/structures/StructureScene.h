#pragma once
// The scene of the structure and margin drawer tests: the cross-reference scene's two series (A
// axial, B sagittal, each in the image view of a pane of its own), test structures of both, the
// ROI answers of their colours, flags and margins, and the structure handler's answers of where a
// geometry cuts a view's plane, given as polygons in normalised image coordinates worked out by
// hand in client pixels of A's view, whose 128 x 128 image fills its square client area (checked by
// the fixture). The drawers under test are attached to A's view and paint into a black DIB.
#include "frames/neighbours/Rois.h"
#include "settings/CachedGetters.h"
#include "studies/StudyContainerFactory.h"
#include "tests/views/StandInHandle.h"
#include "tests/views/ToolsHandlerStandIn.h"
#include "tests/views/drawers/CrossReferenceScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CStructureDrawer.h"
#include "views/neighbours/Structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace structuredrawertest {

using StructurePtr = utility::intrusive_ptr<IStructure>;
using CountedSeries = utility::intrusive_ptr<odm::Series>;

// The test structures' red as the DIB holds it, and its dark colour (255 / 1.4 = 182.1).
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kDarkRed = 0xB60000;

class TestStructure final : public IStructure {
public:
    explicit TestStructure(std::wstring name) : m_name(std::move(name)) {}
    std::wstring GetName() override { return m_name; }
    bool HasGeometry() override { return geometry; }

    bool geometry = true;

private:
    std::wstring m_name;
};

// What the ROI answers tell of one structure.
struct StructureLook {
    CountedSeries series;
    std::uint32_t colorValue = 0x00FF0000; // red
    bool visible = true;
    bool margin = false;
    bool marginVisible = true;
    std::uint32_t marginColorValue = 0x4000FF00;
    int displayMode = 1;
    int marginDisplayMode = 2;
};

class RoiAnswers final : public RoiStandIn {
public:
    // The structures in their containers' order.
    std::vector<StructurePtr> order;
    std::map<const IStructure*, StructureLook> looks;
    StructurePtr current;

    std::vector<StructurePtr> GetStructuresForSeries(const CountedSeries& series) override
    {
        std::vector<StructurePtr> found;
        for (const StructurePtr& structure : order)
            if (looks[structure.get()].series == series)
                found.push_back(structure);
        return found;
    }
    CountedSeries GetStructureImages(IStructure& structure) override { return looks[&structure].series; }
    StructurePtr GetCurrentStructure() override { return current; }
    std::uint32_t GetColorValue(IStructure& structure) override { return looks[&structure].colorValue; }
    int GetDisplayMode(IStructure& structure) override { return looks[&structure].displayMode; }
    bool IsVisible(IStructure& structure) override { return looks[&structure].visible; }
    bool HasMargin(IStructure& structure) override { return looks[&structure].margin; }
    bool IsMarginVisible(IStructure& structure) override { return looks[&structure].marginVisible; }
    std::uint32_t GetMarginColorValue(IStructure& structure) override { return looks[&structure].marginColorValue; }
    int GetMarginDisplayMode(IStructure& structure) override { return looks[&structure].marginDisplayMode; }
};

// One question the structure handler was asked.
struct SectionQuestion {
    const IStructure* structure = nullptr;
    bool margin = false;
    const odm::CorrelationBase_C* correlation = nullptr;
};

class StructureAnswers final : public views::StructureStandIn {
public:
    // The cut of each geometry (structure, margin); a geometry without an entry fails.
    std::map<std::pair<const IStructure*, bool>, views::SectionContours> sections;
    std::vector<SectionQuestion> asked;
    bool hasBrush = false;
    bool brushActive = false;
    std::vector<const CBaseView*> brushDraws;

    bool GetSectionContours(CBaseView&, const views::StructureGeometry& geometry,
                            const odm::CorrelationBase_C* correlation, const ImagePlaneGeometry&,
                            views::SectionContours& contours) override
    {
        asked.push_back({geometry.structure.get(), geometry.margin, correlation});
        const auto found = sections.find({geometry.structure.get(), geometry.margin});
        if (found == sections.end())
            return false;
        contours = found->second;
        return true;
    }
    CMouseTool* GetRoiBrushTool(CToolsHandler&) override { return hasBrush ? Brush() : nullptr; }
    bool IsRoiBrushToolActiveOn(CMouseTool& tool, CBaseView&) override { return &tool == Brush() && brushActive; }
    void DrawRoiBrushTool(CMouseTool& tool, CBaseView& view, CDC&) override
    {
        EXPECT_EQ(&tool, Brush());
        brushDraws.push_back(&view);
    }

private:
    CMouseTool* Brush() { return viewstest::StandInHandle<CMouseTool>(&m_brush); }
    int m_brush = 0;
};

// The structures of the open study as the test lists them.
class SceneStructures final : public IStructuresContainer {
public:
    explicit SceneStructures(std::shared_ptr<std::vector<StructurePtr>> held) : m_held(std::move(held)) {}
    void Clear() override {}
    bool IsChanged() override { return false; }
    StructureList GetAll() override { return StructureList(*m_held); }
    std::uint64_t GetCount() override { return m_held->size(); }
    bool HasStructureWithName(const std::wstring&) override { return false; }
    void SetModified(bool) override {}
    bool IsModified() override { return false; }

private:
    std::shared_ptr<std::vector<StructurePtr>> m_held;
};

class StructureScene : protected viewstest::ToolsHandlerStandIn, public crossreferencetest::CrossReferenceScene {
protected:
    StructureScene()
    {
        StudyContainerFactory factory;
        factory.structures = [held = openStructures](Study_C&) { return std::make_unique<SceneStructures>(held); };
        StudyContainerFactory::Register(factory);
    }
    ~StructureScene() override
    {
        StudyContainerFactory::Register({});
        Settings::Set3DViewShowVoisFromCorrelatedSeries(m_showVois);
    }

    // A and B shown (A at its image 7), the identity registration from B to A, and the test's
    // answers standing in.
    [[nodiscard]] bool ShowScene()
    {
        if (!ShowAAndB(7))
            return false;
        RegisterIdentity(b.series, a.series);
        // The image fills the view's square client area from its corner.
        RECT client{};
        a.view->GetClientRect(&client);
        const POINT origin = a.view->NormalizedToViewPoint({0, 0});
        const POINT far = a.view->NormalizedToViewPoint({1, 1});
        EXPECT_EQ(origin.x, 0);
        EXPECT_EQ(origin.y, 0);
        EXPECT_EQ(far.x, client.right);
        EXPECT_EQ(far.y, client.bottom);
        m_pixel = 1.0 / client.right;
        return origin.x == 0 && origin.y == 0 && far.x == client.right && far.y == client.bottom;
    }

    // A point and a square outline given in client pixels of A's view, in normalised coordinates.
    zolib::Point2 AtPixel(double x, double y) const { return {x * m_pixel, y * m_pixel}; }
    zolib::Polygon PixelSquare(int x0, int y0, int x1, int y1) const
    {
        zolib::Polygon polygon;
        polygon.AddPoint(AtPixel(x0, y0));
        polygon.AddPoint(AtPixel(x1, y0));
        polygon.AddPoint(AtPixel(x1, y1));
        polygon.AddPoint(AtPixel(x0, y1));
        return polygon;
    }

    // A new structure of the series with the look, last in its container, with the cut of its
    // geometry (and, when given, of its margin) on every plane.
    StructurePtr AddStructure(const crossreferencetest::SeriesPtr& series, StructureLook look,
                              std::vector<zolib::Polygon> polygons, bool stored = false, bool flagged = false)
    {
        StructurePtr structure(new TestStructure(L"Structure " + std::to_wstring(rois.order.size() + 1)));
        look.series = CountedSeries(static_cast<odm::Series*>(series.get()));
        rois.order.push_back(structure);
        rois.looks[structure.get()] = look;
        openStructures->push_back(structure);
        structures.sections[{structure.get(), false}] = views::SectionContours{std::move(polygons), stored, flagged};
        return structure;
    }
    // No structures, no cuts, no questions and no current structure.
    void ClearStructures()
    {
        rois.order.clear();
        rois.looks.clear();
        rois.current = nullptr;
        openStructures->clear();
        structures.sections.clear();
        structures.asked.clear();
    }
    void SetMarginCut(const StructurePtr& structure, std::vector<zolib::Polygon> polygons)
    {
        structures.sections[{structure.get(), true}] = views::SectionContours{std::move(polygons), false, false};
    }

    // The drawer attached to A's view paints into a fresh black DIB of the view's size.
    void Paint(views::CStructureDrawer& drawer, drawertest::PixelTarget& target)
    {
        ASSERT_TRUE(drawer.Attach(a.view));
        drawer.Draw(&target.dc);
        drawer.Detach();
    }

    void ShowVois(bool on) { Settings::Set3DViewShowVoisFromCorrelatedSeries(on); }

    // What the open study's structures container holds.
    std::shared_ptr<std::vector<StructurePtr>> openStructures = std::make_shared<std::vector<StructurePtr>>();
    RoiAnswers rois;
    StructureAnswers structures;
    const app::ServiceOverride<RoiServices> roiOverride{OverrideRoiServices(rois)};
    const app::ServiceOverride<views::StructureServices> structureOverride{
        views::OverrideStructureServices(structures)};

private:
    double m_pixel = 0;
    bool m_showVois = Settings::Get3DViewShowVoisFromCorrelatedSeries();
};

// How a run of pixels along a row or column is drawn in a colour.
enum class Drawn { None, Broken, Whole };
inline Drawn RunOf(const drawertest::PixelTarget& target, std::uint32_t colour, POINT from, POINT to)
{
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    int hits = 0;
    for (int i = 0; i <= steps; ++i) {
        const int x = from.x + (to.x - from.x) * i / steps;
        const int y = from.y + (to.y - from.y) * i / steps;
        hits += target.At(x, y) == colour ? 1 : 0;
    }
    return hits == 0 ? Drawn::None : hits == steps + 1 ? Drawn::Whole : Drawn::Broken;
}

}
