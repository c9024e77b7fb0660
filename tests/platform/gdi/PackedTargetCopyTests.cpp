// Copies onto and from bitmaps written through their own bits: opaque 8-bit copies and the
// masked passes (DSna, SRCPAINT) of 8-bit pictures onto 24- and 32-bit bitmaps (sections and
// window surfaces) write those bits directly, solid region fills onto 24-bit bitmaps too, and
// copies from 24-bit bitmaps expand the bits straight into the target. Each case draws the same
// thing by the direct path and by the general loops and wants the same colours everywhere, the
// untouched pixels and the rows' padding bytes included.
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/PackedPixels.h"
#include "platform/gdi/RegionFunctions.h"
#include "tests/platform/gdi/PatternSection.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using gditest::PatternColour;
using gditest::SameColours;
using gditest::SameTopBytes;
using gditest::Section;

// The clip of a case, in the target's coordinates: none, one rectangle, or two rectangles apart
// (a region whose extents hold pixels outside it).
enum class Clip { None, OneRectangle, TwoRectangles };

void SelectClip(HDC dc, Clip clip)
{
    if (clip == Clip::None)
        return;
    HRGN region = CreateRectRgn(3, 2, 26, 17);
    if (clip == Clip::TwoRectangles) {
        HRGN second = CreateRectRgn(30, 19, 37, 25);
        CombineRgn(region, region, second, RGN_OR);
        DeleteObject(second);
    }
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

// An 8-bit DIB with its colour table: `used` entries (0: all 256), indices beyond the width's
// bytes left as row padding of a value no pixel has.
struct PaletteDib {
    BITMAPINFO256 info{};
    std::vector<BYTE> bits;

    PaletteDib(int width, int height, bool topDown, DWORD used, int seed)
    {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 8;
        info.bmiHeader.biCompression = BI_RGB;
        info.bmiHeader.biClrUsed = used;
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t colour = PatternColour(i, 255 - i, seed + 1);
            info.bmiColors[i] =
                RGBQUAD{static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16), 0};
        }
        const int stride = (width + 3) / 4 * 4;
        bits.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0xEE);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits[static_cast<std::size_t>(y * stride + x)] = static_cast<BYTE>(PatternColour(x, y, seed) & 0xFF);
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
};

// The picture of a PaletteDib as 24-bit colours in the same row order, each index replaced by
// its table entry (black past a short table): copies of it run the general loops.
struct ColourDib {
    BITMAPINFO info{};
    std::vector<BYTE> bits;

    explicit ColourDib(const PaletteDib& from)
    {
        const BITMAPINFOHEADER& header = from.info.bmiHeader;
        const int width = header.biWidth;
        const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        info.bmiHeader = header;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biClrUsed = 0;
        const DWORD used = header.biClrUsed == 0 ? 256 : header.biClrUsed;
        const int inStride = (width + 3) / 4 * 4;
        const int outStride = (width * 3 + 3) / 4 * 4;
        bits.assign(static_cast<std::size_t>(outStride) * static_cast<std::size_t>(height), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const BYTE index = from.bits[static_cast<std::size_t>(y * inStride + x)];
                const RGBQUAD colour = index < used ? from.info.bmiColors[index] : RGBQUAD{};
                BYTE* out = bits.data() + static_cast<std::ptrdiff_t>(y) * outStride + 3 * x;
                out[0] = colour.rgbBlue;
                out[1] = colour.rgbGreen;
                out[2] = colour.rgbRed;
            }
    }
};

// A window's DC over a 32-bit top-down back buffer (the section's bitmap), the whole of it
// visible.
class WindowSurface {
public:
    explicit WindowSurface(const Section& buffer, int width, int height)
    {
        const HRGN visible = CreateRectRgn(0, 0, width, height);
        m_dc = platform::CreateWindowSurfaceDC(buffer.Bitmap(), POINT{0, 0}, visible);
        DeleteObject(visible);
    }
    ~WindowSurface() { DeleteDC(m_dc); }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc = nullptr;
};

constexpr int kTargetWidth = 41; // 123 bytes a 24-bit row: one byte of padding
constexpr int kTargetHeight = 29;

