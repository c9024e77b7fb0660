// Bitmaps made from memory and from DIBs, drawn into through a graphics and handed back to GDI
// as DIB sections, against pixels worked by hand.
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tests/platform/gdiplus/ImageTestSupport.h"

#include <cstdint>
#include <vector>

namespace {

using gdiplustest::BitmapHandle;
using gdiplustest::Check;
using gdiplustest::PixelsOf;

// Started brings the layer up in SetUp and shuts it down in TearDown, so each TEST_F here runs
// against a freshly started layer. Handles held as locals in a test body are destroyed when the
// body returns, which is before the shutdown.
class ImageBitmap : public gdiplustest::Started {};

// Saves the straight pixels for a look when QV_SAVE_PICTURES names a folder.
void SaveBitmap(GpBitmap* bitmap, const std::string& name, Gdiplus::ARGB background)
{
    if (std::getenv("QV_SAVE_PICTURES") == nullptr)
        return;
    HBITMAP section = nullptr;
    // The call makes a new GDI bitmap that this function owns and deletes below. Failing to make
    // or write the picture leaves the test result alone, since saving is only an aid for the eye.
    if (GdipCreateHBITMAPFromBitmap(bitmap, &section, background) != Gdiplus::Ok)
        return;
    std::string error;
    platform::WritePng(section, std::string(std::getenv("QV_SAVE_PICTURES")) + "/" + name + ".png",
                       platform::PngAlpha::Opaque, error);
    DeleteObject(section);
}

// The wheel strips' backdrop: a translucent black disc drawn anti-aliased into a bitmap of our
// own memory, which starts transparent.
TEST_F(ImageBitmap, TranslucentDiscComesBackPremultipliedAndBlendsOntoWhite)
{
    BitmapHandle bitmap;
    // With null memory and stride 0 the layer allocates the pixels itself. ASSERT rather than
    // Check, because nothing below makes sense without a bitmap.
    ASSERT_EQ(GdipCreateBitmapFromScan0(64, 64, 0, Gdiplus::PixelFormat32bppARGB, nullptr, bitmap.out()), Gdiplus::Ok);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap.get(), &graphics), Gdiplus::Ok);
    Check(GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias));
    GpSolidFill* brush = nullptr;
    Check(GdipCreateSolidFill(0x5A000000u, &brush));
    // The box 8 to 56 gives a disc of radius 24 about (32, 32). The corners lie about 45 away from
    // that centre, so they must stay untouched.
    Check(GdipFillEllipse(graphics, brush, 8, 8, 48, 48));
    Check(GdipDeleteBrush(brush));
    Check(GdipDeleteGraphics(graphics));
    SaveBitmap(bitmap.get(), "bitmap-disc-over-white", 0xFFFFFFFFu);

    const std::vector<std::uint32_t> pixels = PixelsOf(bitmap.get());
    ASSERT_EQ(pixels.size(), 64u * 64u);
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 64 + x)]; };
    // Black has no colour to scale, so the premultiplied value equals the straight one given to
    // the brush.
    EXPECT_EQ(at(32, 32), 0x5A000000u);
    for (const POINT corner : {POINT{0, 0}, POINT{63, 0}, POINT{0, 63}, POINT{63, 63}}) {
        SCOPED_TRACE(testing::Message() << "corner (" << corner.x << ", " << corner.y << ")");
        EXPECT_EQ(at(corner.x, corner.y), 0u);
    }
    // The edge is anti-aliased: on the row through the centre the alpha climbs from 0 to 0x5A
    // through levels between.
    int partial = 0;
    // Only the left half of the row is walked. The disc begins at x = 8, so the walk starts on
    // clear pixels, crosses the edge once and ends on full alpha.
    for (int x = 0; x < 32; ++x) {
        const std::uint32_t alpha = at(x, 32) >> 24;
        EXPECT_LE(alpha, 0x5Au);
        EXPECT_EQ(at(x, 32) & 0xFFFFFFu, 0u) << "black stays black";
        // Counts alphas strictly between clear and full. An aliased edge would jump straight from
        // 0 to 0x5A and leave the count at 0.
        partial += alpha > 0 && alpha < 0x5A ? 1 : 0;
    }
    EXPECT_GE(partial, 1);

    // Per-pixel alpha blending onto white leaves 255 * (255 - 0x5A) / 255 = 0xA5 at the centre.
    HBITMAP section = nullptr;
    // Background 0 is transparent, so the section keeps its alpha with premultiplied colours, the
    // form AlphaBlend needs with AC_SRC_ALPHA.
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(bitmap.get(), &section, 0), Gdiplus::Ok);
    const HDC source = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(source, section);
    gditest::MemorySurface white(64, 64);
    // The constant alpha of 255 adds no fading of its own, which leaves the per-pixel alpha alone
    // to decide the result.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_TRUE(AlphaBlend(white.Dc(), 0, 0, 64, 64, source, 0, 0, 64, 64, blend));
    // The section has to leave the DC before it is deleted, because GDI does not delete a bitmap
    // that is still selected.
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(section);
    EXPECT_EQ(white.At(32, 32), RGB(0xA5, 0xA5, 0xA5));
    // A source pixel of alpha 0 leaves the destination as it was, so the corner stays white.
    EXPECT_EQ(white.At(0, 0), gditest::kWhite);

    // Composited over opaque white by the layer itself: the same value.
    EXPECT_EQ(PixelsOf(bitmap.get(), 0xFFFFFFFFu)[32 * 64 + 32], 0xFFA5A5A5u);
}

