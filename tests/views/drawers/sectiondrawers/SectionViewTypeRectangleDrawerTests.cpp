// The section kind square: its side from the set size at the display's image scale, bounded by a
// twentieth of the view; its colour by the section's kind; drawn only on section views (CPR
// transversal views among them) whose section has a kind, whether the drawer is shown or not.
#include "tests/views/drawers/sectiondrawers/SectionDrawerScene.h"

#include "settings/GeneralColourSettings.h"
#include "settings/PaneFrameSettings.h"
#include "settings/SectionLineSettings.h"
#include "tests/ImageScaleScope.h"
#include "views/drawers/CSectionViewTypeRectangleDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace sectiondrawerstest {
namespace {

// The tests tell drawn from untouched pixels by this exact value, so no colour expected of a
// square may equal it.
constexpr COLORREF kSquareBackground = RGB(0x20, 0x20, 0x20);

using qvtest::ImageScaleScope;

using SectionKindSquare = SectionDrawerScene;

TEST_F(SectionKindSquare, FillsTheTopRightCornerWithTheKindsColourAtTheScaledSize)
{
    struct Case {
        const char* name;
        int width;
        int height;
        double scale;
        int kind;
        int side;
        COLORREF colour;
        std::uint32_t type = 0x13;
    };
    // The side is 18 times the scale, at most a twentieth of the longer side of the view. At 1.5
    // that is 27, below 800 / 20 = 40; at 2.0 it would be 36, but 500 / 20 = 25 bounds it. For 210
    // by 100 the bound is 10.5, which gives 11. The 300 by 400 rows keep 18 because 400 / 20 = 20,
    // where the width would allow 15.
    const Case cases[] = {
        {"A at the standard scale", 400, 300, 1.0, 1, 18, Settings::GetFrameMPRColorA()},
        {"C in a small view", 200, 150, 1.0, 2, 10, Settings::GetFrameMPRColorC()},
        {"B", 400, 300, 1.0, 3, 18, Settings::GetFrameMPRColorB()},
        {"a transversal", 300, 400, 1.0, 4, 18, Settings::GetCPRTransversalIntersection()},
        {"a transversal on its own view", 300, 400, 1.0, 4, 18, Settings::GetCPRTransversalIntersection(), 0x1003},
        {"another kind", 400, 300, 1.0, 7, 18, Settings::GetSectionColor()},
        {"a negative kind", 400, 300, 1.0, -1, 18, Settings::GetSectionColor()},
        {"a twentieth rounds half up", 210, 100, 1.0, 1, 11, Settings::GetFrameMPRColorA()},
        {"one and a half times", 800, 600, 1.5, 3, 27, Settings::GetFrameMPRColorB()},
        {"twice, bounded by the view", 500, 300, 2.0, 2, 25, Settings::GetFrameMPRColorC()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageScaleScope scale(c.scale);
        sections.frameStyle = c.kind;
        TypedView& view = MakeView(c.type, c.width, c.height);
        views::CSectionViewTypeRectangleDrawer drawer;
        ASSERT_TRUE(drawer.Attach(&view));
        drawertest::PixelTarget target(c.width, c.height);
        target.dc.FillSolidRect(0, 0, c.width, c.height, kSquareBackground);
        // Set after the fill and unlike any colour painted here, so the check at the end shows
        // whether Draw left the dc's background colour as it found it.
        target.dc.SetBkColor(RGB(9, 8, 7));
        drawer.Draw(&target.dc);

        const std::uint32_t inside = drawertest::PixelOf(c.colour);
        const std::uint32_t outside = drawertest::PixelOf(kSquareBackground);
        // For width 400 and side 18 the square covers columns 382 to 399 and rows 0 to 17; the
        // pixels at (381, 0) and (399, 18) must still be background.
        const int left = c.width - c.side;
        EXPECT_EQ(target.At(left, 0), inside);
        EXPECT_EQ(target.At(c.width - 1, c.side - 1), inside);
        EXPECT_EQ(target.At(left - 1, 0), outside);
        EXPECT_EQ(target.At(c.width - 1, c.side), outside);
        // The corner probes fix the place; the count, 324 for side 18, shows that the square is
        // solid and that its colour appears nowhere else.
        EXPECT_EQ(target.CountOf(inside), c.side * c.side);
        EXPECT_EQ(target.dc.GetBkColor(), RGB(9, 8, 7));
        EXPECT_TRUE(drawer.Detach());
    }
}

TEST_F(SectionKindSquare, DrawnOnlyOnSectionViewsWithAKindAndWhetherShownOrNot)
{
    struct Case {
        const char* name;
        std::uint32_t type;
        std::optional<int> kind;
        bool shown;
        bool drawn;
    };
    // The image view and the curved reformation are given kinds that do draw on section views, so
    // it is their type that keeps the square away. Kind 0 and an absent kind are separate rows, as
    // the optional tells them apart.
    const Case cases[] = {
        {"a section view", 0x13, 1, true, true},
        {"a fusion section view", 0x93, 2, true, true},
        {"hidden", 0x13, 3, false, true},
        {"a section of no kind", 0x13, 0, true, false},
        {"no section", 0x13, std::nullopt, true, false},
        {"an image view", 0xb, 1, true, false},
        {"a curved reformation", 0x803, 4, true, false},
        // The view across a curved reformation's path shows a section without the section bits.
        {"a CPR transversal view", 0x1003, 4, true, true},
        {"a CPR transversal view of no kind", 0x1003, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageScaleScope scale(1.0);
        sections.frameStyle = c.kind;
        TypedView& view = MakeView(c.type, 400, 300);
        views::CSectionViewTypeRectangleDrawer drawer;
        ASSERT_TRUE(drawer.Attach(&view));
        // Set after Attach, so that the value under test is the last one written before Draw.
        drawer.SetVisible(c.shown);
        drawertest::PixelTarget target(400, 300);
        target.dc.FillSolidRect(0, 0, 400, 300, kSquareBackground);
        drawer.Draw(&target.dc);
        // Counting the background that is left serves every kind without naming its colour: a
        // drawn square leaves 120000 - 324 = 119676 pixels.
        const int untouched = target.CountOf(drawertest::PixelOf(kSquareBackground));
        EXPECT_EQ(untouched, c.drawn ? 400 * 300 - 18 * 18 : 400 * 300);
        EXPECT_TRUE(drawer.Detach());
    }
}

}
}