// One starting picture in the targets a copy writes through their own bits (a 24-bit section,
// 32-bit sections top-down and bottom-up, a window surface over a 32-bit top-down buffer) and in
// a 32-bit section that a drawing of the same thing in plain colours reaches by the general loops.
class DirectAndGeneralTargets {
public:
    DirectAndGeneralTargets(bool packedTopDown, int seed)
        : packed(kTargetWidth, kTargetHeight, 24, packedTopDown, seed),
          topDown(kTargetWidth, kTargetHeight, 32, true, seed),
          bottomUp(kTargetWidth, kTargetHeight, 32, false, seed),
          windowBuffer(kTargetWidth, kTargetHeight, 32, true, seed),
          window(windowBuffer, kTargetWidth, kTargetHeight),
          general(kTargetWidth, kTargetHeight, 32, true, seed)
    {
    }

    bool IsReady() const
    {
        return packed.IsReady() && topDown.IsReady() && bottomUp.IsReady() && windowBuffer.IsReady() &&
               window.Dc() != nullptr && general.IsReady();
    }
    std::array<HDC, 4> DirectDcs() const { return {packed.Dc(), topDown.Dc(), bottomUp.Dc(), window.Dc()}; }
    HDC GeneralDc() const { return general.Dc(); }

    // Every direct target holds the general one's colours (and the 32-bit ones its fourth bytes);
    // the 24-bit rows' padding is untouched.
    void ExpectSameAsGeneral() const
    {
        EXPECT_TRUE(SameColours(packed, general, kTargetWidth, kTargetHeight)) << "24 bits";
        EXPECT_TRUE(SameColours(topDown, general, kTargetWidth, kTargetHeight)) << "32 bits, top-down";
        EXPECT_TRUE(SameColours(bottomUp, general, kTargetWidth, kTargetHeight)) << "32 bits, bottom-up";
        EXPECT_TRUE(SameColours(windowBuffer, general, kTargetWidth, kTargetHeight)) << "window surface";
        for (const Section* target : {&topDown, &bottomUp, &windowBuffer})
            EXPECT_TRUE(SameTopBytes(*target, general, kTargetWidth, kTargetHeight));
        EXPECT_TRUE(packed.PaddingKept());
    }

private:
    Section packed;
    Section topDown;
    Section bottomUp;
    Section windowBuffer;
    WindowSurface window;
    Section general;
};

