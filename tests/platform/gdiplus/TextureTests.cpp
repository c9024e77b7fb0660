// Texture brushes: a bitmap repeated from the device origin moved by the brush's translation,
// in fills and in pens made from the brush, probed on a white DIB section.
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tests/platform/gdiplus/ImageTestSupport.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

using gdiplustest::BitmapHandle;
using gdiplustest::Check;
using gditest::kBlack;
using gditest::kWhite;

class TextureBrush : public gdiplustest::Started {
protected:
    // A 32 x 32 stipple, transparent but for the pixels `ink` sets.
    GpBitmap* Stipple(std::uint32_t (*ink)(int x, int y))
    {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                m_pixels[static_cast<std::size_t>(y * 32 + x)] = ink(x, y);
        EXPECT_EQ(GdipCreateBitmapFromScan0(32, 32, 32 * 4, Gdiplus::PixelFormat32bppARGB,
                                            reinterpret_cast<BYTE*>(m_pixels.data()), m_bitmap.out()),
                  Gdiplus::Ok);
        return m_bitmap.get();
    }
    GpTexture* Texture(GpImage* image)
    {
        EXPECT_EQ(GdipCreateTexture(image, Gdiplus::WrapModeTile, &m_texture), Gdiplus::Ok);
        return m_texture;
    }
    void TearDown() override
    {
        if (m_texture != nullptr)
            Check(GdipDeleteBrush(m_texture));
        m_bitmap.Dispose();
        Started::TearDown();
    }

    // The pixels of the surface that are not white.
    static std::vector<POINT> Inked(const gditest::MemorySurface& surface)
    {
        std::vector<POINT> inked;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                if (surface.At(x, y) != kWhite)
                    inked.push_back(POINT{x, y});
        return inked;
    }

    GpTexture* m_texture = nullptr;
    BitmapHandle m_bitmap;

private:
    std::array<std::uint32_t, 32 * 32> m_pixels{};
};

std::uint32_t OnlyTheFirstPixel(int x, int y)
{
    return x == 0 && y == 0 ? 0xFF000000u : 0u;
}

// The display's stipple moved with the image: the one set pixel lands 5 right and 7 down of
// every 32 x 32 tile's corner, and nowhere else.
TEST_F(TextureBrush, TranslatedStippleInksOnlyItsShiftedPixels)
{
    GpTexture* texture = Texture(Stipple(&OnlyTheFirstPixel));
    Check(GdipTranslateTextureTransform(texture, 5, 7, Gdiplus::MatrixOrderPrepend));
    gditest::MemorySurface surface(100, 100);
    {
        gdiplustest::GraphicsOn graphics(surface.Dc());
        Check(GdipFillRectangleI(graphics.get(), texture, 0, 0, 100, 100));
    }
    gdiplustest::SavePicture(surface, "texture-stipple");
    std::vector<POINT> expected;
    for (int y = 7; y < 100; y += 32)
        for (int x = 5; x < 100; x += 32)
            expected.push_back(POINT{x, y});
    const std::vector<POINT> inked = Inked(surface);
    ASSERT_EQ(inked.size(), expected.size());
    for (std::size_t i = 0; i < inked.size(); ++i) {
        EXPECT_EQ(inked[i].x, expected[i].x);
        EXPECT_EQ(inked[i].y, expected[i].y);
        EXPECT_EQ(surface.At(inked[i].x, inked[i].y), kBlack);
    }
}

