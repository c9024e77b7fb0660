// The group box's caption band as the screen shows it under the blue look and under the dark
// theme: the frame lines, both gradients' end rows, the caption and the expand glyph, probed in
// a headless screenshot of a page with three groups, the middle one collapsed.
#include "app/core/DialogFramework.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/TestProgramPaths.h"
#include "tests/toolspanel/rollup/RollupTestScene.h"
#include "tests/ui/themes/ThemeThread.h"
#include "ui/themes/CThemeInstaller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace rolluptest {
namespace {

// The colour table worked out channel by channel, as the band's design states it.
COLORREF Mix(COLORREF a, COLORREF b, int percent)
{
    const auto channel = [percent](int x, int y) { return (x * percent + y * (100 - percent)) / 100; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}
COLORREF Scale(COLORREF colour, double factor)
{
    const auto channel = [factor](int x) { return std::min(255, static_cast<int>(x * factor)); };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

struct GlyphBox {
    int count = 0;
    CRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int firstRow = 0;    // pixels in the top row of the bounds
    int lastRow = 0;     // in the bottom row
    int firstColumn = 0; // in the left column
    int lastColumn = 0;  // in the right column
};

class GroupBoxPaint : public RollupTest {
protected:
    void SetUp() override
    {
        // The scene's windows are made on the look's own interface thread, so the scenes' own
        // set-up steps, which make a page at once, are left out.
        qvtest::HeadlessDialogTest::SetUp(); // NOLINT(bugprone-parent-virtual-call)
        toolstest::ClearSettings();
        RegisterThemeInstaller(&CThemeInstaller::Get());
    }
    void TearDown() override
    {
        RegisterThemeInstaller(nullptr);
        ToolsTestScene::TearDown(); // NOLINT(bugprone-parent-virtual-call): no page of the scene's own
    }
    // The screen composed once: a few thousand pixels are read.
    void Compose()
    {
        m_screen = platform::GdiHandle<HBITMAP>(Display().ComposeScreen(m_origin));
        ASSERT_EQ(GetObjectW(m_screen.Get(), sizeof(m_picture), &m_picture), static_cast<int>(sizeof(m_picture)));
        ASSERT_NE(m_picture.bmBits, nullptr);
    }
    COLORREF Pixel(int x, int y) const
    {
        const auto* row = static_cast<const BYTE*>(m_picture.bmBits) +
                          static_cast<std::ptrdiff_t>(y - m_origin.y) * m_picture.bmWidthBytes;
        const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x - m_origin.x];
        return RGB(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
    }
    int Count(const CRect& area, COLORREF colour)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += Pixel(x, y) == colour ? 1 : 0;
        return count;
    }
    GlyphBox Glyph(const CRect& area, COLORREF colour)
    {
        GlyphBox glyph;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Pixel(x, y) == colour) {
                    ++glyph.count;
                    glyph.bounds.left = std::min<LONG>(glyph.bounds.left, x);
                    glyph.bounds.top = std::min<LONG>(glyph.bounds.top, y);
                    glyph.bounds.right = std::max<LONG>(glyph.bounds.right, x + 1);
                    glyph.bounds.bottom = std::max<LONG>(glyph.bounds.bottom, y + 1);
                }
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                if (Pixel(x, y) != colour)
                    continue;
                glyph.firstRow += y == glyph.bounds.top ? 1 : 0;
                glyph.lastRow += y == glyph.bounds.bottom - 1 ? 1 : 0;
                glyph.firstColumn += x == glyph.bounds.left ? 1 : 0;
                glyph.lastColumn += x == glyph.bounds.right - 1 ? 1 : 0;
            }
        return glyph;
    }

    POINT m_origin{};
    platform::GdiHandle<HBITMAP> m_screen;
    BITMAP m_picture{};