TEST(PackedTargetCopy, EightBitCopiesOntoSectionsAndWindowSurfacesMatchTheGeneralLoops)
{
    struct Case {
        const char* name;
        int sourceWidth, sourceHeight;
        bool sourceTopDown;
        DWORD used;
        int xDest, yDest, destWidth, destHeight;
        int xSource, ySource, width, height;
        Clip clip;
        DWORD rop;
        bool targetTopDown;
        int mode = COLORONCOLOR;
    };
    const Case cases[] = {
        {"1:1, odd width, bottom-up source", 13, 9, false, 0, 4, 3, 13, 9, 0, 0, 13, 9, Clip::None, SRCCOPY, false},
        {"1:1, top-down source, top-down target", 13, 9, true, 0, 4, 3, 13, 9, 0, 0, 13, 9, Clip::None, SRCCOPY, true},
        {"1:1 of a part of the source", 31, 22, false, 0, 1, 2, 17, 11, 5, 3, 17, 11, Clip::None, SRCCOPY, false},
        {"1:1, one pixel", 1, 1, false, 0, 40, 28, 1, 1, 0, 0, 1, 1, Clip::None, SRCCOPY, false},
        {"1:1, four pixels and the rest", 7, 3, true, 0, 0, 0, 7, 3, 0, 0, 7, 3, Clip::None, SRCCOPY, false},
        {"1:1, eight pixels and the rest", 11, 4, false, 0, 3, 5, 11, 4, 0, 0, 11, 4, Clip::None, SRCCOPY, false},
        {"1:1, sixteen pixels, one row", 16, 1, true, 0, 1, 0, 16, 1, 0, 0, 16, 1, Clip::None, SRCCOPY, true},
        {"1:1, the target's full width from an odd column", 45, 6, false, 0, 0, 20, 41, 6, 3, 0, 41, 6, Clip::None,
         SRCCOPY, false},
        {"1:1 across the target's edges", 30, 20, false, 0, -5, -4, 30, 20, 0, 0, 30, 20, Clip::None, SRCCOPY, false},
        {"1:1 past the right and bottom", 30, 20, true, 0, 20, 15, 30, 20, 0, 0, 30, 20, Clip::None, SRCCOPY, true},
        {"1:1 clipped to a rectangle", 30, 20, false, 0, 0, 0, 30, 20, 0, 0, 30, 20, Clip::OneRectangle, SRCCOPY,
         false},
        {"1:1 clipped to two rectangles", 40, 28, false, 0, 0, 0, 40, 28, 0, 0, 40, 28, Clip::TwoRectangles, SRCCOPY,
         false},
        {"1:1 with a short colour table", 13, 9, false, 5, 4, 3, 13, 9, 0, 0, 13, 9, Clip::None, SRCCOPY, false},
        {"twice", 9, 7, false, 0, 1, 1, 18, 14, 0, 0, 9, 7, Clip::None, SRCCOPY, false},
        {"three times, top-down, clipped", 11, 7, true, 0, 2, 1, 33, 21, 0, 0, 11, 7, Clip::OneRectangle, SRCCOPY,
         true},
        {"twice across the edges", 25, 17, false, 0, -7, -3, 50, 34, 0, 0, 25, 17, Clip::None, SRCCOPY, false},
        {"one and a half times", 10, 8, false, 0, 0, 0, 15, 12, 0, 0, 10, 8, Clip::None, SRCCOPY, false},
        {"shrunk", 37, 27, true, 0, 3, 3, 19, 14, 0, 0, 37, 27, Clip::None, SRCCOPY, false},
        {"mirrored", 13, 9, false, 0, 20, 15, -13, -9, 0, 0, 13, 9, Clip::None, SRCCOPY, false},
        {"mirrored left to right, twice, clipped", 13, 9, true, 0, 30, 2, -26, 18, 0, 0, 13, 9, Clip::OneRectangle,
         SRCCOPY, false},
        {"twice, clipped to two rectangles", 20, 14, false, 0, 0, 0, 40, 28, 0, 0, 20, 14, Clip::TwoRectangles, SRCCOPY,
         false},
        {"three times with a short colour table", 9, 5, true, 3, 1, 2, 27, 15, 0, 0, 9, 5, Clip::None, SRCCOPY, true},
        {"source rectangle partly outside the image", 13, 9, false, 0, 2, 2, 20, 14, -3, -2, 20, 14, Clip::None,
         SRCCOPY, false},
        {"painted, not copied", 13, 9, false, 0, 4, 3, 26, 18, 0, 0, 13, 9, Clip::None, SRCPAINT, false},
        {"shrunk under halftone, clipped to two rectangles", 80, 60, false, 0, 0, 0, 40, 28, 0, 0, 80, 60,
         Clip::TwoRectangles, SRCCOPY, false, HALFTONE},
        {"enlarged under halftone, clipped to two rectangles", 20, 14, true, 0, 0, 0, 40, 28, 0, 0, 20, 14,
         Clip::TwoRectangles, SRCCOPY, true, HALFTONE},
    };
    int seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seed;
        const PaletteDib source(c.sourceWidth, c.sourceHeight, c.sourceTopDown, c.used, seed);
        const ColourDib colours(source);
        const DirectAndGeneralTargets targets(c.targetTopDown, seed);
        ASSERT_TRUE(targets.IsReady());
        for (const HDC target : targets.DirectDcs()) {
            SetStretchBltMode(target, c.mode);
            SelectClip(target, c.clip);
            EXPECT_EQ(StretchDIBits(target, c.xDest, c.yDest, c.destWidth, c.destHeight, c.xSource, c.ySource, c.width,
                                    c.height, source.bits.data(), source.Info(), DIB_RGB_COLORS, c.rop),
                      c.height);
        }
        SetStretchBltMode(targets.GeneralDc(), c.mode);
        SelectClip(targets.GeneralDc(), c.clip);
        EXPECT_EQ(StretchDIBits(targets.GeneralDc(), c.xDest, c.yDest, c.destWidth, c.destHeight, c.xSource, c.ySource,
                                c.width, c.height, colours.bits.data(), &colours.info, DIB_RGB_COLORS, c.rop),
                  c.height);
        targets.ExpectSameAsGeneral();
    }
}

