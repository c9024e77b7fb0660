// The structure and margin drawers as A's image view makes them, painting over its CT image when
// the view paints: the outline and the margin read back from the headless screen.
#include "tests/views/drawers/structures/StructureScene.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/ShapeFunctions.h"
#include "tests/views/CornerTextsHidden.h"

#include <cstdlib>
#include <memory>

namespace structuredrawertest {
namespace {

class StructuresInTheView : public StructureScene {
protected:
    void SetUp() override { ASSERT_TRUE(ShowScene()); }

    COLORREF PixelOfA(int x, int y) const
    {
        POINT point{x, y};
        ::MapWindowPoints(a.view->m_hWnd, host->window.m_hWnd, &point, 1);
        COLORREF shown = CLR_INVALID;
        screen->ReadWindowPixel(host->window.m_hWnd, point, shown);
        return shown;
    }

    // What A's view shows, as a PNG where QV_SCREENSHOT_DIR points.
    void SaveViewWhenAsked(const char* name) const
    {
        if (std::getenv("QV_SCREENSHOT_DIR") == nullptr)
            return;
        RECT client{};
        a.view->GetClientRect(&client);
        drawertest::PixelTarget copy(client.right, client.bottom);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                ::SetPixel(copy.dc.m_hDC, x, y, PixelOfA(x, y));
        drawertest::SaveWhenAsked(copy, name);
    }

    const viewstest::CornerTextsHidden hidden;
    std::shared_ptr<platform::DisplayHeadless> screen =
        std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
};

TEST_F(StructuresInTheView, ViewPaintsItsStructuresAndMarginsOverTheImage)
{
    ASSERT_NE(screen, nullptr);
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
    SaveViewWhenAsked("structures-in-view.png");
    // The current stored contour two pixels wide and solid, the cut outline dashed in dark yellow
    // (182, 182, 0), the margin dotted in dark red.
    for (int x = 110; x <= 290; x += 20) {
        const bool upper = PixelOfA(x, 99) == RGB(255, 0, 0);
        const bool lower = PixelOfA(x, 101) == RGB(255, 0, 0);
        EXPECT_EQ(PixelOfA(x, 100), RGB(255, 0, 0)) << x;
        EXPECT_NE(upper, lower) << x;
    }
    int darkYellow = 0;
    for (int x = 155; x <= 245; ++x)
        darkYellow += PixelOfA(x, 150) == RGB(182, 182, 0) ? 1 : 0;
    EXPECT_GT(darkYellow, 20);
    EXPECT_LT(darkYellow, 91);
    int darkRed = 0;
    for (int x = 90; x <= 310; ++x)
        darkRed += PixelOfA(x, 80) == RGB(182, 0, 0) ? 1 : 0;
    EXPECT_GT(darkRed, 20);
    EXPECT_LT(darkRed, 221);
}

}
}