TEST_F(TextureBrush, TranslationsAddUpAndResetReturnsToTheDeviceOrigin)
{
    GpTexture* texture = Texture(Stipple(&OnlyTheFirstPixel));
    struct Step {
        const char* name;
        void (*change)(GpTexture*);
        POINT firstInked;
    };
    const Step steps[] = {
        {"untranslated", [](GpTexture*) {}, {0, 0}},
        {"appended then prepended",
         [](GpTexture* t) {
             Check(GdipTranslateTextureTransform(t, 3, 1, Gdiplus::MatrixOrderAppend));
             Check(GdipTranslateTextureTransform(t, 2, 2, Gdiplus::MatrixOrderPrepend));
         },
         {5, 3}},
        {"past a whole tile",
         [](GpTexture* t) { Check(GdipTranslateTextureTransform(t, 32, 32, Gdiplus::MatrixOrderAppend)); },
         {5, 3}},
        {"reset", [](GpTexture* t) { Check(GdipResetTextureTransform(t)); }, {0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(texture);
        gditest::MemorySurface surface(40, 40);
        {
            gdiplustest::GraphicsOn graphics(surface.Dc());
            Check(GdipFillRectangleI(graphics.get(), texture, 0, 0, 40, 40));
        }
        const std::vector<POINT> inked = Inked(surface);
        ASSERT_FALSE(inked.empty());
        EXPECT_EQ(inked[0].x, step.firstInked.x);
        EXPECT_EQ(inked[0].y, step.firstInked.y);
    }
}

// A pen made from a texture keeps its own copy: deleting the brush and disposing of the image
// first changes nothing it draws.
TEST_F(TextureBrush, PenFromTextureStrokesWithTheTiles)
{
    // Columns 0-15 red, 16-31 blue, every row alike.
    GpTexture* texture = Texture(Stipple([](int x, int) { return x < 16 ? 0xFFFF0000u : 0xFF0000FFu; }));
    Check(GdipTranslateTextureTransform(texture, 4, 0, Gdiplus::MatrixOrderAppend));
    GpPen* pen = nullptr;
    ASSERT_EQ(GdipCreatePen2(texture, 1, Gdiplus::UnitPixel, &pen), Gdiplus::Ok);
    Check(GdipDeleteBrush(m_texture));
    m_texture = nullptr;
    Check(m_bitmap.Dispose());
    gditest::MemorySurface surface(70, 10);
    {
        gdiplustest::GraphicsOn graphics(surface.Dc());
        Check(GdipDrawLineI(graphics.get(), pen, 0, 5, 69, 5));
    }
    Check(GdipDeletePen(pen));
    gdiplustest::SavePicture(surface, "texture-pen");
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    // Tiles start at x = 4: 4-19 red, 20-35 blue, 36-51 red, 52-67 blue; 0-3 end the tile
    // before, blue.
    const gdiplustest::Probe probes[] = {{1, 5, blue},  {3, 5, blue}, {4, 5, red},   {19, 5, red},    {20, 5, blue},
                                         {35, 5, blue}, {36, 5, red}, {52, 5, blue}, {30, 4, kWhite}, {30, 6, kWhite}};
    gdiplustest::ExpectProbes(surface, std::vector<gdiplustest::Probe>(std::begin(probes), std::end(probes)));
}

// Translucent tiles blend once over what is there, as solid translucent brushes do.
TEST_F(TextureBrush, TranslucentTileBlendsOverTheSurface)
{
    GpTexture* texture = Texture(Stipple([](int, int) { return 0x80000000u; }));
    gditest::MemorySurface surface(8, 8);
    {
        gdiplustest::GraphicsOn graphics(surface.Dc());
        Check(GdipFillRectangleI(graphics.get(), texture, 0, 0, 8, 8));
    }
    // White under 0x80 of black: 255 * 127 / 255 = 127.
    EXPECT_EQ(surface.At(3, 3), RGB(127, 127, 127));
}

TEST_F(TextureBrush, RefusesWhatItCannotTile)
{
    GpBitmap* bitmap = Stipple(&OnlyTheFirstPixel);
    GpTexture* texture = nullptr;
    struct Case {
        const char* name;
        GpImage* image;
        GpWrapMode wrap;
        Gdiplus::Status expected;
    };
    const Case cases[] = {
        {"no image", nullptr, Gdiplus::WrapModeTile, Gdiplus::InvalidParameter},
        {"mirrored", bitmap, Gdiplus::WrapModeTileFlipX, Gdiplus::NotImplemented},
        {"clamped", bitmap, Gdiplus::WrapModeClamp, Gdiplus::NotImplemented},
        {"no such wrap", bitmap, static_cast<GpWrapMode>(7), Gdiplus::InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GdipCreateTexture(c.image, c.wrap, &texture), c.expected);
        EXPECT_EQ(texture, nullptr);
    }
    GpTexture* made = Texture(bitmap);
    EXPECT_EQ(GdipTranslateTextureTransform(made, NAN, 0, Gdiplus::MatrixOrderAppend), Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipTranslateTextureTransform(nullptr, 1, 1, Gdiplus::MatrixOrderAppend), Gdiplus::InvalidParameter);
    // A brush of another kind is no texture.
    GpSolidFill* solid = nullptr;
    Check(GdipCreateSolidFill(0xFF000000u, &solid));
    EXPECT_EQ(GdipResetTextureTransform(reinterpret_cast<GpTexture*>(static_cast<GpBrush*>(solid))),
              Gdiplus::InvalidParameter);
    Check(GdipDeleteBrush(solid));
}

}