// The two passes of an overlay tile (a mask of 0 and 255, only entry 255 of the table not 0:
// white for DSna, then a colour for SRCPAINT) and masked passes of pictures of any colours,
// sampled nearest, read and write 24- and 32-bit bitmaps in place: each equals the general loops
// over scales, mirrors, clips and both stretch modes, and a later drawing that reads the target
// through its surface sees what they wrote.
TEST(PackedTargetCopy, MaskedPassesOfEightBitPicturesMatchTheGeneralLoops)
{
    enum class Passes { DSnaOnly, PaintOnly, MaskThenColour };
    struct Case {
        const char* name;
        int sourceWidth, sourceHeight;
        bool sourceTopDown;
        bool tile; // a 0 / 255 mask with only entry 255 set, else every index and colour
        int xDest, yDest, destWidth, destHeight;
        int xSource, ySource, width, height;
        Clip clip;
        Passes passes;
        int mode = WHITEONBLACK;
        bool targetTopDown = false;
    };
    const Case cases[] = {
        {"tile 1:1", 16, 16, true, true, 3, 2, 16, 16, 0, 0, 16, 16, Clip::None, Passes::MaskThenColour},
        {"tile twice, partly past the target", 16, 16, true, true, 10, 5, 32, 32, 0, 0, 16, 16, Clip::None,
         Passes::MaskThenColour, WHITEONBLACK, true},
        {"tile of 64 at three times, across the edges", 64, 64, true, true, -60, -70, 192, 192, 0, 0, 64, 64,
         Clip::None, Passes::MaskThenColour},
        {"tile at one and a half times", 10, 8, true, true, 1, 1, 15, 12, 0, 0, 10, 8, Clip::None,
         Passes::MaskThenColour},
        {"tile at an odd scale, clipped to two rectangles", 7, 6, true, true, 0, 0, 40, 28, 0, 0, 7, 6,
         Clip::TwoRectangles, Passes::MaskThenColour},
        {"tile mirrored left to right", 8, 8, true, true, 30, 2, -24, 24, 0, 0, 8, 8, Clip::None,
         Passes::MaskThenColour},
        {"tile mirrored top to bottom, clipped", 8, 8, true, true, 2, 27, 24, -24, 0, 0, 8, 8, Clip::OneRectangle,
         Passes::MaskThenColour, WHITEONBLACK, true},
        {"tile mirrored both ways", 8, 8, true, true, 36, 26, -32, -24, 0, 0, 8, 8, Clip::None, Passes::MaskThenColour},
        {"tile shrunk (merged)", 32, 32, true, true, 2, 2, 12, 10, 0, 0, 32, 32, Clip::None, Passes::MaskThenColour},
        {"tile bottom-up, a part of it", 20, 14, false, true, 0, 0, 30, 21, 4, 2, 10, 7, Clip::None,
         Passes::MaskThenColour},
        {"tile under colour on colour", 9, 7, true, true, 1, 1, 27, 21, 0, 0, 9, 7, Clip::None, Passes::MaskThenColour,
         COLORONCOLOR},
        {"DSna of a picture, 1:1", 13, 9, false, false, 4, 3, 13, 9, 0, 0, 13, 9, Clip::None, Passes::DSnaOnly},
        {"DSna of a picture, twice, two rectangles", 20, 14, true, false, 0, 0, 40, 28, 0, 0, 20, 14,
         Clip::TwoRectangles, Passes::DSnaOnly, WHITEONBLACK, true},
        {"DSna of a picture, mirrored", 13, 9, false, false, 20, 15, -26, -18, 0, 0, 13, 9, Clip::None,
         Passes::DSnaOnly},
        {"SRCPAINT of a picture, three times, clipped", 11, 7, true, false, 2, 1, 33, 21, 0, 0, 11, 7,
         Clip::OneRectangle, Passes::PaintOnly},
        {"SRCPAINT of a picture, source partly outside the image", 13, 9, false, false, 2, 2, 20, 14, -3, -2, 20, 14,
         Clip::None, Passes::PaintOnly, COLORONCOLOR},
        {"SRCPAINT of a picture, eleven pixels a row", 11, 5, true, false, 1, 20, 11, 5, 0, 0, 11, 5, Clip::None,
         Passes::PaintOnly},
    };
    int seed = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seed;
        PaletteDib mask(c.sourceWidth, c.sourceHeight, c.sourceTopDown, 0, seed);
        if (c.tile) {
            for (BYTE& index : mask.bits)
                index = index < 96 ? 255 : 0;
            for (RGBQUAD& entry : mask.info.bmiColors)
                entry = RGBQUAD{};
        }
        PaletteDib colour = mask;
        if (c.tile) {
            mask.info.bmiColors[255] = RGBQUAD{0xFF, 0xFF, 0xFF, 0xFF};
            colour.info.bmiColors[255] = RGBQUAD{0xFF, 0x00, 0xFF, 0x00};
        }
        const ColourDib maskColours(mask);
        const ColourDib colourColours(colour);
        const DirectAndGeneralTargets targets(c.targetTopDown, seed);
        ASSERT_TRUE(targets.IsReady());
        const auto draw = [&](HDC target, const void* maskBits, const BITMAPINFO* maskInfo, const void* colourBits,
                              const BITMAPINFO* colourInfo) {
            SetStretchBltMode(target, c.mode);
            SelectClip(target, c.clip);
            const auto pass = [&](const void* bits, const BITMAPINFO* info, DWORD rop) {
                EXPECT_EQ(StretchDIBits(target, c.xDest, c.yDest, c.destWidth, c.destHeight, c.xSource, c.ySource,
                                        c.width, c.height, bits, info, DIB_RGB_COLORS, rop),
                          c.height);
            };
            if (c.passes != Passes::PaintOnly)
                pass(maskBits, maskInfo, DSna);
            if (c.passes != Passes::DSnaOnly)
                pass(colourBits, colourInfo, SRCPAINT);
            // A drawing through the surface afterwards, over the whole target.
            SelectClipRgn(target, nullptr);
            SetStretchBltMode(target, COLORONCOLOR);
            EXPECT_EQ(StretchDIBits(target, 0, 0, kTargetWidth, kTargetHeight, 0, 0, c.sourceWidth, c.sourceHeight,
                                    colourColours.bits.data(), &colourColours.info, DIB_RGB_COLORS, SRCAND),
                      c.sourceHeight);
        };
        for (const HDC target : targets.DirectDcs())
            draw(target, mask.bits.data(), mask.Info(), colour.bits.data(), colour.Info());
        draw(targets.GeneralDc(), maskColours.bits.data(), &maskColours.info, colourColours.bits.data(),
             &colourColours.info);
        targets.ExpectSameAsGeneral();
    }
}

