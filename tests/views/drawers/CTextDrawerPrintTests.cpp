// Text drawers on a real print cell (the text drawn in GDI with its shadow, in the cell's print
// font) and on a real export view (a font cache of its own).
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/ShadowedText.h"
#include "views/image/CExportedImageView.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <memory>

namespace drawertest {
namespace {

constexpr COLORREF kPrintShadowColour = RGB(255, 0, 0);

class TextDrawerOnPrintCell : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        CMultipleViewPane* pane = MakePane();
        ASSERT_NE(pane, nullptr);
        ISegmentView* made = services->CreatePrintViewInPane(*pane);
        ASSERT_NE(made, nullptr);
        cell = dynamic_cast<DPView*>(services->AsBaseView(*made));
        ASSERT_NE(cell, nullptr);
    }

    TextSettingsScope settings;
    DPView* cell = nullptr;
};

TEST_F(TextDrawerOnPrintCell, TheTextIsDrawnInGdiWithOffsetAndInsetOfOneOutlinedByTheStyle)
{
    const struct Case {
        const char* name;
        int side;
        int style;
        LONG fontHeight;
    } cases[] = {
        {"600 pixels, drop shadow", 600, 0, -15},
        {"600 pixels, outline", 600, 1, -15},
        // Under 40 pixels the print font has height 0: offset and inset stay 1.
        {"30 pixels, height 0", 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell->MoveWindow(0, 0, c.side, c.side, FALSE);
        ASSERT_TRUE(Settings::SetDynamicTextStyle(c.style));
        TestTextDrawer drawer(L"Pat: DOE^JOHN");
        ASSERT_TRUE(drawer.Attach(cell));
        drawer.SetShadowColor(kPrintShadowColour);
        // The cell's print font: a fortieth of its side.
        EXPECT_EQ(drawer.GetTextFontHeight(), c.fontHeight);

        PixelTarget painted(300, 60);
        const RECT at{4, 4, 296, 56};
        drawer.DrawAt(&painted.dc, at);
        // No bitmap is made for a print cell.
        EXPECT_EQ(drawer.GetSharedText(), nullptr);

        PixelTarget reference(300, 60);
        const HGDIOBJ previous = reference.dc.SelectObject(drawer.GetFont(0));
        views::DrawShadowedText(&reference.dc, RECT{at.left + 1, at.top, at.right - 1, at.bottom}, L"Pat: DOE^JOHN", 1,
                                drawer.GetTextColor(), kPrintShadowColour, c.style != 0, DT_EXPANDTABS);
        reference.dc.SelectObject(previous);
        EXPECT_EQ(painted.Pixels(), reference.Pixels());

        // Probes: the shadow one pixel down and right of the text (drop shadow); with the
        // outline no text pixel has the background to its left.
        const std::uint32_t text = PixelOf(drawer.GetTextColor());
        const std::uint32_t shadow = PixelOf(kPrintShadowColour);
        bool leftBackground = false;
        int texts = 0;
        for (int y = 0; y < painted.Height(); ++y)
            for (int x = 0; x < painted.Width(); ++x) {
                if (painted.At(x, y) != text)
                    continue;
                ++texts;
                const std::uint32_t downRight = painted.At(x + 1, y + 1);
                if (c.style == 0) {
                    EXPECT_TRUE(downRight == text || downRight == shadow) << x << ", " << y;
                }
                leftBackground = leftBackground || painted.At(x - 1, y) == 0;
            }
        EXPECT_GT(texts, 0);
        EXPECT_EQ(leftBackground, c.style == 0);
    }
}

TEST(TextDrawerOnExportView, TakesAFontCacheOfItsOwnAndLeavesTheThreadsAlone)
{
    TextSettingsScope settings;
    views::CTextDrawer::CFontCache& thread = views::GetThreadFontCache();
    LOGFONTW screen{};
    ASSERT_TRUE(Settings::GetDynamicTextFont(&screen));
    thread.SetLogFont(screen);
    const HFONT threadFont = thread.GetFont(0);
    ASSERT_NE(threadFont, nullptr);

    CExportedImageView view;
    TestTextDrawer drawer(L"exported");
    EXPECT_EQ(drawer.GetFontCache(), &thread);
    ASSERT_TRUE(drawer.Attach(&view));
    EXPECT_NE(drawer.GetFontCache(), &thread);
    LOGFONTW other = screen;
    other.lfHeight = -31;
    drawer.SetFont(other);
    EXPECT_EQ(drawer.GetFontCache()->GetLogFont().lfHeight, -31);
    // The thread's cache keeps its description and the font it made.
    EXPECT_FALSE(thread.Differs(screen));
    EXPECT_EQ(thread.GetFont(0), threadFont);
    PixelTarget target(200, 60);
    drawer.DrawAt(&target.dc, RECT{0, 0, 200, 60});
    EXPECT_EQ(drawer.GetSharedText(), nullptr);
    EXPECT_GT(target.CountOf(PixelOf(drawer.GetTextColor())), 0);

    // Back on no view it keeps a private cache; a screen view gives it the thread's again.
    ASSERT_TRUE(drawer.Detach());
    ASSERT_TRUE(drawer.Attach(nullptr));
    EXPECT_NE(drawer.GetFontCache(), &thread);
}

}
}
