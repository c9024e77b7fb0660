// The margin drawer over a real axial image view, after the structure drawer as the view orders
// them: the fine dotted dark pen, one pixel wide and unfilled whatever the structure's state, the
// visibility of a structure and of its margin, and margins only of the view's own series, read
// from the open studies' structures.
#include "tests/views/drawers/structures/StructureScene.h"

#include "views/drawers/CMarginDrawer.h"

#include <memory>

namespace structuredrawertest {
namespace {

using drawertest::PixelTarget;

class MarginDrawing : public StructureScene {
protected:
    void SetUp() override { ASSERT_TRUE(ShowScene()); }

    // A red structure of A with its stored contour (100, 100) to (300, 300) and, when it has one,
    // its margin cut (80, 80) to (320, 320).
    StructurePtr AddWithMargin(const StructureLook& look, const crossreferencetest::SeriesPtr& series = nullptr)
    {
        StructurePtr structure =
            AddStructure(series ? series : a.series, look, {PixelSquare(100, 100, 300, 300)}, true);
        SetMarginCut(structure, {PixelSquare(80, 80, 320, 320)});
        return structure;
    }

    // The structure drawer and then the margin drawer paint into one black DIB.
    std::unique_ptr<PixelTarget> PaintBoth()
    {
        auto target = std::make_unique<PixelTarget>(kPaneSize, kPaneSize);
        views::CStructureDrawer outlines;
        views::CMarginDrawer margins;
        Paint(outlines, *target);
        Paint(margins, *target);
        return target;
    }

    bool MarginAsked() const
    {
        for (const SectionQuestion& question : structures.asked)
            if (question.margin)
                return true;
        return false;
    }
};

TEST_F(MarginDrawing, MarginIsFineDottedDarkAndNeverWidenedOrFilled)
{
    StructureLook look;
    look.margin = true;
    const StructurePtr structure = AddWithMargin(look);
    rois.current = structure;
    a.view->SetEditedStructure(structure);
    PixelTarget target(kPaneSize, kPaneSize);
    views::CMarginDrawer margins;
    Paint(margins, target);
    drawertest::SaveWhenAsked(target, "structure-margin.png");
    // Only the margin: the margin drawer draws no outline of the structure itself.
    ASSERT_EQ(structures.asked.size(), 1u);
    EXPECT_TRUE(structures.asked[0].margin);
    EXPECT_EQ(structures.asked[0].correlation, nullptr);
    EXPECT_EQ(RunOf(target, kDarkRed, {90, 80}, {310, 80}), Drawn::Broken);
    EXPECT_EQ(target.CountOf(kRed), 0);
    // Dots one unit long every four: about a quarter of the edge, and never two rows.
    int dots = 0;
    for (int x = 90; x < 310; ++x)
        dots += target.At(x, 80) == kDarkRed ? 1 : 0;
    EXPECT_GE(dots, 220 / 4 - 2);
    EXPECT_LE(dots, 220 / 2);
    for (int x = 90; x < 310; ++x) {
        EXPECT_NE(target.At(x, 79), kDarkRed) << x;
        EXPECT_NE(target.At(x, 81), kDarkRed) << x;
    }
    int inside = 0;
    for (int y = 85; y <= 315; ++y)
        for (int x = 85; x <= 315; ++x)
            inside += target.At(x, y) != 0 ? 1 : 0;
    EXPECT_EQ(inside, 0);
}

TEST_F(MarginDrawing, VisibilityOfTheStructureAndOfItsMargin)
{
    struct Case {
        const char* name;
        bool visible;
        bool margin;
        bool marginVisible;
        bool outlineDrawn;
        bool marginDrawn;
    };
    const Case cases[] = {
        {"visible with a visible margin", true, true, true, true, true},
        {"hidden margin leaves the outline", true, true, false, true, false},
        {"hidden structure shows neither", false, true, true, false, false},
        {"no margin", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStructures();
        StructureLook look;
        look.visible = c.visible;
        look.margin = c.margin;
        look.marginVisible = c.marginVisible;
        AddWithMargin(look);
        const auto painted = PaintBoth();
        EXPECT_EQ(RunOf(*painted, kRed, {110, 100}, {290, 100}), c.outlineDrawn ? Drawn::Whole : Drawn::None);
        EXPECT_EQ(RunOf(*painted, kDarkRed, {90, 80}, {310, 80}), c.marginDrawn ? Drawn::Broken : Drawn::None);
        EXPECT_EQ(MarginAsked(), c.marginDrawn);
    }
}

TEST_F(MarginDrawing, OnlyTheViewsOwnSeriesShowsMargins)
{
    StructureLook look;
    look.margin = true;
    AddWithMargin(look, b.series);
    // A structure of A that the open study holds but the series' list does not name: its margin
    // shows all the same, as the margins are read from the open studies.
    const StructurePtr unlisted = AddWithMargin(look);
    rois.order.pop_back();
    ShowVois(true);
    const auto painted = PaintBoth();
    // B's structure is carried over as an outline; its margin is not asked for.
    for (const SectionQuestion& question : structures.asked)
        if (question.margin) {
            EXPECT_EQ(question.structure, unlisted.get());
        }
    EXPECT_TRUE(MarginAsked());
    EXPECT_EQ(RunOf(*painted, kDarkRed, {90, 80}, {310, 80}), Drawn::Broken);
}

}
}