// A solid fill of a region (a shutter's frame, an ellipse, rectangles past the edges) written
// straight into a 24-bit section's bits equals the general fill of a 32-bit one, clipped or not,
// with the DC's origin moved, and leaves the rows' padding alone; other mixes take the general
// fill on both.
TEST(PackedTargetCopy, ASolidRegionFillOntoATwentyFourBitSectionMatchesTheGeneralFill)
{
    enum class Shape { Frame, Ellipse, PastTheEdges };
    struct Case {
        const char* name;
        Shape shape;
        Clip clip;
        POINT origin;
        bool targetTopDown;
        int mix = R2_COPYPEN;
    };
    const Case cases[] = {
        {"a frame round an opening", Shape::Frame, Clip::None, {0, 0}, false},
        {"a frame, top-down", Shape::Frame, Clip::None, {0, 0}, true},
        {"an ellipse clipped to two rectangles", Shape::Ellipse, Clip::TwoRectangles, {0, 0}, false},
        {"rectangles past the edges, clipped", Shape::PastTheEdges, Clip::OneRectangle, {0, 0}, true},
        {"a frame with the viewport moved", Shape::Frame, Clip::None, {-3, 4}, false},
        {"an ellipse under R2_XORPEN", Shape::Ellipse, Clip::None, {0, 0}, false, R2_XORPEN},
    };
    int seed = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seed;
        HRGN region = nullptr;
        if (c.shape == Shape::Frame) {
            region = CreateRectRgn(0, 0, kTargetWidth, kTargetHeight);
            HRGN opening = CreateRectRgn(9, 6, 30, 20);
            CombineRgn(region, region, opening, RGN_XOR);
            DeleteObject(opening);
        } else if (c.shape == Shape::Ellipse) {
            region = CreateEllipticRgn(2, 1, 39, 27);
        } else {
            region = CreateRectRgn(-5, -5, 12, 40);
            HRGN second = CreateRectRgn(20, -2, 60, 9);
            CombineRgn(region, region, second, RGN_OR);
            DeleteObject(second);
        }
        const HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x9A, 0xF0));
        Section packed(kTargetWidth, kTargetHeight, 24, c.targetTopDown, seed);
        Section general(kTargetWidth, kTargetHeight, 32, true, seed);
        ASSERT_TRUE(packed.IsReady() && general.IsReady());
        for (const HDC target : {packed.Dc(), general.Dc()}) {
            SelectClip(target, c.clip);
            SetViewportOrgEx(target, c.origin.x, c.origin.y, nullptr);
            SetROP2(target, c.mix);
            EXPECT_TRUE(FillRgn(target, region, brush));
        }
        EXPECT_TRUE(SameColours(packed, general, kTargetWidth, kTargetHeight));
        EXPECT_TRUE(packed.PaddingKept());
        DeleteObject(brush);
        DeleteObject(region);
    }
}

