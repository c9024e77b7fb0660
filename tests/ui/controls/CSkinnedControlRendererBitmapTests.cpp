// The bitmap instructions of style programs on tiny bitmaps: shaded areas, compositing modes with
// and without a palette, mirrored and clipped rectangles, and bitmaps cut from PNG pictures.
// Pixels are premultiplied 0xAARRGGBB words; the expected values are worked by hand.
#include "ui/controls/CSkinnedControlRenderer.h"

#include "tests/platform/gdi/PngBuilder.h"
#include "tests/ui/controls/StyleBytes.h"

#include <gtest/gtest.h>

namespace {

using styletest::Grey;
using styletest::High;
using styletest::Program;
using styletest::RunOn;
using styletest::White;
using styletest::Wide;

// Returns a copy, so a caller can keep it across a later run and compare. A missing key gives an
// empty vector, which makes a comparison fail instead of dereferencing null.
std::vector<std::uint32_t> PixelsOf(CSkinnedControlRenderer& renderer, WORD key)
{
    const auto* bitmap = renderer.FindBitmap(key);
    return bitmap == nullptr ? std::vector<std::uint32_t>{} : bitmap->pixels;
}

}

// Shades the whole of a fresh bitmap and compares it pixel by pixel. The ramp runs over R, the
// pixel count along the axis less one, so the first and last pixels take the two colours exactly.
TEST(StyleShade, GradientsAlongColumnsAndRows)
{
    struct Case {
        const char* what;
        int width;
        int height;
        // Kind 0 runs the ramp across the columns, kind 1 down the rows.
        WORD kind;
        // Colour operands are references: 1 and 2 name the table entries set in the loop, while
        // Grey and White carry their colour in the word itself.
        WORD colour1;
        WORD colour2;
        std::vector<std::uint32_t> expected;   // row by row
    };
    // Divisions truncate. In the ten rows, s = 1 gives red 200 x 8 / 9 = 177 (0xB1) and green 100
    // x 8 / 9 = 88 (0x58).
    const Case cases[] = {
        // R = 2: alpha (0 s + 255 (2 - s)) / 2, channels (255 (2 - s) + 255 s) a / 510.
        {"three columns, opaque to clear white", 3, 1, 0, Grey(255), White(0), {0xFFFFFFFFu, 0x7F7F7F7Fu, 0}},
        // Two pixels: R = 1, the two colours themselves, premultiplied.
        {"two columns", 2, 1, 0, 2, Grey(0), {0x80800000u, 0xFF000000u}},
        // Ten rows, R = 9: red 200 (9 - s) / 9, green 100 (9 - s) / 9.
        {"ten rows", 1, 10, 1, 1, Grey(0),
         {0xFFC86400u, 0xFFB15800u, 0xFF9B4D00u, 0xFF854200u, 0xFF6F3700u, 0xFF582C00u, 0xFF422100u, 0xFF2C1600u,
          0xFF160B00u, 0xFF000000u}},
        {"rows repeat across", 2, 3, 1, Grey(255), Grey(0), {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF7F7F7Fu, 0xFF7F7F7Fu, 0xFF000000u, 0xFF000000u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinnedControlRenderer renderer;
        renderer.SetColor(1, 0xFFC86400u, true);
        // Table colours are straight, not premultiplied: this red of 255 at alpha 128 reaches the
        // bitmap as 255 x 128 / 255 = 128, hence 0x80800000.
        renderer.SetColor(2, 0x80FF0000u, true);
        ASSERT_TRUE(RunOn(renderer, Program()
                                           .NewBitmaps(4, static_cast<WORD>(c.width), static_cast<WORD>(c.height), 1)
                                           .Shade(4, c.kind, c.colour1, c.colour2, 0, 0, Wide(0), High(0))));
        EXPECT_EQ(PixelsOf(renderer, 4), c.expected);
    }
}

// The order matters: the resolved corners are checked first, and a reversed, empty or out-of-range
// start fails the program. Only a rectangle that passes is cut to the bitmap, so an end past the
// edge is accepted.
TEST(StyleShade, RectanglesAreCheckedThenClipped)
{
    struct Case {
        const char* what;
        WORD x1;
        WORD y1;
        WORD x2;
        WORD y2;
        bool succeeds;
        // For the clipped case, columns 2 to 4 and rows 1 to 2 remain, 3 x 2 = 6. A start equal to
        // the width, 5, still succeeds with nothing to paint, while 6 is refused.
        int painted;   // pixels of the 5 x 3 bitmap painted
    };
    const Case cases[] = {
        {"whole", 0, 0, Wide(0), High(0), true, 15},
        {"past the right and bottom: clipped", 2, 1, 8, 12, true, 6},
        {"starting at the right edge: nothing left", 5, 0, 6, 3, true, 0},
        {"reversed across", 3, 0, 1, 3, false, 0},
        {"reversed down", 0, 2, 5, 1, false, 0},
        {"empty across", 2, 0, 2, 3, false, 0},
        {"empty down", 0, 1, 5, 1, false, 0},
        {"starting past the right", 6, 0, 7, 3, false, 0},
        {"starting past the bottom", 0, 4, 5, 5, false, 0},
        // 0xFC00 on a 5-pixel bitmap is 5 - 1022, wrapped to 64519: beyond the bitmap.
        {"a wrapped coordinate", 0xFC00, 0, 0xFFFF, 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinnedControlRenderer renderer;
        // The bitmap is made in a run of its own that must succeed, so a false result from the
        // next run can only come from the shade. Bitmaps stay in the renderer between runs.
        ASSERT_TRUE(RunOn(renderer, Program().NewBitmaps(1, 5, 3, 1)));
        // Both ends of the ramp are the same grey 50, so each painted pixel is exactly 0xFF323232
        // and counting that value measures the painted area.
        EXPECT_EQ(RunOn(renderer, Program().Shade(1, 0, Grey(50), Grey(50), c.x1, c.y1, c.x2, c.y2)), c.succeeds);
        const auto pixels = PixelsOf(renderer, 1);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF323232u), c.painted);
    }
    // Shading a key that has no bitmap fails, even with a valid rectangle.
    CSkinnedControlRenderer renderer;
    EXPECT_FALSE(RunOn(renderer, Program().Shade(1, 0, Grey(50), Grey(50), 0, 0, 1, 1)));
}

// The dome is tested by its shape, through bounds and comparisons between pixels, because its
// exact values depend on the lighting arithmetic. The small ellipse has exact values to check.
TEST(StyleShade, DomeEllipseAndUnknownKinds)
{
    CSkinnedControlRenderer renderer;
    renderer.SetColor(1, 0xFF8080FFu, true);   // light from straight ahead, height factor 1
    renderer.SetColor(2, 0xFF00C800u, true);
    renderer.SetColor(3, 0xFF0000FFu, true);
    ASSERT_TRUE(RunOn(renderer, Program()
                                       .NewBitmaps(1, 9, 9, 1)
                                       .Shade(1, 2, 1, 2, 0, 0, Wide(0), High(0))
                                       .NewBitmaps(2, 5, 5, 1)
                                       .Shade(2, 3, Grey(255), 3, 0, 0, Wide(0), High(0))));
    // The dome: transparent outside the ellipse, brightest at its centre, green premultiplied.
    const auto* dome = renderer.FindBitmap(1);
    // Stops the test here when the bitmap is missing, since the lines below dereference the
    // pointer.
    ASSERT_NE(dome, nullptr);
    const auto alphaAt = [dome](int x, int y) { return dome->Row(y)[x] >> 24; };
    EXPECT_EQ(dome->Row(0)[0], 0u);
    EXPECT_EQ(dome->Row(8)[8], 0u);
    // A surface facing the light should be almost opaque; the gap between 250 and 255 leaves room
    // for rounding.
    EXPECT_GE(alphaAt(4, 4), 250u);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const std::uint32_t pixel = dome->Row(y)[x];
            EXPECT_LE(alphaAt(x, y), alphaAt(4, 4)) << x << "," << y;
            // The fill is pure green, so red or blue in a pixel would mean that the light colour
            // leaked into the result.
            EXPECT_EQ(pixel & 0x00FF00FFu, 0u) << x << "," << y;
            // Premultiplied green may not exceed its share of alpha: at alpha 128 the bound is 128
            // x 200 / 255 + 1 = 101, the one being for rounding.
            EXPECT_LE((pixel >> 8) & 0xFF, (pixel >> 24) * 200 / 255 + 1) << x << "," << y;
        }
    // The strict comparison is what rules out a flat disc, which would satisfy all the bounds
    // above.
    EXPECT_LT(alphaAt(4, 1), alphaAt(4, 3));

    // The ellipse of 5 x 5 around (2, 2), radii 2: the fill inside, the rim where the boundary
    // passes through a pixel (d = 0), nothing in the corners (d = 1.41).
    const auto* ellipse = renderer.FindBitmap(2);
    ASSERT_NE(ellipse, nullptr);
    // The first colour, white, draws the rim and the second, blue, fills the inside.
    EXPECT_EQ(ellipse->Row(2)[2], 0xFF0000FFu);
    EXPECT_EQ(ellipse->Row(0)[2], 0xFFFFFFFFu);
    EXPECT_EQ(ellipse->Row(2)[0], 0xFFFFFFFFu);
    EXPECT_EQ(ellipse->Row(4)[2], 0xFFFFFFFFu);
    EXPECT_EQ(ellipse->Row(0)[0], 0u);
    EXPECT_EQ(ellipse->Row(4)[4], 0u);

    // Kinds from 4 up paint nothing and succeed.
    const auto before = PixelsOf(renderer, 2);
    // Grey(0) is opaque black, so a kind that painted by mistake would change the blue centre and
    // the white rim and be seen in the comparison.
    EXPECT_TRUE(RunOn(renderer, Program().Shade(2, 4, Grey(0), Grey(0), 0, 0, 5, 5)
                                        .Shade(2, 1000, Grey(0), Grey(0), 0, 0, 5, 5)));
    EXPECT_EQ(PixelsOf(renderer, 2), before);
}

