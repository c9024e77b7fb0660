// AlphaBlend's arithmetic on each channel and its mapping of stretched sources, against pixel
// values worked by hand (stored pixels are 0xAARRGGBB, premultiplied where the alpha is per
// pixel).
#include "tests/platform/gdi/GdiTestSupport.h"

#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct BlendCase {
    const char* name;
    int sourceWidth;
    int sourceHeight;
    std::vector<std::uint32_t> source;   // row by row
    std::uint32_t destination;           // every destination pixel before the blend
    int width;                           // destination area, at (0, 0)
    int height;
    RECT read;                           // source area read
    BLENDFUNCTION blend;
    std::vector<std::uint32_t> expected;   // the destination area, row by row
    RECT clip{};                           // the target's clip when not empty
};

constexpr BLENDFUNCTION kPerPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

}

TEST(AlphaBlend, ChannelsAndStretchMatchValuesWorkedByHand)
{
    const std::vector<BlendCase> cases = {
        // Each channel s + d * (255 - 0x80) / 255, rounded down.
        {"per-pixel alpha", 1, 1, {0x80402010u}, 0xFF808080u, 1, 1, {0, 0, 1, 1}, kPerPixel, {0xFF7F5F4Fu}},
        // Source alpha 0x80 * 128 / 255 = 64; each source channel scaled by 128 / 255 first.
        {"per-pixel alpha under a constant",
         1,
         1,
         {0x80402010u},
         0xFF808080u,
         1,
         1,
         {0, 0, 1, 1},
         BLENDFUNCTION{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA},
         {0xFF7F6F67u}},
        // A source that is not premultiplied overflows red, which stops at 255 without
        // touching green.
        {"per-pixel alpha saturates", 1, 1, {0x00FF0000u}, 0xFF402010u, 1, 1, {0, 0, 1, 1}, kPerPixel, {0xFFFF2010u}},
        // Each channel (s * 64 + d * 191) / 255, alpha included.
        {"constant alpha alone",
         1,
         1,
         {0xFF204080u},
         0x80FF0010u,
         1,
         1,
         {0, 0, 1, 1},
         BLENDFUNCTION{AC_SRC_OVER, 0, 64, 0},
         {0x9FC7102Cu}},
        // Opaque pixels replace; column d takes source column d * 2 / 5, row r row r * 2 / 3.
        {"stretched 2 x 2 into 5 x 3",
         2,
         2,
         {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u},
         0xFF808080u,
         5,
         3,
         {0, 0, 2, 2},
         kPerPixel,
         {0xFF000001u, 0xFF000001u, 0xFF000001u, 0xFF000002u, 0xFF000002u, 0xFF000001u, 0xFF000001u, 0xFF000001u,
          0xFF000002u, 0xFF000002u, 0xFF000003u, 0xFF000003u, 0xFF000003u, 0xFF000004u, 0xFF000004u}},
        // Source columns outside the bitmap leave the destination as it was (under an opaque
        // constant alpha, which a source pixel of zero would overwrite).
        {"source partly outside its bitmap",
         2,
         1,
         {0xFF000001u, 0xFF000002u},
         0xFF808080u,
         3,
         1,
         {1, 0, 4, 1},
         BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0},
         {0xFF000002u, 0xFF808080u, 0xFF808080u}},
        // Four times as wide or more, each source column covers a run: column d takes d * 2 / 9.
        {"stretched 2 x 1 into 9 x 1",
         2,
         1,
         {0xFF000001u, 0xFF000002u},
         0xFF808080u,
         9,
         1,
         {0, 0, 2, 1},
         kPerPixel,
         {0xFF000001u, 0xFF000001u, 0xFF000001u, 0xFF000001u, 0xFF000001u, 0xFF000002u, 0xFF000002u, 0xFF000002u,
          0xFF000002u}},
        // Column d takes source column 1 + d * 2 / 8: the run of column 2 lies outside the bitmap.
        {"stretched runs partly outside the bitmap",
         2,
         1,
         {0xFF000001u, 0xFF000002u},
         0xFF808080u,
         8,
         1,
         {1, 0, 3, 1},
         BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0},
         {0xFF000002u, 0xFF000002u, 0xFF000002u, 0xFF000002u, 0xFF808080u, 0xFF808080u, 0xFF808080u, 0xFF808080u}},
        // Columns 3 to 5 alone, cutting both runs (d * 2 / 8).
        {"stretched runs cut by the clip",
         2,
         1,
         {0xFF000001u, 0xFF000002u},
         0xFF808080u,
         8,
         1,
         {0, 0, 2, 1},
         kPerPixel,
         {0xFF808080u, 0xFF808080u, 0xFF808080u, 0xFF000001u, 0xFF000002u, 0xFF000002u, 0xFF808080u, 0xFF808080u},
         {3, 0, 6, 1}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        gditest::MemorySurface source(c.sourceWidth, c.sourceHeight);
        for (std::size_t i = 0; i < c.source.size(); ++i)
            source.Bits()[i] = c.source[i];
        // One pixel of margin right and below shows that nothing outside the area is touched.
        gditest::MemorySurface target(c.width + 1, c.height + 1);
        for (int i = 0; i < target.Width() * target.Height(); ++i)
            target.Bits()[i] = c.destination;
        if (c.clip.right > c.clip.left)
            IntersectClipRect(target.Dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        ASSERT_TRUE(AlphaBlend(target.Dc(), 0, 0, c.width, c.height, source.Dc(), c.read.left, c.read.top,
                               c.read.right - c.read.left, c.read.bottom - c.read.top, c.blend));
        for (int y = 0; y <= c.height; ++y)
            for (int x = 0; x <= c.width; ++x) {
                const std::uint32_t expected =
                    x < c.width && y < c.height ? c.expected[static_cast<std::size_t>(y * c.width + x)] : c.destination;
                EXPECT_EQ(target.Bits()[y * target.Width() + x], expected) << "at " << x << ", " << y;
            }
    }
}