TEST(PackedTargetCopy, ATwentyFourBitSourceCopiesAsItsThirtyTwoBitTwin)
{
    struct Case {
        const char* name;
        int x, y, width, height, sourceX, sourceY;
        Clip clip;
        bool sourceTopDown;
        int targetDepth;
    };
    const Case cases[] = {
        {"whole, bottom-up", 0, 0, kTargetWidth, kTargetHeight, 0, 0, Clip::None, false, 32},
        {"whole, top-down", 0, 0, kTargetWidth, kTargetHeight, 0, 0, Clip::None, true, 32},
        {"a part to an offset", 5, 4, 17, 9, 3, 6, Clip::None, false, 32},
        {"an odd part, one pixel wide", 7, 1, 1, 20, 11, 2, Clip::None, true, 32},
        {"reaching past the source", 2, 2, 30, 25, 20, 10, Clip::None, false, 32},
        {"from before the source's corner", 2, 2, 30, 25, -6, -4, Clip::None, true, 32},
        {"past the target", 20, 15, 40, 28, 0, 0, Clip::None, false, 32},
        {"clipped to a rectangle", 0, 0, kTargetWidth, kTargetHeight, 0, 0, Clip::OneRectangle, false, 32},
        {"clipped to two rectangles", 0, 0, kTargetWidth, kTargetHeight, 0, 0, Clip::TwoRectangles, true, 32},
        {"rows of eleven pixels, the shortest with a vector end", 4, 3, 11, 12, 5, 2, Clip::None, true, 32},
        {"rows of ten pixels, byte by byte", 4, 3, 10, 12, 5, 2, Clip::None, false, 32},
        {"rows of nineteen pixels, one left before the end", 1, 2, 19, 10, 3, 1, Clip::None, false, 32},
        {"rows of eighteen pixels, two left before the end", 1, 2, 18, 10, 3, 1, Clip::None, true, 32},
        {"onto a 24-bit section", 3, 1, 33, 22, 2, 4, Clip::None, false, 24},
        {"onto a 24-bit section, clipped to two rectangles", 0, 0, 36, 25, 1, 1, Clip::TwoRectangles, false, 24},
    };
    int seed = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seed;
        const Section packedSource(kTargetWidth - 4, kTargetHeight - 3, 24, c.sourceTopDown, seed);
        const Section twin(kTargetWidth - 4, kTargetHeight - 3, 32, true, seed);
        Section fromPacked(kTargetWidth, kTargetHeight, c.targetDepth, false, seed + 50);
        Section fromTwin(kTargetWidth, kTargetHeight, 32, true, seed + 50);
        ASSERT_TRUE(packedSource.IsReady() && twin.IsReady() && fromPacked.IsReady() && fromTwin.IsReady());
        SelectClip(fromPacked.Dc(), c.clip);
        SelectClip(fromTwin.Dc(), c.clip);
        EXPECT_TRUE(
            BitBlt(fromPacked.Dc(), c.x, c.y, c.width, c.height, packedSource.Dc(), c.sourceX, c.sourceY, SRCCOPY));
        EXPECT_TRUE(BitBlt(fromTwin.Dc(), c.x, c.y, c.width, c.height, twin.Dc(), c.sourceX, c.sourceY, SRCCOPY));
        EXPECT_TRUE(SameColours(fromPacked, fromTwin, kTargetWidth, kTargetHeight));
        EXPECT_TRUE(fromPacked.PaddingKept());
    }
}

