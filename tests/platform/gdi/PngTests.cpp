/*
 * Tests writing bitmaps to PNG, reading them back, and blending a layer onto a surface. The first
 * test sends a premultiplied surface through a temporary file, once keeping its alpha and once
 * opaque, and compares the pixels exactly. The second damages a written picture or forges its
 * header and expects a null bitmap with a reason. The last runs the blending modes on small
 * surfaces, with a clip that cuts the layer in half.
 */
#include "GdiTestSupport.h"
#include "PngBuilder.h"
#include "platform/gdi/LayerBlend.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/RegionFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Only builds the path. The process id keeps test processes that run at the same time from sharing
// a file.
std::filesystem::path TemporaryFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string("qv-gdi-") + std::to_string(getpid()) + "-" + name);
}

// Binary mode keeps the bytes unchanged; a file that can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PNG that holds only a header of the sides given (and an end), with correct checksums.
std::string HeaderOnlyPng(std::uint32_t width, std::uint32_t height)
{
    // Eight bits a channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    const std::string header = pngtest::BigEndian(width) + pngtest::BigEndian(height) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngtest::Chunk("IHDR", header) + pngtest::Chunk("IEND", "");
}

}

TEST(Png, APictureWrittenAndReadBackIsTheSameDibSection)
{
    // Premultiplied pixels: no channel above its alpha.
    gditest::MemorySurface surface(5, 3);
    for (int i = 0; i < 15; ++i) {
        // Alpha runs from 0 to 14 * 17 = 238. Pixel 1 has alpha 17, red 8, green 5 and blue 17, so
        // it is 0x11080511; blue equal to alpha is the highest a premultiplied channel may go.
        const std::uint32_t alpha = static_cast<std::uint32_t>(i * 17);
        surface.Bits()[i] = alpha << 24 | (alpha / 2) << 16 | (alpha / 3) << 8 | alpha;
    }
    const auto file = TemporaryFile("roundtrip.png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(surface.Bitmap(), file, platform::PngAlpha::Keep, error)) << error;
    const HBITMAP read = platform::ReadPng(file, error);
    ASSERT_NE(read, nullptr) << error;
    BITMAP description{};
    // GetObjectW returns the number of bytes it filled in: 32 is the size of BITMAP with an
    // eight-byte pointer.
    ASSERT_EQ(GetObjectW(read, sizeof description, &description), 32);
    EXPECT_EQ(description.bmWidth, 5);
    EXPECT_EQ(description.bmHeight, 3);
    EXPECT_EQ(description.bmBitsPixel, 32);
    // Only a DIB section reports a pointer to its pixels, and the comparison below reads through
    // it.
    ASSERT_NE(description.bmBits, nullptr);
    // Rows of 32-bit pixels have no padding, so 15 * 4 bytes cover the whole picture, row order
    // included.
    EXPECT_EQ(std::memcmp(description.bmBits, surface.Bits(), 15 * 4), 0);
    DeleteObject(read);

    // Written opaque, the same pixels read back with full alpha and their colour bytes.
    ASSERT_TRUE(platform::WritePng(surface.Bitmap(), file, platform::PngAlpha::Opaque, error)) << error;
    // Loaded into memory first, so this half goes through the overload that takes a buffer rather
    // than a path.
    const std::string bytes = ReadAll(file);
    const HBITMAP opaque = platform::ReadPng(bytes.data(), bytes.size(), error);
    ASSERT_NE(opaque, nullptr) << error;
    ASSERT_EQ(GetObjectW(opaque, sizeof description, &description), 32);
    const auto* pixels = static_cast<const std::uint32_t*>(description.bmBits);
    // Only the alpha byte may differ: 0x11080511 must come back as 0xFF080511.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(pixels[i], surface.Bits()[i] | 0xFF000000u);
    DeleteObject(opaque);
    std::filesystem::remove(file);
}

TEST(Png, DamagedPicturesAreRefusedWithAReason)
{
    gditest::MemorySurface surface(16, 16, RGB(10, 20, 30));
    const auto file = TemporaryFile("whole.png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(surface.Bitmap(), file, platform::PngAlpha::Opaque, error));
    const std::string whole = ReadAll(file);
    std::filesystem::remove(file);
    // A byte of the first image data chunk changed: its checksum no longer matches.
    std::string damaged = whole;
    const std::size_t data = whole.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // The chunk data starts at offset 4 from the type, so this is its third byte, just past the
    // two-byte zlib header.
    damaged[data + 6] = static_cast<char>(damaged[data + 6] ^ 0x55);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The forged headers have valid checksums, so it is their sides that must be refused. 40000 x
    // 2 would take only 320000 bytes, which makes it a test of the side's length and not of the
    // total size.
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"a byte changed inside the image data", damaged},
        {"not a PNG", "GIF89a and more"},
        {"empty", ""},
        {"sides over what 32 bits hold as a size", HeaderOnlyPng(0x7FFFFFFFu, 0x7FFFFFFFu)},
        {"sides beyond a surface", HeaderOnlyPng(40000, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The string is shared by all cases; without clearing it, an earlier reason would satisfy
        // the check below.
        error.clear();
        EXPECT_EQ(platform::ReadPng(c.bytes.data(), c.bytes.size(), error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    error.clear();
    EXPECT_EQ(platform::ReadPng(TemporaryFile("missing.png"), error), nullptr);
    // The reason for a file that can't be read must name the file.
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

TEST(LayerBlending, MatchesValuesWorkedByHand)
{
    struct Case {
        const char* what;
        platform::LayerBlending blending;
        // A 0xAARRGGBB word, whereas the two COLORREFs below have red in the low byte: 0x00FE00FF
        // is RGB(254, 0, 255).
        std::uint32_t layerPixel;
        COLORREF below;
        COLORREF expected;
    };
    // For the per-pixel case red is 128 + 255 * 127 / 255 = 255, and green and blue are 0 + 127.
    // With a constant of 0 the layer adds nothing and white stays.
    const Case cases[] = {
        // (s * 200 + d * 55 + 127) / 255 for each channel.
        {"white at alpha 200 over black", {platform::LayerMode::ConstantAlpha, 200, 0}, 0x00FFFFFF, RGB(0, 0, 0),
         RGB(200, 200, 200)},
        {"black at alpha 200 over white", {platform::LayerMode::ConstantAlpha, 200, 0}, 0x00000000, RGB(255, 255, 255),
         RGB(55, 55, 55)},
        {"the key colour is left out", {platform::LayerMode::ColorKey, 255, RGB(255, 0, 255)}, 0x00FF00FF,
         RGB(1, 2, 3), RGB(1, 2, 3)},
        {"other colours are copied", {platform::LayerMode::ColorKey, 255, RGB(255, 0, 255)}, 0x00FE00FF, RGB(1, 2, 3),
         RGB(254, 0, 255)},
        // Premultiplied red at half alpha over white: s + d * (255 - 128) / 255.
        {"per-pixel alpha", {platform::LayerMode::PerPixelAlpha, 255, 0}, 0x80800000, RGB(255, 255, 255),
         RGB(255, 127, 127)},
        {"per-pixel alpha scaled by a constant", {platform::LayerMode::PerPixelAlpha, 0, 0}, 0x80800000,
         RGB(255, 255, 255), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gditest::MemorySurface target(4, 4, RGB(9, 9, 9));
        gditest::MemorySurface layer(2, 2);
        for (int i = 0; i < 4; ++i)
            layer.Bits()[i] = c.layerPixel;
        target.Fill(c.below);
        // Only the pixels of the clip, and of the layer, change.
        const HRGN clip = CreateRectRgn(0, 0, 2, 4);
        // The layer covers columns and rows 1 to 2 and the clip columns 0 to 1, so only (1, 1) and
        // (1, 2) may change. Of the other probes, (2, 1) is in the layer but outside the clip,
        // while (0, 0) and (1, 3) are in the clip but outside the layer.
        ASSERT_TRUE(platform::BlendLayer(target.Bitmap(), layer.Bitmap(), POINT{1, 1}, clip, c.blending));
        EXPECT_EQ(target.At(1, 1), c.expected);
        EXPECT_EQ(target.At(1, 2), c.expected);
        EXPECT_EQ(target.At(2, 1), c.below);
        EXPECT_EQ(target.At(0, 0), c.below);
        EXPECT_EQ(target.At(1, 3), c.below);
        DeleteObject(clip);
    }
}
