// A section view of the CT fixture painted as the selected view of its pane's cell: the ROI
// constraint polygon it carries, drawn while its corners span an area and discarded otherwise,
// and the whole picture with its drawers, the section kind's square in the top-right corner in
// an embedded working area's inner area only (kept as a screenshot when asked).
#include "mpr/neighbours/Structures.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/SeriesSubset.h"
#include "settings/PaneFrameSettings.h"
#include "tests/WindowScreenshot.h"
#include "tests/mpr/SectionScene.h"
#include "tests/mpr/views/SectionViewDepthScene.h"
#include "tests/mpr/views/SectionViewPaintScene.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using gditest::MemorySurface;

// The application's constraint polygon: carried by `carrier` with `corners`; its drawings and
// discards counted.
class ConstraintPolygon final : public mpr::StructureStandIn {
public:
    CBaseView* GetConstraintPolygonView() override { return carrier; }
    void DiscardConstraintPolygon() override { ++discards; }
    std::vector<zolib::Point2> GetConstraintPolygonPoints() override { return corners; }
    void DrawConstraintPolygon(CBaseView& view, CDC&) override
    {
        drawnIn.push_back(&view);
        drawerPaintsBefore.push_back(drawerPaints != nullptr ? *drawerPaints : -1);
    }
    CBaseView* carrier = nullptr;
    std::vector<zolib::Point2> corners;
    int discards = 0;
    std::vector<CBaseView*> drawnIn;
    // The paints of a drawer of the view, and how many it had made when the polygon was drawn.
    const int* drawerPaints = nullptr;
    std::vector<int> drawerPaintsBefore;
};

class SectionViewPaintInPane : public SectionViewDepthScene<SectionScene> {
protected:
    void SetUp() override
    {
        SectionViewDepthScene<SectionScene>::SetUp();
        series = ImportCtVolume();
        ASSERT_TRUE(series);
    }
    importtest::SeriesPtr series;
};

TEST_F(SectionViewPaintInPane, TheSelectedViewDrawsItsConstraintPolygonOnlyWhileItSpansAnArea)
{
    CSectionView* selected = ShownInCell(odm::SeriesSubset(series));
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(selected->IsSelectedInPane());
    CSectionView* beside = Beside(series);
    ASSERT_NE(beside, nullptr);
    ASSERT_FALSE(beside->IsSelectedInPane());
    // The polygon is drawn over the drawers.
    int drawerPaints = 0;
    ASSERT_TRUE(
        selected->AddDrawer(std::make_unique<KindDrawer>(views::DrawerKind::Unknown, false, nullptr, &drawerPaints)));

    const std::vector<zolib::Point2> triangle{{0.2, 0.2}, {0.8, 0.2}, {0.5, 0.7}};
    struct Case {
        const char* name;
        CSectionView* painted;
        CSectionView* carrier;
        std::vector<zolib::Point2> corners;
        bool drawn;
        bool discarded;
    };
    const Case cases[] = {
        {"a triangle", selected, selected, triangle, true, false},
        {"a triangle turning the other way", selected, selected, {triangle[2], triangle[1], triangle[0]}, true, false},
        {"a bow-tie, its halves turning opposite ways",
         selected,
         selected,
         {{0.2, 0.2}, {0.8, 0.8}, {0.8, 0.2}, {0.2, 0.8}},
         true,
         false},
        {"two corners", selected, selected, {{0.2, 0.2}, {0.8, 0.8}}, false, true},
        {"three corners on one line", selected, selected, {{0.2, 0.2}, {0.5, 0.5}, {0.8, 0.8}}, false, true},
        {"four corners, two of them the same, on one line",
         selected,
         selected,
         {{0.1, 0.3}, {0.4, 0.3}, {0.4, 0.3}, {0.9, 0.3}},
         false,
         true},
        {"no polygon", selected, nullptr, triangle, false, false},
        {"carried by another view", selected, beside, triangle, false, false},
        {"in a view that is not the selected one", beside, beside, triangle, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstraintPolygon polygon;
        polygon.carrier = c.carrier;
        polygon.corners = c.corners;
        polygon.drawerPaints = &drawerPaints;
        drawerPaints = 0;
        const auto structures = mpr::OverrideStructureServices(polygon);
        RECT client{};
        c.painted->GetClientRect(&client);
        MemorySurface surface(client.right, client.bottom);
        SurfaceDc dc(surface);
        EXPECT_EQ(c.painted->DrawContent(dc.get(), views::kDrawStateReady), S_OK);
        EXPECT_EQ(polygon.drawnIn, c.drawn ? std::vector<CBaseView*>{c.painted} : std::vector<CBaseView*>{});
        EXPECT_EQ(polygon.discards, c.discarded ? 1 : 0);
        if (c.drawn) {
            EXPECT_EQ(polygon.drawerPaintsBefore, std::vector<int>{1});
        }
    }
}

TEST_F(SectionViewPaintInPane, TheKindsSquareShowsOnlyInAnEmbeddedWorkingAreasInnerArea)
{
    struct Case {
        const char* name;
        std::int32_t areaKind;
        bool square;
    };
    const Case cases[] = {
        {"a working area of its own", 0, false},
        {"the inner area of an embedded working area", CWorkingAreaWnd::kEmbeddedHostMode, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area->SetHostMode(c.areaKind);
        // The cell's view is made anew by the segment, the section view in its place.
        ASSERT_TRUE(pane->SetGrid(0, 0));
        ASSERT_TRUE(pane->SetGrid(1, 1));
        ASSERT_TRUE(pane->SelectView(0));
        CSectionView* view = ShownInCell(odm::SeriesSubset(series));
        ASSERT_NE(view, nullptr);
        view->SetSectionKind(1);
        view->Invalidate(FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
        qvtest::SaveWhenAsked(
            view->GetSafeHwnd(),
            (std::string("section-view-painted-area-") + std::to_string(c.areaKind) + ".png").c_str());
        RECT client{};
        view->GetClientRect(&client);
        MemorySurface surface(client.right, client.bottom);
        SurfaceDc dc(surface);
        ASSERT_EQ(view->DrawContent(dc.get(), views::kDrawStateReady), S_OK);
        // The top-right corner pixel and the one beside it: the kind's frame colour fills the
        // square there, whatever its size.
        const COLORREF kindColour = Settings::GetFrameMPRColorA();
        EXPECT_EQ(surface.At(client.right - 1, 0) == kindColour, c.square);
        EXPECT_EQ(surface.At(client.right - 2, 1) == kindColour, c.square);
        // The rest of the corners keep the section's picture or the background.
        EXPECT_NE(surface.At(0, 0), kindColour);
    }
}

}
}