// Rows of every length up to a few vector steps, starting at every byte offset within a word,
// expanded as the byte-by-byte reference does, with nothing written past the row's last word.
TEST(PackedTargetCopy, PackedRowsExpandAsThePixelByPixelReference)
{
    constexpr int kGuard = 4;
    constexpr std::uint32_t kUntouched = 0x5A5A5A5Au;
    for (int offset = 0; offset < 4; ++offset) {
        for (int count = 0; count <= 41; ++count) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", " << count << " pixels");
            // Exactly the row's bytes after the offset: a read past them is seen by the sanitizers.
            std::vector<BYTE> in(static_cast<std::size_t>(offset + count * 3));
            for (std::size_t k = 0; k < in.size(); ++k)
                in[k] = static_cast<BYTE>(k * 37 + static_cast<std::size_t>(count) * 11 + 5);
            std::vector<std::uint32_t> out(static_cast<std::size_t>(count + kGuard), kUntouched);
            platform::ExpandPackedPixels(in.data() + offset, out.data(), count);
            for (int x = 0; x < count; ++x) {
                const BYTE* pixel = in.data() + offset + x * 3;
                const std::uint32_t expected =
                    0xFF000000u | std::uint32_t{pixel[2]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[0];
                EXPECT_EQ(out[static_cast<std::size_t>(x)], expected) << "pixel " << x;
            }
            for (int x = count; x < count + kGuard; ++x)
                EXPECT_EQ(out[static_cast<std::size_t>(x)], kUntouched) << "word " << x << " past the row";
        }
    }
}

// The bits of a 24-bit section changed behind the DC's back (through the section's pointer) are
// what the next copy from it reads, also right after a copy onto it wrote them directly.
TEST(PackedTargetCopy, BitsWrittenThroughTheSectionPointerAreReadByTheNextCopy)
{
    const PaletteDib source(16, 16, true, 0, 7);
    const BITMAPINFO info = platform::DibInfo(16, 16, 24);
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, section);
    ASSERT_EQ(StretchDIBits(dc, 0, 0, 16, 16, 0, 0, 16, 16, source.bits.data(), source.Info(), DIB_RGB_COLORS, SRCCOPY),
              16);
    // Bottom-up: the first stored row is the bottom one.
    auto* bottomLeft = static_cast<BYTE*>(bits);
    bottomLeft[0] = 0x11;
    bottomLeft[1] = 0x22;
    bottomLeft[2] = 0x33;
    Section target(16, 16, 32, true, 3);
    ASSERT_TRUE(BitBlt(target.Dc(), 0, 0, 16, 16, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.At(0, 15), 0x332211u);
    // A drawing that reads the section's surface sees the change too.
    Section painted(16, 16, 32, true, 3);
    ASSERT_TRUE(BitBlt(dc, 1, 0, 15, 16, dc, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(painted.Dc(), 0, 0, 16, 16, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(painted.At(1, 15), 0x332211u);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(section);
}

}
