// The scale bar in a real print cell showing mammograms made of pydicom's CT_small (0.661468 mm
// pixels): the mammography templates put it in the left-bottom cell; a mammogram whose left edge
// is posterior has the grid mirrored, and the bar, now in the right column, starts at its
// rectangle's left edge, while in the left column it keeps the inset; so with the bar alone in its
// cell and with the built-in templates, where it is the last item under the cell's other texts.
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "tests/views/drawers/PrintCellTextsScene.h"
#include "tests/views/drawers/mammoruler/MammoRulerScene.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <optional>

namespace mammorulertest {
namespace {

// A cell of 1440 pixels: its print font is 1440 / -40 = -36 pixels high, the tests' font.
constexpr int kCell = 1440;

class MammoRulerPrintCell : public drawertest::PrintCellTextsScene {
protected:
    // Made before the cell's drawers, which take the colour when they are made.
    drawertest::TextSettingsScope colours{kGreen};
};

TEST_F(MammoRulerPrintCell, InTheMirroredRightColumnTheBarStartsAtItsRectanglesLeftEdge)
{
    drawertest::TemplatesScope::Cells barAlone{};
    barAlone[0][2] = L"7";
    // The rows of the image run to the patient's front (left edge posterior) or back.
    const ImagePtr posterior = ImportCopy({"(0008,0060)=MG", "(0020,0037)=0\\-1\\0\\0\\0\\-1"}, "mg-posterior.dcm");
    const ImagePtr anterior = ImportCopy({"(0008,0060)=MG", "(0020,0037)=0\\1\\0\\0\\0\\-1"}, "mg-anterior.dcm");
    ASSERT_TRUE(posterior && anterior);
    DPView* cell = MakeCell();
    ASSERT_NE(cell, nullptr);
    cell->MoveWindow(0, 0, kCell, kCell, FALSE);

    struct Case {
        const char* name;
        // The templates of the mammography kind; null for the built-in ones.
        const drawertest::TemplatesScope::Cells* templates;
        const ImagePtr& image;
        bool mirrored;
        // Where the first tick lies right of the bar's rectangle: m + w + w / 2 = 4 + 3 + 1
        // outside the right column.
        int inset;
    };
    constexpr int kLeftInset = kInset + kPen + kPen / 2;
    const Case cases[] = {
        {"a posterior left edge", &barAlone, posterior, true, 0},
        {"an anterior left edge", &barAlone, anterior, false, kLeftInset},
        {"a posterior left edge again", &barAlone, posterior, true, 0},
        {"the built-in templates, a posterior left edge", nullptr, posterior, true, 0},
        {"the built-in templates, an anterior left edge", nullptr, anterior, false, kLeftInset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<drawertest::TemplatesScope> templates;
        if (c.templates != nullptr)
            templates.emplace(Settings::kMammographyViewKind, *c.templates);
        // The cell makes its drawers again from the templates, as after a change of the settings.
        cell->OnRebuildDrawersNotification(0, 0);
        cell->ShowObject(At(c.image), 0, false, false);
        ASSERT_TRUE(cell->IsMammography());
        Paint(*cell);
        views::CInformationContainerDrawer* container = drawertest::ContainerOf(*cell);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->IsMirrored(), c.mirrored);
        auto* bar = drawertest::ChildOf<views::CMammoRulerDrawer>(*cell);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetTextFontHeight(), kFontHeight);
        EXPECT_EQ(bar->GetColumn(), c.mirrored ? 2 : 0);
        EXPECT_EQ(bar->IsInRightColumn(), c.mirrored);
        // The image fills the cell: 1440 pixels show 128 of 0.661468 mm, 84.67 mm, 170.08
        // pixels a centimetre; the fifth centimetre at 850 lies right of the centre 720.
        EXPECT_EQ(bar->GetText(), L"10mm");
        EXPECT_EQ(drawertest::JsonOf(*bar)["text"].asString(), "10mm");
        constexpr int kLength = 170;

        PixelTarget t(kCell, kCell);
        ASSERT_EQ(cell->DrawContent(&t.dc, views::kDrawStateReady), S_OK);
        if (c.mirrored)
            drawertest::SaveWhenAsked(t, "mammo-ruler-print-cell-mirrored.png");
        const RECT rect = bar->GetRect();
        // The bar stands at the bottom of the grid's column.
        if (c.mirrored) {
            EXPECT_GT(rect.left, kCell / 2);
        } else {
            EXPECT_LT(rect.right, kCell / 2);
        }
        const int x0 = rect.left + c.inset;
        const int y = rect.bottom - 9;
        const std::uint32_t green = PixelOf(kGreen);
        // The base line from the first tick to the last, each end capped one pixel beyond.
        EXPECT_NE(t.At(x0 - 2, y), green);
        EXPECT_EQ(t.At(x0 - 1, y), green);
        EXPECT_EQ(t.At(x0, y), green);
        EXPECT_EQ(t.At(x0 + kLength / 2, y), green);
        EXPECT_EQ(t.At(x0 + kLength + 1, y), green);
        EXPECT_NE(t.At(x0 + kLength + 2, y), green);
        for (const int x : {x0, x0 + kLength}) {
            EXPECT_EQ(t.At(x, y - kTick - 1), green) << x;
            EXPECT_NE(t.At(x, y - kTick - 2), green) << x;
        }
    }
}

}
}