// Whatever way the drawing reaches the pixels, a transparent bitmap keeps the alpha drawn:
// a translucent gradient and a translucent texture, each over half the bitmap.
TEST_F(ImageBitmap, EveryKindOfFillKeepsItsAlpha)
{
    BitmapHandle bitmap;
    ASSERT_EQ(GdipCreateBitmapFromScan0(8, 8, 0, Gdiplus::PixelFormat32bppARGB, nullptr, bitmap.out()), Gdiplus::Ok);
    std::uint32_t tile[] = {0x40FFFFFFu};
    BitmapHandle tileBitmap;
    // The stride of 4 bytes is one row of a single 32-bit pixel. The pixel is straight, not
    // premultiplied: white at alpha 0x40.
    ASSERT_EQ(GdipCreateBitmapFromScan0(1, 1, 4, Gdiplus::PixelFormat32bppARGB, reinterpret_cast<BYTE*>(tile),
                                        tileBitmap.out()),
              Gdiplus::Ok);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap.get(), &graphics), Gdiplus::Ok);
    const GpPointF from(0, 0);
    const GpPointF to(8, 0);
    GpLineGradient* gradient = nullptr;
    // Both ends carry the same colour, so the fill still runs as a gradient while one expected
    // value holds for the whole upper half, with no interpolation to work out.
    Check(GdipCreateLineBrush(&from, &to, 0x80FF0000u, 0x80FF0000u, Gdiplus::WrapModeTile, &gradient));
    Check(GdipFillRectangleI(graphics, gradient, 0, 0, 8, 4));
    GpTexture* texture = nullptr;
    Check(GdipCreateTexture(tileBitmap.get(), Gdiplus::WrapModeTile, &texture));
    // Tiling repeats the single texel over rows 4 to 7, directly below the gradient's rows 0 to 3,
    // so neither fill blends over the other.
    Check(GdipFillRectangleI(graphics, texture, 0, 4, 8, 4));
    Check(GdipDeleteBrush(gradient));
    Check(GdipDeleteBrush(texture));
    Check(GdipDeleteGraphics(graphics));

    const std::vector<std::uint32_t> pixels = PixelsOf(bitmap.get());
    ASSERT_EQ(pixels.size(), 64u);
    // 0x80 of red premultiplied: 0x80800000; 0x40 of white: 0x40404040.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << y << ")");
            // Comparing the whole bitmap also pins the border between the fills: row 3 must be
            // pure gradient and row 4 pure texture.
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 8 + x)], y < 4 ? 0x80800000u : 0x40404040u);
        }
}

TEST_F(ImageBitmap, CallersStraightPixelsAreCopiedPremultiplied)
{
    // Two rows of two pixels, rows 12 bytes apart; the third word of each row is not a pixel.
    std::uint32_t memory[] = {
        0xFF123456u, 0x80FF0000u, 0xDEADBEEFu,   //
        0x00FFFFFFu, 0x40FFFFFFu, 0xDEADBEEFu,
    };
    BitmapHandle bitmap;
    // A row holds 2 pixels, or 8 bytes, and the stride of 12 skips 4 more. If the stride were
    // ignored, the padding word 0xDEADBEEF would turn up as the third pixel.
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 12, Gdiplus::PixelFormat32bppARGB, reinterpret_cast<BYTE*>(memory),
                                        bitmap.out()),
              Gdiplus::Ok);
    // The bitmap keeps its own copy.
    memory[0] = 0;
    // 0xFF * 0x80 / 255 = 0x80; 0xFF * 0x40 / 255 = 0x40; a clear pixel is transparent black.
    const std::vector<std::uint32_t> expected = {0xFF123456u, 0x80800000u, 0u, 0x40404040u};
    // This checks the copy as well as the arithmetic: were the caller's array still in use, the
    // first pixel would now read 0 instead of 0xFF123456.
    EXPECT_EQ(PixelsOf(bitmap.get()), expected);
    // Over opaque blue: 0x80 of red on 0x7F of blue (0xFF * 0x7F / 255).
    EXPECT_EQ(PixelsOf(bitmap.get(), 0xFF0000FFu)[1], 0xFF80007Fu);
}

