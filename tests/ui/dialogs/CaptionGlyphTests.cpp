// The caption glyphs drawn with lines, pixel for pixel: each glyph covers exactly the pixels
// worked out by hand below and leaves every other one as it was, so that a glyph drawn over a
// face already filled paints nothing of its own background.
#include "ui/dialogs/CaptionGlyph.h"

#include "platform/mfc/core/CRect.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF kBackground = mfctest::kMagenta;
constexpr COLORREF kGlyph = RGB(10, 20, 30);

TEST(CaptionGlyph, LineGlyphsCoverExactlyTheirPixels)
{
    struct Case {
        const char* name;
        CaptionGlyph glyph;
        double scale;
        int box;
        // The glyph as rectangles (they may overlap).
        std::vector<CRect> pixels;
    };
    // At scale 1 the square is 10 wide with 1-pixel lines, centred at (10, 10) in a 30 x 30 box;
    // at scale 2 it is 20 wide with 2-pixel lines at (10, 10) in 40 x 40. The restore glyph's
    // back square is offset by a fifth of the side (2, then 4), the front one as much less wide
    // (8, then 16): only its top and right edges and the stubs of the other two that stick out
    // beside the front square show.
    const Case cases[] = {
        {"minimise", CaptionGlyph::kMinimize, 1.0, 30, {CRect(10, 15, 20, 16)}},
        {"maximise",
         CaptionGlyph::kMaximize,
         1.0,
         30,
         {CRect(10, 10, 20, 11), CRect(10, 19, 20, 20), CRect(10, 10, 11, 20), CRect(19, 10, 20, 20)}},
        {"restore",
         CaptionGlyph::kRestore,
         1.0,
         30,
         {// back: top, right, left stub, bottom stub
          CRect(12, 10, 20, 11), CRect(19, 10, 20, 18), CRect(12, 10, 13, 12), CRect(18, 17, 20, 18),
          // front: top, bottom, left, right
          CRect(10, 12, 18, 13), CRect(10, 19, 18, 20), CRect(10, 12, 11, 20), CRect(17, 12, 18, 20)}},
        {"restore at double scale",
         CaptionGlyph::kRestore,
         2.0,
         40,
         {CRect(14, 10, 30, 12), CRect(28, 10, 30, 26), CRect(14, 10, 16, 14), CRect(26, 24, 30, 26),
          CRect(10, 14, 26, 16), CRect(10, 28, 26, 30), CRect(10, 14, 12, 30), CRect(24, 14, 26, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mfctest::SurfaceDC target(c.box, c.box, kBackground);
        DrawCaptionGlyph(target.dc, CRect(0, 0, c.box, c.box), c.glyph, kGlyph, c.scale);
        int wrong = 0;
        for (int y = 0; y < c.box; ++y) {
            for (int x = 0; x < c.box; ++x) {
                bool inGlyph = false;
                for (const CRect& part : c.pixels)
                    inGlyph = inGlyph || (x >= part.left && x < part.right && y >= part.top && y < part.bottom);
                const COLORREF expected = inGlyph ? kGlyph : kBackground;
                if (target.surface.At(x, y) != expected && ++wrong <= 5)
                    ADD_FAILURE() << "at (" << x << ", " << y << ") " << std::hex << target.surface.At(x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