// Runs one pixel through each mode. Values up to 255 act as a constant opacity for drawing over;
// 259, 260 and 261 combine the two pixels in their own ways, and the other modes listed copy the
// source.
TEST(StyleBlend, ModesOnSinglePixels)
{
    struct Case {
        const char* what;
        WORD mode;
        // With a palette, the source pixel is first recoloured by its grey level and the mode is
        // then applied to the result.
        WORD palette;   // 0xFFFF: none
        std::uint32_t source;
        std::uint32_t destination;
        std::uint32_t expected;
    };
    // Mode 257 gives red 250 x 128 / 255 = 125 and blue 100 x 128 / 255 = 50. Mode 258 uses the
    // entry's alpha 200: 196 and 78. Mode 255 multiplies the alphas, 128 x 200 / 255 = 100.4,
    // giving 98 and 39. The mask scales the destination by 200 / 255, so its red 200 becomes 156.
    const Case cases[] = {
        {"over at 255", 255, 0xFFFF, 0xFF0A141Eu, 0xFFC8C8C8u, 0xFF0A141Eu},
        // s = 128: red 255 x 128 / 255, blue 255 x 127 / 255.
        {"over at 128", 128, 0xFFFF, 0xFFFF0000u, 0xFF0000FFu, 0xFF80007Fu},
        {"over at 0", 0, 0xFFFF, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu},
        // s = 64.25: channels 64 x 128 / 255 = 32.1, alpha 64.25.
        {"over at 128, half-transparent source", 128, 0xFFFF, 0x80404040u, 0, 0x40202020u},
        {"mask", 259, 0xFFFF, 0x80000000u, 0xFFC86432u, 0x80643219u},
        {"alpha replace", 260, 0xFFFF, 0x4D010203u, 0xFFC86432u, 0x4DC86432u},
        // (100 x 204 + 255 x 51) x 255 / 65025 = 131.
        {"paint inside", 261, 0xFFFF, 0x33333333u, 0xFF646464u, 0xFF838383u},
        {"paint inside, clear source", 261, 0xFFFF, 0, 0xFF646464u, 0xFF646464u},
        {"paint inside, clear destination", 261, 0xFFFF, 0xFF102030u, 0, 0},
        {"copy 256", 256, 0xFFFF, 0x80102030u, 0xFFFFFFFFu, 0x80102030u},
        {"copy 257", 257, 0xFFFF, 0x80102030u, 0xFFFFFFFFu, 0x80102030u},
        {"copy 258", 258, 0xFFFF, 0x80102030u, 0xFFFFFFFFu, 0x80102030u},
        {"copy 262", 262, 0xFFFF, 0x80102030u, 0xFFFFFFFFu, 0x80102030u},
        {"copy 0xFFFE", 0xFFFE, 0xFFFF, 0x80102030u, 0xFFFFFFFFu, 0x80102030u},
        // Palette 5 holds (200, 250, 0, 100) at entry 199 only; grey 100 at alpha 128 reads
        // entry 100 x 255 / 128 = 199.
        {"palette, mode 257 keeps the source alpha", 257, 5, 0x80646464u, 0, 0x807D0032u},
        {"palette, mode 258 takes the entry's", 258, 5, 0x80646464u, 0, 0xC8C4004Eu},
        {"palette, other modes multiply both", 255, 5, 0x80646464u, 0, 0x64620027u},
        {"palette, mask", 259, 5, 0x80646464u, 0xFFC86432u, 0xC89C4E27u},
        {"palette skips colours that are not grey", 258, 5, 0xFF0A141Eu, 0, 0xFF0A141Eu},
        {"palette on a clear pixel reads entry 0", 258, 5, 0, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinnedControlRenderer renderer;
        renderer.SetColor(10, 0xC8FA0064u, true);
        // One count-2 instruction makes bitmaps 1 and 2. With a single stop the palette is clear
        // except at entry 199, so a lookup that lands one entry off yields a clear pixel and fails
        // the case.
        ASSERT_TRUE(RunOn(renderer, Program().NewBitmaps(1, 1, 1, 2).Stop(199, 10).MakePalette(5)));
        // Pixels are written straight into the bitmaps, so they must already be premultiplied,
        // unlike the colour set through SetColor above.
        renderer.FindBitmap(1)->pixels[0] = c.destination;
        renderer.FindBitmap(2)->pixels[0] = c.source;
        ASSERT_TRUE(RunOn(renderer, Program().Blend(1, 0, 0, 2, c.palette, c.mode, 0, 0, 1, 1)));
        EXPECT_EQ(renderer.FindBitmap(1)->pixels[0], c.expected) << std::hex << renderer.FindBitmap(1)->pixels[0];
    }
}

// A source rectangle whose first corner lies beyond its second is read backwards. Rectangles are
// cut to both bitmaps, and one that loses everything still succeeds, unlike a shade with a
// reversed or empty rectangle.
TEST(StyleBlend, MirroredAndClippedRectangles)
{
    struct Case {
        const char* what;
        bool vertical;   // a 1 x 4 pair instead of 4 x 1
        // The destination offset along the tested axis: the column for a 4 x 1 pair, the row for a
        // 1 x 4 pair.
        WORD x;
        WORD from;       // sx1 or sy1
        WORD to;         // sx2 or sy2
        std::vector<std::uint32_t> expected;
    };
    // At offset 3 only source pixel 1 fits, which gives {0, 0, 0, 1}. An end of 7 is cut to 4, so
    // reading from 2 yields pixels 3 and 4 and leaves the rest untouched.
    const Case cases[] = {
        {"whole", false, 0, 0, Wide(0), {1, 2, 3, 4}},
        {"mirrored", false, 0, Wide(0), 0, {4, 3, 2, 1}},
        // sx1 one past the source: cut to 4, the destination moves on by one.
        {"mirrored from past the end", false, 0, Wide(1), 0, {0, 4, 3, 2}},
        {"part of it further on", false, 2, 1, 3, {0, 0, 2, 3}},
        {"the end clamped to the source", false, 0, 2, 7, {3, 4, 0, 0}},
        {"cut at the destination's edge", false, 3, 0, 4, {0, 0, 0, 1}},
        {"a destination beyond the bitmap", false, Wide(0), 0, 4, {0, 0, 0, 0}},
        {"both ends past the source", false, 0, 4, 5, {0, 0, 0, 0}},
        {"nothing between equal ends", false, 0, 2, 2, {0, 0, 0, 0}},
        {"mirrored downwards", true, 0, High(0), 0, {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinnedControlRenderer renderer;
        const WORD width = c.vertical ? 1 : 4;
        const WORD height = c.vertical ? 4 : 1;
        ASSERT_TRUE(RunOn(renderer, Program().NewBitmaps(1, width, height, 2)));
        // The numbers 1 to 4 are labels, not sensible colours; plain copy mode 256 carries them
        // unchanged. Exactly four are needed to match the bitmap's width times height.
        renderer.FindBitmap(2)->pixels = {1, 2, 3, 4};
        const Program blend = c.vertical ? Program().Blend(1, 0, c.x, 2, 0xFFFF, 256, 0, c.from, 1, c.to)
                                         : Program().Blend(1, c.x, 0, 2, 0xFFFF, 256, c.from, 0, c.to, 1);
        EXPECT_TRUE(RunOn(renderer, blend));
        EXPECT_EQ(renderer.FindBitmap(1)->pixels, c.expected);
    }
    // A bitmap onto itself reads it as it was.
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(RunOn(renderer, Program().NewBitmaps(1, 4, 1, 1)));
    renderer.FindBitmap(1)->pixels = {1, 2, 3, 4};
    // Needs a snapshot of the source: mirroring in place pixel by pixel would overwrite 1 and 2
    // before they are read and end as {4, 3, 3, 4}.
    EXPECT_TRUE(RunOn(renderer, Program().Blend(1, 0, 0, 1, 0xFFFF, 256, Wide(0), 0, 0, 1)));
    EXPECT_EQ(renderer.FindBitmap(1)->pixels, (std::vector<std::uint32_t>{4, 3, 2, 1}));
    // Both bitmaps must exist; a palette key is made when absent.
    EXPECT_FALSE(RunOn(renderer, Program().Blend(1, 0, 0, 9, 0xFFFF, 256, 0, 0, 1, 1)));
    EXPECT_FALSE(RunOn(renderer, Program().Blend(9, 0, 0, 1, 0xFFFF, 256, 0, 0, 1, 1)));
    EXPECT_TRUE(RunOn(renderer, Program().Blend(1, 0, 0, 1, 6, 256, 0, 0, 1, 1)));
    EXPECT_EQ(renderer.Palettes().count(6), 1u);
}

namespace {

// Opaque pixels that tell where they lie: green the column, blue the row.
std::uint32_t Located(int x, int y)
{
    // Alpha is 255, so premultiplying leaves the value as it is. Column and row each need to stay
    // below 256 to keep to their own byte; the largest used here is 67.
    return 0xFF000000u | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
}

// Pushes the pixels row by row from the top, the order in which the probes later find them through
// Row(y)[x].
std::string LocatedPng(int width, int height)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(Located(x, y));
    return pngtest::RgbaPng(width, height, pixels);
}

// Pictures 22400 and 22401 each hold four 17 x 17 frames, in a row and in a column. The others are
// one half-transparent red pixel, a picture without alpha, and bytes that are not a PNG.
std::vector<platform::PackResource> PictureResources()
{
    using styletest::PngResource;
    return {
        PngResource(22400, LocatedPng(68, 17)),
        PngResource(22401, LocatedPng(17, 68)),
        PngResource(22402, pngtest::RgbaPng(1, 1, {0x80FF0000u})),
        PngResource(22403, pngtest::Png(2, 1, 2, 8, {std::string(6, '\x40')})),
        PngResource(22404, "not a picture"),
    };
}

}

// Checks size, number and position of the frames. A side of 0xFFFF is taken from the picture, and
// a count of 0xFFFF is worked out from how many frames fit: 68 / 17 = 4.
TEST(StyleNewBitmaps, FramesCutFromPictures)
{
    const styletest::CurrentModule module(PictureResources());
    struct Frame {
        WORD key;
        int x;
        int y;
        // The value tells which picture pixel was cut: frame 2 starts at 2 x 17 = 34, so its
        // column 3 must read as column 37.
        std::uint32_t expected;
    };
    struct Case {
        const char* what;
        Program program;
        int width;
        int height;
        std::vector<WORD> keys;
        std::vector<Frame> probes;
    };
    const Case cases[] = {
        {"four frames side by side", Program().NewBitmaps(10, 17, 0xFFFF, 0xFFFF, 22400), 17, 17, {10, 11, 12, 13},
         {{10, 0, 0, Located(0, 0)}, {12, 3, 5, Located(37, 5)}, {13, 16, 16, Located(67, 16)}}},
        {"four frames one below the other", Program().NewBitmaps(20, 0xFFFF, 17, 0xFFFF, 22401), 17, 17,
         {20, 21, 22, 23}, {{22, 3, 5, Located(3, 39)}, {23, 16, 16, Located(16, 67)}}},
        {"the whole picture", Program().NewBitmaps(30, 0xFFFF, 0xFFFF, 0xFFFF, 22400), 68, 17, {30},
         {{30, 67, 16, Located(67, 16)}}},
        // Six frames are more than the picture holds across, so they are cut downwards: only
        // the first lies inside the picture.
        {"more frames than the picture holds", Program().NewBitmaps(40, 17, 17, 6, 22400), 17, 17,
         {40, 41, 42, 43, 44, 45}, {{40, 3, 5, Located(3, 5)}, {41, 0, 0, 0}, {45, 16, 16, 0}}},
        {"keys wrap at 16 bits", Program().NewBitmaps(0xFFFF, 1, 1, 2), 1, 1, {0xFFFF, 0}, {}},
        {"premultiplied when asked", Program().NewBitmaps(50, 0xFFFF, 0xFFFF, 0xFFFF, 22402, true), 1, 1, {50},
         {{50, 0, 0, 0x80800000u}}},
        {"straight otherwise", Program().NewBitmaps(50, 0xFFFF, 0xFFFF, 0xFFFF, 22402, false), 1, 1, {50},
         {{50, 0, 0, 0x80FF0000u}}},
        {"sides of 1024", Program().NewBitmaps(60, 1024, 1, 1), 1024, 1, {60}, {}},
        {"count 0", Program().NewBitmaps(70, 5, 5, 0, 22400), 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new renderer for each case, since two cases use key 50 and leftovers would also upset
        // the check for the key after the last.
        CSkinnedControlRenderer renderer;
        ASSERT_TRUE(RunOn(renderer, c.program));
        for (const WORD key : c.keys) {
            const auto* bitmap = renderer.FindBitmap(key);
            // Ends the test before the probes below, whose keys are all among those checked here,
            // can dereference a null pointer.
            ASSERT_NE(bitmap, nullptr) << key;
            EXPECT_EQ(bitmap->width, c.width);
            EXPECT_EQ(bitmap->height, c.height);
        }
        // The key after the last one must be free, which shows that no extra frame was made. The
        // cast wraps the sum to 16 bits; with no keys at all, the first key itself, 70, must be
        // absent.
        EXPECT_EQ(renderer.FindBitmap(static_cast<WORD>(c.keys.empty() ? 70 : c.keys.back() + 1)), nullptr);
        for (const Frame& probe : c.probes)
            EXPECT_EQ(renderer.FindBitmap(probe.key)->Row(probe.y)[probe.x], probe.expected)
                << probe.key << " at " << probe.x << "," << probe.y;
    }
}

// The sides lie one above the accepted 1024, and the pictures fail by format, by content or by
// absence. Each refusal must fail the whole program.
TEST(StyleNewBitmaps, RefusedPicturesAndSizes)
{
    const styletest::CurrentModule module(PictureResources());
    struct Case {
        const char* what;
        Program program;
    };
    const Case cases[] = {
        {"width 1025", Program().NewBitmaps(1, 1025, 1, 1)},
        {"height 1025", Program().NewBitmaps(1, 1, 1025, 1)},
        {"a 24-bit picture", Program().NewBitmaps(1, 1, 1, 1, 22403)},
        {"bytes that are no picture", Program().NewBitmaps(1, 1, 1, 1, 22404)},
        {"a missing picture", Program().NewBitmaps(1, 1, 1, 1, 22499)},
        // 65534 bitmaps of 4 MiB: refused once the run's bitmaps pass 64 MiB.
        {"more than 64 MiB of bitmaps", Program().NewBitmaps(0, 1024, 1024, 0xFFFE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinnedControlRenderer renderer;
        EXPECT_FALSE(RunOn(renderer, c.program));
    }
    // 64 MiB itself fits, and bitmaps replaced under their keys give their bytes back.
    CSkinnedControlRenderer renderer;
    // One bitmap is 1024 x 1024 x 4 bytes = 4 MiB, so 16 reach the bound exactly. If the second
    // set were added without taking off the first, the sum would be 128 MiB and the run would
    // fail.
    EXPECT_TRUE(RunOn(renderer, Program().NewBitmaps(0, 1024, 1024, 16).NewBitmaps(0, 1024, 1024, 16)));
    // A single pixel more is refused although it comes in a separate run, so bitmaps kept from
    // earlier runs count towards the bound.
    EXPECT_FALSE(RunOn(renderer, Program().NewBitmaps(16, 1, 1, 1)));
}