    // Draws the page on an interface thread with the look and checks every probe there.
    void CheckLook(int look, bool dark)
    {
        uitest::ThemeThread thread;
        thread.Install(look);
        thread.Run([&] {
            EXPECT_EQ(IsDarkVisualManager(), dark);
            ASSERT_TRUE(m_panel.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                         kPageOrigin.x, kPageOrigin.y, 240, 400, nullptr, nullptr));
            MakePage(L"Paint");
            ASSERT_NE(Add(0x40001, 60, "Lines and angles"), nullptr);
            ASSERT_NE(Add(0x40002, 60, "Closed group"), nullptr);
            ASSERT_NE(Add(0x40003, 60, "Open group"), nullptr);
            ASSERT_NE(Add(0x40004, 40, ""), nullptr);
            m_page->SetExpanded(1, false, false);
            m_panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            qvtest::DrainQueue();

            std::string error;
            const std::string name = std::string("toolspanel-groupbox-") + (dark ? "dark" : "blue") + ".png";
            EXPECT_TRUE(Display().SaveScreenshot(qvtest::BesideThisProgram(name.c_str()), error)) << error;
            Compose();

            const CGlobalData& global = GetGlobalData();
            const COLORREF face = global.clrBarFace;
            const COLORREF text = global.clrBarText;
            const int band = BandHeight();
            for (const int index : {0, 1, 2}) {
                SCOPED_TRACE(index);
                const CRect box = ScreenRectOf(Box(index));
                const int middle = box.top + 2 + (band - 4) / 2;
                EXPECT_EQ(Pixel(box.left, box.top + band / 2), Mix(face, RGB(0, 0, 0), 80));
                EXPECT_EQ(Pixel(box.right - 1, box.top + band / 2), Mix(face, RGB(0, 0, 0), 80));
                EXPECT_EQ(Pixel(box.left + 20, box.top), Mix(face, RGB(0, 0, 0), 80));
                EXPECT_EQ(Pixel(box.left + 20, box.top + band - 1), Mix(face, RGB(0, 0, 0), 80));
                EXPECT_EQ(Pixel(box.left + 2, box.top + 1), Mix(face, RGB(255, 255, 255), dark ? 75 : 80));
                EXPECT_EQ(Pixel(box.left + 2, box.top + band - 2), Mix(face, RGB(255, 255, 255), dark ? 90 : 80));
                // A band's gradient runs from its first colour at the bottom row to its second at
                // the top row; probed at the left end, clear of the caption.
                EXPECT_EQ(Pixel(box.left + 2, box.top + 2), dark ? Scale(face, 0.75) : Scale(face, 0.9));
                EXPECT_EQ(Pixel(box.left + 2, middle - 1), dark ? Scale(face, 0.9) : face);
                EXPECT_EQ(Pixel(box.left + 2, middle), dark ? Scale(face, 0.9) : face);
                EXPECT_EQ(Pixel(box.left + 2, box.top + band - 3), Scale(face, 1.06));

                const CRect caption(box.left + 5, box.top + 2, box.right - band, box.top + band - 2);
                // The caption's strokes; their edges are blended into the band.
                EXPECT_GT(Count(caption, Mix(text, face, dark ? 55 : 60)), 0);
                const CRect square(box.right - band + 1, box.top + 1, box.right - 1, box.top + band - 1);
                const GlyphBox glyph = Glyph(square, Mix(text, face, dark ? 50 : 30));
                ASSERT_GT(glyph.count, 3);
                // Open: a triangle pointing down, broad at its top; closed: pointing left, broad
                // at its right.
                if (index == 1) {
                    EXPECT_GT(glyph.lastColumn, glyph.firstColumn);
                    EXPECT_GT(glyph.bounds.Height(), glyph.lastRow);
                } else {
                    EXPECT_GT(glyph.firstRow, glyph.lastRow);
                    EXPECT_GT(glyph.bounds.Width(), glyph.lastColumn);
                }
            }
            // Between groups and below the stack the page's bar face shows.
            EXPECT_EQ(Pixel(kPageOrigin.x + 20, ScreenRectOf(Box(0)).bottom), face);
            EXPECT_EQ(Pixel(kPageOrigin.x + 20, kPageOrigin.y + kPageHeight - 2), face);
            // The group without a caption has no band: its sub-dialog covers it.
            const CRect last = PageRectOf(*m_page, Box(3));
            EXPECT_EQ(PageRectOf(*m_page, *SubDialog(3)), last);
            // Narrowed, the sub-dialog uncovers the box's right half, where the box itself paints
            // nothing of a band.
            SubDialog(3)->SetWindowPos(nullptr, 0, 0, last.Width() / 2, last.Height(),
                                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            qvtest::DrainQueue();
            ASSERT_EQ(PageRectOf(*m_page, Box(3)), last);
            Compose();
            const CRect uncovered = ScreenRectOf(Box(3));
            const CRect strip(uncovered.left + uncovered.Width() / 2 + 1, uncovered.top, uncovered.right,
                              uncovered.top + band);
            for (const COLORREF bandColour :
                 {Mix(face, RGB(0, 0, 0), 80), Mix(face, RGB(255, 255, 255), dark ? 75 : 80),
                  dark ? Scale(face, 0.75) : Scale(face, 0.9), Scale(face, 1.06), Mix(text, face, dark ? 50 : 30)})
                EXPECT_EQ(Count(strip, bandColour), 0) << std::hex << bandColour;
            const std::string narrowed =
                std::string("toolspanel-groupbox-") + (dark ? "dark" : "blue") + "-uncovered.png";
            EXPECT_TRUE(Display().SaveScreenshot(qvtest::BesideThisProgram(narrowed.c_str()), error)) << error;

            DropPages();
            m_panel.DestroyWindow();
        });
    }
};

TEST_F(GroupBoxPaint, TheBandUnderTheBlueLook)
{
    CheckLook(1, false);
}

TEST_F(GroupBoxPaint, TheBandUnderTheDarkTheme)
{
    CheckLook(5, true);
}

}
}
