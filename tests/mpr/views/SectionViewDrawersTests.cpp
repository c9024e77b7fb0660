// The overlay drawers of a section view made in a working area's pane: the kinds asked of the
// drawer factory in painting order, the section kind's square only in the inner area of an
// embedded working area, the drawers it keeps hold of, and a drawer the list refuses deleted at
// once and never kept.
#include "mpr/views/CSectionView.h"
#include "platform/mfc/core/CRect.h"
#include "tests/mpr/SectionScene.h"
#include "tests/mpr/views/SectionViewDepthScene.h"
#include "tests/mpr/views/SectionViewPaintScene.h"
#include "views/drawers/CDrawer.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace mprtest {
namespace {

using views::DrawerKind;

class SectionViewDrawers : public SectionViewDepthScene<SectionScene> {
protected:
    void TearDown() override
    {
        if (view && view->GetSafeHwnd() != nullptr)
            view->DestroyWindow();
        view.reset();
        SectionViewDepthScene<SectionScene>::TearDown();
    }

    // A view made in the pane (outside its cells) with an area of that kind; its drawers are
    // made as its window is.
    PaintedSectionView& Make(std::int32_t areaKind, std::optional<DrawerKind> refused = std::nullopt)
    {
        if (view && view->GetSafeHwnd() != nullptr)
            view->DestroyWindow();
        area->SetHostMode(areaKind);
        view = std::make_unique<PaintedSectionView>();
        view->refused = refused;
        view->SetPane(pane);
        EXPECT_TRUE(view->Create(nullptr, L"", CSectionView::kSectionViewStyle, CRect(0, 0, 200, 200), pane,
                                 CSectionView::kSectionViewControlId));
        return *view;
    }

    std::unique_ptr<PaintedSectionView> view;
};

// The kinds in painting order, the square's left out.
const std::vector<DrawerKind> kOrderWithoutSquare{
    DrawerKind::Ruler,        DrawerKind::CutLines,     DrawerKind::ReferenceLine, DrawerKind::CroppingCube,
    DrawerKind::Section,      DrawerKind::Structure,    DrawerKind::Margin,        DrawerKind::CprPath,
    DrawerKind::SectionLines, DrawerKind::Measurements, DrawerKind::RoiConstrain,  DrawerKind::InformationContainer,
};

std::vector<DrawerKind> WithSquare(std::vector<DrawerKind> kinds)
{
    kinds.insert(kinds.end() - 1, DrawerKind::SectionViewTypeRectangle);
    return kinds;
}

std::vector<DrawerKind> Without(std::vector<DrawerKind> kinds, DrawerKind gone)
{
    kinds.erase(std::remove(kinds.begin(), kinds.end(), gone), kinds.end());
    return kinds;
}

TEST_F(SectionViewDrawers, TheFactoryIsAskedInPaintingOrderAndTheSquareOnlyInAnEmbeddedInnerArea)
{
    struct Case {
        const char* name;
        std::int32_t areaKind;
        std::vector<DrawerKind> asked;
    };
    const Case cases[] = {
        {"a working area of its own", 0, kOrderWithoutSquare},
        {"a working area of another use", 1, kOrderWithoutSquare},
        {"the inner area of an embedded working area", CWorkingAreaWnd::kEmbeddedHostMode,
         WithSquare(kOrderWithoutSquare)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedSectionView& made = Make(c.areaKind);
        EXPECT_EQ(made.asked, c.asked);
        // Every kind that has a drawer is listed in that order; the factory makes no drawer of
        // the curved reformation's paths yet.
        EXPECT_EQ(made.ListedKinds(), Without(c.asked, DrawerKind::CprPath));
    }
}

TEST_F(SectionViewDrawers, TheCubeSectionAndReferenceLineDrawersAreKeptUnlessRefusedWhichDeletesThem)
{
    struct Case {
        const char* name;
        std::optional<DrawerKind> refused;
    };
    const Case cases[] = {
        {"none refused", std::nullopt},
        {"the cropping cube refused", DrawerKind::CroppingCube},
        {"the 3D section refused", DrawerKind::Section},
        {"the reference line refused", DrawerKind::ReferenceLine},
        {"the corner texts refused", DrawerKind::InformationContainer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedSectionView& made = Make(0, c.refused);
        const auto kept = [&](DrawerKind kind) -> views::CDrawer* {
            return c.refused == kind ? nullptr : made.Listed(kind);
        };
        EXPECT_EQ(made.refusedDeleted, c.refused.has_value());
        // Deleted at once, before the list asks for the next kind (the corner texts come last).
        if (c.refused && *c.refused != DrawerKind::InformationContainer) {
            EXPECT_TRUE(made.refusedDeletedWhenNextAsked);
        }
        if (c.refused) {
            EXPECT_EQ(made.Listed(*c.refused), nullptr);
            // Asked once, never again: the list goes on with the next kind.
            EXPECT_EQ(std::count(made.asked.begin(), made.asked.end(), *c.refused), 1);
        }
        EXPECT_EQ(made.GetCroppingBoxDrawer(), kept(DrawerKind::CroppingCube));
        EXPECT_EQ(made.GetSectionDrawer(), kept(DrawerKind::Section));
        EXPECT_EQ(static_cast<views::CDrawer*>(made.GetReferenceLineDrawer()), kept(DrawerKind::ReferenceLine));
        if (!c.refused) {
            EXPECT_NE(made.GetReferenceLineDrawer(), nullptr);
        }
        EXPECT_EQ(made.ListedKinds().size(), kOrderWithoutSquare.size() - 1 - (c.refused ? 1 : 0));
    }
}

TEST_F(SectionViewDrawers, OnlyTheFirstCubeAndSectionAreKeptAndARebuiltListKeepsItsOwn)
{
    PaintedSectionView& made = Make(0);
    views::CDrawer* cube = made.GetCroppingBoxDrawer();
    views::CDrawer* section = made.GetSectionDrawer();
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(made.AddDrawer(std::make_unique<KindDrawer>(DrawerKind::CroppingCube, false)));
    EXPECT_TRUE(made.AddDrawer(std::make_unique<KindDrawer>(DrawerKind::Section, false)));
    EXPECT_EQ(made.GetCroppingBoxDrawer(), cube);
    EXPECT_EQ(made.GetSectionDrawer(), section);

    // A refused drawer of a kept kind leaves the kept one as it is.
    bool deleted = false;
    EXPECT_FALSE(made.AddDrawer(std::make_unique<KindDrawer>(DrawerKind::CroppingCube, true, &deleted)));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(made.GetCroppingBoxDrawer(), cube);

    // Emptied, the view keeps nothing; made again, it keeps the new list's drawers.
    made.RemoveAllDrawers();
    EXPECT_EQ(made.GetCroppingBoxDrawer(), nullptr);
    EXPECT_EQ(made.GetSectionDrawer(), nullptr);
    EXPECT_EQ(made.GetReferenceLineDrawer(), nullptr);
    made.CreateDrawers();
    EXPECT_EQ(made.GetCroppingBoxDrawer(), made.Listed(DrawerKind::CroppingCube));
    EXPECT_NE(made.GetCroppingBoxDrawer(), nullptr);
    EXPECT_EQ(static_cast<views::CDrawer*>(made.GetReferenceLineDrawer()), made.Listed(DrawerKind::ReferenceLine));
}

}
}
