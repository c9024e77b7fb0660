// The structure and margin drawers as A's image view makes them, painting over its CT image when
// the view paints: the outline and the margin read back from the headless screen.
#include "tests/views/drawers/structures/StructureScene.h"

#include "tests/views/CornerTextsHidden.h"

#include <vector>

namespace structuredrawertest {
namespace {

// Along a stretch of a row: the lengths of the runs of pixels shown in a colour and of the gaps
// between them, in order, leaving out the runs cut by either end; and how many pixels show it.
struct Runs {
    std::vector<int> lit;
    std::vector<int> gaps;
    int count = 0;
};

class StructuresInTheView : public StructureScene {
protected:
    void SetUp() override { ASSERT_TRUE(ShowScene()); }

    COLORREF PixelOfA(int x, int y) const { return drawertest::ScreenPixel(a.view->m_hWnd, POINT{x, y}); }

    // The runs in `colour` along row `y` of A's view from `left` to `right`.
    Runs RunsAlong(int y, int left, int right, COLORREF colour) const
    {
        Runs runs;
        int length = 0;
        bool lit = PixelOfA(left, y) == colour;
        bool cut = true; // the run under way began at the left end
        for (int x = left; x <= right + 1; ++x) {
            const bool shown = x <= right && PixelOfA(x, y) == colour;
            runs.count += shown ? 1 : 0;
            if (x <= right && shown == lit) {
                ++length;
                continue;
            }
            if (!cut && x <= right)
                (lit ? runs.lit : runs.gaps).push_back(length);
            lit = shown;
            length = 1;
            cut = false;
        }
        return runs;
    }

    const viewstest::CornerTextsHidden hidden;
};

TEST_F(StructuresInTheView, ViewPaintsItsStructuresAndMarginsOverTheImage)
{
    StructureLook look;
    look.margin = true;
    const StructurePtr stored = AddStructure(a.series, look, {PixelSquare(100, 100, 300, 300)}, true);
    SetMarginCut(stored, {PixelSquare(80, 80, 320, 320)});
    StructureLook yellow;
    yellow.colorValue = 0xBFFFFF00;
    AddStructure(a.series, yellow, {PixelSquare(150, 150, 250, 250)});
    rois.current = stored;
    a.view->Invalidate(FALSE);
    ::UpdateWindow(a.view->m_hWnd);
    drawertest::SaveWhenAsked(a.view->m_hWnd, "structures-in-view.png");
    // The current stored contour two pixels wide and solid.
    for (int x = 110; x <= 290; x += 20) {
        const bool upper = PixelOfA(x, 99) == RGB(255, 0, 0);
        const bool lower = PixelOfA(x, 101) == RGB(255, 0, 0);
        EXPECT_EQ(PixelOfA(x, 100), RGB(255, 0, 0)) << x;
        EXPECT_NE(upper, lower) << x;
    }
    // The cut outline dashed in dark yellow (182, 182, 0): the pattern of 5 on and 1 + 4 off
    // starts at the outline's first vertex (150, 150), so along the top edge the dashes light 160
    // to 164, 170 to 174, ... 240 to 244 between 155 and 245: nine runs of 5 with gaps of 5, 45
    // pixels (a dotted pen lights runs of 1, a solid one all 91).
    const Runs cut = RunsAlong(150, 155, 245, RGB(182, 182, 0));
    EXPECT_EQ(cut.lit, std::vector<int>(9, 5));
    EXPECT_EQ(cut.gaps, std::vector<int>(8, 5));
    EXPECT_EQ(cut.count, 45);
    // The margin dotted in dark red, 1 on and 3 off from its first vertex (80, 80): the dots at
    // 92, 96, ... 308 between 90 and 310, 55 runs of 1 with gaps of 3 (dashes would light runs of
    // 5, a solid pen all 221).
    const Runs margin = RunsAlong(80, 90, 310, RGB(182, 0, 0));
    EXPECT_EQ(margin.lit, std::vector<int>(55, 1));
    EXPECT_EQ(margin.gaps, std::vector<int>(54, 3));
    EXPECT_EQ(margin.count, 55);
}
}
}
