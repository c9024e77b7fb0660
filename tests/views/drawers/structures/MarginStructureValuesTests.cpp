// The five values the 3D view's structure rendering reads of a structure when it renders margins:
// from the margin when the structure has one, the neutral values (and untouched colour outputs)
// without a structure or a margin.
#include "tests/views/drawers/structures/StructureScene.h"

#include "views/drawers/MarginStructureValues.h"

namespace structuredrawertest {
namespace {

TEST(MarginStructureValues, FromTheMarginOrNeutralWithoutOne)
{
    RoiAnswers rois;
    const app::ServiceOverride<RoiServices> answering = OverrideRoiServices(rois);
    struct Case {
        const char* name;
        bool structure;
        bool margin;
        bool marginVisible;
        bool geometry;
        int displayMode;
        double transparency;
        std::uint32_t colorValue;
        std::uint32_t color;
    };
    constexpr std::uint32_t kUntouched = 0x12345678;
    // The margin's colour value: transparency 0x40, green; its display mode 2.
    const Case cases[] = {
        {"no structure", false, false, false, false, -1, 100.0, kUntouched, kUntouched},
        {"no margin", true, false, true, false, -1, 100.0, kUntouched, kUntouched},
        {"visible margin", true, true, true, true, 2, 0x40 / 255.0, 0x4000FF00, 0x0000FF00},
        {"hidden margin: no geometry, the rest as it is", true, true, false, false, 2, 0x40 / 255.0, 0x4000FF00,
         0x0000FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StructurePtr structure(new TestStructure(L"Structure"));
        StructureLook look;
        look.colorValue = 0x80C8C8C8;
        look.displayMode = 3;
        look.margin = c.margin;
        look.marginVisible = c.marginVisible;
        rois.looks[structure.get()] = look;
        IStructure* asked = c.structure ? structure.get() : nullptr;
        const auto geometry = views::MarginGeometry(asked);
        ASSERT_EQ(geometry.has_value(), c.geometry);
        if (geometry) {
            EXPECT_EQ(geometry->structure, structure);
            EXPECT_TRUE(geometry->margin);
        }
        EXPECT_EQ(views::MarginDisplayMode(asked), c.displayMode);
        EXPECT_DOUBLE_EQ(views::MarginTransparency(asked), c.transparency);
        std::uint32_t colorValue = kUntouched;
        views::MarginColorValue(asked, colorValue);
        EXPECT_EQ(colorValue, c.colorValue);
        std::uint32_t color = kUntouched;
        views::MarginColor(asked, color);
        EXPECT_EQ(color, c.color);
    }
}

}
}
