/*
 * Checks the WGL call that turns the font selected into a device context into display lists, one
 * per character. The first test draws a single digit through its list, reads the surface back and
 * counts lit pixels inside and outside the box the text metrics predict. The second expects a
 * refusal for a count of zero and when no context is current. Both start from the fixture's
 * ContextOn, which leaves its DC last in m_dcs.
 */
#include "platform/gl/GlContext.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "tests/platform/gl/GlTestSupport.h"

#include <GL/glew.h>

#include <vector>

namespace {

using FontBitmaps = gltest::GlTest;

}

TEST_F(FontBitmaps, ACharacterListInksOnlyItsGlyphBox)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    const HWND view = Hidden(kWidth, kHeight);
    ContextOn(view);
    const HDC dc = m_dcs.back();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    ASSERT_TRUE(wglUseFontBitmapsW(dc, 0, 256, 1000));

    // The box the drawing module gives the glyph, with its baseline at the raster position.
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, L"8", 1, &extent));
    ASSERT_GT(extent.cx, 0);
    constexpr int kX = 10;
    constexpr int kBaseline = 20;
    // GL rows count upwards, so the descent lies below the baseline: a descent of 3 and a height
    // of 16 would give rows 17 to 32.
    const int bottom = kBaseline - metrics.tmDescent;
    const int top = bottom + metrics.tmHeight;   // exclusive

    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The raster position captures the current colour, so white must be set before glRasterPos2i.
    glColor3f(1, 1, 1);
    glRasterPos2i(kX, kBaseline);
    glListBase(1000);
    // The byte '8' is 56, so with a list base of 1000 this runs list 1056.
    glCallLists(1, GL_UNSIGNED_BYTE, "8");

    std::vector<GLubyte> pixels(kWidth * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (pixels[(y * kWidth + x) * 4 + 1] == 0)
                continue;
            const bool inBox = x >= kX && x < kX + extent.cx && y >= bottom && y < top;
            (inBox ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
    // Lists belong to every context's shared namespace and outlive the one that made them.
    glDeleteLists(1000, 256);
}

TEST_F(FontBitmaps, ListsNeedACurrentContextAndACount)
{
    const HWND view = Hidden(8, 8);
    ContextOn(view);
    const HDC dc = m_dcs.back();
    EXPECT_FALSE(wglUseFontBitmapsW(dc, 0, 0, 1000));
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_FALSE(wglUseFontBitmapsW(dc, 0, 256, 1000));
}