// A DIB may store its last row first or its first row first. Both layouts are compared with the
// same list, so the bitmap must come out identical whichever way the rows were stored.
TEST_F(ImageBitmap, DibPixelsLandInTheirRowsWhicheverTheOrder)
{
    for (const bool bottomUp : {true, false}) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        gdiplustest::NinePixelDib dib(bottomUp);
        BitmapHandle bitmap;
        ASSERT_EQ(GdipCreateBitmapFromGdiDib(&dib.info, dib.bits.data(), bitmap.out()), Gdiplus::Ok);
        // The pixels were copied.
        dib.bits.fill(0);
        const std::vector<std::uint32_t> expected(gdiplustest::kNinePixels.begin(), gdiplustest::kNinePixels.end());
        EXPECT_EQ(PixelsOf(bitmap.get()), expected);
    }
}

// Impossible arguments must answer InvalidParameter, while well-formed requests that are merely
// too large must answer OutOfMemory.
TEST_F(ImageBitmap, RefusesBadSidesStridesAndFormats)
{
    // 64 bytes are enough for the largest case that passes memory, 4 rows of 16 bytes, so the
    // premultiplied case is not refused for want of room.
    std::vector<BYTE> memory(64);
    struct Case {
        const char* name;
        INT width, height, stride;
        Gdiplus::PixelFormat format;
        bool withMemory;
        Gdiplus::Status expected;
    };
    // Most rows break one rule only. A stride of 14 has room for 3 pixels (12 bytes) and fails
    // just for not being a multiple of 4. 30000 x 30000 has permitted sides but needs
    // 3,600,000,000 bytes, above 2^31 = 2,147,483,648. The last row shows that 32767 itself is
    // accepted.
    const Case cases[] = {
        {"zero width", 0, 4, 16, Gdiplus::PixelFormat32bppARGB, true, Gdiplus::InvalidParameter},
        {"negative height", 4, -1, 16, Gdiplus::PixelFormat32bppARGB, true, Gdiplus::InvalidParameter},
        {"stride short of a row", 4, 2, 12, Gdiplus::PixelFormat32bppARGB, true, Gdiplus::InvalidParameter},
        {"stride not a multiple of 4", 3, 2, 14, Gdiplus::PixelFormat32bppARGB, true, Gdiplus::InvalidParameter},
        {"negative stride", 2, 2, -8, Gdiplus::PixelFormat32bppARGB, true, Gdiplus::InvalidParameter},
        {"premultiplied format", 4, 4, 16, Gdiplus::PixelFormat32bppPARGB, true, Gdiplus::InvalidParameter},
        {"24-bit format", 4, 4, 12, Gdiplus::PixelFormat24bppRGB, false, Gdiplus::InvalidParameter},
        {"side beyond a surface's", 40000, 1, 0, Gdiplus::PixelFormat32bppARGB, false, Gdiplus::OutOfMemory},
        {"more than 2^31 bytes", 30000, 30000, 0, Gdiplus::PixelFormat32bppARGB, false, Gdiplus::OutOfMemory},
        {"largest side", 32767, 1, 0, Gdiplus::PixelFormat32bppARGB, false, Gdiplus::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapHandle bitmap;
        EXPECT_EQ(GdipCreateBitmapFromScan0(c.width, c.height, c.stride, c.format,
                                            c.withMemory ? memory.data() : nullptr, bitmap.out()),
                  c.expected);
        // The handle must be set exactly when the call succeeds, so a refusal may not leave a
        // half-made bitmap behind.
        EXPECT_EQ(bitmap.get() != nullptr, c.expected == Gdiplus::Ok);
    }
}

TEST_F(ImageBitmap, RefusesDibsOtherThanUncompressed24Bit)
{
    gdiplustest::NinePixelDib good(true);
    struct Case {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so each row can carry
        // its own small edit of the header.
        void (*spoil)(BITMAPINFOHEADER&);
        Gdiplus::Status expected;
    };
    const Case cases[] = {
        {"32 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 32; }, Gdiplus::InvalidParameter},
        {"8 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 8; }, Gdiplus::InvalidParameter},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }, Gdiplus::InvalidParameter},
        {"header too short", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, Gdiplus::InvalidParameter},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, Gdiplus::InvalidParameter},
        {"no height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }, Gdiplus::InvalidParameter},
        {"side beyond a surface's", [](BITMAPINFOHEADER& h) { h.biWidth = 40000; }, Gdiplus::OutOfMemory},
        {"more than 2^31 bytes",
         [](BITMAPINFOHEADER& h) {
             // At 3 bytes a pixel this is 2,700,000,000 bytes, above 2^31. The negative height
             // means top-down rows, so the size has to be judged by its magnitude: a signed
             // product would be negative and look small.
             h.biWidth = 30000;
             h.biHeight = -30000;
         },
         Gdiplus::OutOfMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a fresh copy of the good header, so a refusal comes from that one field
        // and not from an earlier case.
        BITMAPINFO info = good.info;
        c.spoil(info.bmiHeader);
        BitmapHandle bitmap;
        // The buffer holds only the small DIB's pixels, far fewer than the oversized headers
        // claim, so those must be refused before any pixel is read.
        EXPECT_EQ(GdipCreateBitmapFromGdiDib(&info, good.bits.data(), bitmap.out()), c.expected);
        EXPECT_EQ(bitmap.get(), nullptr);
    }
    BitmapHandle bitmap;
    EXPECT_EQ(GdipCreateBitmapFromGdiDib(nullptr, good.bits.data(), bitmap.out()), Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipCreateBitmapFromGdiDib(&good.info, nullptr, bitmap.out()), Gdiplus::InvalidParameter);
}

// The graphics handle stays valid after its bitmap is disposed. Drawing then reports Win32Error,
// not InvalidParameter, because it is the target that has gone and not the handle.
TEST_F(ImageBitmap, GraphicsOutlivingItsBitmapAnswersWin32Error)
{
    BitmapHandle bitmap;
    ASSERT_EQ(GdipCreateBitmapFromScan0(8, 8, 0, Gdiplus::PixelFormat32bppARGB, nullptr, bitmap.out()), Gdiplus::Ok);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap.get(), &graphics), Gdiplus::Ok);
    GpSolidFill* brush = nullptr;
    Check(GdipCreateSolidFill(0xFF00FF00u, &brush));
    Check(GdipFillRectangle(graphics, brush, 0, 0, 8, 8));
    // Proves that the same fill works while the bitmap lives, so the later failure can only come
    // from the disposal.
    EXPECT_EQ(PixelsOf(bitmap.get())[0], 0xFF00FF00u);
    EXPECT_EQ(bitmap.Dispose(), Gdiplus::Ok);
    EXPECT_EQ(GdipFillRectangle(graphics, brush, 0, 0, 8, 8), Gdiplus::Win32Error);
    Check(GdipDeleteBrush(brush));
    // Deleting the orphaned graphics must still succeed, or a caller that disposes in this order
    // could not release it.
    Check(GdipDeleteGraphics(graphics));
}

TEST_F(ImageBitmap, HandlesThatNameNoBitmapAreRefused)
{
    BitmapHandle bitmap;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, Gdiplus::PixelFormat32bppARGB, nullptr, bitmap.out()), Gdiplus::Ok);
    // Stays null through the refused calls below and is checked at the end, so a refusal must not
    // write to the output.
    HBITMAP section = nullptr;
    EXPECT_EQ(GdipCreateHBITMAPFromBitmap(nullptr, &section, 0), Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipCreateHBITMAPFromBitmap(bitmap.get(), nullptr, 0), Gdiplus::InvalidParameter);
    GpGraphics* graphics = nullptr;
    EXPECT_EQ(GdipGetImageGraphicsContext(nullptr, &graphics), Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipGetImageGraphicsContext(bitmap.get(), nullptr), Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipDisposeImage(nullptr), Gdiplus::InvalidParameter);

    // The raw pointer is kept aside to be passed in after the disposal. The test never
    // dereferences it; the layer has to recognise that it no longer names a bitmap.
    GpBitmap* const gone = bitmap.get();
    EXPECT_EQ(bitmap.Dispose(), Gdiplus::Ok);
    // A second disposal has to be answered with a status rather than free the bitmap twice.
    EXPECT_EQ(GdipDisposeImage(gone), Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipCreateHBITMAPFromBitmap(gone, &section, 0), Gdiplus::InvalidParameter);
    EXPECT_EQ(section, nullptr);
}

// Plain TEST instead of the fixture, so no startup has run when the call is made. It relies on the
// other tests having shut the layer down after themselves.
TEST(ImageBitmapStartup, NothingWorksBeforeStartup)
{
    GpBitmap* bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, Gdiplus::PixelFormat32bppARGB, nullptr, &bitmap),
              Gdiplus::GdiplusNotInitialized);
    EXPECT_EQ(bitmap, nullptr);
}

}
